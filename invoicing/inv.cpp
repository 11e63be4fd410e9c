#include "invoicing/inv.h"

#include "common/convert.h"
#include "common/databases.h"
#include "common/format.h"
#include "common/period.h"
#include "common/shortdate.h"
#include "common/tables/contacts.h"
#include "common/tables/invoicenumbers.h"
#include "common/tables/invoices.h"
#include "common/tables/organisation.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/error.h"
#include "data/fileaccess.h"
#include "data/jetsql.h"
#include "data/transaction.h"
#include "ledger/rrc.h"
#include "platform/datacontrol.h"
#include "platform/dbcombo.h"
#include "platform/dtpicker.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/reportcontrol.h"
#include "shellbase/ci.h"
#include "shellbase/module1.h"
#include "shellbase/screenskeleton.h"

#include <QScopedValueRollback>

namespace qm {

namespace {
const QString Money = QStringLiteral("###.00");

// Where cell `cell` of line row `row` (1 to 7) stands among the columns of inv.
int lineOrdinal(int row, int cell)
{
    return 28 + LineCells * (row - 1) + cell;
}

// The columns of the organisation's details in inv, with the variables that hold them for
// the invoice on screen.
struct OrgColumn
{
    QLatin1String column;
    QString *value;
};
const std::array<OrgColumn, 10> &orgColumns()
{
    using namespace InvoiceColumn;
    static const std::array<OrgColumn, 10> columns{{
        {BusinessAddress, &OrgAddress},
        {BusinessSuburb, &OrgSuburb},
        {BusinessState, &OrgState},
        {BusinessPostcode, &OrgPostcode},
        {BusinessPhone, &OrgPhone},
        {BusinessFax, &OrgFax},
        {BusinessName, &OrgName},
        {ChequesPayableTo, &OrgChequesPayableTo},
        {InvoicePhone, &OrgInvoicePhone},
        {SpecialMessage, &OrgSpecialMessage},
    }};
    return columns;
}

// The columns of the boxes x (invoice to), s (ship to) and b (the shipping details), in the
// boxes' order, and of the four totals.
using BoxColumns = std::array<QLatin1String, 6>;
const BoxColumns BillToColumns{InvoiceColumn::BillToName,  InvoiceColumn::BillToAddress,  InvoiceColumn::BillToSuburb,
                               InvoiceColumn::BillToState, InvoiceColumn::BillToPostcode, InvoiceColumn::BillToCountry};
const BoxColumns ShipToColumns{InvoiceColumn::ShipToName,  InvoiceColumn::ShipToAddress,  InvoiceColumn::ShipToSuburb,
                               InvoiceColumn::ShipToState, InvoiceColumn::ShipToPostcode, InvoiceColumn::ShipToCountry};
const BoxColumns ShippingColumns{InvoiceColumn::Abn,        InvoiceColumn::OrderNumber, InvoiceColumn::DateShipped,
                                 InvoiceColumn::ShippedVia, InvoiceColumn::Project,     InvoiceColumn::Terms};
const std::array<QLatin1String, 4> TotalColumns{InvoiceColumn::Nett, InvoiceColumn::Gst, InvoiceColumn::OtherTax,
                                                InvoiceColumn::Total};

// The select of every column of the invoice whose key is the number `key`.
QString invoiceWithKey(const QString &key)
{
    return QStringLiteral("select * from %1 where %2 = ").arg(Tables::Invoices, InvoiceColumn::Key) + key;
}

// The stored invoice with this key: a number, else Error 13; Error 3021 when there is none
// (no key at all: no invoice is loaded).
std::unique_ptr<Recordset> openInvoice(Database &db, const QString &key, RecordsetType type = RecordsetType::Dynaset)
{
    if (key.trimmed().isEmpty())
        throw Error(ErrorCode::NoCurrentRecord);
    std::unique_ptr<Recordset> rs = db.OpenRecordset(invoiceWithKey(SqlNumber(key)), type);
    if (rs->Eof())
        throw Error(ErrorCode::NoCurrentRecord);
    return rs;
}

// The row a save writes into, or why the save is refused.
struct SaveRow
{
    std::unique_ptr<Recordset> rs;
    QString refusal;
};

// A new row holding the number. Receipts name their invoice by its number: two invoices never
// share one.
SaveRow newInvoiceRow(Database &db, const QString &number)
{
    using namespace InvoiceColumn;
    std::unique_ptr<Recordset> same = db.OpenQuery(
        QStringLiteral("select %1 from %2 where trim(%3) = ? collate nocase").arg(Key, Tables::Invoices, Number),
        {Value(number)});
    if (!same->Eof())
        return {nullptr, QStringLiteral("Invoice number %1 already exists.").arg(number)};
    same->Close();
    std::unique_ptr<Recordset> rs = db.OpenRecordset(QStringLiteral("select * from ") + Tables::Invoices);
    rs->AddNew();
    rs->Fields(Number).setValue(number);
    return {std::move(rs), {}};
}

// The stored invoice's row, which keeps the number it was saved with.
SaveRow storedInvoiceRow(Database &db, const QString &key, const QString &number)
{
    std::unique_ptr<Recordset> rs = openInvoice(db, key);
    if (rs->field(InvoiceColumn::Number).toText().trimmed() != number)
        return {nullptr, QStringLiteral("The number of a saved invoice cannot be changed.")};
    rs->Edit();
    return {std::move(rs), {}};
}

// The last number used is the last one added: an older invoice saved again does not turn the
// numbering back.
void recordLastNumber(Database &db, const QString &number)
{
    std::unique_ptr<Recordset> last = db.OpenRecordset(QStringLiteral("select * from invnumb"));
    if (last->Eof())
        last->AddNew();
    else
        last->Edit();
    last->Fields(InvoiceNumberColumn::Last).setValue(number);
    last->Update();
    last->Close();
}
} // namespace

INV::INV()
    : Form(QStringLiteral("INV"))
{
    buildLayout();
    buildMenus();
    wireHandlers();
}

void INV::buildMenus()
{
    MenuBar(*this, appTitle())
        .mainMenu(&mm)
        .menu(QStringLiteral("&File..."), {{QStringLiteral("&Add a Contact"), &fa, {}, false},
                                           {QStringLiteral("&Delete Current Record"), &fd, [this] { fd_Click(); }}})
        .barItem({QStringLiteral("&Organisation Info"), &moi, [this] { moi_Click(); }})
        .print(&mps)
        .help(&ht, &a1)
        .quit(&en);
}

void INV::wireHandlers()
{
    DBCombo1->onClick = [this](int area) { DBCombo1_Click(area); };
    writePickedDay(*picker, *a[InvoiceHead::Date], PickedDay::OnCloseUp);
    writePickedDay(*DTPicker1, *b[InvoiceShipping::DateShipped], PickedDay::OnCloseUp);
    for (int row = 1; row <= LineRows; ++row) {
        for (int index = 0; index < LineCells; ++index) {
            l(row)[index]->onChange = [this, row, index] { l_Change(row, index); };
            l(row)[index]->onDblClick = [this, row, index] { l_DblClick(row, index); };
        }
    }
    save->onClick = [this] { save_Click(); };
    for (const auto &[index, button] : viewprint) {
        const int i = index;
        button->onClick = [this, i] { viewprint_Click(i); };
    }
    Command2->onClick = [this] { Command2_Click(); };
    gotoMenu->onClick = [this] { gotoMenu_Click(); };
    history->onClick = [this] { history_Click(); };
    back->onMouseMove = [this] { back_MouseMove(); };
    combo1->onClick = [this] { combo1_Click(); };
    basfor->onClick = [this] { basfor_Click(); };
    basyear->onClick = [this] { basyear_Click(); };
    Check1->onClick = [this] { Check1_Click(); };
    flex->onClick = [this] { flex_Click(); };
}

ControlArray<TextBox> &INV::l(int row)
{
    ControlArray<TextBox> *rows[] = {&l1, &l2, &l3, &l4, &l5, &l6, &l7};
    if (row < 1 || row > LineRows)
        throw Error(ErrorCode::NoSuchArrayElement);
    return *rows[row - 1];
}

// ---- Opening ----

void INV::Form_Load()
{
    // The client list first: a books file that cannot be used stops the form before the
    // numbering below writes to the other.
    c->Refresh();
    EditMode = Adding;
    statuspanel->setCaption(Adding);
    const QDate today = qm::today();
    picker->setValue(today);
    DTPicker1->setValue(today);
    a[InvoiceHead::Date]->setText(formatShortDate(today));
    CentreForm(*sspanel100);
    populateorg();
    if (invnumb->Text().isEmpty())
        getnextinv();

    for (const char *status : {"All invoices", "Unpaid invoices", "Unprinted invoices"})
        combo1->AddItem(QString::fromLatin1(status));
    combo1->setText(QStringLiteral("All invoices"));
    basfor->AddItem(QStringLiteral("All dates"));
    for (const QString &period : periodNames())
        basfor->AddItem(period);
    basfor->AddItem(FinancialYearPeriod);
    basfor->setText(QStringLiteral("All dates"));
    for (const QString &year : financialYears())
        basyear->AddItem(year);
    basyear->setText(QStringLiteral("2000"));
}

void INV::populateorg()
{
    try {
        std::unique_ptr<Database> db = openProgramDatabase(BusinessFile);
        std::unique_ptr<Recordset> rs = db->OpenRecordset(QStringLiteral("select * from info"));
        if (rs->Eof()) {
            exclaim(QStringLiteral("No Organisational information found. Please use the selection on the Main Menu "
                                   "to enter your business information."));
            rs->Close();
            return;
        }
        const auto text = [&](const QString &column) { return rs->field(column).toText(); };
        using namespace OrganisationColumn;
        OrgName = text(OrganisationName);
        OrgAddress = text(Address);
        OrgSuburb = text(Suburb);
        OrgState = text(State);
        OrgPostcode = text(Postcode);
        OrgPhone = text(Phone);
        OrgFax = text(Fax);
        OrgChequesPayableTo = text(ChequesPayableTo);
        OrgInvoicePhone = text(InvoicePhone);
        OrgSpecialMessage = text(SpecialMessage);
        b[InvoiceShipping::Abn]->setText(text(Abn));
        b[InvoiceShipping::ShippedVia]->setText(text(ShippingCompany));
        b[InvoiceShipping::Terms]->setText(text(Terms));
        rs->Close();
    } catch (const Error &e) {
        // The form opens all the same, with what was read; not over a file it cannot use.
        endQuietly(e);
    }
}

void INV::getnextinv()
{
    try {
        QString last = QStringLiteral("A0");
        {
            std::unique_ptr<Database> db = openProgramDatabase(BusinessFile);
            std::unique_ptr<Recordset> rs = db->OpenRecordset(QStringLiteral("select * from invnumb"));
            if (rs->Eof()) {
                rs->AddNew();
                rs->Fields(InvoiceNumberColumn::Last).setValue(last);
                rs->Update();
            } else {
                last = rs->field(InvoiceNumberColumn::Last).toText();
            }
            rs->Close();
        }
        // Letters followed by a number: the number goes up by one, the letters stay.
        qsizetype digit = 0;
        while (digit < last.size() && !(last[digit] >= u'0' && last[digit] <= u'9'))
            ++digit;
        if (digit == last.size())
            return;
        a[InvoiceHead::Number]->setText(last.first(digit) + plainNumber(Val(last.sliced(digit)) + 1));
    } catch (const Error &e) {
        // No proposal: the user types the number; not into a file that cannot be used.
        endQuietly(e);
    }
}

// ---- The client ----

void INV::DBCombo1_Click(int)
{
    if (statuspanel->Caption() == Editing
        && MsgBox(QStringLiteral("Are you sure you want to change the Client on this existing invoice?"), vbYesNo,
                  appTitle())
               != vbYes)
        return;
    // The client's columns for the boxes x (invoice to) and s (ship to), in the boxes' order.
    using namespace ContactColumn;
    const QLatin1String billFrom[] = {Organisation, Address, Suburb, State, Postcode, Country};
    const QLatin1String shipFrom[]
        = {ShipTo, ShippingAddress, ShippingSuburb, ShippingState, ShippingPostcode, ShippingCountry};
    QStringList bill, ship;
    try {
        std::unique_ptr<Database> db = openProgramDatabase(BookFile);
        std::unique_ptr<Recordset> rs
            = db->OpenQuery(QStringLiteral("select * from %1 where %2 = ?").arg(Tables::Clients, Organisation),
                            {Value(DBCombo1->Text())});
        if (rs->Eof()) {
            rs->Close();
            return;
        }
        for (int i = 0; i < 6; ++i) {
            bill << rs->field(billFrom[i]).toText();
            ship << rs->field(shipFrom[i]).toText();
        }
        rs->Close();
    } catch (const Error &e) {
        exclaim(QStringLiteral("Error: ") + e.Description());
        return;
    }
    for (int i = 0; i < 6; ++i) {
        x[i]->setText(bill[i]);
        s[i]->setText(ship[i]);
    }
    for (Control *shown : std::initializer_list<Control *>{Picture1, history, save, viewprint[ViewPrint::View],
                                                           viewprint[ViewPrint::Print], Command2, gotoMenu})
        shown->setVisible(true);
    rebuildList();
}

// ---- Line rows and totals ----

void INV::l_Change(int row, int index)
{
    // The handling's own writes do not start it again: each change is worked through once.
    if (m_linesQuiet)
        return;
    const QScopedValueRollback quiet(m_linesQuiet, true);
    ControlArray<TextBox> &cells = l(row);
    LineTexts texts;
    for (int i = 0; i < LineCells; ++i)
        texts[i] = cells[i]->Text();
    // A rate or amount being typed: where the cursor goes decides what the next key does.
    const bool money = index == LineRate || index == LineAmount;
    int cursorFromEnd = 0;
    if (money) {
        TextBox *cell = cells[index];
        const MoneyEntry entry = enterMoney({cell->PreviousText(), cell->PreviousSelStart(), cell->PreviousSelLength()},
                                            cell->Text(), cell->SelStart());
        texts[index] = entry.text;
        cursorFromEnd = static_cast<int>(entry.text.size()) - entry.cursor;
    }
    const LineTexts worked = workOutLine(texts, index);
    for (int i = 0; i < LineCells; ++i)
        cells[i]->setText(worked[i]);
    if (money)
        cells[index]->setSelStart(std::max(0, static_cast<int>(cells[index]->Text().size()) - cursorFromEnd));
    showTotals();
}

void INV::l_DblClick(int row, int index)
{
    if (index == LineTax)
        l(row)[LineTax]->setText(QStringLiteral("GST"));
}

InvoiceLines INV::lineTexts()
{
    InvoiceLines lines;
    for (int row = 1; row <= LineRows; ++row)
        for (int i = 0; i < LineCells; ++i)
            lines[row - 1][i] = l(row)[i]->Text();
    return lines;
}

void INV::showTotals()
{
    const InvoiceTotals totals = workOutTotals(lineTexts());
    xsubtot->setText(totals.nett);
    xgst->setText(totals.gst);
    othertax->setText(totals.otherTax);
    xtotal->setText(totals.total);
}

// ---- Loading a stored invoice ----

bool INV::getinv()
{
    return loadInvoice(false);
}

bool INV::getinvnumb()
{
    return loadInvoice(true);
}

bool INV::loadInvoice(bool byNumber)
{
    // The whole row is read before anything is shown: a row that cannot be read shows nothing.
    QString id, number, date;
    QStringList bill, ship, shipping, org;
    InvoiceLines lines;
    std::array<double, 4> totals{};
    try {
        std::unique_ptr<Database> db = openProgramDatabase(BusinessFile);
        std::unique_ptr<Recordset> rs;
        if (byNumber)
            rs = db->OpenQuery(QStringLiteral("select * from %1 where %2 = ? order by %3")
                                   .arg(Tables::Invoices, InvoiceColumn::Number, InvoiceColumn::Date),
                               {Value(invnumb->Text())}, RecordsetType::Snapshot);
        else
            rs = openInvoice(*db, invid->Text(), RecordsetType::Snapshot);
        if (byNumber)
            statuspanel->setCaption(Editing);
        if (rs->Eof())
            throw Error(ErrorCode::NoCurrentRecord);
        const auto text = [&](const QString &column) { return rs->field(column).toText(); };
        id = rs->field(0).toText();
        number = text(InvoiceColumn::Number);
        date = shortDate(rs->field(InvoiceColumn::Date).toDate());
        for (const OrgColumn &column : orgColumns())
            org << text(column.column);
        for (int i = 0; i < 6; ++i) {
            bill << text(BillToColumns[i]);
            ship << text(ShipToColumns[i]);
            shipping << text(ShippingColumns[i]);
        }
        for (int row = 1; row <= LineRows; ++row)
            for (int i = 0; i < LineCells; ++i)
                lines[row - 1][i] = rs->field(lineOrdinal(row, i)).toText();
        for (int i = 0; i < 4; ++i)
            totals[i] = Val(rs->field(TotalColumns[i]));
        rs->Close();
    } catch (const Error &e) {
        MsgBox(e.Description(), vbOKOnly, appTitle());
        return false;
    }

    a[InvoiceHead::Number]->setText(number);
    a[InvoiceHead::Date]->setText(date);
    for (size_t i = 0; i < orgColumns().size(); ++i)
        *orgColumns()[i].value = org[static_cast<qsizetype>(i)];
    for (int i = 0; i < 6; ++i) {
        x[i]->setText(bill[i]);
        s[i]->setText(ship[i]);
        b[i]->setText(shipping[i]);
    }
    {
        // The stored cells as they were saved: nothing is worked out again.
        const QScopedValueRollback quiet(m_linesQuiet, true);
        for (int row = 1; row <= LineRows; ++row)
            for (int i = 0; i < LineCells; ++i)
                l(row)[i]->setText(lines[row - 1][i]);
    }
    TextBox *boxes[] = {xsubtot, xgst, othertax, xtotal};
    for (int i = 0; i < 4; ++i)
        boxes[i]->setText(Format(totals[i], Money));
    // The key of the invoice on screen, so that Delete removes this one.
    invid->setText(id);
    return true;
}

// ---- Save, Delete, New ----

bool INV::save_Click()
{
    // Numbers are kept trimmed; a blank one would stop the numbering.
    const QString number = a[InvoiceHead::Number]->Text().trimmed();
    if (const QString refusal = saveRefusal(number); !refusal.isEmpty()) {
        exclaim(refusal);
        return false;
    }
    const bool adding = statuspanel->Caption() != Editing;
    Hourglass hourglass(*this);
    QString id;
    try {
        // The invoice and the last number used go in one transaction: a save that stops half
        // way leaves the file as it was.
        std::unique_ptr<Database> db = openProgramDatabase(BusinessFile);
        Transaction transaction(*db);
        const SaveRow row = adding ? newInvoiceRow(*db, number) : storedInvoiceRow(*db, invid->Text(), number);
        if (!row.rs) {
            hourglass.done();
            exclaim(row.refusal);
            return false;
        }
        id = writeInvoice(*row.rs);
        if (adding)
            recordLastNumber(*db, number);
        transaction.commit();
    } catch (const Error &e) {
        hourglass.done();
        exclaim(QStringLiteral("Error: ") + e.Description());
        return false;
    }
    a[InvoiceHead::Number]->setText(number);
    invid->setText(id);
    statuspanel->setCaption(Editing);
    return true;
}

QString INV::saveRefusal(const QString &number)
{
    if (number.isEmpty())
        return QStringLiteral("Must enter an invoice number");
    if (a[InvoiceHead::Date]->Text().trimmed().isEmpty())
        return QStringLiteral("Must enter a date");
    if (!isDate(a[InvoiceHead::Date]->Text()))
        return QStringLiteral("The invoice date is not a date.");
    if (!b[InvoiceShipping::DateShipped]->Text().trimmed().isEmpty()
        && !isDate(b[InvoiceShipping::DateShipped]->Text()))
        return QStringLiteral("Date Shipped is not a date.");
    // A sum or a line beyond what a number holds shows as "inf" or "nan" and would be stored as
    // 0 or as that text.
    bool beyondRange = hasNumberBeyondRange(lineTexts());
    for (const TextBox *total : {xsubtot, xgst, othertax, xtotal})
        beyondRange = beyondRange || (!total->Text().isEmpty() && !isNumeric(total->Text()));
    if (beyondRange)
        return QStringLiteral("The amounts are too large to add up: check the quantities and rates.");
    return {};
}

QString INV::writeInvoice(Recordset &rs)
{
    writeHeader(rs);
    writeLines(rs);
    // As saved now, it has not been printed.
    rs.Fields(InvoiceColumn::Printed).setValue(QString());
    rs.Fields(InvoiceColumn::SavedMark).setValue(QStringLiteral("1"));
    rs.Update();
    rs.setBookmark(rs.LastModified());
    QString id = rs.field(0).toText();
    rs.Close();
    return id;
}

void INV::writeHeader(Recordset &rs)
{
    const auto set = [&](const QString &column, const Value &value) { rs.Fields(column).setValue(value); };
    set(InvoiceColumn::Date, a[InvoiceHead::Date]->Text());
    for (const OrgColumn &column : orgColumns())
        set(column.column, *column.value);
    for (int i = 0; i < 6; ++i) {
        set(BillToColumns[i], x[i]->Text());
        set(ShipToColumns[i], s[i]->Text());
    }
    using namespace InvoiceShipping;
    for (int i : {Abn, OrderNumber, ShippedVia, Project, Terms})
        set(ShippingColumns[i], b[i]->Text());
    // An empty Date Shipped is no date, also over one stored before.
    const QString shipped = b[DateShipped]->Text();
    set(InvoiceColumn::DateShipped, shipped.trimmed().isEmpty() ? Value() : Value(shipped));
}

void INV::writeLines(Recordset &rs)
{
    for (int row = 1; row <= LineRows; ++row)
        for (int i = 0; i < LineCells; ++i)
            rs.Fields(lineOrdinal(row, i)).setValue(l(row)[i]->Text());
    const TextBox *boxes[] = {xsubtot, xgst, othertax, xtotal};
    for (int i = 0; i < 4; ++i)
        rs.Fields(TotalColumns[i]).setValue(Val(boxes[i]->Text()));
}

void INV::fd_Click()
{
    if (statuspanel->Caption() == Adding) {
        exclaim(QStringLiteral("Can't delete while adding"));
        return;
    }
    if (MsgBox(QStringLiteral("Delete Current Record?"), vbYesNo, QStringLiteral("Are you Sure?")) != vbYes)
        return;
    try {
        const Hourglass hourglass(*this);
        std::unique_ptr<Database> db = openProgramDatabase(BusinessFile);
        std::unique_ptr<Recordset> rs = openInvoice(*db, invid->Text());
        rs->Delete();
        rs->Close();
    } catch (const Error &e) {
        exclaim(QStringLiteral("Error: ") + e.Description());
        return;
    }
    exclaim(QStringLiteral("Record deleted!"));
    ReloadForm(*this);
}

void INV::Command2_Click()
{
    if (MsgBox(QStringLiteral("Are you sure?"), vbYesNo, appTitle()) == vbYes)
        ReloadForm(*this);
}

// ---- Preview, printing and the ways out ----

void INV::viewprint_Click(int index)
{
    // What is previewed or printed is what was just stored, or nothing.
    if (!save_Click())
        return;
    const bool toPrinter = index == ViewPrint::Print;
    const QString number = a[InvoiceHead::Number]->Text();
    Hourglass hourglass(*this);
    Report1->Destination = toPrinter ? crptToPrinter : crptToWindow;
    Report1->ReportFileName = QStringLiteral("invoice.rpt");
    try {
        // The formula quotes its texts as SQL does.
        Report1->SelectionFormula
            = QStringLiteral("{%1.%2} = ").arg(Tables::Invoices, InvoiceColumn::Number) + SqlText(number);
        Report1->setAction(1);
    } catch (const Error &e) {
        hourglass.done();
        // Nothing was printed, and nothing is marked.
        showPrintFailure(e, Printout::Report);
        return;
    }
    if (!toPrinter)
        return;
    // The mark goes on the row just saved, found by its key.
    try {
        std::unique_ptr<Database> db = openProgramDatabase(BusinessFile);
        std::unique_ptr<Recordset> rs = openInvoice(*db, invid->Text());
        rs->Edit();
        rs->Fields(InvoiceColumn::Printed).setValue(QStringLiteral("YES"));
        rs->Update();
        rs->Close();
    } catch (const Error &e) {
        hourglass.done();
        exclaim(QStringLiteral("Invoice %1 was printed, but it could not be marked as printed (%2).")
                    .arg(number, e.Description()));
    }
}

void INV::back_MouseMove()
{
    if (gobackb->Text() == QLatin1String("RRC")) {
        Forms::get<RRC>().Show();
        gobackb->setText(QString());
        Forms::Unload(*this);
    } else if (gobackb->Text().isEmpty()) {
        MsgBox(QStringLiteral("Nothing to go back to."), vbExclamation, appTitle());
        back->setVisible(false);
    }
}

void INV::openFromReceipts(const QString &number)
{
    Show();
    invnumb->setText(number);
    getinvnumb();
    gobackb->setText(QStringLiteral("RRC"));
    back->setVisible(true);
    Picture1->setVisible(true);
    Label1[InvoiceLabel::Client]->setVisible(false);
    DBCombo1->setVisible(false);
    Check1->setVisible(false);
}

void INV::gotoMenu_Click()
{
    goToMainMenu(*this);
}

void INV::moi_Click()
{
    Forms::get<CI>().Show();
    Forms::Unload(*this);
}

} // namespace qm
