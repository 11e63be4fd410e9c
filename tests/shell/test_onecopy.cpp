// One copy of the program on a set of books: a second copy started on a folder an open copy
// holds says so and opens nothing; a copy that was killed, or a machine that stopped, never
// keeps the next start out. The copies are real processes.
#include "shell/frmsplash.h"
#include "shell/module1.h"
#include "tests/support/crashchild.h"
#include "tests/support/testservices.h"
#include "tests/support/unwritablefolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace qm::test {

namespace {

class OneCopyTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        run("qm1.mdb", "insert into inv (a, paid) values ('A1', 0)");
    }

    // A receipt's posting waiting in qm.mdb: a start that opens the books applies it.
    void leavePosting() { run("qm.mdb", "insert into pendingpost (token, invoice, amount) values ('t', 'A1', 5)"); }
    int pending() { return row("qm.mdb", "select count(*) from pendingpost").toInt(); }

    // A start that must open the books: the splash shows, the posting is applied, nothing is said.
    void expectStarted()
    {
        Main();
        EXPECT_TRUE(Forms::isLoaded<frmSplash>());
        EXPECT_EQ(pending(), 0);
        EXPECT_TRUE(m_messages.log().empty()) << messages().join('\n').toStdString();
        Forms::discardAll();
    }
};

} // namespace

// The first copy, in a process of its own: it starts on the folder and stays open until killed.
using OneCopyChild = ChildTest;

TEST_F(OneCopyChild, StartsAndStaysOpen)
{
    ChildProgram child(folder());
    Main();
    ASSERT_TRUE(Forms::isLoaded<frmSplash>());
    stopAndAwaitKill();
}

TEST_F(OneCopyTest, ASecondCopySaysTheBooksAreOpenAndOpensNothing)
{
    StoppedChild first(m_dir.path(), QStringLiteral("OneCopyChild.*"));
    leavePosting();
    const QStringList mdbBefore = QDir(m_dir.path()).entryList({QStringLiteral("*.mdb*")}, QDir::Files, QDir::Name);

    EXPECT_THROW(Main(), QuitRequested);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("The books in %1 are already open in another copy of QUILLMARK. "
                                                     "Use that copy, or close it and start QUILLMARK again.")
                                          .arg(QDir::toNativeSeparators(m_dir.path()))});
    ASSERT_FALSE(m_messages.log().empty());
    EXPECT_EQ(m_messages.log().front().title, "QUILLMARK");
    EXPECT_EQ(m_services->quitCalls, 1);
    EXPECT_FALSE(Forms::isLoaded<frmSplash>());
    EXPECT_EQ(pending(), 1);
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*.mdb*")}, QDir::Files, QDir::Name), mdbBefore);

    // Once the first copy is gone, killed as it was, the next start opens the books.
    first.kill();
    m_messages.clear();
    expectStarted();
}

