// The posting journal across the two files, over a program folder of its own: a token is kept
// while its posting is recorded, and a damaged file is named, not taken for nothing to post.
#include "common/databases.h"
#include "common/invoiceposting.h"
#include "common/tables/invoices.h"
#include "data/database.h"
#include "data/error.h"
#include "data/fileaccess.h"
#include "data/programfolder.h"
#include "tests/support/data/dbhelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace qm::test {

namespace {

class InvoicePostingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        createProgramDatabase(m_dir.path(), QStringLiteral("qm.mdb"));
        createProgramDatabase(m_dir.path(), QStringLiteral("qm1.mdb"));
        run("qm1.mdb", QStringLiteral("insert into %1 (%2, %3, %4, %5) values ('A1', '2001-03-05', 1000, 0), "
                                      "('A12', '2001-03-05', 500, 0)")
                           .arg(Tables::Invoices, InvoiceColumn::Number, InvoiceColumn::Date, InvoiceColumn::Total,
                                InvoiceColumn::Paid));
        m_folder.emplace(m_dir.path());
        setUnusableFileAdvice(&unusableFileAdvice);
    }

    void TearDown() override
    {
        postingStepHook = nullptr;
        setUnusableFileAdvice(nullptr);
        m_folder.reset();
    }

    QString path(const char *file) const { return m_dir.filePath(QString::fromLatin1(file)); }
    void run(const char *file, const QString &sql) { runSql(path(file), sql); }
    QString value(const char *file, const QString &select) { return rowsOf(path(file), select).value(0); }
    int pending() { return value("qm.mdb", "select count(*) from pendingpost").toInt(); }
    // The postings an invoice remembers having taken.
    int tokens() { return value("qm1.mdb", "select count(*) from postdone").toInt(); }
    double paid(const char *number)
    {
        return value("qm1.mdb", QStringLiteral("select %1 from %2 where %3 = '%4'")
                                    .arg(InvoiceColumn::Paid, Tables::Invoices, InvoiceColumn::Number)
                                    .arg(QLatin1String(number)))
            .toDouble();
    }

    QTemporaryDir m_dir;
    std::optional<ProgramFolderAt> m_folder;
};

} // namespace

// A token goes only once its posting is gone from qm.mdb: while the posting is still
// recorded (the process ended just after the invoice took it, or the receipts file cannot be
// written), the token stays and keeps the posting from counting twice.
TEST_F(InvoicePostingTest, ATokenStaysWhileItsPostingIsRecorded)
{
    recordPostings(*openProgramDatabase(BookFile), {{QStringLiteral("A12"), 200}});
    // Ends there as a crash would: in the invoice, still recorded in qm.mdb.
    postingStepHook = [](PostingStep step) {
        if (step == PostingStep::InvoiceUpdated)
            throw Error(ErrorCode::ActionCancelled);
    };
    applyPendingPostings();
    postingStepHook = nullptr;
    ASSERT_EQ(pending(), 1);
    ASSERT_EQ(tokens(), 1);
    run("qm.mdb", "create trigger keep before delete on pendingpost begin select raise(abort, 'kept'); end");
    for (int pass = 0; pass < 2; ++pass) {
        applyPendingPostings();
        EXPECT_DOUBLE_EQ(paid("A12"), 200);
        EXPECT_EQ(pending(), 1);
        EXPECT_EQ(tokens(), 1);
    }
    run("qm.mdb", "drop trigger keep");
    EXPECT_TRUE(applyPendingPostings().empty());
    EXPECT_DOUBLE_EQ(paid("A12"), 200);
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(tokens(), 0);
}

// A damaged page among the postings, or among the invoices' finished ones, is named: it is not
// taken for nothing waiting.
TEST_F(InvoicePostingTest, ADamagedFileIsNamedNotTakenForNothingToPost)
{
    const QString hundred = "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100) ";
    const QString filler = "replace(hex(zeroblob(100)), '0', 'x')";
    const auto damaged = [&](const QString &file) {
        return file + " cannot be opened: the file is damaged. Copy your backup of " + file + " back into "
               + QDir::toNativeSeparators(m_dir.path()) + " while QUILLMARK is closed.";
    };
    const auto failure = [] {
        try {
            applyPendingPostings();
        } catch (const Error &e) {
            return e.Description();
        }
        return QStringLiteral("<none>");
    };
    ASSERT_TRUE(QFile::copy(path("qm.mdb"), path("qm.mdb.good")));
    run("qm.mdb",
        hundred + "insert into pendingpost (token, invoice, amount) select 't' || i, " + filler + ", 1 from n");
    zeroLeafPage(path("qm.mdb"), "pendingpost");
    EXPECT_EQ(failure(), damaged("qm.mdb"));

    QFile::remove(path("qm.mdb"));
    ASSERT_TRUE(QFile::rename(path("qm.mdb.good"), path("qm.mdb")));
    run("qm1.mdb", hundred + "insert into postdone (token) select " + filler + " || i from n");
    // Read through the table or through its index of tokens, whichever SQLite chooses.
    zeroLeafPage(path("qm1.mdb"), "postdone");
    zeroLeafPage(path("qm1.mdb"), "sqlite_autoindex_postdone_1");
    EXPECT_EQ(failure(), damaged("qm1.mdb"));
    // A posting that fails is reported as not done (the receipt itself was saved), not lost in the
    // error of the tidying up after it.
    run("qm1.mdb", QStringLiteral("update %1 set %2 = null where %3 = 'A1'")
                       .arg(Tables::Invoices, InvoiceColumn::Paid, InvoiceColumn::Number));
    run("qm.mdb", "insert into pendingpost (token, invoice, amount) values ('t1', 'A1', 40)");
    const auto failures = applyPendingPostings();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].invoice, "A1");
    EXPECT_EQ(failures[0].reason, "the invoice has no paid amount");
}

} // namespace qm::test
