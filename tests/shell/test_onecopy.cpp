// One copy of the program on a set of books: a second copy started on a folder an open copy
// holds says so and opens nothing; a copy that was killed, or a machine that stopped, never
// keeps the next start out. The copies are real processes.
#include "common/tables/invoices.h"
#include "common/tables/transactions.h"
#include "shell/frmsplash.h"
#include "shell/startup.h"
#include "tests/support/crashchild.h"
#include "tests/support/testservices.h"
#include "tests/support/unwritablefolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm::test {

namespace {

class OneCopyTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        run("qm1.mdb", QStringLiteral("insert into %1 (%2, %3) values ('A1', 0)")
                           .arg(Tables::Invoices, InvoiceColumn::Number, InvoiceColumn::Paid));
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

// A copy with the real ending: it starts, and quits at once if it could.
TEST_F(OneCopyChild, StartsThenQuits)
{
    ChildProgram child(folder(), ChildProgram::Ending::Real);
    Main();
    QuitApp();
}

// What ran the program (a desktop launcher, a script) learns from the exit status whether the
// books were opened: 0 after a normal quit, another status when another copy kept them.
TEST_F(OneCopyTest, TheExitStatusSaysWhetherTheBooksWereOpened)
{
    const QString starts = QStringLiteral("OneCopyChild.StartsThenQuits");
    runChildrenTogether(m_dir.path(), starts, {{}}, 0);
    StoppedChild first(m_dir.path(), QStringLiteral("OneCopyChild.StartsAndStaysOpen"));
    runChildrenTogether(m_dir.path(), starts, {{}}, BooksNotOpened);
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
    EXPECT_EQ(m_services->quitCode, BooksNotOpened);
    EXPECT_FALSE(Forms::isLoaded<frmSplash>());
    EXPECT_EQ(pending(), 1);
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*.mdb*")}, QDir::Files, QDir::Name), mdbBefore);

    // Once the first copy is gone, killed as it was, the next start opens the books.
    first.kill();
    m_messages.clear();
    expectStarted();
}

// A lock file is held through its flock, which the kernel lets go of however the process ends.
// Whatever stands under its name, the owner of the books is never shut out for good: a lock no
// process holds (whatever process, computer start or text it names), a file that is no lock and a
// link to nothing are taken over without a word; a lock naming another computer is taken over when
// the user says the program is closed there; what cannot be removed is named with what to do and
// who can do it. Only a lock whose flock is held keeps the books.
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
    const QString askWhoCan = QStringLiteral("The books in %1 cannot be opened: the lock file %2 cannot be replaced, "
                                             "and you may not remove it. The owner of %1 or an administrator can: ask "
                                             "them to remove %2, then start QUILLMARK again.")
                                  .arg(folder, lockPath);

    enum class Kind {
        File,
        HeldFile,     // its flock held, as a running copy holds it
        ReadOnlyFile, // the user may read it, not write it
        DanglingLink,
        LinkToBooks,       // a link to qm.mdb
        SecondNameOfBooks, // a hard link: qm.mdb under the lock's name too
        Folder,
        FolderOfAnother, // a folder the user may not empty, in a folder open to all
        FileOfAnother,   // another user's file in a shared (sticky) folder
    };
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
        {"this process, its lock not held", Kind::File, lock(self, host, machine, boot), 0, true, {}},
        {"a running copy", Kind::HeldFile, lock(self, host, machine, boot), 0, false, openHere},
        {"a copy starting, its lock not yet written", Kind::HeldFile, "", 0, false, openHere},
        {"an empty file", Kind::File, "", 0, true, {}},
        {"garbage", Kind::File, "\x01\x02 not a lock \xff", 0, true, {}},
        {"no process number", Kind::File, "\n" + program + '\n' + host + '\n', 0, true, {}},
        {"cut short", Kind::File, lock(gone, "other-pc", "another-machine-id", boot).chopped(3), 0, true, {}},
        {"garbage that may not be written", Kind::ReadOnlyFile, "x", 0, true, {}},
        {"a link to nothing", Kind::DanglingLink, {}, 0, true, {}},
        {"a link to the books", Kind::LinkToBooks, {}, 0, true, {}},
        {"the books under its name too", Kind::SecondNameOfBooks, {}, 0, true, {}},
        {"another computer, closed there", Kind::File, lock(self, "other-pc", "another-machine-id", boot), vbYes, true,
         openElsewhere},
        {"another computer, maybe open there", Kind::File, lock(self, "other-pc", "another-machine-id", boot), vbNo,
         false, openElsewhere},
        {"another computer, its lock held", Kind::HeldFile, lock(self, "other-pc", "another-machine-id", boot), 0,
         false, openHere},
        {"another host name and no machine id", Kind::File, self + '\n' + program + "\nother-pc\n", vbYes, true,
         openElsewhere},
        {"this computer under its old name", Kind::File, lock(gone, "old-name", machine, boot), 0, true,
         machine.isEmpty() ? QStringLiteral("(asked)") : QString()},
        {"a folder", Kind::Folder, {}, 0, false, removeIt},
        {"a folder the user may not empty", Kind::FolderOfAnother, {}, 0, false, askWhoCan},
        {"another user's file", Kind::FileOfAnother, lock(gone, host, machine, boot), 0, false, askWhoCan},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (QString(c.said) == QLatin1String("(asked)"))
            continue; // no machine id here to tell the computer by
        const QString file = path("quillmark.lock");
        const bool anotherUser = c.kind == Kind::FolderOfAnother || c.kind == Kind::FileOfAnother;
        const QByteArray dir = QFile::encodeName(m_dir.path());
        if (anotherUser) { // the program's user may write in the folder; what stands there is root's
            ASSERT_EQ(::chmod(dir.constData(), 0777), 0);
        }
        int held = -1;
        switch (c.kind) {
        case Kind::File:
        case Kind::HeldFile:
        case Kind::ReadOnlyFile:
        case Kind::FileOfAnother: {
            QFile lockFile(file);
            ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lockFile.write(c.text);
            lockFile.close();
            if (c.kind == Kind::ReadOnlyFile || c.kind == Kind::FileOfAnother)
                lockFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
            if (c.kind == Kind::FileOfAnother) { // shared: anyone may add files, only owners remove them
                ASSERT_EQ(::chmod(dir.constData(), 01777), 0);
            }
            if (c.kind == Kind::HeldFile) {
                held = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
                ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
            }
            break;
        }
        case Kind::DanglingLink: ASSERT_TRUE(QFile::link(path("nowhere"), file)); break;
        case Kind::LinkToBooks: ASSERT_TRUE(QFile::link(path("qm.mdb"), file)); break;
        case Kind::SecondNameOfBooks:
            ASSERT_EQ(::link(QFile::encodeName(path("qm.mdb")).constData(), QFile::encodeName(file).constData()), 0);
            break;
        case Kind::Folder:
        case Kind::FolderOfAnother:
            ASSERT_TRUE(QDir(m_dir.path()).mkpath("quillmark.lock/inside"));
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
            break;
        }
        leavePosting();
        if (c.answer)
            m_messages.queueAnswer(c.answer);

