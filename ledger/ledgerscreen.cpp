/*
 * Runs the entry screen shared by payments and receipts, choosing the table and the tag from its
 * Ledger. Each control is bound to a column of the m_rows data control; m_parties and jac feed the
 * party and job lists. A move, close or unload first goes through validateRow, which checks the
 * row with passesChecks, writes it itself through writeRow and the storeWithRow hook, then calls
 * rowWritten; the Reposition that follows runs rowShown. RecordLoading is the shared flag:
 * validateRow sets it, and rowShown or endDataAction clears it; while it is set, the change
 * handlers neither copy values nor colour boxes. The hooks that do nothing here are the points a
 * ledger-specific screen fills in.
 */
#include "ledger/ledgerscreen.h"

#include "common/classification.h"
#include "common/convert.h"
#include "common/format.h"
#include "common/gst.h"
#include "common/shortdate.h"
#include "common/tables/contacts.h"
#include "common/tables/transactions.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/error.h"
#include "data/fileaccess.h"
#include "data/jetsql.h"
#include "ledger/ctc.h"
#include "platform/datacontrol.h"
#include "platform/dbcombo.h"
#include "platform/dtpicker.h"
#include "platform/msgbox.h"
#include "platform/services.h"
#include "reports/reports2.h"
#include "shellbase/module1.h"
#include "shellbase/screenskeleton.h"

