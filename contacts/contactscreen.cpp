/*
 * Runs the contact screens shared by clients and suppliers: it binds the record boxes to a data
 * control over the Clients or Suppliers table, loads either every record or one by key, looks
 * suburbs up in a read-only place list, and handles OK, Cancel, Save, Add, Delete and the menus.
 * The constructor builds the layout and menus, points the three data controls at their databases,
 * binds the boxes, then wires each control's handlers to the methods here. Choosing a state
 * narrows Data1's place list, choosing a place reads Data2 for its postcode, and each edit sets
 * the hidden changed check box that mayLeave asks about. OK, Cancel, Add, Delete and the main-menu
 * item empty the place controls' database names and refresh them before the form unloads or
 * reloads.
 */
#include "contacts/contactscreen.h"

#include "common/databases.h"
#include "common/tables/contacts.h"
#include "common/tables/places.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/fileaccess.h"
#include "data/jetsql.h"
#include "platform/datacontrol.h"
#include "platform/dbcombo.h"
#include "platform/msgbox.h"
#include "platform/services.h"
#include "shellbase/module1.h"
#include "shellbase/screenskeleton.h"

#include <QDate>
#include <map>

namespace qm {

namespace {
// Title of the screen's message boxes; it is also handed to MenuBar.
const QString Corvane = QStringLiteral("Corvane");
// loadCommon adds these eight, in this order, to every entry of combo1.
const QStringList states = {"VIC", "NSW", "QLD", "ACT", "SA", "WA", "TAS", "NT"};
// The choices of the title list, added by loadCommon.
const QStringList titles = {"Mr", "Ms", "Dr", "Mrs", "Miss", "Sir", "Ing"};
} // namespace

// buildLayout must run first: it creates every control that the bindings and handlers below reach.
ContactScreen::ContactScreen(const QString &name, const QString &caption, Party party, Use use)
    : Form(name)
    , m_party(party)
    , m_use(use)
{
    buildLayout(caption);
    buildMenus();

    // The record control opens BookFile through PasswordConnect; both place controls use
    // AccessConnect and are read-only, and loadCommon sets their DatabaseName.
    m_record->DatabaseName = BookFile;
    m_record->Connect = PasswordConnect;
    for (Data *places : {Data1, Data2}) {
        places->Connect = AccessConnect;
        places->ReadOnly = true;
    }
    // DBCombo5 lists Data1's places by Location and gives back their Key column as BoundText,
    // which lookUpPlace uses to read the place through Data2.
    DBCombo5->setRowSource(Data1);
    DBCombo5->ListField = PlaceColumn::Location;
    DBCombo5->BoundColumn = PlaceColumn::Key;
    // The hidden PlacePostcode box shows Data2's postcode, so each look-up changes it and
    // Text1_Change copies it into the record's Postcode.
    Text1[ContactBox::PlacePostcode]->setDataSource(Data2, PlaceColumn::Postcode);

    using namespace ContactColumn;
    bindToRecord(Text1[ContactBox::Key], Key);
    bindToRecord(Text1[ContactBox::Organisation], Organisation);
    bindToRecord(combotit, Title);
    bindToRecord(Text1[ContactBox::FirstName], FirstName);
    bindToRecord(Text1[ContactBox::LastName], LastName);
    bindToRecord(Text1[ContactBox::Address], Address);
    bindToRecord(DBCombo5, Suburb);
    bindToRecord(combo1[StateList::Address], State);
    bindToRecord(Text1[ContactBox::Postcode], Postcode);
    bindToRecord(Text1[ContactBox::Phone], Phone);
    bindToRecord(Text1[ContactBox::Fax], Fax);
    bindToRecord(Text1[ContactBox::Mobile], MobileOrHome); // Mobile and Home are one column
    bindToRecord(Text1[ContactBox::Home], MobileOrHome);
    bindToRecord(Text1[ContactBox::Email], Email);
    bindToRecord(jtitle, JobTitle);
    bindToRecord(Text1[ContactBox::Country], Country);
    bindToRecord(abn, Abn);
    bindToRecord(Text1[ContactBox::Notes], Notes);

    wireHandlers();
}

void ContactScreen::wireHandlers()
{
    // Every box in Text1, hidden ones included, reports to Text1_Change. The index is copied so
    // that each lambda keeps its own value.
    for (const auto &[index, text] : Text1) {
        const int i = index;
        text->onChange = [this, i] { Text1_Change(i); };
    }
    combo1[StateList::Address]->onClick = [this] { combo1_Click(StateList::Address); };
    DBCombo5->onClick = [this](int area) { DBCombo5_Click(area); };
    Data1->onValidate = [this](DataAction &action, bool &save) { Data1_Validate(action, save); };
    for (const auto &[index, command] : Command1) {
        const int i = index;
        command->onClick = [this, i] { Command1_Click(i); };
    }
    Command3->onClick = [this] { Command3_Click(); };
    navbuts[ContactNav::Cancel]->onClick = [this] { navbuts_Click(ContactNav::Cancel); };
    // addt and addb exist only on browsing screens; on other screens they stay null and get no
    // handler.
    if (addt)
        addt->onClick = [this] { addt_Click(); };
    if (addb)
        addb->onClick = [this] { addb_Click(); };
    // Only the two details links are wired here; this method gives the other Label1 entries no
    // handler.
    for (int index : {ContactLabel::ShowDetails, ContactLabel::HideDetails}) {
        Label1[index]->onMouseMove = [this, index] { Label1_MouseMove(index); };
    }
}

void ContactScreen::buildMenus()
{
    // The main-menu item first asks mayLeave(false) and, if the user goes on, releases both place
    // controls before going to the main menu.
    MenuBar(*this, Corvane)
        .mainMenu(&mm, Leaving::check([this] { return mayLeave(false); }).then([this] {
            release(Data1);
            release(Data2);
            goToMainMenu(*this);
        }))
        .menu(QStringLiteral("&File..."), {{QStringLiteral("&Add"), &fa, [this] { fa_Click(); }},
                                           {QStringLiteral("&Delete Current Record"), &fd, [this] { fd_Click(); }}})
        .help(&ht, &ha)
        // Ending writes nothing: also an edit that Save checked but nothing wrote is lost.
        .quit(&en, Leaving::check([this] { return mayLeave(true); }), QStringLiteral("&Quit..."));
}

Data *ContactScreen::record() const
{
    return m_record;
}

QString ContactScreen::table() const
{
    return m_party == Party::Client ? Tables::Clients : Tables::Suppliers;
}

void ContactScreen::bindToRecord(Bindable *control, const QString &field)
{
    control->setDataSource(m_record, field);
}

// ---- Loading ----

void ContactScreen::loadForBrowsing()
{
    // loadCommon runs first, so the place and state lists are filled before the record's rows
    // reach the bound controls.
    loadCommon();
    m_record->RecordSource = QStringLiteral("select * from ") + table();
    m_record->Refresh();
    // An empty table opens on a new record, so that the first one typed has a row to go into.
    if (!m_record->hasCurrentRow()) {
        startNewRecord();
        return;
    }
    // setMode's second argument is true only for suppliers, so on client screens loading leaves
    // the details caption as it was.
    EditMode = Editing;
    setMode(Editing, m_party == Party::Supplier);
}

void ContactScreen::loadForOneRecord(const QString &key)
{
    loadCommon();
    const QString id = key.trimmed();
    bool wholeNumber = false;
    // The key has to parse as a whole number: " 42 " trims to "42" and passes, while "4a" or an
    // empty key fails and falls through to a new record. Only a passing key goes into the SQL,
    // through SqlNumber.
    id.toLongLong(&wholeNumber);
    if (wholeNumber) {
        m_record->RecordSource
            = QStringLiteral("select * from %1 where %2 = %3").arg(table(), ContactColumn::Key, SqlNumber(id));
        m_record->Refresh();
        Recordset &rs = m_record->Recordset();
        if (!rs.Eof()) {
            // Edit puts the found row into edit mode straight away, so a later OK writes back into
            // the same row.
            rs.Edit();
            // Field 0 is taken as the key and shown in the locked Ref box.
            Text1[ContactBox::Key]->setText(rs.field(0).toText());
            Text1[ContactBox::Key]->setVisible(true);
            Label1[ContactLabel::Ref]->setVisible(true);
            EditMode = Editing;
            setMode(Editing, m_party == Party::Supplier);
            // The setText above fires Text1_Change and sets the flag, so it is cleared here;
            // otherwise a freshly loaded record would count as unsaved.
            changed->setValue(0);
            return;
        }
    }
    // No key, or one that names no record (deleted meanwhile, or not a key at all): a new one.
    Text1[ContactBox::Key]->setVisible(false);
    Label1[ContactLabel::Ref]->setVisible(false);
    // The record source is still set, so that AddNew has a table to add the new row to.
    m_record->RecordSource = QStringLiteral("select * from ") + table();
    m_record->Refresh();
    startNewRecord();
}

void ContactScreen::startNewRecord()
{
    // AddNew starts a pending row that a later Update writes; both mode captions then read Adding
    // only on supplier screens.
    m_record->Recordset().AddNew();
    EditMode = Adding;
    setMode(Adding, m_party == Party::Supplier);
}

void ContactScreen::loadCommon()
{
    EditMode = Editing;
    setMode(Editing, m_party == Party::Supplier);
    // The place list: every place until a state is chosen.
    Data1->DatabaseName = services().programFolder() + QLatin1Char('\\') + PlacesFile;
    // Data2 opens the same places file but keeps its own record source, which lookUpPlace sets for
    // each look-up.
    Data2->DatabaseName = Data1->DatabaseName;
    Data1->RecordSource = QStringLiteral("select * from postcode order by location");
    Data1->Refresh();
    // These boxes are hidden. Their handlers are already wired, so each of these assignments also
    // sets the changed flag.
    Text1[ContactBox::Today]->setText(formatShortDate(today()));
    Text1[ContactBox::Country]->setText(QStringLiteral("AUSTRALIA"));
    Text1[ContactBox::User]->setText(UserName);
    // Items are appended each time this runs, after those already in the lists.
    for (const QString &title : titles)
        combotit->AddItem(title);
    for (const auto &[index, stateList] : combo1) {
        for (const QString &state : states)
            stateList->AddItem(state);
    }
    // placeFormButtons works from the panel's geometry, so it has to come after the panel is
    // centred.
    CentreForm(*sspanel100);
    placeFormButtons();
}

// ---- The record's data control ----

void ContactScreen::recordValidate(DataAction &action, bool &save)
{
    if (m_record->RecordSource.isEmpty()) {
        save = false; // Cancel emptied it: the edit is dropped
        return;
    }
    // An AddNew action shows as Adding and any other as Editing; both captions are set whatever
    // the party.
    const QString mode = action == vbDataActionAddNew ? Adding : Editing;
    setMode(mode, true);
}

void ContactScreen::setMode(const QString &mode, bool bothPanels)
{
    statuspanel->setCaption(mode);
    if (bothPanels)
        statuspanel2->setCaption(mode);
}

void ContactScreen::markChanged()
{
    // 1 is the only value mayLeave treats as unsaved; Save and loading a single record set it back
    // to 0.
    changed->setValue(1);
}

void ContactScreen::release(Data *data)
{
    data->DatabaseName.clear();
    data->Refresh();
}

// ---- Address look-up ----

void ContactScreen::combo1_Click(int index)
{
    // DBCombo5 is emptied first, because a suburb chosen under the old state may not be in the new
    // list.
    if (index == StateList::Address) {
        DBCombo5->setText(QString());
        // The chosen state, e.g. QLD, goes through SqlText into the filter, so the list holds only
        // that state's places, sorted by location.
        Data1->RecordSource = QStringLiteral("select * from postcode where state = %1 order by location")
                                  .arg(SqlText(combo1[StateList::Address]->Text()));
        Data1->Refresh();
        // The hidden StateCopy box follows the chosen state.
        Text1[ContactBox::StateCopy]->setText(combo1[StateList::Address]->Text());
    }
    // A shipping state is stored with the row through its binding; the main address is left alone.
    markChanged();
}

void ContactScreen::DBCombo5_Click(int)
{
    lookUpPlace();
}

void ContactScreen::lookUpPlace()
{
    // BoundText is the chosen place's Key column. The checks below leave whenever the bound text
    // is not a place key taken from the list.
    const QString bound = DBCombo5->BoundText();
    if (bound.trimmed().toUpper() == QLatin1String("DBCOMBO4"))
        return;
    if (bound.isEmpty())
        return;
    // A text of its own (typed, or a loaded name) is not a place of the list.
    if (DBCombo5->Text() == bound)
        return;
    // Refresh reads the one place whose id matches; its postcode reaches the hidden PlacePostcode
    // box through Data2's binding.
    Data2->RecordSource = QStringLiteral("select * from postcode where id = ") + SqlNumber(bound);
    Data2->Refresh();
    // The place's postcode goes into the record even when the hidden box already held it
    // (the place looked up before had the same one), which raises no change of its own.
    Text1[ContactBox::Postcode]->setText(Text1[ContactBox::PlacePostcode]->Text());
    // The place name goes into the hidden SuburbName box, which Data1_Validate needs to be
    // non-empty.
    Text1[ContactBox::SuburbName]->setText(DBCombo5->Text());
    markChanged();
}

void ContactScreen::Text1_Change(int index)
{
    // Any box's edit, hidden ones included, flags the record as unsaved.
    markChanged();
    // The place's postcode becomes the record's.
    if (index == ContactBox::PlacePostcode)
        Text1[ContactBox::Postcode]->setText(Text1[ContactBox::PlacePostcode]->Text());
}

void ContactScreen::Data1_Validate(DataAction &action, bool &)
{
    // While no place name has been taken, Data1's pending action is cancelled.
    if (Text1[ContactBox::SuburbName]->Text().isEmpty())
        action = vbDataActionCancel;
}

// ---- Buttons ----

void ContactScreen::Command1_Click(int index)
{
    using namespace ContactButton;
    // The side panel's buttons run as the main panel's.
    static const std::map<int, int> sideToMain
        = {{SideGoLast, GoLast}, {SideGoFirst, GoFirst}, {SidePrevious, Previous},
           {SideCancel, Cancel}, {SideOK, OK},           {SideNext, Next}};
    // For example, SideOK (13) becomes OK (2) and SideNext (14) becomes Next (1); main-panel
    // indexes pass through unchanged.
    if (const auto it = sideToMain.find(index); it != sideToMain.end())
        index = it->second;
    try {
        switch (index) {
        case Next:
        case Previous:
        case GoFirst:
        // All four moves go to moveRecord, which switches on the same index.
        case GoLast: moveRecord(index); break;
        case OK: ok(); break;
        case Cancel: cancel(); break;
        default: break;
        }
    } catch (const Error &e) {
        // A database error ends the button's action where it failed; the screen stays as it is.
        endQuietly(e);
    }
}

void ContactScreen::moveRecord(int index)
{
    Recordset &rs = m_record->Recordset();
    switch (index) {
    case ContactButton::Next:
        // Already past the end: beep and settle on the last row instead of moving further.
        if (rs.Eof()) {
            Beep();
            rs.MoveLast();
            return;
        }
        // Stepping off the last row lands on EOF, and MoveLast pulls back so that a row stays
        // current.
        rs.MoveNext();
        if (rs.Eof())
            rs.MoveLast();
        break;
    case ContactButton::Previous:
        // Already before the start: beep and settle on the first row.
        if (rs.Bof()) {
            Beep();
            rs.MoveFirst();
            return;
        }
        rs.MovePrevious();
        if (rs.Bof())
            rs.MoveFirst();
        break;
    case ContactButton::GoFirst: rs.MoveFirst(); break;
    case ContactButton::GoLast: rs.MoveLast(); break;
    default: break;
    }
}

bool ContactScreen::writeRecord()
{
    // Both captions are saved before writing, because UpdateRecord's validation rewrites them
    // through recordValidate and a failed write has to restore them.
    const QString mode = statuspanel->Caption(), detailsMode = statuspanel2->Caption();
    try {
        Recordset &rs = m_record->Recordset();
        // An Editing screen puts the row into edit mode so that Update has something to write; an
        // Adding screen already has AddNew's pending row.
        if (statuspanel->Caption() == Editing)
            rs.Edit();
        // The record's Update: the data control validates and writes the bound boxes with it.
        m_record->UpdateRecord();
        if (rs.EditMode() != EditState::None)
            rs.Update(); // nothing was typed: the row is written as it stands
    } catch (const Error &e) {
        // Not written: a new record is still a new one (the validation called it edited).
        statuspanel->setCaption(mode);
        statuspanel2->setCaption(detailsMode);
        MsgBox(QStringLiteral("The record was not saved: ") + e.Description(), vbExclamation, Corvane);
        return false;
    }
    return true;
}

void ContactScreen::ok()
{
    // Nothing stored: the screen stays as it is, with what was typed.
    if (!writeRecord())
        return;
    Recordset &rs = m_record->Recordset();
    // A matching CallerTag means a ledger screen opened this one. LastModified makes the saved row
    // current, so field 0 is its key, which is handed back.
    if (CallerTag == callerTag()) {
        rs.setBookmark(rs.LastModified());
        handedKey() = rs.field(0).toText();
        handBack();
    } else {
        mainMenu().Show();
    }
    // All three controls lose their database. Only the place controls are refreshed, and the
    // record is refreshed only on client screens; the header notes that such a refresh writes a
    // pending row first.
    for (Data *control : {m_record, Data1, Data2})
        control->DatabaseName.clear();
    Data1->Refresh();
    Data2->Refresh();
    if (m_party == Party::Client)
        m_record->Refresh();
    Forms::Unload(*this);
}

void ContactScreen::cancel()
{
    m_record->RecordSource.clear(); // Validate now refuses every write
    // A caller with this screen's tag is shown untouched; without one, the main menu is shown.
    if (CallerTag == callerTag())
        showCaller();
    else
        mainMenu().Show();
    for (Data *control : {m_record, Data1, Data2})
        control->DatabaseName.clear();
    Data1->Refresh();
    Data2->Refresh();
    // Only the single-record screens refresh the emptied record control.
    if (m_use == Use::OneRecord)
        m_record->Refresh();
    Forms::Unload(*this);
}

void ContactScreen::Command3_Click()
{
    // Save checks name, suburb and state in that order and stops with a message at the first one
    // missing; it writes nothing to the database itself.
    if (Text1[ContactBox::FirstName]->Text().isEmpty()) {
        MsgBox(QStringLiteral("You must enter the Client's name"), vbExclamation, Corvane);
        return;
    }
    if (DBCombo5->Text().isEmpty()) {
        MsgBox(QStringLiteral("You must enter the Suburb/Town"), vbExclamation, Corvane);
        return;
    }
    if (combo1[StateList::Address]->Text().isEmpty()) {
        MsgBox(QStringLiteral("You must enter the Client's State"), vbExclamation, Corvane);
        return;
    }
    exitcode();
    // exitcode's copies into the hidden boxes fire change events, so the flag is cleared after it.
    changed->setValue(0);
}

void ContactScreen::exitcode()
{
    try {
        // The town and name checks repeat Save's. On success, suburb and state are copied into
        // SuburbName and StateCopy; Data1_Validate cancels while SuburbName is empty.
        if (DBCombo5->Text().isEmpty()) {
            MsgBox(QStringLiteral("Client Town must be entered!"), vbExclamation, Corvane);
            return;
        }
        if (Text1[ContactBox::FirstName]->Text().isEmpty()) {
            MsgBox(QStringLiteral("Client Name must be entered!"), vbExclamation, Corvane);
            return;
        }
        Text1[ContactBox::SuburbName]->setText(DBCombo5->Text());
        Text1[ContactBox::StateCopy]->setText(combo1[StateList::Address]->Text());
    } catch (const Error &e) {
        sqlerrormsg();
        endQuietly(e);
    }
}

void ContactScreen::sqlerrormsg()
{
    // Only resets the mouse pointer, undoing delrec's hourglass.
    setMousePointer(vbDefault);
}

void ContactScreen::addt_Click()
{
    // Only the main caption shows Adding. The side Add button is disabled, also when the main
    // panel's Add calls this.
    m_record->Recordset().AddNew();
    statuspanel->setCaption(Adding);
    addt->setEnabled(false);
}

void ContactScreen::addb_Click()
{
    addt_Click();
}

// ---- Menus ----

void ContactScreen::fd_Click()
{
    // The screen's own mode decides: the shared EditMode may be another screen's.
    if (statuspanel->Caption() == Adding) {
        MsgBox(QStringLiteral("Can't delete while adding!"), vbExclamation, QStringLiteral("Be Careful!"));
        return;
    }
    if (MsgBox(QStringLiteral("Delete Current Record?"), vbYesNo, QStringLiteral("Are you Sure?")) != vbYes)
        return;
    // A failed delete has already been reported by delrec, and the screen stays as it is.
    if (!delrec())
        return;
    // The table is queried again and the current row's key is handed on for the reloaded form.
    m_record->RecordSource = QStringLiteral("select * from ") + table();
    m_record->Refresh();
    Recordset &rs = m_record->Recordset();
    // With the last record gone the screen opens empty (the single-record screens on a new one).
    handedKey() = rs.Eof() ? QString() : rs.field(ContactColumn::Key).toText();
    release(Data1);
    release(Data2);
    ReloadForm(*this);
}

bool ContactScreen::delrec()
{
    // The hourglass shows during the delete; sqlerrormsg resets it when the delete fails.
    setMousePointer(vbHourglass);
    try {
        m_record->Recordset().Delete();
    } catch (const Error &e) {
        sqlerrormsg();
        MsgBox(e.Description(), vbExclamation);
        return false;
    }
    return true;
}

bool ContactScreen::mayLeave(bool alsoUnwrittenEdits)
{
    // A changed flag of 1 is enough to ask. Quit passes true, so it also asks when the record
    // control holds edits that were never written.
    bool ask = changed->Value() == 1;
    if (alsoUnwrittenEdits)
        ask = ask || m_record->hasEdits();
    if (!ask)
        return true;
    return MsgBox(QStringLiteral("You haven't saved the current edit. Do you still wish to continue?"), vbYesNo,
                  Corvane)
           == vbYes;
}

void ContactScreen::fa_Click()
{
    if (!mayLeave(false))
        return;
    release(Data1);
    release(Data2);
    // Clearing the handed key before reloading means no record carries over into the new load.
    handedKey().clear();
    ReloadForm(*this);
}

void ContactScreen::navbuts_Click(int)
{
    if (MsgBox(QStringLiteral("Are you sure you want to Cancel this operation?"), vbYesNo,
               QStringLiteral("Corvane Check"))
        != vbYes)
        return;
    const FormRef self = Me();
    if (PreviousForm.isNothing() || PreviousForm == self) {
        // Nowhere recorded to go back to: leave as Cancel does.
        PreviousForm = self;
        Command1_Click(ContactButton::Cancel);
        return;
    }
    m_record->RecordSource.clear(); // a confirmed cancel drops the edit
    // The form to go back to is copied before PreviousForm is set to this screen, so the copy is
    // the one shown.
    const FormRef back = PreviousForm;
    PreviousForm = self;
    back.get().Show();
    release(Data1);
    release(Data2);
    Forms::Unload(*this);
}

void ContactScreen::Label1_MouseMove(int index)
{
    using namespace ContactLabel;
    // Only the details links react; any other index is ignored.
    if (index != ShowDetails && index != HideDetails)
        return;
    const bool shown = index == ShowDetails;
    showDetails(shown, {Picture1, Picture2}, *Label1[ShowDetails], *Label1[HideDetails]);
    // The details repeat the mode; the supplier screens leave it as it was when they hide.
    if (shown || m_party == Party::Client)
        statuspanel2->setCaption(statuspanel->Caption());
}

} // namespace qm
