// A program database that is missing or damaged (a failed copy or restore): every screen that
// opens it, or reads the damaged rows, says which file, what is wrong and what to do; none opens
// or shows figures as if the books were empty, and nothing in the program folder changes.
#include "bas/bas.h"
#include "common/tables/contacts.h"
#include "common/tables/invoices.h"
#include "common/tables/jobs.h"
#include "common/tables/transactions.h"
#include "contacts/contactscreen.h"
#include "contacts/crcm.h"
#include "invoicing/inv.h"
#include "ledger/ctc.h"
#include "ledger/prc.h"
#include "ledger/rrc.h"
#include "platform/dbcombo.h"
#include "platform/flexgrid.h"
#include "reports/reports2.h"
#include "shell/menu2.h"
#include "shell/startup.h"
#include "tests/support/data/dbhelpers.h"
#include "tests/support/data/files.h"
#include "tests/support/testservices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <map>

namespace qm::test {

namespace {

// Puts `from` in the place of `path`, a file or a folder.
void replace(const QString &path, const QString &from)
{
    QDir(path).removeRecursively();
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(from, path));
}

// Books whose table of rows has its second leaf page zeroed, made once and copied in: qm.mdb with
// 100 receipts of the first quarter of the year starting 2000 (G1 5500.00 while sound), qm1.mdb
// with 100 unpaid invoices (and the last number, so that the invoice form writes none).
class DamagedPages
{
public:
    static const DamagedPages &get()
    {
        static const DamagedPages pages;
        return pages;
    }
    QString damaged(const QString &file) const { return m_dir.filePath(file); }
    QString sound(const QString &file) const { return m_dir.filePath("sound-" + file); }

private:
    DamagedPages()
    {
        const QString hundred = "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100) ";
        const QString filler = "replace(hex(zeroblob(100)), '0', 'x')"; // 200 characters: rows fill pages
        make("qm.mdb", Tables::Receipts,
             QStringLiteral("insert into %1 (%2) values ('Acme'); ").arg(Tables::Clients, ContactColumn::Organisation)
                 + hundred
                 + QStringLiteral("insert into %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13) select "
                                  "'2000-08-15', '2000-08-15', "
                                  "'Receipt ' || i, 50, 5, 55, 'Income', 'SALES', 'STD', '10', 0, ")
                       .arg(Tables::Receipts, TransactionColumn::DatePaid, TransactionColumn::InvoiceDate,
                            TransactionColumn::Description, TransactionColumn::Nett, TransactionColumn::Gst,
                            TransactionColumn::Total, TransactionColumn::Type, TransactionColumn::Category,
                            TransactionColumn::Classification, TransactionColumn::GstRate,
                            TransactionColumn::PersonalUse, TransactionColumn::Notes)
                 + filler + " from n");
        make("qm1.mdb", Tables::Invoices,
             hundred
                 + QStringLiteral("insert into %1 (%2, %3, %4, %5, %6) select 'A' || i, '2000-08-15', ")
                       .arg(Tables::Invoices, InvoiceColumn::Number, InvoiceColumn::Date,
                            InvoiceColumn::BusinessAddress, InvoiceColumn::Paid, InvoiceColumn::Total)
                 + filler + ", 0, 110 from n; insert into invnumb (last) values ('A100')");
    }

    void make(const QString &file, const QString &table, const QString &rows)
    {
        runSql(createProgramDatabase(m_dir.path(), file), rows);
        QFile::copy(damaged(file), sound(file));
        zeroLeafPage(damaged(file), table);
    }

    QTemporaryDir m_dir;
};

QString advice(const QString &file, const QString &folder, bool missing)
{
    if (file == "db1.mdb")
        return missing ? "Install QUILLMARK again to put it back."
                       : "Delete it and install QUILLMARK again to put it back.";
    return "Copy your backup of " + file + " back into " + folder + " while QUILLMARK is closed.";
}

std::function<void()> menuPicture(int index)
{
    return [index] { Forms::get<Menu2>().Picture1_Click(index); };
}

void openBasAndGo()
{
    Forms::get<Menu2>().Picture1_Click(2);
    bas &form = Forms::get<bas>();
    form.basfor->pick(0); // the first quarter of the year starting 2000
    form.Command1[BasButton::Go]->click();
}

void searchReceipts()
{
    Forms::get<Menu2>().Picture1_Click(9);
    reports2 &form = Forms::get<reports2>();
    form.typeoftrans->setText("Income");
    form.basfor->pick(1); // the first quarter
    form.basyear->setText("2000");
    form.Command8_Click();
}

// A client picked on the invoice form, which lists the client's invoices.
void listInvoices()
{
    Forms::get<Menu2>().Picture1_Click(4);
    if (Forms::isLoaded<INV>())
        Forms::get<INV>().DBCombo1->pickRow(0);
}

QString invoiceList()
{
    const INV &form = Forms::get<INV>();
    return form.flex->TextMatrix(1, 1) + form.itot->Text();
}

QString basFigures()
{
    return Forms::get<bas>().g[1]->Text() + Forms::get<bas>().g[9]->Text();
}

QString searchGrid()
{
    const reports2 &form = Forms::get<reports2>();
    return form.flex->TextMatrix(1, 0) + form.tot->Text();
}

class DamagedFileTest : public ScreenTest, public ::testing::WithParamInterface<const char *>
{
};

} // namespace