        const bool started = [&] {
            std::optional<OrdinaryUser> user;
            if (anotherUser)
                user.emplace();
            try {
                Main();
                return true;
            } catch (const QuitRequested &) {
                return false;
            }
        }();
        EXPECT_EQ(started, c.opens);
        if (!c.opens) {
            EXPECT_EQ(m_services->quitCode, BooksNotOpened);
        }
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
        if (!c.opens && c.kind != Kind::Folder && c.kind != Kind::FolderOfAnother) { // left as it was
            QFile left(file);
            ASSERT_TRUE(left.open(QIODevice::ReadOnly));
            EXPECT_EQ(left.readAll(), c.text);
        }
        // Whatever stood there, the books are as they were (the posting applied aside).
        EXPECT_TRUE(QFileInfo(path("qm.mdb")).size() > 0);
        EXPECT_EQ(row("qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Payments)), "0");
        if (c.opens) { // held by this start, with its own details
            QFile taken(file);
            EXPECT_TRUE(taken.open(QIODevice::ReadOnly) && taken.readAll().startsWith(self + '\n'));
        }

        // Released as the program leaves it, ready for the next case.
        Forms::discardAll();
        resetModule1();
        EXPECT_FALSE(QFileInfo(file).isFile() && c.opens) << "a released lock stays";
        if (held >= 0)
            ::close(held);
        m_messages.clear();
        ::chmod(dir.constData(), 0700);
        QDir(file).removeRecursively();
        QFile::remove(file);
        run("qm.mdb", "delete from pendingpost");
    }
}

// A folder where no lock can be made is no copy holding the books: the start goes on, and the
// books files are named with what is wrong with their folder.
TEST_F(OneCopyTest, AFolderThatCannotBeWrittenIsNamedNotTakenForAnotherCopy)
{
    for (const bool searchable : {true, false}) {
        SCOPED_TRACE(searchable ? "readable, not writable" : "not even searchable");
        {
            std::optional<UnwritableFolder> unwritable;
            std::optional<OrdinaryUser> user;
            if (searchable)
                unwritable.emplace(m_dir.path());
            else
                user.emplace(); // the folder is root's alone
            Main();
        }
        EXPECT_TRUE(Forms::isLoaded<frmSplash>());
        EXPECT_FALSE(QFile::exists(path("quillmark.lock")));
        const QStringList said = messages();
        ASSERT_GE(said.size(), 2) << said.join('\n').toStdString();
        EXPECT_TRUE(said[0].startsWith("qm.mdb cannot be opened: the folder")) << said[0].toStdString();
        EXPECT_TRUE(said[1].startsWith("qm1.mdb cannot be opened: the folder")) << said[1].toStdString();
        Forms::discardAll();
        resetModule1();
        m_messages.clear();
    }
}

} // namespace qm::test
