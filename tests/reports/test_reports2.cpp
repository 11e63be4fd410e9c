// The reports form over a small hand-worked book: what it shows and hides, its checks, the
// grid and its sums, the transaction and profit-and-loss reports it runs, the round trip to
// the payments and receipts forms, and the leaving of the screen.
#include "common/format.h"
#include "common/tables/contacts.h"
#include "common/tables/jobs.h"
#include "common/tables/transactions.h"
#include "ledger/prc.h"
#include "ledger/rrc.h"
#include "platform/dbcombo.h"
#include "platform/dtpicker.h"
#include "platform/flexgrid.h"
#include "platform/reportcontrol.h"
#include "reports/reports2.h"
#include "shell/menu2.h"
#include "shellbase/module1.h"
#include "tests/support/data/dbhelpers.h"
#include "tests/support/machinefont.h"
#include "tests/support/testservices.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace qm::test {

namespace {

// Drives the reports form over a seeded book of seven payments, three receipts, three suppliers,
// two clients and one job, and checks what the user would see. Each test sets criteria by picking
// or typing, then presses Go through go() or the profit-and-loss button through Command10_Click.
// It then reads the grid, the three total boxes under it, the logged messages and the reports the
// test services capture. Many tests loop over cases and call Forms::discardAll between them, so
// each case meets a newly made form; form() fetches the form anew on every call for that reason.
// Several end by counting the payments rows, which must still be the seven seeded.
const QString Unchecked = QStringLiteral("Please check transaction data has been entered over the period specified!");
// Expected both when Report on is empty and when its typed text names no profit-and-loss report.
const QString NoReportOn
    = QStringLiteral("You must enter the type of type of transaction to report on. (The 'Report on' field)");

// The financial year starting 2005. Payments: P6 falls before it; P4 has no total, P7 a total
// of 0. Receipts: R1 was invoiced in June, before the year; R3 falls in the second quarter.
class ReportsTest : public ScreenTest
{
protected:
    // Seeds the book every test starts from; the dates put the financial year 2005 from 1/7/2005
    // to 30/6/2006, as the report formulas below show.
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Column and table names come in through arg() from the table constants, so the SQL
        // follows them; each doubled quote stores one apostrophe, giving O'Brien's Farm. P2 has
        // personal use 60 and sub-category Printing, P3 personal use 50, and P5 a classification
        // of ITS. The receipts insert lists the invoice date third and has no sub-category or
        // cheque column.
        runSql(path(QStringLiteral("qm.mdb")),
               QStringLiteral(
                   "insert into %1 (%2, %3) values (1, 'Office Co'), (2, 'O''Brien''s Farm'), (3, 'Landlord');"
                   "insert into %4 (%2, %3) values (1, 'Farmer''s Market'), (2, 'Smith & Co');"
                   "insert into %5 (%6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, %18, %19, %20, %21, %22, "
                   "%23, %24, %25) values "
                   "(1, '2005-07-03', 'Paper', 1, 1, 'Office Co', 100, 10, 110, 'Expense', 'Cheque', 'Phone', null, "
                   "'A1', '2005-07-01', '000123', '10', 0, 'STD', 'JOB1'),"
                   "(2, '2005-07-20', 'Ink', 1, 1, 'Office Co', 50.5, 5.05, 55.55, 'Expense', 'Cash', 'Other', "
                   "'Printing', null, null, null, '10', 60, 'STD', 'JOB1'),"
                   "(3, '2005-08-01', 'Van', 2, 2, 'O''Brien''s Farm', 20000, 2000, 22000, 'Capital', 'Cheque', 'Car', "
                   "null, 'OB-1', '2005-07-28', '000124', '10', 50, 'STD', null),"
                   "(4, '2005-09-30', 'Misc', 2, 2, 'O''Brien''s Farm', 12.5, 0, null, 'Expense', 'Direct', 'Other', "
                   "null, null, null, null, '0', 0, 'STD', null),"
                   "(5, '2005-10-01', 'Rent', 3, 3, 'Landlord', 1000, 0, 1000, 'Expense', 'Direct', "
                   "'RENTAL PROPERTY RATES & REPAIRS', null, null, null, null, '0', 0, 'ITS', null),"
                   "(6, '2005-06-30', 'Old', 1, 1, 'Office Co', 7, 0.7, 7.7, 'Expense', 'Cash', 'Phone', null, null, "
                   "null, null, '10', 0, 'STD', null),"
                   "(7, '2005-09-15', 'Refund', 1, 1, 'Office Co', 0, 0, 0, 'Expense', 'Cash', 'Phone', null, null, "
                   "null, null, '10', 0, 'STD', null);"
                   "insert into %26 (%6, %7, %20, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, %19, %22, %23, %24, "
                   "%25) values "
                   "(1, '2005-07-10', '2005-06-30', 'Consulting', 1, 1, 'Farmer''s Market', 1000, 100, 1100, 'Income', "
                   "'Direct', 'Services', 'A0001', '10', 0, 'STD', 'JOB1'),"
                   "(2, '2005-08-10', '2005-08-01', 'Repairs', 2, 2, 'Smith & Co', 300, 30, 330, 'Income', 'Cheque', "
                   "'Services', 'A0002', '10', 0, 'STD', null),"
                   "(3, '2005-10-05', '2005-09-20', 'Late', 2, 2, 'Smith & Co', 200, 20, 220, 'Income', 'Cash', "
                   "'Goods', 'A0003', '10', 0, 'STD', null);")
                   .arg(Tables::Suppliers, ContactColumn::Key, ContactColumn::Organisation, Tables::Clients,
                        Tables::Payments, TransactionColumn::Key, TransactionColumn::DatePaid,
                        TransactionColumn::Description, TransactionColumn::PartyKeyCopy, TransactionColumn::PartyKey,
                        TransactionColumn::PartyName, TransactionColumn::Nett, TransactionColumn::Gst,
                        TransactionColumn::Total, TransactionColumn::Type, TransactionColumn::PaidBy,
                        TransactionColumn::Category, TransactionColumn::SubCategory, TransactionColumn::InvoiceNumber,
                        TransactionColumn::InvoiceDate, TransactionColumn::ChequeNumber, TransactionColumn::GstRate,
                        TransactionColumn::PersonalUse, TransactionColumn::Classification, TransactionColumn::Job,
                        Tables::Receipts));
        // The jobs table lives in a second database file; JOB1 here is what the job list offers
        // and what P1, P2 and R1 name.
        runSql(path(QStringLiteral("qm1.mdb")), QStringLiteral("insert into %1 (%2, %3) values ('JOB1', 'first job');")
                                                    .arg(Tables::Jobs, JobColumn::Code, JobColumn::Explanation));
        // The form's header shows this name in its User box, as the opening test checks.
        UserName = QStringLiteral("tester");
    }