TEST_P(DamagedFileTest, EveryScreenNamesTheFileAndWritesNothing)
{
    const QString file = GetParam();
    const QString folder = QDir::toNativeSeparators(m_dir.path());
    const struct
    {
        const char *name;
        std::function<void(const QString &file, const QString &other)> damage;
        // After "<file> cannot be opened: ", given the table the screen reads first.
        std::function<QString(const QString &table)> what;
        bool pageOfRows; // met only by a read of the damaged table's rows
    } damages[] = {
        {"missing", [](const QString &path, const QString &) { QFile::remove(path); },
         [&](const QString &) { return "there is no such file in the folder " + folder + "."; }, false},
        {"a folder",
         [](const QString &path, const QString &) {
             QFile::remove(path);
             QDir().mkdir(path);
         },
         [](const QString &) { return QStringLiteral("it is a folder, not a file."); }, false},
        {"0 bytes", [](const QString &path, const QString &) { writeFile(path, {}); },
         [](const QString &) { return QStringLiteral("the file is empty (0 bytes)."); }, false},
        {"garbage", [](const QString &path, const QString &) { writeFile(path, QByteArray(3000, 'x')); },
         [](const QString &) { return QStringLiteral("the file is not a database."); }, false},
        {"no tables",
         [](const QString &path, const QString &) {
             writeFile(path, {});
             runSql(path, "create table t (a); drop table t;");
         },
         [](const QString &) { return QStringLiteral("the file holds no tables."); }, false},
        {"another program file", [](const QString &path, const QString &other) { replace(path, other); },
         [](const QString &table) {
             return "the file has no table \"" + table + "\"; it is damaged or is not the program's file.";
         },
         false},
        {"a damaged page of rows",
         [](const QString &path, const QString &) {
             replace(path, DamagedPages::get().damaged(QFileInfo(path).fileName()));
         },
         [](const QString &) { return QStringLiteral("the file is damaged."); }, true},
    };
    const struct
    {
        const char *name;
        std::function<void()> open;
        std::map<QString, QString> reads; // each file it opens, with the table it reads first
        QStringList readsRows;            // the files whose damaged rows (r, inv) it reads
        // Whether the screen comes up after saying so: the start-up goes on to the splash, the
        // BAS form says it on Go.
        bool comesUp;
        // What a screen that goes on to Go shows of the books once it named the file: nothing. Such
        // a screen meets damaged rows on Go, after it came up.
        std::function<QString()> shown;
    } screens[] = {
        {"start-up", [] { Main(); }, {{"qm.mdb", "c"}, {"qm1.mdb", "info"}, {"db1.mdb", "postcode"}}, {}, true, {}},
        {"organisation", [] { Forms::get<Menu2>().moi_Click(); }, {{"qm1.mdb", "info"}}, {}, false, {}},
        {"BAS Go", openBasAndGo, {{"qm.mdb", "p"}}, {"qm.mdb"}, true, basFigures},
        {"reports", menuPicture(3), {{"qm.mdb", "c"}, {"qm1.mdb", "jac"}}, {}, false, {}},
        {"search Go", searchReceipts, {{"qm.mdb", "c"}, {"qm1.mdb", "jac"}}, {"qm.mdb"}, false, searchGrid},
        {"invoice", menuPicture(4), {{"qm.mdb", "C"}, {"qm1.mdb", "info"}}, {}, false, {}},
        {"invoice list", listInvoices, {{"qm.mdb", "C"}, {"qm1.mdb", "info"}}, {"qm1.mdb"}, false, invoiceList},
        {"payments", menuPicture(5), {{"qm.mdb", "S"}, {"qm1.mdb", "jac"}}, {}, false, {}},
        {"receipts", menuPicture(6), {{"qm.mdb", "C"}, {"qm1.mdb", "jac"}}, {"qm.mdb", "qm1.mdb"}, false, {}},
        {"clients", menuPicture(7), {{"qm.mdb", "c"}, {"db1.mdb", "postcode"}}, {}, false, {}},
        {"suppliers", menuPicture(8), {{"qm.mdb", "s"}, {"db1.mdb", "postcode"}}, {}, false, {}},
        {"jobs", [] { Forms::get<CTC>(); }, {{"qm1.mdb", "jac"}}, {}, false, {}},
    };

    // A receipt for the search to find, and an invoice number for the invoice form to read: no
    // screen writes to sound books as it opens.
    run("qm.mdb",
        QStringLiteral("insert into %1 (%2, %3, %4, %5, %6) values ('2000-08-15', 55, 'Income', 'SALES', 'STD');"
                       "insert into %7 (%8) values ('Acme')")
            .arg(Tables::Receipts, TransactionColumn::DatePaid, TransactionColumn::Total, TransactionColumn::Type,
                 TransactionColumn::Category, TransactionColumn::Classification, Tables::Clients,
                 ContactColumn::Organisation));
    run("qm1.mdb", "insert into invnumb (last) values ('A0')");
    const QString other = path(file == "qm.mdb" ? "qm1.mdb" : "qm.mdb");
    const QString good = path(file + ".good");
    ASSERT_TRUE(QFile::copy(path(file), good));
    for (const auto &damage : damages) {
        if (damage.pageOfRows && file == "db1.mdb")
            continue;
        replace(path(file), good);
        damage.damage(path(file), other);
        const auto before = folderFingerprint(m_dir.path(), FolderFiles::Books);
        for (const auto &screen : screens) {
            SCOPED_TRACE(QStringLiteral("%1 %2, %3").arg(file, damage.name, screen.name).toStdString());
            runEvent(nullptr, [] { Forms::get<Menu2>(); });
            runEvent(nullptr, screen.open);
            const auto read = screen.reads.find(file);
            if (read != screen.reads.end() && (!damage.pageOfRows || screen.readsRows.contains(file))) {
                EXPECT_EQ(messages(), QStringList{file + " cannot be opened: " + damage.what(read->second) + " "
                                                  + advice(file, folder, damage.name == QLatin1String("missing"))});
                const bool up = Forms::loaded().back()->objectName() != "Menu2";
                EXPECT_EQ(up, damage.pageOfRows ? bool(screen.shown) : screen.comesUp);
                if (up && screen.shown) {
                    EXPECT_EQ(screen.shown(), QString());
                }
            } else {
                EXPECT_EQ(messages(), QStringList());
            }
            m_messages.clear();
            Forms::discardAll();
            processEvents();
            resetModule1();
            EXPECT_EQ(folderFingerprint(m_dir.path(), FolderFiles::Books), before);
        }
    }
    replace(path(file), good);
}

