// Every end the program makes leaves the books whole: after Exit Now, Don't Agree, the last form
// closed or a request from the system, the folder holds the .mdb files and nothing beside them,
// and qm.mdb and qm1.mdb copied alone hold every saved entry. Each case is a real process with the
// real services, whose end is the end of the process.
#include "bas/bas.h"
#include "common/tables/contacts.h"
#include "common/tables/invoices.h"
#include "common/tables/jobs.h"
#include "common/tables/organisation.h"
#include "common/tables/transactions.h"
#include "contacts/crcm.h"
#include "contacts/srcm.h"
#include "invoicing/inv.h"
#include "ledger/ctc.h"
#include "ledger/prc.h"
#include "ledger/rrc.h"
#include "platform/dbcombo.h"
#include "platform/flexgrid.h"
#include "reports/reports2.h"
#include "shell/frmsplash.h"
#include "shell/menu2.h"
#include "shell/startup.h"
#include "shellbase/ci.h"
#include "tests/support/crashchild.h"
#include "tests/support/data/dbhelpers.h"
#include "tests/support/testservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace qm::test {

namespace {

// ---- In the child: the user's work, then the end ----

constexpr int ErrnoChanged = 3;

// Every case but "splash: Don't Agree" starts with this click before it opens any screen, and the
// Don't Agree case clicks Command3 on the same form instead.
void agreeToTheSplash()
{
    Forms::get<frmSplash>().Command2_Click();
}

// Cases reach the menu's own `en` item and its pictures through this form. They reach it again
// after a screen's OK or Main Menu has been used.
Menu2 &menu()
{
    return Forms::get<Menu2>();
}

// Clicks picture `picture` on the menu and returns the `Screen` form. Nothing checks that the
// click opened that form, so the caller pairs them. The cases use 2 with bas, 3 with reports2, 4
// with INV, 5 with PRC, 6 with RRC, 7 with crcm and 8 with srcm.
template <class Screen>
Screen &openFromMenu(int picture)
{
    menu().Picture1_Click(picture);
    return Forms::get<Screen>();
}

// Clicks the item passed, either the menu's `en` or a screen's own. In a Run::AfterMain case the
// process is meant to end inside this click; if the click returns, the child sees -1 and fails.
void exitNowFrom(MenuItem *en)
{
    en->onClick();
}

// A new row typed on a ledger screen and written by `button`: Next stays on the screen, OK goes
// to the main menu.
void enterRow(LedgerScreen &screen, const QString &what, const QString &total,
              LedgerButton::Index button = LedgerButton::Next, const QString &invoice = {})
{
    // Add is pressed only when the status panel does not already read "Adding", so a row is not
    // started a second time on a screen already adding.
    if (screen.statuspanel->Caption() != QLatin1String("Adding"))
        screen.Command1_Click(LedgerButton::Add);
    screen.pay1[LedgerEntry::Date]->typeText(QStringLiteral("05/08/2005"));
    // The first row of each combo is taken, so the row's party and category come from whatever the
    // fixture and the screen list first.
    screen.combo1->pickRow(0);
    screen.Combo3->pick(0);
    screen.pay1[LedgerEntry::For]->typeText(what);
    // Empty for payments. "A1" for the receipt posted to the fixture's invoice A1 (total 100, paid
    // 0), whose Paid column is then expected to read 40.
    screen.pay1[LedgerEntry::InvoiceNumber]->typeText(invoice);
    screen.Text2[LedgerBox::Total]->typeText(total);
    screen.Command1_Click(button);
}

// A payment saved, then the system asks the program to end, `times` times over. Each request
// leaves errno as the interrupted code had it; where one does not, the child ends at once with
// a status of its own (the program's normal end would report no failure of the child's test).
void requestEndAfterAPayment(int signal, int times)
{
    agreeToTheSplash();
    PRC &payments = openFromMenu<PRC>(5);
    // Next saves the row and keeps the payments screen open, so each request to end arrives while
    // a screen is still showing.
    enterRow(payments, QStringLiteral("Paper"), QStringLiteral("110"));
    // The 5000-times case sends more requests than the loop's socket holds before the loop reads
    // one. Every send must still leave errno as it was.
    for (int i = 0; i < times; ++i) {
        // EDOM is set just before each raise, so any change a handler makes to errno shows at the
        // check below. For example, a handler's failed write leaving EAGAIN would end the child
        // with status 3.
        errno = EDOM;
        ::raise(signal);
        if (errno != EDOM)
            std::_Exit(ErrnoChanged);
    }
}

// The receipts of the first quarter of 2005 found on the reports form, the first opened.
RRC &openFoundReceipt()
{
    // Filling the search needs all four fields: type "Income", the "1st Quarter" entry, the year
    // and "Search". Only then is Command8 clicked to run it.
    reports2 &search = openFromMenu<reports2>(3);
    search.typeoftrans->setText(QStringLiteral("Income"));
    // The quarter is picked by its text, not its index. If no entry reads "1st Quarter", nothing
    // is picked.
    for (int i = 0; i < search.basfor->ListCount(); ++i)
        if (search.basfor->List(i) == QLatin1String("1st Quarter"))
            search.basfor->pick(i);
    search.basyear->setText(QStringLiteral("2005"));
    search.reptype->setText(QStringLiteral("Search"));
    search.Command8_Click();
    // The double-click on cell (1, 2) opens the fixture's only receipt, key 1. The RRC returned is
    // that receipt's screen.
    search.flex->doubleClickCell(1, 2);
    return Forms::get<RRC>();
}

// How a case's program runs: started by Main with the work done straight after, as the screen
// tests drive it (the work ends with Exit Now or Don't Agree); or as the executable runs it, the
// work an event of its loop (the work ends with the last form closed or a request to end).
enum class Run { AfterMain, InItsLoop };

// What each case saved, read from the copied files: file, select, value.
struct SavedEntry
{
    // Null means nothing is checked; that is what the default `alsoSaved` of endsWhole holds.
    const char *file = nullptr;
    QString select;
    // Compared with the text after the first ':' of RawDatabase::value. For example, "integer:0"
    // compares as "0", and a text column compares as its text.
    const char *value = nullptr;
};

struct Ending
{
    // Passed to the child in QM_CLOSING_CASE and looked up there by ending(), so names must stay
    // unique.
    const char *name;
    Run run;
    // For Run::InItsLoop the end is the last form closed or a signal. For Run::AfterMain it is an
    // Exit Now or Don't Agree click.
    std::function<void()> work; // the user's work, then the end
    SavedEntry saved;
};

const std::vector<Ending> &endings()
{
    // Built once per process. The parent walks it to pick cases by Run, and each child runs only
    // the one named case.
    static const std::vector<Ending> all{
        {"splash: Don't Agree",
         Run::AfterMain,
         [] { Forms::get<frmSplash>().Command3_Click(); },
         {"qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Receipts), "1"}},
        {"search: open a receipt, edit, Go Back, Main Menu",
         Run::AfterMain,
         [] {
             agreeToTheSplash();
             // The fixture's receipt has key 1, so the edited description is read back from the
             // row where the key is 1.
             RRC &receipt = openFoundReceipt();
             receipt.pay1[LedgerEntry::For]->setText(QString());
             receipt.pay1[LedgerEntry::For]->typeText(QStringLiteral("Edited from the search"));
             receipt.back_Click();
             Forms::get<reports2>().mm->onClick();
             exitNowFrom(menu().en);
         },
         {"qm.mdb",
          QStringLiteral("select %1 from %2 where %3 = 1")
              .arg(TransactionColumn::Description, Tables::Receipts, TransactionColumn::Key),
          "Edited from the search"}},
        {"search: open a receipt and delete it",
         Run::AfterMain,
         [] {
             agreeToTheSplash();
             RRC &receipt = openFoundReceipt();
             // Deleting the fixture's only receipt is expected to leave the receipts table with a
             // count of 0.
             receipt.mrd->onClick();
             exitNowFrom(receipt.en);
         },
         {"qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Receipts), "0"}},
        {"suppliers: add, then move",
         Run::AfterMain,
         [] {
             agreeToTheSplash();
             srcm &suppliers = openFromMenu<srcm>(8);
             suppliers.addb_Click();
             suppliers.Text1[ContactBox::Organisation]->typeText(QStringLiteral("O'Brien's Farm"));
             suppliers.Command1_Click(ContactButton::OK);
             // The menu's picture 8 is used again after OK, so the second form is the one moved
             // and exited from.
             srcm &again = openFromMenu<srcm>(8);
             again.s->moveNext();
             exitNowFrom(again.en);
         },
         {"qm.mdb",
          QStringLiteral("select count(*) from %1 where %2 = 'O''Brien''s Farm'")
              .arg(Tables::Suppliers, ContactColumn::Organisation),
          "1"}},
        {"clients: add",
         Run::AfterMain,
         [] {
             agreeToTheSplash();
             crcm &clients = openFromMenu<crcm>(7);
             clients.addb_Click();
             clients.Text1[ContactBox::Organisation]->typeText(QStringLiteral("New Client"));
             clients.Command1_Click(ContactButton::OK);
             exitNowFrom(menu().en);
         },
         {"qm.mdb",
          QStringLiteral("select count(*) from %1 where %2 = 'New Client'")
              .arg(Tables::Clients, ContactColumn::Organisation),
          "1"}},
        {"payments: OK",
         Run::AfterMain,
         [] {
             agreeToTheSplash();
             PRC &payments = openFromMenu<PRC>(5);
             enterRow(payments, QStringLiteral("Paper"), QStringLiteral("110"));
             exitNowFrom(payments.en);
         },
         {"qm.mdb",
          QStringLiteral("select %1 || '|' || %2 from %3")
              .arg(TransactionColumn::Description, TransactionColumn::Total, Tables::Payments),
          "Paper|110"}},
        {"payments: a row typed and not saved",
         Run::AfterMain,
         [] {
             agreeToTheSplash();
             PRC &payments = openFromMenu<PRC>(5);
             payments.pay1[LedgerEntry::Date]->typeText(QStringLiteral("05/08/2005"));
             payments.combo1->pickRow(0);
             payments.Combo3->pick(0);
             payments.pay1[LedgerEntry::For]->typeText(QStringLiteral("Paper"));
             payments.Text2[LedgerBox::Total]->typeText(QStringLiteral("110"));
             exitNowFrom(payments.en); // "Cancel current edit and exit?" Yes
         },
         {"qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Payments), "0"}},
        {"receipts: OK, posted to the invoice",
         Run::AfterMain,
         [] {
             agreeToTheSplash();
             RRC &receipts = openFromMenu<RRC>(6);
             enterRow(receipts, QStringLiteral("Part payment"), QStringLiteral("40"), LedgerButton::Next,
                      QStringLiteral("A1"));
             exitNowFrom(receipts.en);
         },
         {"qm1.mdb",
          QStringLiteral("select %1 from %2 where %3 = 'A1'")
              .arg(InvoiceColumn::Paid, Tables::Invoices, InvoiceColumn::Number),
          "40"}},
        {"jobs: add from the payments screen",
         Run::AfterMain,
         [] {
             agreeToTheSplash();
             PRC &payments = openFromMenu<PRC>(5);
             // Jobs are reached through the payments screen's Command5. The form it leaves is
             // taken as the CTC, with no check.
             payments.Command5_Click();
             CTC &jobs = Forms::get<CTC>();
             jobs.addb_Click();
             jobs.Text3[JobBox::Code]->typeText(QStringLiteral("JOB2"));
             jobs.Text3[JobBox::Explanation]->typeText(QStringLiteral("second job"));
             jobs.Command4_Click();
             exitNowFrom(jobs.en);
         },
         {"qm1.mdb",
          QStringLiteral("select %1 from %2 where %3 = 'JOB2'")
              .arg(JobColumn::Explanation, Tables::Jobs, JobColumn::Code),
          "second job"}},
        {"BAS: Go after a payment",
         Run::AfterMain,
         [] {
             agreeToTheSplash();
             PRC &payments = openFromMenu<PRC>(5);
             // OK, not Next, so the payment is saved and the menu shows again before BAS is opened
             // from it.
             enterRow(payments, QStringLiteral("Paper"), QStringLiteral("110"), LedgerButton::OK);
             bas &statement = openFromMenu<bas>(2);
             statement.Command1[BasButton::Go]->click();
             exitNowFrom(statement.en);
         },
         {"qm.mdb",
          QStringLiteral("select %1 || '|' || %2 from %3")
              .arg(TransactionColumn::Description, TransactionColumn::Total, Tables::Payments),
          "Paper|110"}},
        {"invoice: Save",
         Run::AfterMain,
         [] {
             agreeToTheSplash();
             INV &invoice = openFromMenu<INV>(4);
             invoice.a[InvoiceHead::Number]->setText(QStringLiteral("A2"));
             invoice.l(1)[LineQty]->setText(QStringLiteral("2"));
             invoice.l(1)[LineDescription]->setText(QStringLiteral("Hay"));
             invoice.l(1)[LineRate]->setText(QStringLiteral("10"));
             invoice.save_Click();
             exitNowFrom(invoice.en);
         },
         {"qm1.mdb",
          QStringLiteral("select %1 from %2 where %3 = 'A2'")
              .arg(InvoiceColumn::Total, Tables::Invoices, InvoiceColumn::Number),
          "20"}},
        {"organisation: Menu",
         Run::AfterMain,
         [] {
             agreeToTheSplash();
             menu().moi_Click();
             CI &organisation = Forms::get<CI>();
             organisation.Text1[OrganisationBox::Name]->typeText(QStringLiteral("Quill Pty"));
             // Command1 is taken to store the name, and the menu's `en` ends the case. The name is
             // then read from qm1.mdb, not qm.mdb.
             organisation.Command1_Click();
             exitNowFrom(menu().en);
         },
         {"qm1.mdb",
          QStringLiteral("select %1 from %2").arg(OrganisationColumn::OrganisationName, Tables::Organisation),
          "Quill Pty"}},
        {"last form closed",
         Run::InItsLoop,
         [] {
             agreeToTheSplash();
             PRC &payments = openFromMenu<PRC>(5);
             enterRow(payments, QStringLiteral("Paper"), QStringLiteral("110"), LedgerButton::OK);
             // Closing the menu, the last form left after OK, is what ends this case. No Exit Now
             // click is made.
             menu().close();
         },
         {"qm.mdb",
          QStringLiteral("select %1 || '|' || %2 from %3")
              .arg(TransactionColumn::Description, TransactionColumn::Total, Tables::Payments),
          "Paper|110"}},
        {"logout",
         Run::InItsLoop,
         [] { requestEndAfterAPayment(SIGTERM, 1); },
         {"qm.mdb",
          QStringLiteral("select %1 || '|' || %2 from %3")
              .arg(TransactionColumn::Description, TransactionColumn::Total, Tables::Payments),
          "Paper|110"}},
        {"terminal closed",
         Run::InItsLoop,
         [] { requestEndAfterAPayment(SIGHUP, 1); },
         {"qm.mdb",
          QStringLiteral("select %1 || '|' || %2 from %3")
              .arg(TransactionColumn::Description, TransactionColumn::Total, Tables::Payments),
          "Paper|110"}},
        {"Ctrl+C",
         Run::InItsLoop,
         [] { requestEndAfterAPayment(SIGINT, 1); },
         {"qm.mdb",
          QStringLiteral("select %1 || '|' || %2 from %3")
              .arg(TransactionColumn::Description, TransactionColumn::Total, Tables::Payments),
          "Paper|110"}},
        // More requests than the event loop's socket holds before the loop reads one.
        {"logout, asked again and again",
         Run::InItsLoop,
         [] { requestEndAfterAPayment(SIGTERM, 5000); },
         {"qm.mdb",
          QStringLiteral("select %1 || '|' || %2 from %3")
              .arg(TransactionColumn::Description, TransactionColumn::Total, Tables::Payments),
          "Paper|110"}},
    };
    return all;
}

const Ending &ending(const QString &name)
{
    const auto &all = endings();
    // Looks a case up by its exact name, as endsWhole passes it and the child reads it back from
    // the environment.
    return *std::find_if(all.begin(), all.end(), [&](const Ending &e) { return name == QLatin1String(e.name); });
}

// The program as it runs, its own event loop and end included: the work happens once it runs.
int runProgramWith(const std::function<void()> &work)
{
    // A zero-delay timer queues the work as the first event, so it runs only once runProgram's
    // loop is turning, as in the executable.
    QTimer::singleShot(0, qApp, [work] { runEvent(nullptr, work); });
    // Its result is the program's exit status, which the child expects to be 0.
    return runProgram();
}

class ClosingTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Fixture books: suppliers 1 and 2, client 1, and one receipt with key 1 and total 1100.
        // The receipt is why Don't Agree expects a count of 1 and delete expects 0. No payments
        // are seeded, so a single "Paper|110" row is the case's own.
        runSql(path(QStringLiteral("qm.mdb")),
               QStringLiteral(
                   "insert into %1 (%2, %3) values (1, 'Office Co'), (2, 'Landlord');"
                   "insert into %4 (%2, %3) values (1, 'Farmer''s Market');"
                   "insert into %5 (%6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, %18, %19, %20, %21, %22) "
                   "values "
                   "(1, '2005-07-10', '2005-06-30', 'Consulting', 1, 1, 'Farmer''s Market', 1000, 100, 1100, 'Income', "
                   "'Direct', 'Services', 'A0', '10', 0, 'STD');")
                   .arg(Tables::Suppliers, ContactColumn::Key, ContactColumn::Organisation, Tables::Clients,
                        Tables::Receipts, TransactionColumn::Key, TransactionColumn::DatePaid,
                        TransactionColumn::InvoiceDate, TransactionColumn::Description, TransactionColumn::PartyKeyCopy,
                        TransactionColumn::PartyKey, TransactionColumn::PartyName, TransactionColumn::Nett,
                        TransactionColumn::Gst, TransactionColumn::Total, TransactionColumn::Type,
                        TransactionColumn::PaidBy, TransactionColumn::Category, TransactionColumn::InvoiceNumber,
                        TransactionColumn::GstRate, TransactionColumn::PersonalUse, TransactionColumn::Classification));
        // Invoice A1 starts with Paid 0 for the receipt case. Job JOB1 exists, so the jobs case
        // adds a second job, JOB2.
        runSql(path(QStringLiteral("qm1.mdb")),
               QStringLiteral("insert into %1 (%2, %3, %4, %5) values ('A1', '2005-07-01', 100, 0);"
                              "insert into %6 (%7, %8) values ('JOB1', 'first job');")
                   .arg(Tables::Invoices, InvoiceColumn::Number, InvoiceColumn::Date, InvoiceColumn::Total,
                        InvoiceColumn::Paid, Tables::Jobs, JobColumn::Code, JobColumn::Explanation));
    }

    // The case run in a child on a copy of the fixture's folder until the program ends; the
    // folder then holds the books alone, and the two books copied alone hold what it saved.
    void endsWhole(const QString &name, const SavedEntry &alsoSaved = {})
    {
        SCOPED_TRACE(name.toStdString());
        // Each case works on its own copy of the fixture's files, so one case's saves never reach
        // the next case's checks.
        QTemporaryDir folder;
        const QDir fixture(m_dir.path());
        for (const QString &file : fixture.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(fixture.filePath(file), folder.filePath(file)));
        // Starts the ClosingChild test in a child process on this folder, with the case named in
        // QM_CLOSING_CASE, and waits for it to end.
        runChildrenTogether(folder.path(), QStringLiteral("ClosingChild.*"),
                            {{{QStringLiteral("QM_CLOSING_CASE"), name}}});

        // Hidden entries are listed too, so a -wal, -shm or lock file left beside the books shows
        // up. Only .rpt files are let through.
        QStringList beside;
        for (const QString &file :
             QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            if (!file.endsWith(QLatin1String(".rpt")))
                beside << file;
        // The list must equal exactly these three names, in this order.
        EXPECT_EQ(beside, QStringList({"db1.mdb", "qm.mdb", "qm1.mdb"}));

        // Only the two books are copied, with nothing beside them. Any entry still sitting in a
        // log file would be missing from the copy, and its check would fail.
        QTemporaryDir backup;
        for (const char *file : {"qm.mdb", "qm1.mdb"})
            ASSERT_TRUE(QFile::copy(folder.filePath(QLatin1String(file)), backup.filePath(QLatin1String(file))));
        // The case's own entry is checked, then `alsoSaved`, which is skipped when its file is
        // null.
        for (const SavedEntry &entry : {ending(name).saved, alsoSaved}) {
            if (entry.file) {
                EXPECT_EQ(RawDatabase(backup.filePath(QLatin1String(entry.file))).value(entry.select).section(u':', 1),
                          QLatin1String(entry.value));
            }
        }
    }
};

// `file` of the fixture with `sql` in its log alone, and no index beside the log: as a copy
// killed after saving leaves it once its -shm is deleted by hand.
void leaveInLogWithoutIndex(const QString &file, const QString &sql)
{
    // Must be the fixture's path in WAL mode; the copy of "-wal" below succeeds only when that log
    // exists.
    const QString aside = file + QStringLiteral(".aside");
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    // With no automatic checkpoint, the insert stays in the -wal file and the main file does not
    // yet hold it.
    ASSERT_EQ(sqlite3_exec(db, "pragma wal_autocheckpoint = 0", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Copies are taken while the connection is open, before closing folds the log into the main
    // file.
    ASSERT_TRUE(QFile::copy(file, aside));
    ASSERT_TRUE(QFile::copy(file + "-wal", aside + "-wal"));
    sqlite3_close(db); // folds the log in and removes it
    // The folded file is swapped for its earlier copy, and the log copy is put back, so the row
    // lives only in the log.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(aside, file));
    ASSERT_TRUE(QFile::rename(aside + "-wal", file + "-wal"));
    ASSERT_FALSE(QFile::exists(file + "-shm"));
}

} // namespace

using ClosingChild = ChildTest;

TEST_F(ClosingChild, WorksThenEnds)
{
    ChildProgram child(folder(), ChildProgram::Ending::Real);
    // Set before the program runs, in both kinds of run.
    UserName = QStringLiteral("tester");
    const Ending &end = ending(qEnvironmentVariable("QM_CLOSING_CASE"));
    const int code = [&] {
        // Loop cases end through the event loop, and the program's exit status becomes `code`.
        if (end.run == Run::InItsLoop)
            return runProgramWith(end.work);
        // Main starts the program and the work follows it directly. Returning -1 marks that the
        // work came back without ending the process.
        Main();
        end.work();
        return -1;
    }();
    // Reached only when the work or loop returns instead of ending the process. Then any code but
    // 0, or a connection still open, fails the child, and so the case.
    EXPECT_EQ(code, 0) << "the program did not end";
    EXPECT_EQ(openConnectionCount(), 0);
}

TEST_F(ClosingTest, ExitNowFromEveryScreenLeavesTheBooksWholeAndTheFolderFree)
{
    // Only the Run::AfterMain cases, each in its own child and folder.
    for (const Ending &end : endings())
        if (end.run == Run::AfterMain)
            endsWhole(QLatin1String(end.name));
}

TEST_F(ClosingTest, TheLastFormClosedOrALogoutLeavesTheBooksWholeAndTheFolderFree)
{
    // Only the Run::InItsLoop cases: the last form closed, and the three signals, one of them sent
    // 5000 times.
    for (const Ending &end : endings())
        if (end.run == Run::InItsLoop)
            endsWhole(QLatin1String(end.name));
}

TEST_F(ClosingTest, ALogLeftWithoutItsIndexIsFoldedIn)
{
    // Supplier 3 is placed only in the log, with no -shm beside it.
    leaveInLogWithoutIndex(path(QStringLiteral("qm.mdb")),
                           QStringLiteral("insert into %1 (%2, %3) values (3, 'Only in the log')")
                               .arg(Tables::Suppliers, ContactColumn::Key, ContactColumn::Organisation));
    QTemporaryDir alone;
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("qm.mdb")), alone.filePath(QStringLiteral("qm.mdb"))));
    // Before the program runs, qm.mdb copied alone lacks supplier 3. If the row is found after the
    // case, the run folded the log in.
    ASSERT_EQ(
        RawDatabase(alone.filePath(QStringLiteral("qm.mdb")))
            .value(QStringLiteral("select count(*) from %1 where %2 = 3").arg(Tables::Suppliers, ContactColumn::Key)),
        "integer:0");
    // Don't Agree saves nothing of its own, so supplier 3 in the copied book can only come from
    // the folded log. The case's own check still expects the one receipt.
    endsWhole(QStringLiteral("splash: Don't Agree"),
              {"qm.mdb",
               QStringLiteral("select %1 from %2 where %3 = 3")
                   .arg(ContactColumn::Organisation, Tables::Suppliers, ContactColumn::Key),
               "Only in the log"});
}

} // namespace qm::test