    // Every call goes through Forms::get, so after Forms::discardAll the next call gets the form
    // again instead of a reference to a discarded one.
    reports2 &form() { return Forms::get<reports2>(); }

    // Picks a list entry by its text, as the user does.
    static void pick(ComboBox *box, const QString &text)
    {
        // Exact, case-sensitive text match; the first matching entry is picked, through the same
        // pick call a user's choice makes.
        for (int i = 0; i < box->ListCount(); ++i)
            if (box->List(i) == text)
                return box->pick(i);
        // FAIL() ends only this helper, so the calling test goes on and later expectations report
        // against whatever the form then holds.
        FAIL() << "no entry " << qPrintable(text);
    }

    // An empty year leaves the year box as it is rather than clearing it, so period(name, "") on a
    // fresh form means a period with no year.
    void period(const QString &name, const QString &year = QStringLiteral("2005"))
    {
        pick(form().basfor, name);
        if (!year.isEmpty())
            form().basyear->setText(year);
    }

    // Go with the criteria on the screen.
    void go(const QString &reportType = QStringLiteral("Search"))
    {
        // The report type decides what Command8 does: "Search" fills the grid, "View report" runs
        // a report to destination 0 and "Print report" to destination 1.
        form().reptype->setText(reportType);
        form().Command8_Click();
    }

    // Reads the first fourteen columns of a grid row joined by bars; empty cells leave adjacent
    // bars, as in "Phone||A1".
    QString gridRow(int row)
    {
        QStringList cells;
        for (int col = 0; col < 14; ++col)
            cells << form().flex->TextMatrix(row, col);
        return cells.join(u'|');
    }

    // The grid holds many more rows than are filled, so reading stops at the first row whose ID
    // cell is empty; row 0 is the heading and is skipped.
    QStringList gridRows()
    {
        QStringList rows;
        for (int row = 1; row < form().flex->Rows() && !form().flex->TextMatrix(row, 0).isEmpty(); ++row)
            rows << gridRow(row);
        return rows;
    }

    // Nett, GST and total boxes joined by bars; "||" means all three are empty, as after a
    // database that cannot be read.
    QString totals() { return form().net->Text() + u'|' + form().gst->Text() + u'|' + form().tot->Text(); }

    // The last report's lines between its title line and its page number.
    QStringList reportBody() const
    {
        // A single marker line instead of an empty list, so a comparison fails showing that no
        // report ran.
        if (m_services->reports.empty())
            return {QStringLiteral("<no report>")};
        // Splits the last captured report's pages into lines; mid(1, size - 2) drops the first
        // line (the title) and the last (the page number), so nine lines leave seven.
        QStringList lines = m_services->reports.back().pages.split(u'\n');
        return lines.mid(1, lines.size() - 2);
    }

    QString grandTotal() const
    {
        const QStringList body = reportBody();
        // In a transaction report the body's last line is the Grand Total line; for the
        // income-and-expenses summary it would be the Total row instead.
        return body.isEmpty() ? QString() : body.last();
    }

    int payments()
    {
        // Counts the payments rows straight from the database, so a test can show that no input
        // dropped or changed the table.
        return rows(QStringLiteral("qm.mdb"),
                    QStringLiteral("select %1 from %2").arg(TransactionColumn::Key, Tables::Payments))
            .size();
    }
};

} // namespace

