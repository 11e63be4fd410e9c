/*
 * Runs the reports screen: it fills the choice lists on load, colours a field pink when the user
 * changes it, and offers two ways to run a report. Go (Command8_Click) checks the choices, gathers
 * them with criteria(), turns them into SearchTexts and, through search(), either lists the
 * matching transactions in the flex grid or hands a selection formula to Report1. Generate Report
 * (Command10_Click) takes the same path through criteria() to build a profit-and-loss run for
 * searchpl(). RecordLoading and SuppressHighlight decide whether changes are coloured.
 * m_gridIncome remembers which ledger the listed rows came from, so a double-click opens the
 * matching screen.
 */
#include "reports/reports2.h"

#include "common/classification.h"
#include "common/convert.h"
#include "common/databases.h"
#include "common/format.h"
#include "common/period.h"
#include "common/shortdate.h"
#include "common/tables/transactions.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/error.h"
#include "ledger/ledgerscreen.h"
#include "ledger/prc.h"
#include "ledger/rrc.h"
#include "platform/datacontrol.h"
#include "platform/dbcombo.h"
#include "platform/dtpicker.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/reportcontrol.h"
#include "shellbase/module1.h"
#include "shellbase/screenskeleton.h"

#include <QHash>
#include <array>

namespace qm {

namespace {

// The basfor entry that shows the From/To date boxes instead of the year list; periodChecked
// accepts typed dates only under it.
const QString SelectDates = QStringLiteral("Select Dates");
const QString AllPurchases = QStringLiteral("All purchases");
// The reptype entry that lists rows in the grid; the other two entries run Report1 instead.
const QString SearchType = QStringLiteral("Search");
// The format for the three sums and for the $ Total cells.
const QString TotalsFormat = QStringLiteral("###.00");
const QString CheckTheData
    = QStringLiteral("Please check transaction data has been entered over the period specified!");
const QString NameTheReport
    = QStringLiteral("You must enter the type of type of transaction to report on. (The 'Report on' field)");

// True for any text naming a profit-and-loss report except "Total Income & Expenses".
// Command10_Click still accepts that text, but typeoftrans_Click then shows Picture3 instead of
// Picture4.
bool isProfitAndLossPick(const QString &text)
{
    return namesProfitAndLossReport(text) && text != QLatin1String("Total Income & Expenses");
}

// One grid column's heading and its starting width. Each entry's place in GridColumns is its
// column number in the grid.
struct GridColumn
{
    const char *heading;
    long width; // twips
};

// The dates' columns are wide enough for the ten characters of the short date.
constexpr std::array<GridColumn, 14> GridColumns{{
    {"ID", 800},
    {"Date", 1300},
    {"For", 1500},
    {"Supplier/ClientID", 0},
    {"Supplier", 1600},
    {" $ Nett", 1000},
    {" $ GST", 1000},
    {" $ Total", 1000},
    {"Category", 1300},
    {"Subcategory", 1300},
    {"Inv #", 1500},
    {"Inv date", 1300},
    {"Type", 1000},
    {"Job/Account", 1200},
}};

// The columns the grid reads.
QString gridSelect()
{
    using namespace TransactionColumn;
    // The list follows GridColumns' order, but fillRows finds each column by name, so the order is
    // not what places a value in the grid.
    return QStringList{Key,   DatePaid, Description, PartyKeyCopy,  PartyName,   Nett, Gst,
                       Total, Category, SubCategory, InvoiceNumber, InvoiceDate, Type, Job}
        .join(QStringLiteral(", "));
}

// A day as the grid shows it; many rows share a day, so each day's text is made once.
class DayTexts
{
public:
    // Null gives empty text. Otherwise the day's Julian number is the key, so 200 rows paid on the
    // same day call shortDate once.
    QString operator()(const Value &value)
    {
        if (value.isNull())
            return QString();
        const QDate day = value.toDate();
        // insert returns an iterator to the new entry, so both branches end with found pointing at
        // the day's text.
        auto found = m_days.find(day.toJulianDay());
        if (found == m_days.end())
            found = m_days.insert(day.toJulianDay(), shortDate(day));
        return *found;
    }

private:
    QHash<qint64, QString> m_days;
};

// A number as the sums read it (the same as reading its text).
double amountOf(const Value &value)
{
    // A value stored as a number is used directly; anything else is parsed from its text with Val.
    return value.isNumber() ? value.toDouble() : Val(value);
}

// Of two texts of numbers, the one with more characters: what fits it fits the other.
const QString &longer(const QString &a, const QString &b)
{
    // On equal lengths the first argument is kept, e.g. longer("12.50", "99.99") gives "12.50",
    // and longer("12.50", "1234.00") gives "1234.00".
    return b.size() > a.size() ? b : a;
}

// The grid's columns of money: $ Nett, $ GST and $ Total.
constexpr std::array<int, 3> MoneyColumns{5, 6, 7};

// What fillRows returns: the running sums that fill tot, net and gst, and the texts that fillGrid
// uses to size the money columns.
struct GridSums
{
    double nett = 0, tax = 0, total = 0;
    std::array<QString, MoneyColumns.size()> longest; // each money column's longest text
};

// Fills the grid from its first row with the rows read, one free row always following the
// last one filled, and leaves the last row's last cell current.
GridSums fillRows(MSFlexGrid &flex, Recordset &rs, bool invoiceDates)
{
    // Each column's place among those read is looked up once, not for every row.
    using namespace TransactionColumn;
    // FieldIndex is called once per column here, not once per row.
    const auto at = [&rs](QLatin1String column) { return rs.FieldIndex(column); };
    // With invoiceDates true, the Date column shows the invoice date, so both date columns hold
    // the same day.
    const int keyAt = at(Key), dateAt = at(invoiceDates ? InvoiceDate : DatePaid), descriptionAt = at(Description),
              partyKeyAt = at(PartyKeyCopy), partyAt = at(PartyName), nettAt = at(Nett), gstAt = at(Gst),
              totalAt = at(Total), categoryAt = at(Category), subCategoryAt = at(SubCategory),
              invoiceNumberAt = at(InvoiceNumber), invoiceDateAt = at(InvoiceDate), typeAt = at(Type), jobAt = at(Job);
    DayTexts dayText;
    GridSums sums;
    // Row 0 holds the headings that flexfill writes, so data starts at row 1.
    int row = 1;
    while (!rs.Eof()) {
        // The key and the three amounts are read once, because each is used both for a cell and
        // for the sums or row data.
        const Value key = rs.field(keyAt), nett = rs.field(nettAt), gst = rs.field(gstAt), total = rs.field(totalAt);
        // clang-format off
        const std::array<QString, 14> cells{
            key.toText(),
            dayText(rs.field(dateAt)),
            rs.field(descriptionAt).toText(),
            rs.field(partyKeyAt).toText(),
            rs.field(partyAt).toText(),
            nett.toText(),
            gst.toText(),
            total.isNull() ? QString() : Format(amountOf(total), TotalsFormat),
            rs.field(categoryAt).toText(),
            rs.field(subCategoryAt).toText(),
            rs.field(invoiceNumberAt).toText(),
            dayText(rs.field(invoiceDateAt)),
            rs.field(typeAt).toText(),
            rs.field(jobAt).toText(),
        };
        // clang-format on
        for (int col = 0; col < int(cells.size()); ++col)
            flex.setTextMatrix(row, col, cells[size_t(col)]);
        // Records the longest text shown in each money column, e.g. "1234.5" wins over "99.00".
        for (size_t i = 0; i < MoneyColumns.size(); ++i)
            sums.longest[i] = longer(sums.longest[i], cells[size_t(MoneyColumns[i])]);
        // The sums use the stored values, not the cell texts, so the formatting of Total does not
        // round them.
        sums.nett += amountOf(nett);
        sums.tax += amountOf(gst);
        sums.total += amountOf(total);
        // The transaction's key is kept with its row; flex_DblClick reads it back to open that
        // record.
        flex.setRowData(row, long(key.toInteger()));
        rs.MoveNext();
        // The grid grows by one row for each row written, so its row count stays one ahead of the
        // next row to fill.
        flex.setRows(flex.Rows() + 1);
        ++row;
    }
    // row has already moved past the last filled row. fillGrid returns before calling this on an
    // empty result, so row - 1 is at least 1.
    flex.setRow(row - 1);
    flex.setCol(int(GridColumns.size()) - 1);
    return sums;
}

} // namespace

// The layout is built first, then the menus, and the event handlers are attached last.
reports2::reports2()
    : Form(QStringLiteral("reports2"))
{
    buildLayout();
    buildMenus();
    wireHandlers();
}

void reports2::buildMenus()
{
    // Both the main-menu item and Quit ask for confirmation. The main-menu item then leaves
    // through leave(), which returns to the main menu.
    MenuBar(*this, appTitle())
        .mainMenu(&mm, Leaving::ask(QStringLiteral("Cancel and go to Menu?")).then([this] { leave(); }))
        .menu(QStringLiteral("&Supplier..."), {{QStringLiteral("&Add"), &msa}, {QStringLiteral("&Edit"), &mse}}, false)
        .menu(QStringLiteral("&Record..."), {{QStringLiteral("&Delete"), &mrd}}, false)
        .print(&mps)
        .help(&ht, &a1)
        .quit(&en, Leaving::ask(QStringLiteral("Cancel and exit?"), vbYesNoCancel));
}

// Connects each control's events to its handler. For the indexed control arrays, the index is
// copied into i so each lambda keeps its own element's index.
void reports2::wireHandlers()
{
    typeoftrans->onClick = [this] { typeoftrans_Click(); };
    typeoftrans->onChange = [this] { typeoftrans_Change(); };
    basfor->onClick = [this] { basfor_Click(); };
    basyear->onClick = [this] { basyear_Click(); };
    Combo4->onClick = [this] { Combo4_Click(); };
    orderby1->onClick = [this] { orderby1_Click(); };
    for (const auto &[index, box] : Combo2) {
        const int i = index;
        box->onChange = [this, i] { Combo2_Change(i); };
        box->onClick = [this, i] { Combo2_Click(i); };
    }
    for (const auto &[index, box] : pay1) {
        const int i = index;
        box->onChange = [this, i] { pay1_Change(i); };
    }
    combo1->onChange = [this] { combo1_Change(); };
    combo1->onClick = [this](int area) { combo1_Click(area); };
    DBCombo2->onClick = [this](int area) { DBCombo2_Click(area); };
    job->onChange = [this] { job_Change(); };
    job->onClick = [this](int area) { job_Click(area); };
    // Each date picker is tied to one entry box: picker to From, DTPicker1 to the invoice date and
    // DTPicker2 to To.
    writePickedDay(*picker, *pay1[ReportsEntry::From], PickedDay::OnCloseUp);
    writePickedDay(*DTPicker1, *pay1[ReportsEntry::InvoiceDate], PickedDay::OnCloseUp);
    writePickedDay(*DTPicker2, *pay1[ReportsEntry::To], PickedDay::OnCloseUp);
    sspanel100->onMouseMove = [this] { sspanel100_MouseMove(); };
    Command8->onClick = [this] { Command8_Click(); };
    Command9->onClick = [this] { Command9_Click(); };
    Command10->onClick = [this] { Command10_Click(); };
    Command11->onClick = [this] { Command11_Click(); };
    Command6->onClick = [this] { Command6_Click(); };
    Command7->onClick = [this] { Command7_Click(); };
    for (const auto &[index, button] : Command1) {
        const int i = index;
        button->onClick = [this, i] { Command1_Click(i); };
    }
    flex->onDblClick = [this] { flex_DblClick(); };
}

// ---- Loading ----

void reports2::Form_Load()
{
    // The screen opens with RecordLoading off, the search box hidden, all three pickers on today
    // and the user and today's date in the header.
    RecordLoading = false;
    searchbox->setVisible(false);
    for (DTPicker *date : {picker, DTPicker1, DTPicker2})
        date->setValue(today());
    sspanel100->setVisible(true);
    pay0[LedgerHeader::User]->setText(UserName);
    pay0[LedgerHeader::Today]->setText(shortDate(today()));
    CentreForm(*sspanel100);

    for (const char *item :
         {"Expense", "Capital", "All purchases", "Income", "Expenses by Category", "Expenses by Supplier",
          "Expenses by Job / Account", "Income by Category", "Income by Client", "Income by Job / Account"})
        typeoftrans->AddItem(QLatin1String(item));
    // All purchases is the starting report. Setting it here does not colour the field pink: the
    // field is set to white.
    typeoftrans->setText(AllPurchases);
    typeoftrans->setBackColor(vbWhite);

    // The years run to the one after this, so that the running financial year can be chosen.
    for (const QString &year : financialYears())
        basyear->AddItem(year);
    // A blank year goes last. Choosing it leaves the year empty, which periodChecked rejects
    // unless Select Dates is the period.
    basyear->AddItem(QString());
    for (const char *item :
         {"Date", "Client/Supplier", "Type", "Category", "Invoice Date", "Invoice Number", "Paid by method"})
        orderby1->AddItem(QLatin1String(item));
    orderby1->setText(QStringLiteral("Date"));

    for (const char *item : {"Phone",
                             "Electricity",
                             "Gas",
                             "Car",
                             "Equipment",
                             "Financial Charges",
                             "Postage",
                             "Petty Cash",
                             "WAGES",
                             "Other",
                             "GST Tax",
                             "Maintenance",
                             "Advertising",
                             "RENTAL PROPERTY RATES & REPAIRS",
                             "Services",
                             "Goods",
                             "Interest",
                             "EXPORT",
                             "RESIDENTIAL PROPERTY RENT",
                             "FINANCIAL SUPPLIES",
                             "PRECIOUS METALS",
                             "SCHOOL TUCKSHOP FOOD"})
        Combo2[LedgerList::Category]->AddItem(QLatin1String(item));
    for (const char *item :
         {"Travel", "Meals", "Rent", "Entertainment", "Subscriptions", "Books & Publications\"", "Accounting",
          "Legal fees", "Repairs", "Printing", "Delivery", "Loan Interest", "Insurance", "Mobile Phone"})
        Combo2[LedgerList::SubCategory]->AddItem(QLatin1String(item));
    for (const QString &item : paymentMethods())
        Combo2[LedgerList::PaidBy]->AddItem(item);
    // Select Dates comes first, then the named periods, then the financial-year period.
    basfor->AddItem(SelectDates);
    for (const QString &name : periodNames())
        basfor->AddItem(name);
    basfor->AddItem(FinancialYearPeriod);
    for (const char *item : {"Search", "View report", "Print report"})
        reptype->AddItem(QLatin1String(item));
    reptype->setText(SearchType);

    // Shares run 0, 5, 10 and on to 100, 21 choices in all. The text is then emptied so no share
    // starts chosen.
    for (int share = 0; share <= 100; share += 5)
        Combo2[LedgerList::PersonalUse]->AddItem(QString::number(share));
    Combo2[LedgerList::PersonalUse]->setText(QString());

    // Chosen without the pick's colouring: the hidden basis starts white.
    Combo4->AddItem(ReceiptDateBasis);
    Combo4->AddItem(InvoiceDateBasis);
    Combo4->setText(ReceiptDateBasis);
    // Clears any pink that the starting choices above may have set.
    resetcolor();
}

// ---- Choices and what they show ----

void reports2::typeoftrans_Click()
{
    // Shows the party list that fits the report chosen: Supplier for the purchase reports, Client
    // and the date basis (Combo4) for Income.
    const QString text = typeoftrans->Text();
    if (!text.isEmpty() && !SuppressHighlight)
        highlight(typeoftrans);
    bool preconfigured = false;
    if (text == QLatin1String("Expense") || text == QLatin1String("Capital") || text == AllPurchases) {
        Label1[ReportsLabel::Client]->setVisible(false);
        combo1->setVisible(false);
        Label1[ReportsLabel::Supplier]->setVisible(true);
        DBCombo2->setVisible(true);
        Combo4->setVisible(false);
    } else if (text == QLatin1String("Income")) {
        Label1[ReportsLabel::Client]->setVisible(true);
        combo1->setVisible(true);
        Label1[ReportsLabel::Supplier]->setVisible(false);
        DBCombo2->setVisible(false);
        Combo4->setVisible(true);
    } else if (isProfitAndLossPick(text)) {
        preconfigured = true;
        Combo4->setVisible(text.startsWith(QLatin1String("Income")));
    }
    // Picture4 shows for profit-and-loss reports and Picture3 for every other choice; the two are
    // never shown together.
    if (preconfigured) {
        Picture4->setVisible(true);
        Picture3->setVisible(false);
    } else {
        Picture4->setVisible(false);
        Picture3->setVisible(true);
    }
}

void reports2::typeoftrans_Change()
{
    // Typing in the report choice turns RecordLoading off, so the later change handlers colour
    // their fields again.
    RecordLoading = false;
    if (!typeoftrans->Text().isEmpty() && !SuppressHighlight)
        highlight(typeoftrans);
}

void reports2::basfor_Click()
{
    RecordLoading = false;
    if (!basfor->Text().isEmpty() && !SuppressHighlight)
        highlight(basfor);
    // Select Dates swaps the year list for the date boxes and clears the year. Any other period
    // clears From and To, so periodChecked does not reject the pick because of dates left over.
    if (basfor->Text() == SelectDates) {
        selectdates->setVisible(true);
        basyear->setVisible(false);
        Label5->setVisible(false);
        basyear->setText(QString());
    } else {
        selectdates->setVisible(false);
        basyear->setVisible(true);
        Label5->setVisible(true);
        pay1[ReportsEntry::From]->setText(QString());
        pay1[ReportsEntry::To]->setText(QString());
    }
}

void reports2::basyear_Click()
{
    if (!basyear->Text().isEmpty() && !SuppressHighlight)
        highlight(basyear);
}

void reports2::Combo4_Click()
{
    // Most field handlers colour their field only when no record is loading, the field has text
    // and highlighting is not suppressed.
    if (!RecordLoading && !Combo4->Text().isEmpty() && !SuppressHighlight)
        highlight(Combo4);
}

void reports2::orderby1_Click()
{
    if (!RecordLoading && !orderby1->Text().isEmpty() && !SuppressHighlight)
        highlight(orderby1);
}

void reports2::Combo2_Change(int index)
{
    if (!RecordLoading && !Combo2[index]->Text().isEmpty() && !SuppressHighlight)
        highlight(Combo2[index]);
}

void reports2::Combo2_Click(int index)
{
    // Unlike Combo2_Change, a click colours the field even while SuppressHighlight is set.
    if (!RecordLoading && !Combo2[index]->Text().isEmpty())
        highlight(Combo2[index]);
    // Only "Other" has sub-categories.
    if (index == LedgerList::Category) {
        const bool other = Combo2[LedgerList::Category]->Text() == QLatin1String("Other");
        Combo2[LedgerList::SubCategory]->setVisible(other);
        Label1[ReportsLabel::SubCategory]->setVisible(other);
    }
}

void reports2::combo1_Change()
{
    if (!RecordLoading)
        highlight(combo1);
}

void reports2::combo1_Click(int area)
{
    // Only a pick made in the drop-down list counts; other click areas are ignored.
    if (area == dbcAreaList && !RecordLoading)
        highlight(combo1);
}

void reports2::DBCombo2_Click(int area)
{
    if (area == dbcAreaList && !RecordLoading && !SuppressHighlight)
        highlight(DBCombo2);
}

void reports2::job_Change()
{
    if (!RecordLoading && !job->Text().isEmpty() && !SuppressHighlight)
        highlight(job);
}

void reports2::job_Click(int area)
{
    // A pick from the list is handled like a typed change.
    if (area == dbcAreaList)
        job_Change();
}

void reports2::pay1_Change(int index)
{
    if (!RecordLoading && !SuppressHighlight)
        highlight(pay1[index]);
}

void reports2::sspanel100_MouseMove()
{
    // Moving the mouse over the panel turns highlighting back on.
    SuppressHighlight = false;
}

void reports2::highlight(Control *field)
{
    // Pink marks a field the user has changed; resetcolor turns the search fields white again.
    field->setBackColor(vbPink);
}

// Resets only the search fields: typeoftrans, basfor, basyear, Combo4, orderby1 and DBCombo2 keep
// their colour.
void reports2::resetcolor()
{
    for (const auto &[index, box] : pay1)
        box->setBackColor(vbWhite);
    for (const auto &[index, list] : Combo2)
        list->setBackColor(vbWhite);
    combo1->setBackColor(vbWhite);
    job->setBackColor(vbWhite);
}

// Empties every search field and turns them white. The report, period, year and order choices are
// kept.
void reports2::Command9_Click()
{
    for (const auto &[index, box] : pay1)
        box->setText(QString());
    combo1->setText(QString());
    DBCombo2->setText(QString());
    for (const auto &[index, list] : Combo2)
        list->setText(QString());
    job->setText(QString());
    resetcolor();
}

void reports2::Command6_Click()
{
    searchbox->setVisible(false);
}

void reports2::Command7_Click()
{
    Command6_Click();
}

// Goes back to All purchases with the supplier list showing, the same as picking it from the list,
// but without colouring the field.
void reports2::Command11_Click()
{
    typeoftrans->setText(AllPurchases);
    Picture4->setVisible(false);
    Label1[ReportsLabel::Client]->setVisible(false);
    combo1->setVisible(false);
    Label1[ReportsLabel::Supplier]->setVisible(true);
    DBCombo2->setVisible(true);
    Combo4->setVisible(false);
}

// ---- Leaving ----

void reports2::Command1_Click(int index)
{
    // OK and Cancel both leave the screen; any other button index does nothing.
    if (index == ReportsButton::OK || index == ReportsButton::Cancel)
        leave();
}

void reports2::leave()
{
    // The main menu is shown before this form is unloaded.
    mainMenu().Show();
    s->DatabaseName.clear();
    s->Refresh();
    Forms::Unload(*this);
}

// ---- Go: the search and the transaction reports ----

ReportCriteria reports2::criteria() const
{
    // Copies the screen's texts as they stand, without checking them; buildSearch and
    // buildProfitAndLoss decide whether they make a report.
    ReportCriteria criteria;
    criteria.reportOn = typeoftrans->Text();
    criteria.period = basfor->Text();
    criteria.year = basyear->Text();
    criteria.from = pay1[ReportsEntry::From]->Text();
    criteria.to = pay1[ReportsEntry::To]->Text();
    criteria.client = combo1->Text();
    criteria.supplier = DBCombo2->Text();
    criteria.forText = pay1[ReportsEntry::For]->Text();
    criteria.invoiceDate = pay1[ReportsEntry::InvoiceDate]->Text();
    criteria.invoiceNumber = pay1[ReportsEntry::InvoiceNumber]->Text();
    criteria.cheque = pay1[ReportsEntry::Cheque]->Text();
    criteria.paidBy = Combo2[LedgerList::PaidBy]->Text();
    criteria.category = Combo2[LedgerList::Category]->Text();
    criteria.subCategory = Combo2[LedgerList::SubCategory]->Text();
    criteria.personalUse = Combo2[LedgerList::PersonalUse]->Text();
    criteria.job = job->Text();
    criteria.dateBasis = Combo4->Text();
    criteria.orderBy = orderby1->Text();
    return criteria;
}

bool reports2::periodChecked()
{
    // Dates may be typed only when the period is Select Dates. For example, period "Quarter 1"
    // with From "01/07/2023" fails here.
    if ((!pay1[ReportsEntry::From]->Text().isEmpty() || !pay1[ReportsEntry::To]->Text().isEmpty())
        && basfor->Text() != SelectDates) {
        exclaim(QStringLiteral("Select period of report or dates."));
        return false;
    }
    // Any period other than Select Dates needs a year. Select Dates passes both checks even when
    // From and To are empty.
    if (basyear->Text().isEmpty() && basfor->Text() != SelectDates) {
        exclaim(QStringLiteral("Please select Financial Year."));
        return false;
    }
    return true;
}

void reports2::Command8_Click()
{
    // The checks run in order and stop at the first failure, each with its own message.
    if (typeoftrans->Text().isEmpty()) {
        exclaim(NameTheReport);
        return;
    }
    // A hidden list still counts: a client picked before "Capital" is still there.
    if (!combo1->Text().isEmpty() && !DBCombo2->Text().isEmpty()) {
        exclaim(QStringLiteral("You cannot search for Client and Supplier at the same time."));
        return;
    }
    if (!periodChecked())
        return;
    // A share, a year or a date that is not one never reaches the query or the formula.
    const std::optional<SearchTexts> texts = buildSearch(criteria());
    if (!texts) {
        exclaim(CheckTheData);
        return;
    }
    // The search box opens as soon as the choices are accepted, before any rows are read.
    if (reptype->Text() == SearchType)
        searchbox->setVisible(true);
    // The old rows and sums are cleared and the headings redrawn before the search runs, so a
    // cancelled or empty search leaves an empty grid.
    flex->Clear();
    tot->setText(QString());
    net->setText(QString());
    gst->setText(QString());
    flexfill();
    search(*texts);
}

void reports2::flexfill()
{
    const bool income = isIncome(typeoftrans->Text());
    for (int col = 0; col < int(GridColumns.size()); ++col)
        flex->setTextMatrix(0, col,
                            col == 4 && income ? QStringLiteral("Client") : QLatin1String(GridColumns[col].heading));
    flex->setRow(0);
    flex->setRowSel(0);
    for (int col = 0; col < int(GridColumns.size()); ++col) {
        flex->setCol(col);
        flex->setColSel(col);
        flex->setCellFontSize(10);
        flex->setCellFontName(QStringLiteral("Times New Roman"));
        flex->setCellFontBold(true);
    }
    for (int col = 0; col < int(GridColumns.size()); ++col)
        flex->setColWidth(col, GridColumns[col].width);
}

void reports2::search(const SearchTexts &texts)
{
    // With no criterion, every record would match, so the user must confirm with Yes. Any other
    // answer stops the search.
    if (!texts.hasCriterion
        && MsgBox(
               QStringLiteral(
                   "This search has no dates associated. It will select all records meeting your criteria. Proceed?"),
               vbYesNo, QStringLiteral("Corvane"))
               != vbYes)
        return;
    // The sort field goes to Report1 even when the rows are listed in the grid.
    if (texts.sortField)
        Report1->setSortFields(0, *texts.sortField);
    if (reptype->Text() != SearchType)
        runTransactionReport(texts);
    else
        fillGrid(texts);
}

void reports2::fillGrid(const SearchTexts &texts)
{
    // The hourglass shows while the rows are read. Each path that shows a message first sets the
    // default pointer back.
    const Hourglass hourglass(*this);
    try {
        const auto db = openProgramDatabase(BookFile);
        // Only the columns the grid shows are read.
        const auto rs = db->OpenRecordset(texts.selecting(gridSelect()), RecordsetType::ForwardOnly);
        // Both Eof and Bof true means the query returned no rows; the grid keeps the empty
        // headings drawn by Command8_Click.
        if (rs->Eof() && rs->Bof()) {
            setMousePointer(vbDefault);
            exclaim(QStringLiteral("No Transactions found"));
            rs->Close();
            return;
        }
        flex->Clear();
        flexfill();
        // The rows are this table's, whatever "Report on" says by the time one is opened.
        m_gridIncome = texts.income;
        const GridSums sums = fillRows(*flex, *rs, texts.invoiceDates);
        rs->Close();
        // The sums are formatted like the Total cells, e.g. a sum of 1234.5 shows as "1234.50".
        tot->setText(Format(sums.total, TotalsFormat));
        net->setText(Format(sums.nett, TotalsFormat));
        gst->setText(Format(sums.tax, TotalsFormat));
        // No amount is cut: the columns of money fit the largest usual amount and the sums the
        // largest usual sum, or what they show when it is longer, in the font they are drawn in.
        for (size_t i = 0; i < MoneyColumns.size(); ++i)
            flex->fitColumnTo(MoneyColumns[i], longer(LargestAmount, sums.longest[i]));
        for (TextBox *sum : {tot, net, gst})
            sum->fitText(longer(LargestTotal, sum->Text()));
    } catch (const Error &e) {
        setMousePointer(vbDefault);
        // No part of the rows is left listed as if it were all of them.
        flex->Clear();
        flexfill();
        // A file that cannot be used is no fault of the data: say which and what is wrong.
        exclaim(e.kind() == ErrorKind::UnusableFile ? e.Description() : CheckTheData);
    }
}

void reports2::runTransactionReport(const SearchTexts &texts)
{
    const Hourglass hourglass(*this);
    Report1->Connect = ReportConnect;
    // Print report sends to the printer; View report, the only other value that reaches here,
    // opens a window.
    Report1->Destination = reptype->Text() == QLatin1String("Print report") ? crptToPrinter : crptToWindow;
    Report1->ReportFileName = texts.reportFile;
    Report1->SelectionFormula = texts.formula;
    runReport();
}

void reports2::runReport()
{
    try {
        // Errors raised while the report runs are shown through showPrintFailure as a report
        // printout, with the pointer reset first.
        Report1->setAction(1);
    } catch (const Error &e) {
        setMousePointer(vbDefault);
        showPrintFailure(e, Printout::Report);
    }
}

// ---- The grid's double-click ----

void reports2::flex_DblClick()
{
    // An empty current cell, such as the free row after the last one filled, opens nothing.
    if (flex->Text().isEmpty()) {
        exclaim(QStringLiteral("No Item Selected!"));
        return;
    }
    // The key that fillRows stored with the row picks the transaction.
    const long id = flex->RowData(flex->Row());
    // Income rows open in RRC and all other rows in PRC, chosen by the table searched rather than
    // by the current "Report on" text.
    LedgerScreen &ledger = m_gridIncome ? static_cast<LedgerScreen &>(Forms::get<RRC>())
                                        : static_cast<LedgerScreen &>(Forms::get<PRC>());
    ledger.openFromReports(id);
}

// ---- Generate Report: the profit-and-loss reports ----

void reports2::Command10_Click()
{
    // A typed text that names no report runs none (not the file of the last run).
    if (!namesProfitAndLossReport(typeoftrans->Text())) {
        exclaim(NameTheReport);
        return;
    }
    if (!periodChecked())
        return;
    // buildProfitAndLoss returns nothing when the choices do not make a run, and the user is asked
    // to check the data.
    const std::optional<ProfitAndLossRun> run = buildProfitAndLoss(criteria());
    if (!run) {
        exclaim(CheckTheData);
        return;
    }
    searchpl(*run);
}

void reports2::searchpl(const ProfitAndLossRun &run)
{
    const Hourglass hourglass(*this);
    // Unlike runTransactionReport, these reports always open in a window, never on the printer.
    Report1->ReportFileName = run.file;
    // These reports always go by date, and the screen says so.
    orderby1->setText(QStringLiteral("Date"));
    if (run.sortField)
        Report1->setSortFields(0, *run.sortField);
    Report1->Connect = ReportConnect;
    Report1->Destination = crptToWindow;
    Report1->SelectionFormula = run.formula;
    runReport();
}

} // namespace qm