namespace qm {

namespace {
// The two results of checkstuff.
const QString Good = QStringLiteral("good");
const QString Bad = QStringLiteral("bad");
} // namespace

LedgerScreen::LedgerScreen(const QString &name, Ledger ledger)
    : Form(name)
    , m_ledger(ledger)
{
    // The controls must exist before they are bound and wired.
    buildLayout();
    buildMenus();
    // Bound so that each handler finds what it reads already filled: the party before its
    // copies, the GST rate before the amounts, the invoice date before the number whose
    // look-up may replace it.
    const auto bind = [this](Bindable *control, const QString &field) { control->setDataSource(m_rows, field); };
    using namespace TransactionColumn;
    bind(pay1[LedgerEntry::Ref], Key);
    bind(pay1[LedgerEntry::Date], DatePaid);
    bind(pay1[LedgerEntry::For], Description);
    bind(combo1, PartyKey);
    bind(Combo11, PartyKey);
    bind(Text2[LedgerBox::PartyKey], PartyKeyCopy);
    bind(Text2[LedgerBox::PartyName], PartyName);
    bind(Combo2[LedgerList::Type], Type);
    bind(Combo2[LedgerList::Category], Category);
    bind(Combo2[LedgerList::PersonalUse], PersonalUse);
    bind(Combo3, GstRate);
    bind(Text2[LedgerBox::Total], Total);
    bind(Text2[LedgerBox::Nett], Nett);
    bind(Text2[LedgerBox::Gst], Gst);
    bind(Combo2[LedgerList::SubCategory], SubCategory);
    bind(Combo2[LedgerList::PaidBy], PaidBy);
    bind(Text1, Notes);
    bind(pay1[LedgerEntry::InvoiceDate], InvoiceDate);
    bind(pay1[LedgerEntry::InvoiceNumber], InvoiceNumber);
    bind(pay1[LedgerEntry::Cheque], ChequeNumber);
    bind(jobtext, Job);
    // jobtext and jobin share the Job column: Form_Load copies jobin into the job combo, and
    // job_Click writes the picked code back through jobtext.
    bind(jobin, Job);
    bind(jobidtext, JobKey);
    bind(classification, Classification);
    abn->setDataSource(Data1, ContactColumn::Abn);
    // The ABN box only shows the party's number: nothing of it goes back to table s.
    Data1->onValidate = [](DataAction &, bool &save) { save = false; };
    wireHandlers();
}

void LedgerScreen::wireHandlers()
{
    // Validate runs before the data control leaves a row; Reposition runs after it arrives on one.
    m_rows->onValidate = [this](DataAction &action, bool &save) { validateRow(action, save); };
    m_rows->onReposition = [this] { rowShown(); };
    for (const auto &[index, button] : Command1) {
        const int i = index;
        button->onClick = [this, i] { Command1_Click(i); };
    }
    for (const auto &[index, box] : Text2) {
        const int i = index;
        box->onChange = [this, i] { Text2_Change(i); };
    }
    for (const auto &[index, box] : Check2) {
        const int i = index;
        box->onClick = [this, i] { Check2_Click(i); };
    }
    for (const auto &[index, box] : pay1) {
        const int i = index;
        box->onChange = [this, i] { pay1_Change(i); };
        box->onClick = [this, i] { pay1_Click(i); };
    }
    for (const auto &[index, box] : Combo2) {
        const int i = index;
        box->onChange = [this, i] { Combo2_Change(i); };
        box->onClick = [this, i] { Combo2_Click(i); };
    }
    for (const auto &[index, label] : Label1) {
        const int i = index;
        label->onMouseMove = [this, i] { Label1_MouseMove(i); };
    }
    Combo3->onClick = [this] { Combo3_Click(); };
    Text1->onChange = [this] { Text1_Change(); };
    sspanel100->onMouseMove = [this] { sspanel100_MouseMove(); };
    combo1->onClick = [this](int area) { combo1_Click(area); };
    combo1->onChange = [this] { combo1_Change(); };
    combo1->onDblClick = [this] { Adds_Click(); };
    job->onClick = [this](int area) { job_Click(area); };
    job->onChange = [this] { job_Change(); };
    // The picked day is written into its date box both when it changes and when the calendar
    // closes.
    writePickedDay(*picker, *pay1[LedgerEntry::Date], PickedDay::OnChangeAndCloseUp);
    writePickedDay(*DTPicker1, *pay1[LedgerEntry::InvoiceDate], PickedDay::OnChangeAndCloseUp);
    Add1->onClick = [this] { Add1_Click(); };
    Adds->onClick = [this] { Adds_Click(); };
    Command5->onClick = [this] { Command5_Click(); };
    search->onClick = [this] { search_Click(); };
    back->onClick = [this] { back_Click(); };
}

void LedgerScreen::buildMenus()
{
    MenuBar(*this, appTitle())
        .mainMenu(&mm, Leaving::ask(QStringLiteral("Cancel edit and go to Menu?")).then([this] {
            Command1_Click(LedgerButton::Cancel);
        }))
        .menu(QStringLiteral("&Supplier..."), {{QStringLiteral("&Add"), &msa, [this] { Add1_Click(); }},
                                               {QStringLiteral("&Edit"), &mse, [this] { Adds_Click(); }}})
        .menu(QStringLiteral("&Record..."), {{QStringLiteral("&Delete"), &mrd, [this] { mrd_Click(); }}})
        .print(&mps)
        .help(&ht, &a1)
        .quit(&en, Leaving::ask(QStringLiteral("Cancel current edit and exit?"), vbYesNoCancel));
}

// Called once from Form_Load; every item is appended, so the lists start empty.
void LedgerScreen::fillLists()
{
    Combo2[LedgerList::Type]->AddItem(QStringLiteral("Expense"));
    Combo2[LedgerList::Type]->AddItem(QStringLiteral("Capital"));
    // Receipts leave Type empty; payments default to Expense.
    if (!isReceipts())
        Combo2[LedgerList::Type]->setText(QStringLiteral("Expense"));
    Combo3->AddItem(QStringLiteral("10"));
    Combo3->AddItem(QStringLiteral("0"));
    for (const QString &item : ledgerCategories(m_ledger))
        Combo2[LedgerList::Category]->AddItem(item);
    for (const QString &item : ledgerSubCategories(m_ledger))
        Combo2[LedgerList::SubCategory]->AddItem(item);
    for (const QString &item : paymentMethods())
        Combo2[LedgerList::PaidBy]->AddItem(item);
    // Personal use offers 0 to 100, 101 items.
    for (int i = 0; i <= 100; ++i)
        Combo2[LedgerList::PersonalUse]->AddItem(QString::number(i));
}

// ---- Loading ----

void LedgerScreen::Form_Load()
{
    // Receipts start with highlighting suppressed; sspanel100_MouseMove lifts it.
    if (isReceipts())
        SuppressHighlight = true;
    picker->setValue(today());
    DTPicker1->setValue(today());
    sspanel100->setVisible(true);
    pay0[LedgerHeader::User]->setText(UserName);
    pay0[LedgerHeader::Today]->setText(shortDate(today()));
    CentreForm(*sspanel100);
    fillLists();
    // Total and Rate ticked: Text2_Change then splits a typed total into Nett and GST.
    Check2[GstBasis::Total]->setValue(1);
    Check2[GstBasis::Rate]->setValue(1);
    resetcolor();
    // The lists first, so that the first row's party and job show by name.
    m_parties->Refresh();
    jac->Refresh();
    m_rows->Refresh();
    // An empty table leaves the screen on a new row, in Add mode.
    startNewRowWhenEmpty();
    job->setText(jobin->Text());
}

// ---- Checks ----

bool LedgerScreen::passesChecks(bool fromValidate)
{
    // What is checked is what the row will store: a date, a number, a party from the list.
    // A filled date box that holds no date is named, not taken for an empty one.
    if (pay1[LedgerEntry::Date]->Text().isEmpty()) {
        exclaim(QStringLiteral("Must enter a date"));
        return false;
    }
    if (!isDate(pay1[LedgerEntry::Date]->Text())) {
        exclaim((isReceipts() ? QStringLiteral("Date of Receipt") : QStringLiteral("Date of Payment"))
                + QStringLiteral(" is not a date."));
        return false;
    }
    if (!pay1[LedgerEntry::InvoiceDate]->Text().isEmpty() && !isDate(pay1[LedgerEntry::InvoiceDate]->Text())) {
        Label1_MouseMove(LedgerLabel::ShowDetails); // the box is on the details panel: show it
        exclaim(QStringLiteral("Date of Invoice is not a date."));
        return false;
    }
    // BoundText is the party's key, so it must be numeric; a name typed but not picked from the
    // list fails here.
    if (combo1->Text().isEmpty() || !isNumeric(combo1->BoundText())) {
        // An empty party while a row is loading fails without a message, unless the call comes
        // from validateRow.
        if (!fromValidate && RecordLoading && combo1->Text().isEmpty())
            return false;
        exclaim(QStringLiteral("Must select a supplier"));
        return false;
    }
    const TypedAmount total = readTypedAmount(Text2[LedgerBox::Total]->Text());
    // The total is rounded to four places first: 0.00004 becomes 0 and counts as no total.
    if (!total.isNumber || roundDecimal(total.value, 4) == 0) {
        exclaim(QStringLiteral("Must enter a total"));
        return false;
    }
    if (Combo3->Text().isEmpty()) {
        exclaim(QStringLiteral("Must enter a % GST amount"));
        return false;
    }
    if (!isNumeric(Combo3->Text())) {
        exclaim(QStringLiteral("GST % must be a number"));
        return false;
    }
    // Typed only where Nett is a basis; the file's column holds numbers alone.
    const QString nett = Text2[LedgerBox::Nett]->Text();
    if (!nett.isEmpty() && !readTypedAmount(nett).isNumber) {
        exclaim(QStringLiteral("Nett must be a number"));
        return false;
    }
    if (!readTypedAmount(Text2[LedgerBox::Gst]->Text()).isNumber) {
        exclaim(QStringLiteral("No GST amount - enter GST"));
        return false;
    }
    if (!Combo2[LedgerList::PersonalUse]->Text().isEmpty() && !isNumeric(Combo2[LedgerList::PersonalUse]->Text())) {
        exclaim(QStringLiteral("Personal use of purchase % must be a number"));
        return false;
    }
    // The ledger's own checks come last and only run when all of these pass; here they always
    // pass.
    return extraChecks();
}

QString LedgerScreen::checkstuff()
{
    // passesChecks is called with fromValidate false, so an empty party during loading fails
    // silently.
    return passesChecks(false) ? Good : Bad;
}

bool LedgerScreen::extraChecks()
{
    return true;
}

// ---- The record cycle ----

void LedgerScreen::validateRow(DataAction &action, bool &save)
{
    // Cancel emptied the record source: nothing is checked, written or posted.
    if (m_rows->RecordSource.isEmpty()) {
        action = vbDataActionCancel;
        save = false;
        return;
    }
    // Set by an earlier validate and cleared when the row is shown: a validate in between does
    // nothing.
    if (RecordLoading)
        return;
    // A row that is being deleted is neither checked nor written.
    if (m_deleting || action == vbDataActionDelete) {
        save = false;
        return;
    }
    // On entry, save tells whether the row holds edits.
    const bool edited = save;
    // A MoveFirst while PreviousPressed is set is taken unchecked: no checks, no classification
    // and no caption change.
    const bool unchecked = action == vbDataActionMoveFirst && PreviousPressed;
    if (!unchecked) {
        // Moves and Close are checked even without edits; AddNew and Unload are checked only when
        // the row was edited.
        const bool moveOrClose
            = (action >= vbDataActionMoveFirst && action <= vbDataActionMoveLast) || action == vbDataActionClose;
        const bool leavingEdits = edited && (action == vbDataActionAddNew || action == vbDataActionUnload);
        if ((moveOrClose || leavingEdits) && !passesChecks(true)) {
            action = vbDataActionCancel;
            save = false;
            return;
        }
        classification->setText(ClassificationCode().text());
        classification->setText(ClassificationCode::ofCategory(m_ledger, Combo2[LedgerList::Category]->Text()).text());
    }
    if (edited) {
        // The file holds numbers: an amount typed with thousands separators goes in, and
        // stays on screen, without them (what a receipt posts is read from the box).
        for (int box : {LedgerBox::Total, LedgerBox::Nett, LedgerBox::Gst}) {
            const QString text = Text2[box]->Text();
            // Only text that reads as a number is changed: "1,234.50" becomes "1234.50".
            if (text.contains(u',') && readTypedAmount(text).isNumber)
                Text2[box]->setText(QString(text).remove(u','));
        }
        // Written here rather than by the data control, so that the amount is posted only
        // once the row is safely stored.
        try {
            // What the row shows is what it stores, box for box: a box the program filled in
            // counts as much as one the user typed into.
            m_rows->writeRow(RowWrite::AsShown, [this](Database &rows) { storeWithRow(rows); });
        } catch (const Error &e) {
            exclaim(e.Description());
            action = vbDataActionCancel;
            save = false;
            return;
        }
        // The row is already stored, so the data control must not write it a second time.
        save = false;
    }
    if (!unchecked) {
        // The caption follows the action: AddNew shows Adding, and any other action after Adding
        // shows Editing.
        if (action == vbDataActionAddNew)
            statuspanel->setCaption(Adding);
        if (statuspanel->Caption() == Adding && action != vbDataActionAddNew)
            statuspanel->setCaption(Editing);
    }
    // The ledger's follow-up runs only after a successful write, never for a cancelled one.
    if (edited)
        rowWritten();
    // Nothing is filled after an unload.
    if (action != vbDataActionUnload)
        RecordLoading = true;
}

void LedgerScreen::rowShown()
{
    // Arriving on a row ends loading, so edits from here on are highlighted.
    RecordLoading = false;
    resetcolor();
    shownRow();
}

// Hooks for the ledger-specific screens, empty here.
void LedgerScreen::storeWithRow(Database &) {}

void LedgerScreen::rowWritten() {}

void LedgerScreen::shownRow() {}

void LedgerScreen::afterAdd() {}

void LedgerScreen::invoiceNumberChanged() {}

void LedgerScreen::detailsHidden() {}

void LedgerScreen::endDataAction()
{
    // Every successful move ends in Reposition, which clears the flag; a failed one does not.
    RecordLoading = false;
}

void LedgerScreen::deleteRow(const std::function<void(Recordset &)> &remove)
{
    // While set, validateRow neither checks nor writes, so the remove and refresh below cannot be
    // blocked by the row's checks.
    m_deleting = true;
    try {
        remove(m_rows->Recordset());
        m_rows->Refresh();
        // After a delete the screen shows the first remaining row, or a new one if none is left.
        if (m_rows->Recordset().RecordCount() == 0)
            startNewRowWhenEmpty(); // not the deleted row left on screen as if it were there
        else
            m_rows->Recordset().MoveFirst();
    } catch (const Error &e) {
        m_deleting = false;
        endDataAction();
        endQuietly(e);
        return;
    }
    m_deleting = false;
    endDataAction();
}

void LedgerScreen::startNewRowWhenEmpty()
{
    Recordset &rows = m_rows->Recordset();
    // Only when the recordset takes new rows and is not already adding, so a second AddNew never
    // happens.
    if (rows.RecordCount() == 0 && rows.Updatable() && rows.EditMode() != EditState::Add) {
        rows.AddNew();
        statuspanel->setCaption(Adding);
    }
}

void LedgerScreen::releaseData()
{
    // Clearing the database names and refreshing closes the data held by all three controls.
    m_rows->DatabaseName.clear();
    m_parties->DatabaseName.clear();
    m_rows->Refresh();
    m_parties->Refresh();
    jac->DatabaseName.clear();
    jac->Refresh();
}

void LedgerScreen::Command1_Click(int index)
{
    try {
        switch (index) {
        case LedgerButton::Next: {
            Recordset &rs = m_rows->Recordset();
            // MoveLast from a new row fires validate, which writes the row.
            if (rs.EditMode() == EditState::Add) {
                rs.MoveLast(); // the new row is written and shown as stored
                break;
            }
            rs.MoveNext();
            // Next past the last row starts a new one.
            if (rs.Eof())
                rs.AddNew();
            break;
        }
        case LedgerButton::OK: {
            if (checkstuff() == Bad)
                return;
            // OK checks and stores the row by hand as a Close with save set; a row without edits
            // is not written again.
            if (m_rows->hasCurrentRow() && m_rows->hasEdits()) {
                DataAction action = vbDataActionClose;
                bool save = true;
                validateRow(action, save);
                endDataAction();
                if (action == vbDataActionCancel)
                    return; // the write failed: the form stays on the row
            }
            mainMenu().Show();
            releaseData();
            Forms::Unload(*this);
            break;
        }
        case LedgerButton::Cancel:
            // Cleared first, so the unload's validate cancels without checking or writing.
            m_rows->RecordSource.clear();
            mainMenu().Show();
            releaseData();
            Forms::Unload(*this);
            break;
        case LedgerButton::Previous: {
            PreviousPressed = true;
            Recordset &rs = m_rows->Recordset();
            rs.MovePrevious();
            // Previous on the first row falls onto Bof, and MoveNext returns to that first row.
            if (rs.Bof())
                rs.MoveNext();
            break;
        }
        case LedgerButton::GoFirst: m_rows->Recordset().MoveFirst(); break;
        case LedgerButton::GoLast: m_rows->Recordset().MoveLast(); break;
        case LedgerButton::Add:
            m_rows->Recordset().AddNew();
            statuspanel->setCaption(Adding);
            afterAdd();
            break;
        default: break;
        }
    } catch (const Error &e) {
        // The button's action ends here, without a message; the form stays on its row.
        endDataAction();
        endQuietly(e);
        return;
    }
    // Every path ends with endDataAction, so RecordLoading is never left set.
    endDataAction();
}

void LedgerScreen::Form_QueryUnload(int &cancel, int)
{
    // The close box (or an unload by code) leaves the row as a move would: checked, written
    // and posted, or the form stays open.
    if (!m_rows->isOpen() || m_rows->RecordSource.isEmpty() || !m_rows->hasCurrentRow() || !m_rows->hasEdits())
        return;
    // Handled as Unload with edits, so validateRow runs the checks and the write.
    DataAction action = vbDataActionUnload;
    bool save = true;
    validateRow(action, save);
    endDataAction();
    if (action == vbDataActionCancel)
        cancel = 1;
}

void LedgerScreen::search_Click()
{
    // Replaces the record source with the one row whose key is typed in the search box.
    m_rows->RecordSource = QStringLiteral("select * from %1 where %2 = %3")
                               .arg(isReceipts() ? Tables::Receipts : Tables::Payments, TransactionColumn::Key,
                                    SqlNumber(searchtext->Text().trimmed()));
    try {
        m_rows->Refresh();
        // The row is gone (deleted since the search): no other one is shown in its place.
        if (m_rows->Recordset().RecordCount() == 0) {
            MsgBox(QStringLiteral("No current record."), vbExclamation, appTitle());
            startNewRowWhenEmpty();
        }
    } catch (...) {
        // The flag is cleared before the error passes on to the caller.
        endDataAction();
        throw;
    }
    endDataAction();
    update();
}

void LedgerScreen::openFromReports(long id)
{
    Show();
    searchtext->setText(QString::number(id));
    search_Click();
    // gobackb holds "Reports", which back_Click needs before it goes back.
    gobackb->setText(QStringLiteral("Reports"));
    back->setVisible(true);
}

void LedgerScreen::back_Click()
{
    if (gobackb->Text().isEmpty()) {
        MsgBox(QStringLiteral("Nothing to go back to."), vbExclamation, appTitle());
        back->setVisible(false);
        return;
    }
    if (gobackb->Text() != QLatin1String("Reports"))
        return;
    // OK unloads the form only when the row is checked and stored.
    Command1_Click(LedgerButton::OK);
    // OK's checks failed: the form stays on the row, nothing goes back.
    if (!isUnloaded())
        return;
    reports2 &reports = Forms::get<reports2>();
    reports.Show();
    // Cleared before the reports screen runs its Command8_Click.
    RecordLoading = false;
    reports.Command8_Click();
}

// ---- The GST calculator and the highlighting ----

Control *LedgerScreen::basisInput(int index) const
{
    // Maps a GstBasis index to its input box; any other index gives the rate box.
    switch (index) {
    case GstBasis::Nett: return Text2[LedgerBox::Nett];
    case GstBasis::Total: return Text2[LedgerBox::Total];
    case GstBasis::Gst: return Text2[LedgerBox::Gst];
    default: return Text2[LedgerBox::Rate];
    }
}

void LedgerScreen::Check2_Click(int index)
{
    CheckBox *box = Check2[index];
    if (box->Value() != 0) {
        // At most two bases may be ticked, and never GST with Rate: with Total and Rate ticked,
        // ticking Nett makes three and is undone.
        int ticked = 0;
        for (const auto &[i, check] : Check2)
            ticked += check->Value() != 0 ? 1 : 0;
        if (ticked > 2 || (Check2[GstBasis::Gst]->Value() != 0 && Check2[GstBasis::Rate]->Value() != 0)) {
            box->setValue(0);
            return;
        }
        basisInput(index)->setEnabled(true);
    }
    if (box->Value() == 0)
        basisInput(index)->setEnabled(false);
    // True when `which` is the only box ticked.
    auto onlyTicked = [this](int which) {
        for (const auto &[i, check] : Check2)
            if ((check->Value() != 0) != (i == which))
                return false;
        return true;
    };
    // GST alone or Rate alone is no basis, so that tick is removed as well.
    if (onlyTicked(GstBasis::Gst))
        Check2[GstBasis::Gst]->setValue(0);
    else if (onlyTicked(GstBasis::Rate))
        Check2[GstBasis::Rate]->setValue(0);
}

void LedgerScreen::Text2_Change(int index)
{
    using namespace LedgerBox;
    if (index == Rate)
        Combo3->setText(Text2[Rate]->Text());
    if (index != Nett && index != Total && index != Gst && index != Rate)
        return;
    // A row being shown shows its stored amounts: nothing is worked out again from its total.
    if (Check2[GstBasis::Total]->Value() != 0 && Check2[GstBasis::Rate]->Value() != 0 && !m_rows->isFilling()) {
        const auto amount = [this](int box) { return readTypedAmount(Text2[box]->Text()).value; };
        // The total is split at the rate in Combo3; the boxes' current nett and GST are passed as
        // well, and both results are shown to two decimals.
        const GstSplit split = splitTotal(amount(Total), Val(Combo3->Text()), {amount(Nett), amount(Gst)});
        Text2[Nett]->setText(Format(split.nett, QStringLiteral("##0.00")));
        Text2[Gst]->setText(Format(split.gst, QStringLiteral("##0.00")));
    }
    if (RecordLoading)
        return;
    if (!Text2[index]->Text().isEmpty() && !SuppressHighlight)
        Text2[index]->setBackColor(vbPink);
}

void LedgerScreen::Combo3_Click()
{
    if (!Combo3->Text().isEmpty() && !SuppressHighlight)
        Combo3->setBackColor(vbPink);
    Text2[LedgerBox::Rate]->setText(Combo3->Text());
    // Copying the rate, then rerunning the split so the amounts follow the new rate.
    Text2_Change(LedgerBox::Rate);
}

void LedgerScreen::pay1_Change(int index)
{
    // The invoice-number hook runs even while a row is loading.
    if (index == LedgerEntry::InvoiceNumber)
        invoiceNumberChanged();
    if (RecordLoading || index == LedgerEntry::Ref)
        return;
    if (!pay1[index]->Text().isEmpty() && !SuppressHighlight)
        pay1[index]->setBackColor(vbPink);
}

void LedgerScreen::pay1_Click(int) {}

void LedgerScreen::Text1_Change()
{
    if (!Text1->Text().isEmpty() && !SuppressHighlight)
        Text1->setBackColor(vbPink);
}

void LedgerScreen::sspanel100_MouseMove()
{
    SuppressHighlight = false;
}

void LedgerScreen::resetcolor()
{
    // Walks the entry boxes from Date to Cheque and the amount boxes from Nett to GST, which
    // relies on those indexes running in order.
    for (int i = LedgerEntry::Date; i <= LedgerEntry::Cheque; ++i)
        pay1[i]->setBackColor(vbWhite);
    Text1->setBackColor(vbWhite);
    combo1->setBackColor(vbWhite);
    for (const auto &[index, list] : Combo2)
        list->setBackColor(vbWhite);
    Combo3->setBackColor(vbWhite);
    for (int i = LedgerBox::Nett; i <= LedgerBox::Gst; ++i)
        Text2[i]->setBackColor(vbWhite);
}

// ---- Party, job/account, lists, details ----

void LedgerScreen::combo1_Click(int)
{
    if (RecordLoading)
        return;
    // Payments colour a picked supplier even while highlighting is suppressed.
    if (!combo1->Text().isEmpty() && (!isReceipts() || !SuppressHighlight))
        combo1->setBackColor(vbPink);
    // The key and name go into the boxes bound to PartyKeyCopy and PartyName.
    Text2[LedgerBox::PartyKey]->setText(combo1->BoundText());
    Text2[LedgerBox::PartyName]->setText(combo1->Text());
}

void LedgerScreen::combo1_Change()
{
    if (RecordLoading)
        return;
    if (!combo1->Text().isEmpty() && !SuppressHighlight)
        combo1->setBackColor(vbPink);
    // A typed change also copies the party, as a click does.
    combo1_Click(0);
}

void LedgerScreen::job_Click(int)
{
    if (RecordLoading)
        return;
    // The job is coloured even while highlighting is suppressed.
    if (!job->Text().isEmpty())
        job->setBackColor(vbPink);
    jobtext->setText(job->Text());
}

void LedgerScreen::job_Change()
{
    if (RecordLoading)
        return;
    if (!job->Text().isEmpty())
        job->setBackColor(vbPink);
}

void LedgerScreen::Combo2_Change(int index)
{
    if (RecordLoading)
        return;
    if (!Combo2[index]->Text().isEmpty() && !SuppressHighlight)
        Combo2[index]->setBackColor(vbPink);
}

void LedgerScreen::Combo2_Click(int index)
{
    if (RecordLoading)
        return;
    if (!Combo2[index]->Text().isEmpty())
        Combo2[index]->setBackColor(vbPink);
}

void LedgerScreen::Add1_Click()
{
    openPartyForm(QString());
}

void LedgerScreen::Adds_Click()
{
    // With no party chosen, the party form opens empty, as Add does.
    openPartyForm(combo1->Text().isEmpty() ? QString() : combo1->BoundText());
}

void LedgerScreen::takeParty(const QString &key, const QString &partyAbn)
{
    // Refreshed first so a party just saved is in the list.
    m_parties->Refresh();
    // By key: two parties may share a name.
    combo1->setBoundText(key);
    combo1_Click(dbcAreaList);
    abn->setText(partyAbn);
    // Marked clean, so the shown number is never taken for an edit.
    abn->setBoundDirty(false);
}

void LedgerScreen::Command5_Click()
{
    // The tag lets the job/account list show Back and find this screen again when Back is pressed.
    CallerTag = formTag();
    Forms::get<CTC>().Show();
}

void LedgerScreen::Label1_MouseMove(int index)
{
    using namespace LedgerLabel;
    if (index != ShowDetails && index != HideDetails)
        return;
    // Shows or hides the details picture, swapping which of the two labels is offered.
    showDetails(index == ShowDetails, {Picture1}, *Label1[ShowDetails], *Label1[HideDetails]);
    if (index == HideDetails)
        detailsHidden();
}

bool LedgerScreen::isReceipts() const
{
    return m_ledger == Ledger::Receipts;
}

QString LedgerScreen::formTag() const
{
    // The tags CTC compares CallerTag with.
    return isReceipts() ? QStringLiteral("RRC") : QStringLiteral("PRC");
}

} // namespace qm