// The years run to the one after this, then the empty entry; today's date is in the one
// short date form; the lists read the tables.
TEST_F(ReportsTest, TheScreenAsItOpens)
{
    // On a fresh form the header boxes and lists are filled from the user name, today's date and
    // the tables.
    reports2 &f = form();
    EXPECT_EQ(f.typeoftrans->Text(), "All purchases");
    EXPECT_EQ(f.pay0[LedgerHeader::User]->Text(), "tester");
    EXPECT_EQ(f.pay0[LedgerHeader::Today]->Text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    const int next = QDate::currentDate().year() + 1;
    // The list runs from 2000 to next year and then one empty entry: for a next year of 2010, 2000
    // to 2010 is eleven entries and the empty one makes twelve, 2010 - 2000 + 2.
    ASSERT_EQ(f.basyear->ListCount(), next - 2000 + 2);
    EXPECT_EQ(f.basyear->List(0), "2000");
    EXPECT_EQ(f.basyear->List(next - 2000), QString::number(next));
    EXPECT_EQ(f.basyear->List(next - 2000 + 1), "");
    // One entry for each of the three seeded suppliers.
    EXPECT_EQ(f.DBCombo2->ListCount(), 3);
    EXPECT_EQ(f.combo1->ListText(0), "Farmer's Market");
    EXPECT_EQ(f.job->ListText(0), "JOB1");
}

// A picked choice shows its fields; a typed one only colours itself. Leaving Select Dates
// empties the dates, choosing it empties the year.
TEST_F(ReportsTest, ChoicesShowAndHideTheirFields)
{
    // Each step below acts on the state the one before left.
    reports2 &f = form();
    // Picking Income shows the client list in place of the supplier list.
    pick(f.typeoftrans, "Income");
    EXPECT_TRUE(f.combo1->Visible());
    EXPECT_FALSE(f.DBCombo2->Visible());
    // The text is emptied and then typed; a typed choice keeps the client list shown and only
    // turns the box pink.
    f.typeoftrans->setText(QString());
    f.typeoftrans->typeText("Capital");
    EXPECT_TRUE(f.combo1->Visible());
    EXPECT_EQ(f.typeoftrans->BackColor(), vbPink);

    pick(f.typeoftrans, "Income by Client");
    EXPECT_TRUE(f.Picture4->Visible());
    // Command11 puts Report on back to All purchases, which hides the Income by Client panel and
    // brings back the supplier list.
    f.Command11_Click();
    EXPECT_EQ(f.typeoftrans->Text(), "All purchases");
    EXPECT_FALSE(f.Picture4->Visible());
    EXPECT_TRUE(f.DBCombo2->Visible());

    // A quarter with the year 2005 first, so that choosing Select Dates can be seen to empty the
    // year.
    period("1st Quarter");
    pick(f.basfor, "Select Dates");
    EXPECT_TRUE(f.selectdates->Visible());
    EXPECT_EQ(f.basyear->Text(), "");
    // Each picker writes its own box: picker into From, DTPicker2 into To and DTPicker1 into the
    // invoice date, all in dd/MMM/yyyy form.
    f.picker->pickDate(QDate(2005, 7, 5));
    f.DTPicker2->pickDate(QDate(2005, 8, 31));
    f.DTPicker1->pickDate(QDate(2005, 7, 1));
    EXPECT_EQ(f.pay1[ReportsEntry::From]->Text() + u' ' + f.pay1[ReportsEntry::To]->Text() + u' '
                  + f.pay1[ReportsEntry::InvoiceDate]->Text(),
              "05/Jul/2005 31/Aug/2005 01/Jul/2005");
    // Leaving Select Dates for a month empties From and To and hides the picker panel.
    pick(f.basfor, "July");
    EXPECT_FALSE(f.selectdates->Visible());
    EXPECT_EQ(f.pay1[ReportsEntry::From]->Text() + f.pay1[ReportsEntry::To]->Text(), "");

    // The sub-category list shows only under the category Other; Clear form empties it but leaves
    // it shown until the category changes.
    pick(f.Combo2[LedgerList::Category], "Other");
    EXPECT_TRUE(f.Combo2[LedgerList::SubCategory]->Visible());
    pick(f.Combo2[LedgerList::SubCategory], "Travel");
    f.Command9_Click(); // Clear form empties the sub-category and leaves it shown
    EXPECT_TRUE(f.Combo2[LedgerList::SubCategory]->Visible());
    EXPECT_EQ(f.Combo2[LedgerList::SubCategory]->Text(), "");
    pick(f.Combo2[LedgerList::Category], "Phone");
    EXPECT_FALSE(f.Combo2[LedgerList::SubCategory]->Visible());
}

// Filled-in criteria are coloured; Clear form whitens what it empties. Suppressed, typing
// colours nothing but a pick from a list still does.
TEST_F(ReportsTest, FilledInFieldsAreColoured)
{
    // Typing or picking a criterion colours it pink.
    reports2 &f = form();
    // Typing alone colours the For box, with no pick needed.
    f.pay1[ReportsEntry::For]->typeText("Paper");
    pick(f.basfor, "Financial Year");
    f.DBCombo2->typeText("Office");
    EXPECT_EQ(f.pay1[ReportsEntry::For]->BackColor(), vbPink);
    EXPECT_EQ(f.basfor->BackColor(), vbPink);
    EXPECT_EQ(f.DBCombo2->BackColor(), vbWhite); // typing a supplier does not colour it
    f.Command9_Click();
    EXPECT_EQ(f.pay1[ReportsEntry::For]->BackColor(), vbWhite);
    EXPECT_EQ(f.basfor->BackColor(), vbPink); // Clear form leaves the period as it was

    // With highlighting suppressed, typing leaves the invoice number white while a pick from the
    // paid-by list still turns it pink.
    SuppressHighlight = true;
    f.pay1[ReportsEntry::InvoiceNumber]->typeText("A1");
    pick(f.Combo2[LedgerList::PaidBy], "Cash");
    EXPECT_EQ(f.pay1[ReportsEntry::InvoiceNumber]->BackColor(), vbWhite);
    EXPECT_EQ(f.Combo2[LedgerList::PaidBy]->BackColor(), vbPink);
    // Moving the mouse over the panel turns the suppression off again.
    f.sspanel100_MouseMove();
    EXPECT_FALSE(SuppressHighlight);
}

// Clear form whitens every criterion it empties, each box and list.
TEST_F(ReportsTest, ClearFormWhitensEveryCriterion)
{
    reports2 &f = form();
    // Twelve named boxes and lists that must all turn pink when filled and white after Clear form.
    const std::vector<Control *> fields{f.pay1[ReportsEntry::From],
                                        f.pay1[ReportsEntry::For],
                                        f.pay1[ReportsEntry::InvoiceDate],
                                        f.pay1[ReportsEntry::InvoiceNumber],
                                        f.pay1[ReportsEntry::Cheque],
                                        f.pay1[ReportsEntry::To],
                                        f.Combo2[LedgerList::PaidBy],
                                        f.Combo2[LedgerList::Category],
                                        f.Combo2[LedgerList::SubCategory],
                                        f.Combo2[LedgerList::PersonalUse],
                                        f.combo1,
                                        f.job};
    // The loops type by index; each named field above must be among those reached here or through
    // combo1 and job, or it stays white and the pink check fails.
    for (int i : {0, 1, 2, 3, 4, 7})
        f.pay1[i]->typeText("1");
    for (int i : {1, 2, 3, 4})
        f.Combo2[i]->typeText("1");
    f.combo1->typeText("Bob");
    f.job->typeText("J1");
    for (Control *field : fields)
        EXPECT_EQ(field->BackColor(), vbPink);
    f.Command9_Click();
    for (Control *field : fields)
        EXPECT_EQ(field->BackColor(), vbWhite);
}

// The five checks in their order, then the values that must be numbers or dates: each stops
// Go with its message, with nothing shown, searched or run.
TEST_F(ReportsTest, GoChecksTheCriteriaInOrder)
{
    // Each case names itself, sets up the form and gives the one message Go must show.
    struct Case
    {
        const char *name;
        std::function<void(reports2 &)> setUp;
        QString message;
    };
    // Each set-up also trips a later check, which proves the order. The first sets a personal use
    // of "abc" yet expects the Report on message. The second sets a client, a supplier and a From
    // date yet expects the client-and-supplier message. The third has a From date and no year yet
    // expects the dates message before the year one.
    const Case cases[] = {
        {"no Report on",
         [](reports2 &f) {
             f.typeoftrans->setText(QString());
             f.Combo2[LedgerList::PersonalUse]->setText("abc");
         },
         NoReportOn},
        {"a client hidden under a supplier",
         [](reports2 &f) {
             // The client is picked under Income; switching to Expense hides that list but keeps
             // its value, so both a client and a supplier are set.
             pick(f.typeoftrans, "Income");
             f.combo1->pickRow(1);
             pick(f.typeoftrans, "Expense");
             f.DBCombo2->pickRow(0);
             f.pay1[ReportsEntry::From]->setText("1/7/05");
         },
         QStringLiteral("You cannot search for Client and Supplier at the same time.")},
        {"a From date without Select Dates",
         [this](reports2 &f) {
             period("1st Quarter", "");
             f.pay1[ReportsEntry::From]->setText("1/7/05");
         },
         QStringLiteral("Select period of report or dates.")},
        {"a To date without Select Dates", [](reports2 &f) { f.pay1[ReportsEntry::To]->setText("1/7/05"); },
         QStringLiteral("Select period of report or dates.")},
        {"a quarter without a year", [this](reports2 &) { period("1st Quarter", ""); },
         QStringLiteral("Please select Financial Year.")},
        // Every value that is not a number or a date is refused alike (each kind is tested
        // in tests/common/test_reportcriteria.cpp).
        {"a personal use that is not a number",
         [this](reports2 &f) {
             period("1st Quarter");
             // The kind of text an injection would use; it must be refused as not a number, and
             // the payments count at the end shows it changed nothing.
             f.Combo2[LedgerList::PersonalUse]->typeText("50 or 1=1");
         },
         Unchecked},
    };
    // Every case is run as a search and as a report view; the log is cleared before each Go so
    // only that Go's message is compared.
    for (const Case &c : cases) {
        c.setUp(form());
        for (const QString &type : {QStringLiteral("Search"), QStringLiteral("View report")}) {
            m_messages.clear();
            go(type);
            EXPECT_EQ(messages(), QStringList{c.message}) << c.name;
            // A refused Go neither opens the results box nor captures a report.
            EXPECT_FALSE(form().searchbox->Visible()) << c.name;
            EXPECT_TRUE(m_services->reports.empty()) << c.name;
        }
        // Starts the next case on a fresh form, so no criterion from this case carries over.
        Forms::discardAll();
    }
    // Seven rows remain, the seven seeded, after every refused input.
    EXPECT_EQ(payments(), 7);
}

// The first quarter of 2005 is 1/7/2005 to 30/9/2005: P6 (June) and P5 (October) fall outside, and
// rows come in date-paid order, so P7 (15/09) comes before P4 (30/09).
TEST_F(ReportsTest, TheGridListsTheFoundRowsWithTheirSums)
{
    period("1st Quarter");
    go();
    EXPECT_TRUE(m_messages.log().empty());
    EXPECT_TRUE(form().searchbox->Visible());
    // Nett and GST show as stored (100, 50.5) while Total is formatted to two places; P4's missing
    // total leaves its cell empty, and a zero total shows as ".00".
    EXPECT_EQ(gridRows(), QStringList({
                              "1|03/07/2005|Paper|1|Office Co|100|10|110.00|Phone||A1|01/07/2005|Expense|JOB1",
                              "2|20/07/2005|Ink|1|Office Co|50.5|5.05|55.55|Other|Printing|||Expense|JOB1",
                              "3|01/08/2005|Van|2|O'Brien's Farm|20000|2000|22000.00|Car||OB-1|28/07/2005|Capital|",
                              "7|15/09/2005|Refund|1|Office Co|0|0|.00|Phone||||Expense|",
                              "4|30/09/2005|Misc|2|O'Brien's Farm|12.5|0||Other||||Expense|",
                          }));
    // 100 + 50.5 + 20000 + 0 + 12.5; 10 + 5.05 + 2000; 110 + 55.55 + 22000 (no total counts 0)
    EXPECT_EQ(totals(), "20163.00|2015.05|22165.55");
    // The row's data holds the transaction's key, here 3 for the Van.
    EXPECT_EQ(form().flex->RowData(3), 3);
    EXPECT_EQ(form().flex->TextMatrix(0, 4), "Supplier");
    EXPECT_EQ(form().flex->Rows(), 3005); // one more row for each one filled
    // The busy pointer set for the search is put back afterwards.
    EXPECT_EQ(form().MousePointer(), vbDefault);

    // Receipts by invoice date: the invoice's date in the Date column, the client's heading.
    pick(form().typeoftrans, "Income");
    // Index 1 of Combo4 makes the search go by invoice date: R1, invoiced 30/06, falls out, and
    // R3, invoiced 20/09 but paid 05/10, comes in.
    form().Combo4->pick(1);
    go();
    EXPECT_EQ(gridRows(),
              QStringList({"2|01/08/2005|Repairs|2|Smith & Co|300|30|330.00|Services||A0002|01/08/2005|"
                           "Income|",
                           "3|20/09/2005|Late|2|Smith & Co|200|20|220.00|Goods||A0003|20/09/2005|Income|"}));
    EXPECT_EQ(form().flex->TextMatrix(0, 4), "Client");
    EXPECT_EQ(totals(), "500.00|50.00|550.00");
    // Row counts add up across runs: 3005 after five found rows, then 3007 after two more.
    EXPECT_EQ(form().flex->Rows(), 3007);
    EXPECT_EQ(form().flex->TextMatrix(3, 0), ""); // rows of the earlier run are emptied
}

TEST_F(ReportsTest, CriteriaFindTheirRows)
{
    // Each case gives the expected IDs in grid order and the three totals.
    struct Case
    {
        const char *name;
        std::function<void(reports2 &)> setUp;
        const char *ids; // the grid's IDs, in order
        const char *totals;
    };
    // Every date, expenses only: nett 7 + 100 + 50.5 + 0 + 12.5 + 1000 = 1170, GST 0.7 + 10 + 5.05
    // = 15.75, total 7.7 + 110 + 55.55 + 0 + 1000 = 1173.25 with P4's missing total counted as 0.
    // Lowercase "o'brien" finds P3 and P4, so matching ignores case and takes part of a name. A
    // personal use of 50 finds P2 (60) but not P3 (50), so the test is strictly greater. "M?sc"
    // finds Misc through the one-character wildcard.
    const Case cases[] = {
        {"expenses of every date", [](reports2 &f) { pick(f.typeoftrans, "Expense"); }, "6,1,2,7,4,5",
         "1170.00|15.75|1173.25"},
        {"a supplier with an apostrophe, typed in part", [](reports2 &f) { f.DBCombo2->typeText("o'brien"); }, "3,4",
         "20012.50|2000.00|22000.00"},
        {"a supplier picked", [](reports2 &f) { f.DBCombo2->pickRow(0); }, "6,1,2,7", "157.50|15.75|173.25"},
        {"a wildcard in For", [](reports2 &f) { f.pay1[ReportsEntry::For]->typeText("M?sc"); }, "4", "12.50|.00|.00"},
        {"personal use over 50", [](reports2 &f) { pick(f.Combo2[LedgerList::PersonalUse], "50"); }, "2",
         "50.50|5.05|55.55"},
        {"category, job, paid by, cheque and invoice number",
         [](reports2 &f) {
             f.Combo2[LedgerList::Category]->typeText("phone");
             f.job->typeText("JOB1");
             f.Combo2[LedgerList::PaidBy]->typeText("Cheque");
             f.pay1[ReportsEntry::Cheque]->typeText("000123");
             f.pay1[ReportsEntry::InvoiceNumber]->typeText("A1");
         },
         "1", "100.00|10.00|110.00"},
        {"the invoice date", [](reports2 &f) { f.pay1[ReportsEntry::InvoiceDate]->typeText("28/07/2005"); }, "3",
         "20000.00|2000.00|22000.00"},
        {"a sub-category", [](reports2 &f) { f.Combo2[LedgerList::SubCategory]->setText("Printing"); }, "2",
         "50.50|5.05|55.55"},
    };
    for (const Case &c : cases) {
        form().basyear->setText("2005"); // no period: the question is answered Yes
        c.setUp(form());
        go();
        // Only the ID column is compared, which keeps each case to its IDs, order and totals.
        QStringList ids;
        for (const QString &row : gridRows())
            ids << row.section(u'|', 0, 0);
        EXPECT_EQ(ids.join(u','), QString::fromUtf8(c.ids)) << c.name;
        EXPECT_EQ(totals(), QString::fromUtf8(c.totals)) << c.name;
        // The no-period question was logged and answered, so the log is cleared along with the
        // form.
        Forms::discardAll();
        m_messages.clear();
    }
}

// Every box takes apostrophes and hostile text as plain text: they find what holds them,
// break no query or formula and change nothing.
TEST_F(ReportsTest, HostileTextInEveryBox)
{
    using Setter = std::function<void(reports2 &, const QString &)>;
    // When income is set, the case picks Income first, so the client box is the one read and the
    // other boxes are searched against receipts.
    struct Box
    {
        const char *name;
        Setter set;
        bool income;
    };
    const Box textBoxes[] = {
        {"client", [](reports2 &f, const QString &t) { f.combo1->setText(t); }, true},
        {"supplier", [](reports2 &f, const QString &t) { f.DBCombo2->setText(t); }, false},
        {"For", [](reports2 &f, const QString &t) { f.pay1[ReportsEntry::For]->setText(t); }, false},
        {"category", [](reports2 &f, const QString &t) { f.Combo2[LedgerList::Category]->setText(t); }, true},
        {"sub-category", [](reports2 &f, const QString &t) { f.Combo2[LedgerList::SubCategory]->setText(t); }, false},
        {"job", [](reports2 &f, const QString &t) { f.job->setText(t); }, true},
        {"paid by", [](reports2 &f, const QString &t) { f.Combo2[LedgerList::PaidBy]->setText(t); }, false},
        {"cheque", [](reports2 &f, const QString &t) { f.pay1[ReportsEntry::Cheque]->setText(t); }, false},
        {"invoice number", [](reports2 &f, const QString &t) { f.pay1[ReportsEntry::InvoiceNumber]->setText(t); },
         true},
    };
    // Apostrophes, a statement terminator with a drop, quoted SQL, an always-true condition and a
    // date literal in the database's own form.
    const QString hostile[]
        = {QStringLiteral("O'Brien's Farm"), QStringLiteral("'; drop table p; --"), QStringLiteral("\"50 or 1=1\""),
           QStringLiteral("x' or 'a'='a"), QStringLiteral("#1/1/2000#")};
    // Every box meets every text: nine boxes by five texts, forty-five searches and as many
    // reports.
    for (const Box &box : textBoxes) {
        for (const QString &text : hostile) {
            if (box.income)
                pick(form().typeoftrans, "Income");
            period("Financial Year");
            box.set(form(), text);
            go();
            // Only the supplier box given O'Brien's Farm matches anything: P3 and P4 in the
            // financial year, nett 20000 + 12.5 = 20012.50. No other text starts with 'O', and no
            // other box has a matching row.
            const bool found = QLatin1String(box.name) == QLatin1String("supplier") && text.startsWith(u'O');
            EXPECT_EQ(messages(), found ? QStringList() : QStringList{"No Transactions found"})
                << box.name << " " << qPrintable(text);
            EXPECT_EQ(gridRows().size(), found ? 2 : 0) << box.name;
            m_messages.clear();
            // The same criteria as a report must raise no error and give a grand total that agrees
            // with the search.
            go("View report");
            EXPECT_TRUE(m_messages.log().empty()) << box.name << " " << qPrintable(messages().join(u'/'));
            EXPECT_EQ(grandTotal(),
                      found ? "Grand Total | 20012.50 | 2000.00 | 22000.00" : "Grand Total | 0.00 | 0.00 | 0.00")
                << box.name << " " << qPrintable(text);
            Forms::discardAll();
            m_messages.clear();
        }
    }

    // The drop-table text left the payments table whole.
    EXPECT_EQ(payments(), 7);
}

TEST_F(ReportsTest, ASearchWithoutCriteriaAsksFirst)
{
    // A year but no period and no other criterion, so Go has no dates to go on.
    form().basyear->setText("2005");
    // The queued No answers the question the next Go asks.
    m_messages.queueAnswer(vbNo);
    go();
    ASSERT_EQ(messages(), QStringList{"This search has no dates associated. It will select all records meeting your "
                                      "criteria. Proceed?"});
    EXPECT_EQ(m_messages.log()[0].title, "Corvane");
    EXPECT_EQ(m_messages.log()[0].buttons, vbYesNo);
    // After No the grid stays empty with its heading, and the report's sort fields were never set.
    EXPECT_EQ(gridRows(), QStringList());
    EXPECT_EQ(form().flex->TextMatrix(0, 0), "ID");
    EXPECT_EQ(form().Report1->SortFields(0), ""); // nothing of the run was reached

    m_messages.clear();
    // Nothing is queued this time; the question is logged and gets Yes, and all seven payments are
    // listed.
    go(); // Yes: every payment
    EXPECT_EQ(gridRows().size(), 7);
    EXPECT_EQ(form().Report1->SortFields(0), "+{p.j}"); // set for a search too

    m_messages.clear();
    // The first report view is answered No and runs nothing; the second is answered Yes and runs
    // with no formula.
    m_messages.queueAnswer(vbNo);
    go("View report");
    EXPECT_TRUE(m_services->reports.empty());
    go("View report");
    ASSERT_EQ(m_services->reports.size(), 1u);
    EXPECT_EQ(m_services->reports[0].run.formula, "");
    // All seven payments: nett 1170 + 20000 = 21170, GST 15.75 + 2000 = 2015.75, total 1173.25 +
    // 22000 = 23173.25.
    EXPECT_EQ(grandTotal(), "Grand Total | 21170.00 | 2015.75 | 23173.25");

    // The type is a criterion of its own: no question.
    m_messages.clear();
    // A transaction type counts as a criterion, so the search runs without asking and finds only
    // P3.
    pick(form().typeoftrans, "Capital");
    go();
    EXPECT_TRUE(m_messages.log().empty());
    EXPECT_EQ(gridRows().size(), 1);
}

TEST_F(ReportsTest, TransactionReportsGetTheSameCriteria)
{
    // Quarter and type together give the formula's date range and the type test that follows it.
    period("1st Quarter", "2005");
    pick(form().typeoftrans, "Expense");
    go("View report");
    ASSERT_EQ(m_services->reports.size(), 1u);
    const ReportRun &run = m_services->reports[0].run;
    // The payments report file, with destination 0 for viewing.
    EXPECT_EQ(run.fileName, "report1p.rpt");
    EXPECT_EQ(run.destination, 0);
    EXPECT_EQ(run.sortFields, QStringList{"+{p.j}"});
    EXPECT_EQ(run.formula, "{p.j} >= Date(2005,7,1) AND {p.j} <= Date(2005,9,30) AND{p.f} = 'Expense'");
    EXPECT_FALSE(form().searchbox->Visible()); // a report leaves the results box as it was
    // Lines carry only the fields that have values: Ink has no invoice number and Misc no total.
    // The grand total is 100 + 50.5 + 0 + 12.5 = 163.00.
    EXPECT_EQ(reportBody(),
              QStringList({"01/07/2005 to 30/09/2005",
                           "Date | For | Supplier | Nett | GST | Total | Category | Invoice No. | Type | Job / Account",
                           "03/07/2005 | Paper | Office Co | 100.00 | 10.00 | 110.00 | Phone | A1 | Expense | JOB1",
                           "20/07/2005 | Ink | Office Co | 50.50 | 5.05 | 55.55 | Other | Expense | JOB1",
                           "15/09/2005 | Refund | Office Co | 0.00 | 0.00 | 0.00 | Phone | Expense",
                           "30/09/2005 | Misc | O'Brien's Farm | 12.50 | 0.00 | Other | Expense",
                           "Grand Total | 163.00 | 15.05 | 165.55"}));

    // The first client, Farmer's Market, printed; the formula doubles its apostrophe inside the
    // quoted name. R1 was paid 10/07, in the quarter, giving 1000, 100 and 1100.
    pick(form().typeoftrans, "Income");
    form().combo1->pickRow(0);
    go("Print report");
    const ReportRun &printed = m_services->reports.back().run;
    EXPECT_EQ(printed.fileName, "report1r.rpt");
    EXPECT_EQ(printed.destination, 1);
    EXPECT_EQ(printed.formula, "{r.j} >= Date(2005,7,1) AND {r.j} <= Date(2005,9,30) AND{r.t} = 'Farmer''s Market'");
    EXPECT_EQ(grandTotal(), "Grand Total | 1000.00 | 100.00 | 1100.00");

    // By invoice date the receipts report file and sort field change.
    form().Combo4->pick(1);
    go("View report");
    EXPECT_EQ(m_services->reports.back().run.fileName, "report1ri.rpt");
    EXPECT_EQ(m_services->reports.back().run.sortFields, QStringList{"+{r.m}"});
    EXPECT_EQ(grandTotal(), "Grand Total | 0.00 | 0.00 | 0.00"); // R1 was invoiced in June
    EXPECT_EQ(form().MousePointer(), vbDefault);
}

// Where the query and the formula select alike, the report's totals are the search's.
TEST_F(ReportsTest, ReportTotalsAreTheSearchTotals)
{
    // Each entry sets one set of criteria; every one includes a period, so no question is asked.
    const std::vector<std::function<void(reports2 &)>> criteria = {
        [this](reports2 &) { period("Financial Year"); },
        [this](reports2 &f) {
            period("1st Quarter");
            pick(f.typeoftrans, "Expense");
        },
        [this](reports2 &f) {
            period("Financial Year");
            pick(f.typeoftrans, "Capital");
        },
        [this](reports2 &f) {
            period("Financial Year");
            pick(f.Combo2[LedgerList::Category], "Other");
        },
        [this](reports2 &f) {
            period("Financial Year");
            f.job->pickRow(0);
        },
        [this](reports2 &f) {
            period("Financial Year");
            pick(f.Combo2[LedgerList::PaidBy], "Cheque");
        },
        [this](reports2 &f) {
            pick(f.typeoftrans, "Income");
            period("2nd Quarter");
        },
        [this](reports2 &f) {
            pick(f.typeoftrans, "Income");
            f.Combo4->pick(1);
            period("Financial Year");
            pick(f.Combo2[LedgerList::PaidBy], "Cash");
        },
    };
    // For each set, the search's three totals are split out and must equal the report's grand
    // total, e.g. "163.00|15.05|165.55" for the first-quarter expenses.
    for (size_t i = 0; i < criteria.size(); ++i) {
        criteria[i](form());
        go();
        const QStringList sums = totals().split(u'|');
        go("View report");
        EXPECT_EQ(grandTotal(), QStringLiteral("Grand Total | %1 | %2 | %3").arg(sums[0], sums[1], sums[2]))
            << "criteria " << i;
        // A fresh form for the next criteria.
        Forms::discardAll();
    }
    EXPECT_TRUE(m_messages.log().empty());
}

TEST_F(ReportsTest, ProfitAndLossReports)
{
    // Expenses by Category over the financial year, with the order set to Client/Supplier to show
    // what the run does to it.
    pick(form().typeoftrans, "Expenses by Category");
    period("Financial Year");
    pick(form().orderby1, "Client/Supplier");
    form().reptype->setText("Print report"); // not read: these open in the window
    // Command10 runs the profit-and-loss report for the chosen Report on entry.
    form().Command10_Click();
    ASSERT_EQ(m_services->reports.size(), 1u);
    const ReportRun &run = m_services->reports[0].run;
    EXPECT_EQ(run.fileName, "plcatexp.rpt");
    EXPECT_EQ(run.formula, "{p.j} >= Date(2005,7,1) AND {p.j} <= Date(2006,6,30)");
    EXPECT_EQ(run.sortFields, QStringList{"+{p.j}"});
    EXPECT_EQ(run.destination, 0);
    // The run leaves the order list set to Date.
    EXPECT_EQ(form().orderby1->Text(), "Date");
    // Phone 100 + 0, Other 50.5 + 12.5 (no total), Car, the rent; P6 is in the year before.
    EXPECT_EQ(reportBody(), QStringList({"01/07/2005 to 30/06/2006", "Category | Nett | GST | Total",
                                         "Car | 20000.00 | 2000.00 | 22000.00", "Other | 63.00 | 5.05 | 55.55",
                                         "Phone | 100.00 | 10.00 | 110.00",
                                         "RENTAL PROPERTY RATES & REPAIRS | 1000.00 | 0.00 | 1000.00",
                                         "Grand Total | 21163.00 | 2015.05 | 23165.55"}));

    // Income by Client by invoice date over the first quarter: R2 (01/08) and R3 (20/09), both
    // Smith & Co, 300 + 200 = 500.
    pick(form().typeoftrans, "Income by Client");
    form().Combo4->pick(1);
    pick(form().basfor, "1st Quarter");
    form().Command10_Click();
    EXPECT_EQ(m_services->reports.back().run.fileName, "plnaminci.rpt");
    EXPECT_EQ(m_services->reports.back().run.sortFields, QStringList{"+{r.m}"});
    EXPECT_EQ(reportBody(),
              QStringList({"01/07/2005 to 30/09/2005", "Client | Nett | GST | Total",
                           "Smith & Co | 500.00 | 50.00 | 550.00", "Grand Total | 500.00 | 50.00 | 550.00"}));

    // Typed, the summary of both tables covers the chosen period too.
    form().Combo4->pick(0);
    // Back to date paid over the financial year: income 1000 + 300 + 200 = 1500, and each
    // Difference is Income minus Expenses, e.g. 1500 - 21163 = -19663.
    pick(form().basfor, "Financial Year");
    form().typeoftrans->setText("Total Income & Expenses");
    form().Command10_Click();
    EXPECT_EQ(m_services->reports.back().run.fileName, "plmain.rpt");
    EXPECT_EQ(m_services->reports.back().run.sortFields, QStringList{"+{r.m}"}); // kept from the last run
    EXPECT_EQ(reportBody(), QStringList({"01/07/2005 to 30/06/2006", "Income | Expenses | Difference",
                                         "Nett | 1500.00 | 21163.00 | -19663.00", "GST | 150.00 | 2015.05 | -1865.05",
                                         "Total | 1650.00 | 23165.55 | -21515.55"}));
    EXPECT_TRUE(m_messages.log().empty());
}

TEST_F(ReportsTest, ProfitAndLossChecks)
{
    // Each case gives a profit-and-loss set-up and the one message it must raise.
    struct Case
    {
        const char *name;
        std::function<void(reports2 &)> setUp;
        QString message;
    };
    // The first case picks a report and then types over it with text that names none; a pick alone
    // cannot get past this check.
    const Case cases[] = {
        {"a typed text that names no report",
         [this](reports2 &f) {
             pick(f.typeoftrans, "Expenses by Category");
             f.typeoftrans->setText("Expense");
             period("Financial Year");
         },
         NoReportOn},
        {"a From date with a quarter",
         [this](reports2 &f) {
             pick(f.typeoftrans, "Expenses by Category");
             period("1st Quarter");
             f.pay1[ReportsEntry::From]->setText("01/07/2005");
         },
         QStringLiteral("Select period of report or dates.")},
        {"a quarter without a year",
         [this](reports2 &f) {
             pick(f.typeoftrans, "Expenses by Supplier");
             period("1st Quarter", "");
         },
         QStringLiteral("Please select Financial Year.")},
        {"a typed year that is not one",
         [this](reports2 &f) {
             pick(f.typeoftrans, "Income by Category");
             // A typed year must be a number; "two thousand" gets the not-a-number-or-date
             // message.
             period("March", "two thousand");
         },
         Unchecked},
    };
    // The order is set to Type before each run so that a refused run can be seen to leave it
    // untouched.
    for (const Case &c : cases) {
        c.setUp(form());
        form().orderby1->setText("Type");
        m_messages.clear();
        form().Command10_Click();
        EXPECT_EQ(messages(), QStringList{c.message}) << c.name;
        EXPECT_TRUE(m_services->reports.empty()) << c.name;
        EXPECT_EQ(form().orderby1->Text(), "Type") << c.name;
        Forms::discardAll();
    }

    // No period with a year, and no From date: every date.
    pick(form().typeoftrans, "Expenses by Job / Account");
    // A year with no period and no From date means every date: an empty formula and an "All dates"
    // title.
    form().basyear->setText("2005");
    form().Command10_Click();
    ASSERT_EQ(m_services->reports.size(), 1u);
    EXPECT_EQ(m_services->reports[0].run.formula, "");
    EXPECT_EQ(reportBody().first(), "All dates");
}

// A failing report is said and the screen goes on working.
TEST_F(ReportsTest, ReportFailuresAreSaid)
{
    period("1st Quarter");
    // Removing the report file makes the run fail.
    QFile::remove(path(QStringLiteral("report1p.rpt")));
    go("View report");
    // One message, with the exclamation icon, made of the prefix and some further text; the busy
    // pointer is put back after the failure.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Report Error: ")) << qPrintable(messages()[0]);
    EXPECT_GT(messages()[0].size(), QStringLiteral("Report Error: ").size());
    EXPECT_EQ(m_messages.log()[0].icon, vbExclamation);
    EXPECT_EQ(form().MousePointer(), vbDefault);

    m_messages.clear();
    pick(form().typeoftrans, "Income");
    // With the printer failing, printing says only "Printer Error".
    m_services->printerWorks = false;
    go("Print report");
    EXPECT_EQ(messages(), QStringList{"Printer Error"});

    // No printer set up: the print dialog asks; cancelled, nothing is printed or said.
    m_messages.clear();
    m_services->printerWorks = true;
    // No default printer makes printing open the print dialog once.
    m_services->defaultPrinter = false;
    go("Print report");
    EXPECT_EQ(m_services->printDialogs, 1);
    EXPECT_TRUE(messages().isEmpty());

    m_messages.clear();
    // Income is still picked, so the search finds R1 (10/07) and R2 (10/08); R3, paid 05/10, falls
    // outside the quarter.
    go();
    EXPECT_TRUE(m_messages.log().empty());
    EXPECT_EQ(gridRows().size(), 2);
}

TEST_F(ReportsTest, ADatabaseThatCannotBeReadIsSaid)
{
    period("1st Quarter");
    // Payments are table p, as the report formulas show; dropping it leaves the database
    // unreadable to the search.
    runSql(path(QStringLiteral("qm.mdb")), "drop table p;");
    go();
    // The message names the missing table and the folder to restore the backup into, in native
    // separators.
    EXPECT_EQ(messages(), QStringList{"qm.mdb cannot be opened: the file has no table \"p\"; it is damaged or is not "
                                      "the program's file. Copy your backup of qm.mdb back into "
                                      + QDir::toNativeSeparators(m_dir.path()) + " while QUILLMARK is closed."});
    // The totals stay empty after the failed search.
    EXPECT_EQ(totals(), "||");
    EXPECT_EQ(form().MousePointer(), vbDefault);
}

// A double-click opens the transaction in its form; Go Back saves it and searches again. Go
// Back shows the main menu on its way out (OK's way) and then this form: this form comes to the
// front and takes the focus, the main menu is never asked to.
TEST_F(ReportsTest, AFoundRowOpensForEditingAndComesBackSearchedAgain)
{
    // Shown, so that the check on the active window at the end is meaningful.
    form().Show();
    period("1st Quarter");
    go();
    form().flex->doubleClickCell(1, 9); // an empty cell of a filled row
    EXPECT_EQ(messages(), QStringList{"No Item Selected!"});
    EXPECT_FALSE(Forms::isLoaded<PRC>());
    m_messages.clear();

    // Row 2 holds P2 (Ink); the payments form opens on that reference, with Go Back labelled for
    // this form.
    form().flex->doubleClickCell(2, 2);
    PRC &payments = Forms::get<PRC>();
    EXPECT_EQ(payments.pay1[LedgerEntry::Ref]->Text(), "2");
    EXPECT_EQ(payments.gobackb->Text(), "Reports");
    EXPECT_TRUE(payments.back->Visible());
    EXPECT_TRUE(Forms::isLoaded<reports2>());
    // The total is emptied and then typed as a user would.
    payments.Text2[LedgerBox::Total]->setText(QString());
    payments.Text2[LedgerBox::Total]->typeText("66");
    // Lets queued events run before Go Back, so the edit has reached the form.
    processEvents();
    // Cleared so only the bring-to-front calls made by Go Back are counted.
    m_services->broughtToFront.clear();
    payments.back_Click();
    processEvents();
    EXPECT_TRUE(m_messages.log().empty()) << qPrintable(messages().join(u'/'));
    EXPECT_FALSE(Forms::isLoaded<PRC>());
    EXPECT_TRUE(Forms::isLoaded<Menu2>());
    EXPECT_EQ(m_services->broughtToFront, QStringList{"reports2"});
    EXPECT_EQ(QApplication::activeWindow(), &form());
    // The row is reread with total 66, nett 60 and GST 6 at its rate of 10. The sums move by the
    // differences: nett 20163 - 50.5 + 60 = 20172.50, GST 2015.05 - 5.05 + 6 = 2016.00, total
    // 22165.55 - 55.55 + 66 = 22176.00.
    EXPECT_EQ(form().flex->TextMatrix(2, 7), "66.00");
    EXPECT_EQ(form().flex->TextMatrix(2, 5), "60");
    EXPECT_EQ(form().flex->TextMatrix(2, 6), "6");
    EXPECT_EQ(totals(), "20172.50|2016.00|22176.00");
    EXPECT_TRUE(form().searchbox->Visible());
}

// No amount is cut, in this machine's font or a large one: the grid's columns of money show
// the largest amount whole, the totals under the grid the largest sum, and both widen for an
// amount beyond those. A stored number shows fifteen significant digits.
TEST_F(ReportsTest, TheLargestAmountsShowWhole)
{
    // Three more first-quarter payments: one near ten million, one whose nett and GST are 200/11
    // and 20/11, and one of a billion.
    runSql(path(QStringLiteral("qm.mdb")),
           QStringLiteral(
               "insert into %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16) values "
               "(8, '2005-07-05', 'Huge', 1, 1, 'Office Co', 9090909.08, 909090.91, 9999999.99, 'Expense', 'Cash', "
               "'Phone', '10', 0, 'STD'),"
               "(9, '2005-07-06', 'Odd', 1, 1, 'Office Co', 200.0 / 11, 20.0 / 11, 20, 'Expense', 'Cash', 'Phone', "
               "'10', 0, 'STD'),"
               "(10, '2005-07-07', 'Billion', 1, 1, 'Office Co', 909090909.09, 90909090.91, 1000000000, 'Expense', "
               "'Cash', 'Phone', '10', 0, 'STD')")
               .arg(Tables::Payments, TransactionColumn::Key, TransactionColumn::DatePaid,
                    TransactionColumn::Description, TransactionColumn::PartyKeyCopy, TransactionColumn::PartyKey,
                    TransactionColumn::PartyName, TransactionColumn::Nett, TransactionColumn::Gst,
                    TransactionColumn::Total, TransactionColumn::Type, TransactionColumn::PaidBy,
                    TransactionColumn::Category, TransactionColumn::GstRate, TransactionColumn::PersonalUse,
                    TransactionColumn::Classification));
    // Each machine font is tried on a new form, so the columns and boxes are laid out again in
    // that font.
    for (const QFont &font : machineFonts()) {
        SCOPED_TRACE(font.toString().toStdString());
        Forms::discardAll();
        const MachineFont machine(font);
        form().Show();
        period("1st Quarter");
        go();
        processEvents();
        // Grid row 2 is P8 (05/07) and row 3 is P9 (06/07); 200/11 shows as 18.1818181818182,
        // fifteen significant digits.
        EXPECT_EQ(gridRow(2), "8|05/07/2005|Huge|1|Office Co|9090909.08|909090.91|9999999.99|Phone||||Expense|");
        EXPECT_EQ(gridRow(3), "9|06/07/2005|Odd|1|Office Co|18.1818181818182|1.81818181818182|20.00|Phone||||Expense|");
        // Nett 20163 + 9090909.08 + 909090909.09 + 18.18... = 918201999.35, with GST and total
        // summed the same way.
        EXPECT_EQ(totals(), "918201999.35|91820198.69|1010022185.54");
        // Columns 5 to 7 hold nett, GST and total; each must fit LargestAmount and every filled
        // cell's text.
        for (int col = 5; col <= 7; ++col) {
            EXPECT_TRUE(form().flex->showsWhole(col, LargestAmount)) << col;
            for (int row = 1; row < form().flex->Rows(); ++row)
                EXPECT_TRUE(form().flex->showsWhole(col, form().flex->TextMatrix(row, col))) << row << ',' << col;
        }
        // Each total box must fit the largest sum and its own text.
        for (TextBox *total : {form().net, form().gst, form().tot}) {
            EXPECT_TRUE(total->showsWhole(LargestTotal));
            EXPECT_TRUE(total->showsWhole(total->Text()));
        }
    }
}

// The grid's rows belong to the table that filled them, whatever "Report on" says now.
TEST_F(ReportsTest, ADoubleClickOpensTheFormOfTheRowsTable)
{
    // The grid is filled from receipts, then Report on is switched to payments.
    pick(form().typeoftrans, "Income");
    period("1st Quarter");
    go();
    pick(form().typeoftrans, "All purchases");
    // The double-click still opens the receipts form on R1, found by its key.
    form().flex->doubleClickCell(1, 0);
    EXPECT_FALSE(Forms::isLoaded<PRC>());
    RRC &receipts = Forms::get<RRC>();
    EXPECT_EQ(receipts.pay1[LedgerEntry::For]->Text(), "Consulting");
    EXPECT_EQ(receipts.searchtext->Text(), "1");
}

TEST_F(ReportsTest, ResultsBoxAndLeaving)
{
    period("1st Quarter");
    go();
    // Command6 hides the results box and keeps the criteria.
    form().Command6_Click();
    EXPECT_FALSE(form().searchbox->Visible());
    EXPECT_EQ(form().basfor->Text(), "1st Quarter");

    // The first trigger is answered No and the form stays; the second gets Yes and the form closes
    // to the main menu.
    m_messages.queueAnswer(vbNo);
    form().mm->trigger();
    EXPECT_EQ(messages(), QStringList{"Cancel and go to Menu?"});
    EXPECT_TRUE(Forms::isLoaded<reports2>());
    form().mm->trigger(); // Yes
    EXPECT_FALSE(Forms::isLoaded<reports2>());
    EXPECT_TRUE(Forms::isLoaded<Menu2>());

    // Both buttons close a newly fetched form without a message; form() fetches the form again
    // each time, since the menu step closed it.
    for (int button : {1, 2}) {
        m_messages.clear();
        form().Command1_Click(button);
        EXPECT_FALSE(Forms::isLoaded<reports2>());
        EXPECT_TRUE(m_messages.log().empty());
    }
}

} // namespace qm::test