INSTANTIATE_TEST_SUITE_P(EachFile, DamagedFileTest, ::testing::Values("qm.mdb", "qm1.mdb", "db1.mdb"));

using DamagedBooksTest = ScreenTest;

// The damaged copies lack nothing else: while sound, the screens show the rows the damage hides.
TEST_F(DamagedBooksTest, TheSoundBooksShowTheRowsOfTheQuarter)
{
    replace(path("qm.mdb"), DamagedPages::get().sound("qm.mdb"));
    replace(path("qm1.mdb"), DamagedPages::get().sound("qm1.mdb"));
    openBasAndGo();
    EXPECT_EQ(Forms::get<bas>().g[1]->Text(), "5500.00");
    Forms::discardAll();
    searchReceipts();
    EXPECT_EQ(Forms::get<reports2>().tot->Text(), "5500.00");
    EXPECT_EQ(messages(), QStringList());
}

// An action that ends quietly on a failure still names a file that cannot be used, here one that
// lost a table behind the screen's back: the user is not left thinking it was done.
TEST_F(DamagedBooksTest, AnActionThatEndsQuietlyStillNamesTheFile)
{
    run("qm.mdb",
        QStringLiteral("insert into %1 (%2) values ('Acme'); insert into %3 (%2) values ('Acme'), ('Best');"
                       "insert into %4 (%5, %6, %7, %8, %9, %10, %11) values ('2000-07-01', 1, 1, 10, 1, 11, '10'), "
                       "('2000-07-02', 1, 1, 20, 2, 22, '10');"
                       "insert into %12 (%5, %6, %7, %8, %9, %10, %11) values ('2000-07-01', 1, 1, 10, 1, 11, '10'), "
                       "('2000-07-02', 1, 1, 20, 2, 22, '10');")
            .arg(Tables::Suppliers, ContactColumn::Organisation, Tables::Clients, Tables::Payments,
                 TransactionColumn::DatePaid, TransactionColumn::PartyKeyCopy, TransactionColumn::PartyKey,
                 TransactionColumn::Nett, TransactionColumn::Gst, TransactionColumn::Total, TransactionColumn::GstRate,
                 Tables::Receipts));
    run("qm1.mdb", QStringLiteral("insert into %1 (%2, %3) values ('JOB1', 'first'); insert into %4 (%5, %6, %7, %8) "
                                  "values ('A1', '2001-03-05', 0, 100);")
                       .arg(Tables::Jobs, JobColumn::Code, JobColumn::Explanation, Tables::Invoices,
                            InvoiceColumn::Number, InvoiceColumn::Date, InvoiceColumn::Paid, InvoiceColumn::Total));
    const auto jobOnRow = [] {
        CTC &list = Forms::get<CTC>();
        list.flex->setRow(1);
        list.flex->setCol(0);
    };
    const struct
    {
        const char *name;
        std::function<void()> open; // up to where the action starts
        const char *file, *table;   // the table that goes
        std::function<void()> act;
        const char *asked = nullptr; // the question it asks first
    } actions[] = {
        {"payments Next", menuPicture(5), "qm.mdb", "p", [] { Forms::get<PRC>().Command1_Click(LedgerButton::Next); }},
        {"payments Delete", menuPicture(5), "qm.mdb", "p", [] { Forms::get<PRC>().mrd_Click(); }},
        {"receipts Delete", menuPicture(6), "qm.mdb", "r", [] { Forms::get<RRC>().mrd_Click(); }},
        {"receipts invoice date", menuPicture(6), "qm1.mdb", "inv", [] { Forms::get<RRC>().getinv->setText("A1"); }},
        {"clients Next", menuPicture(7), "qm.mdb", "c", [] { Forms::get<crcm>().Command1_Click(ContactButton::Next); }},
        {"jobs Edit", jobOnRow, "qm1.mdb", "jac", [] { Forms::get<CTC>().flex_DblClick(); }},
        {"jobs Save",
         [&] {
             jobOnRow();
             Forms::get<CTC>().flex_DblClick();
         },
         "qm1.mdb", "jac", [] { Forms::get<CTC>().Command7_Click(); }},
        {"jobs Delete", jobOnRow, "qm1.mdb", "jac", [] { Forms::get<CTC>().Command3_Click(); },
         "Delete Current Record?"},
    };
    for (const QString file : {"qm.mdb", "qm1.mdb"})
        ASSERT_TRUE(QFile::copy(path(file), path(file + ".good")));
    const QString folder = QDir::toNativeSeparators(m_dir.path());
    for (const auto &action : actions) {
        SCOPED_TRACE(action.name);
        const QString file = QString::fromLatin1(action.file);
        runEvent(nullptr, [] { Forms::get<Menu2>(); });
        runEvent(nullptr, action.open);
        ASSERT_EQ(messages(), QStringList());
        run(file, QStringLiteral("drop table %1").arg(QLatin1String(action.table)));
        runEvent(nullptr, action.act);
        QStringList said;
        if (action.asked)
            said << QString::fromLatin1(action.asked);
        said << QStringLiteral("%1 cannot be opened: the file has no table \"%2\"; it is damaged or is not the "
                               "program's file. Copy your backup of %1 back into %3 while QUILLMARK is closed.")
                    .arg(file, QLatin1String(action.table), folder);
        EXPECT_EQ(takeMessages(), said);
        Forms::discardAll();
        processEvents();
        resetModule1();
        replace(path(file), path(file + ".good"));
    }
}

// A receipt's posting waiting at start-up is not added to an invoice file that lacks one of its
// tables: it stays recorded, for when the books are whole again.
TEST_F(DamagedBooksTest, NothingIsPostedAtStartUpIntoDamagedBooks)
{
    run("qm1.mdb", QStringLiteral("insert into %1 (%2, %3, %4) values ('A1', 0, 100); drop table info;")
                       .arg(Tables::Invoices, InvoiceColumn::Number, InvoiceColumn::Paid, InvoiceColumn::Total));
    run("qm.mdb", "insert into pendingpost (token, invoice, amount) values ('t1', 'A1', 40)");
    const QStringList before = folderFingerprint(m_dir.path(), FolderFiles::Books);
    Main();
    EXPECT_EQ(messages(), QStringList{"qm1.mdb cannot be opened: the file has no table \"info\"; it is damaged or is "
                                      "not the program's file. Copy your backup of qm1.mdb back into "
                                      + QDir::toNativeSeparators(m_dir.path()) + " while QUILLMARK is closed."});
    Forms::discardAll();
    EXPECT_EQ(folderFingerprint(m_dir.path(), FolderFiles::Books), before);
}

} // namespace qm::test