// A lock file names the process that holds the books, its program, its computer (host name and
// machine id) and the computer's start. Whatever stands under its name, the owner of the books is
// never shut out for good: a lock from a process that no longer runs (or from before a restart),
// a file that is no lock, and a link to nothing are taken over without a word; a lock naming
// another computer is taken over when the user says the program is closed there; what cannot be
// removed is named with what to do. Only a running copy of this computer keeps the books.
TEST_F(OneCopyTest, NoLockFileShutsTheOwnerOut)
{
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray boot = QSysInfo::bootUniqueId();
    const QByteArray gone = "2147483646";
    const auto lock
        = [&](const QByteArray &pid, const QByteArray &onHost, const QByteArray &onMachine, const QByteArray &started) {
              return pid + '\n' + program + '\n' + onHost + '\n' + onMachine + '\n' + started + '\n';
          };
    const QString folder = QDir::toNativeSeparators(m_dir.path());
    const QString lockPath = QDir::toNativeSeparators(path("quillmark.lock"));
    const QString openElsewhere = QStringLiteral("The books in %1 are marked as open in QUILLMARK on the computer "
                                                 "\"other-pc\". That happens when the folder was copied or restored "
                                                 "from there.\n\nIs QUILLMARK closed on the computer \"other-pc\"? "
                                                 "Answer Yes to open the books here; answer No if QUILLMARK may still "
                                                 "be open there.")
                                      .arg(folder);
    const QString openHere = QStringLiteral("The books in %1 are already open in another copy of QUILLMARK. Use that "
                                            "copy, or close it and start QUILLMARK again.")
                                 .arg(folder);
    const QString removeIt = QStringLiteral("The books in %1 cannot be opened: the lock file %2 cannot be replaced. "
                                            "Remove %2, then start QUILLMARK again.")
                                 .arg(folder, lockPath);

    enum class Kind { File, ReadOnlyFile, DanglingLink, Folder };
    const struct
    {
        const char *what;
        Kind kind;
        QByteArray text;
        int answer; // to the question, when one is asked
        bool opens;
        QString said;
    } cases[] = {
        {"a process that is gone", Kind::File, lock(gone, host, machine, boot), 0, true, {}},
        {"a process running another program", Kind::File, lock("1", host, machine, boot), 0, true, {}},
        {"this process, from before the restart",
         Kind::File,
         lock(self, host, machine, "00000000-0000-0000-0000-000000000000"),
         0,
         true,
         {}},
        {"this process, this start", Kind::File, lock(self, host, machine, boot), 0, false, openHere},
        {"an empty file", Kind::File, "", 0, true, {}},
        {"garbage", Kind::File, "\x01\x02 not a lock \xff", 0, true, {}},
        {"no process number", Kind::File, "\n" + program + '\n' + host + '\n', 0, true, {}},
        {"garbage that may not be written", Kind::ReadOnlyFile, "x", 0, true, {}},
        {"a link to nothing", Kind::DanglingLink, {}, 0, true, {}},
        {"another computer, closed there", Kind::File, lock(self, "other-pc", "another-machine-id", boot), vbYes, true,
         openElsewhere},
        {"another computer, maybe open there", Kind::File, lock(self, "other-pc", "another-machine-id", boot), vbNo,
         false, openElsewhere},
        {"another host name and no machine id", Kind::File, self + '\n' + program + "\nother-pc\n", vbYes, true,
         openElsewhere},
        {"this computer under its old name", Kind::File, lock(gone, "old-name", machine, boot), 0, true,
         machine.isEmpty() ? QStringLiteral("(asked)") : QString()},
        {"a folder", Kind::Folder, {}, 0, false, removeIt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (QString(c.said) == QLatin1String("(asked)"))
            continue; // no machine id here to tell the computer by
        const QString file = path("quillmark.lock");
        switch (c.kind) {
        case Kind::File:
        case Kind::ReadOnlyFile: {
            QFile lockFile(file);
            ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lockFile.write(c.text);
            // Hours old, as a copy left open all day leaves it (a file just made may be another
            // start's lock, not yet written).
            lockFile.flush();
            lockFile.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
            lockFile.close();
            if (c.kind == Kind::ReadOnlyFile)
                lockFile.setPermissions(QFileDevice::ReadOwner);
            break;
        }
        case Kind::DanglingLink: ASSERT_TRUE(QFile::link(path("nowhere"), file)); break;
        case Kind::Folder: ASSERT_TRUE(QDir(m_dir.path()).mkdir("quillmark.lock")); break;
        }
        leavePosting();
        if (c.answer)
            m_messages.queueAnswer(c.answer);

        const bool started = [] {
            try {
                Main();
                return true;
            } catch (const QuitRequested &) {
                return false;
            }
        }();
        EXPECT_EQ(started, c.opens);
        EXPECT_EQ(Forms::isLoaded<frmSplash>(), c.opens);
        EXPECT_EQ(pending(), c.opens ? 0 : 1);
        EXPECT_EQ(messages(), c.said.isEmpty() ? QStringList() : QStringList{c.said});
        if (!c.said.isEmpty() && !m_messages.log().empty()) {
            const MessageRecord &box = m_messages.log().front();
            EXPECT_EQ(box.title, "QUILLMARK");
            if (c.answer) {
                EXPECT_EQ(box.buttons, vbYesNo);
                EXPECT_EQ(box.icon, vbQuestion);
                EXPECT_EQ(box.defaultButton, 2); // No
            }
        }
        if (!c.opens && c.kind == Kind::File) { // what refused the start is left as it was
            QFile left(file);
            ASSERT_TRUE(left.open(QIODevice::ReadOnly));
            EXPECT_EQ(left.readAll(), c.text);
        }

        // Released as the program leaves it, ready for the next case.
        Forms::discardAll();
        resetModule1();
        m_messages.clear();
        QDir(m_dir.path()).rmdir("quillmark.lock");
        QFile::remove(file);
        run("qm.mdb", "delete from pendingpost");
    }
}

// A folder where no lock can be made is no copy holding the books: the start goes on, and the
// books files are named with what is wrong with their folder.
TEST_F(OneCopyTest, AFolderThatCannotBeWrittenIsNamedNotTakenForAnotherCopy)
{
    UnwritableFolder unwritable(m_dir.path());
    Main();
    EXPECT_TRUE(Forms::isLoaded<frmSplash>());
    EXPECT_FALSE(QFile::exists(path("quillmark.lock")));
    const QStringList said = messages();
    ASSERT_EQ(said.size(), 2) << said.join('\n').toStdString();
    EXPECT_TRUE(said[0].startsWith("qm.mdb cannot be opened: the folder")) << said[0].toStdString();
    EXPECT_TRUE(said[1].startsWith("qm1.mdb cannot be opened: the folder")) << said[1].toStdString();
}

} // namespace qm::test
