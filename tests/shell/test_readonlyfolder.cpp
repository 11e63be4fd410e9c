// A program folder that cannot be written: every screen that opens a shared database file
// there says which file and that its folder cannot be written, also when it only reads. A file
// or folder the program may not read is named as such.
#include "bas/bas.h"
#include "data/database.h"
#include "data/fileaccess.h"
#include "shell/menu2.h"
#include "tests/support/testservices.h"
#include "tests/support/unwritablefolder.h"

#include <QDir>
#include <QFile>

namespace qm::test {

using ReadOnlyFolderTest = ScreenTest;

TEST_F(ReadOnlyFolderTest, EveryScreenNamesTheFileAndItsFolder)
{
    const QString folder = QDir::toNativeSeparators(m_dir.path());
    const auto cannotOpen = [&](const QString &file) {
        return file + " cannot be opened: the folder " + folder + " that holds it cannot be written.";
    };
    UnwritableFolder unwritable(m_dir.path());

    for (const char *file : {"qm.mdb", "qm1.mdb"}) {
        try {
            DBEngine().OpenDatabase(QString::fromLatin1(file));
            ADD_FAILURE() << "opened " << file;
        } catch (const Error &e) {
            EXPECT_EQ(e.Number(), ErrorCode::FolderNotWritable);
            EXPECT_EQ(e.kind(), ErrorKind::UnusableFile);
            EXPECT_EQ(e.Description(), cannotOpen(QString::fromLatin1(file)));
        }
    }

    // The screens, each opened from the main menu as the user does: payments, receipts,
    // clients, suppliers.
    for (int picture : {5, 6, 7, 8}) {
        SCOPED_TRACE(picture);
        runEvent(nullptr, [] { Forms::get<Menu2>(); });
        runEvent(nullptr, [picture] { Forms::get<Menu2>().Picture1_Click(picture); });
        ASSERT_FALSE(m_messages.log().empty());
        EXPECT_EQ(m_messages.log().front().text, cannotOpen("qm.mdb"));
        m_messages.clear();
        Forms::discardAll();
    }

    // The BAS form only reads: it says so too, rather than asking to check the data.
    Forms::get<Menu2>().Picture1_Click(2);
    bas &form = Forms::get<bas>();
    form.basfor->pick(0);
    form.Command1[BasButton::Go]->click();
    EXPECT_EQ(m_messages.texts(), std::vector<QString>{cannotOpen("qm.mdb")});
}

// What stands in the way is named; no backup is offered, since copying one back would not mend
// a permission.
TEST_F(ReadOnlyFolderTest, AFileOrFolderThatMayNotBeReadIsNamedAsSuch)
{
    const QString folder = QDir::toNativeSeparators(m_dir.path());
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                   | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                   | QFile::ExeOther;
    const QFile::Permissions writeOnly = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    const QFile::Permissions file = QFile(path("qm.mdb")).permissions();
    const struct
    {
        const char *name;
        QFile::Permissions folderPermissions, filePermissions;
        QString what;
    } cases[] = {
        {"a file that may not be read", all, writeOnly, "the file cannot be read (permission denied)"},
        {"a folder that may not be searched", all & ~(QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther), file,
         "the folder " + folder + " that holds it cannot be opened (permission denied)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::setPermissions(path("qm.mdb"), c.filePermissions));
        ASSERT_TRUE(QFile::setPermissions(m_dir.path(), c.folderPermissions));
        {
            const OrdinaryUser user;
            try {
                DBEngine().OpenDatabase(QStringLiteral("qm.mdb"));
                ADD_FAILURE() << "opened";
            } catch (const Error &e) {
                EXPECT_EQ(e.Description(), "qm.mdb cannot be opened: " + c.what + ".");
            }
        }
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path("qm.mdb"), file);
    }
}

} // namespace qm::test
