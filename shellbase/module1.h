#pragma once

#include "data/database.h"
#include "platform/form.h"

#include <QString>
#include <memory>

// The shared module every screen stands on: the process-wide variables through which one screen
// hands work to another, the lock on the books, and the routines every screen calls. The
// start-up that uses them (Main) is above the screens, in shell/startup.h.
namespace qm {

// Hand-over between screens.
extern QString CallerTag;       // "PRC", "RRC" or empty: who opened the current screen
extern QString CurrentRecordId; // supplier key for src; empty means a new supplier
extern QString CurrentClientId; // client key for crc; empty means a new client
extern QString EditMode;        // Adding or Editing (below)
extern FormRef PreviousForm;    // where the contact screens' bottom Cancel goes back to
extern QString UserName;        // the logon name, read by the splash

// The two modes an entry screen shows in its status and hands over in EditMode.
inline constexpr QLatin1String Adding("Adding");
inline constexpr QLatin1String Editing("Editing");

// Flags of the entry screens, shared because one screen's action decides what another's
// handlers do. resetModule1 clears all three (tests).
//
// SuppressHighlight: boxes are not coloured pink as they fill (the ledger screens and the reports
// form; the payments screen still colours a picked supplier). Set by the splash's Agree and by
// the receipts screen's load; cleared when the pointer moves over the background panel of a
// ledger screen or of the reports form, that is once the user works there.
extern bool SuppressHighlight;
// RecordLoading: the ledger screen's boxes are being filled from a row, not typed: its change
// handlers colour nothing, and a row whose party list is still empty fails its checks without a
// word. Set by the ledger screens' record cycle once it has dealt with the row it leaves (any
// action but an unload); cleared when the next row is shown (the data control's Reposition),
// when the action ends without one, when a screen opened from the reports form goes back to it,
// and by the reports form's load, its type of transaction and its period.
extern bool RecordLoading;
// PreviousPressed: "< Previous" was pressed on a ledger screen; from then on a move to the first
// row leaves its row unchecked. Set by every "< Previous"; only resetModule1 clears it.
extern bool PreviousPressed;

// The job/account list's own database and chosen row.
extern std::unique_ptr<Database> JobListDatabase;
extern QString SelectedJobId;

// The organisation's details of the invoice on screen.
extern QString OrgName, OrgAddress, OrgSuburb, OrgState, OrgPostcode, OrgPhone, OrgFax, OrgChequesPayableTo,
    OrgInvoicePhone, OrgSpecialMessage;

// "Version 3.1.1"
QString versionText();

// The main menu, which screens go back to: the start-up names it (setMainMenu), so that the
// screens need not know it. mainMenu() loads it when it is not loaded.
void setMainMenu(FormRef menu);
Form &mainMenu();

// Holds the program folder's books for this process. A second copy says that the books are open
// in another copy; a lock of another computer is asked about; a lock that cannot be replaced is
// named with who may remove it. False when the books are not to be opened. Where no lock can be
// made (a folder that cannot be written) it holds nothing and says nothing: the screens say what
// is wrong with the folder.
bool holdBooks(const QString &folder);

// Places a form or panel a little above the middle of the screen (twips).
void CentreForm(Control &target);
// The program's exit code when it ends without opening the books (another copy holds them, the
// user would not take over another computer's lock, the lock cannot be replaced); every other
// end is 0.
inline constexpr int BooksNotOpened = 1;
// Ends the program at once with `exitCode`: nothing is asked and no row pending on a screen is
// written; the books are closed first (closeBooks).
[[noreturn]] void QuitApp(int exitCode = 0);
// What every end of the program does before the process goes (QuitApp, the last form unloaded,
// a request from the system): every database the screens hold is let go unwritten, each books
// file's log is folded into it and the folder's lock removed, so that the folder holds the
// .mdb files alone and a copy of them holds every saved entry. A copy that did not hold the
// folder's lock touches nothing there.
void closeBooks();
// Unloads a form, lets pending events run once, and shows it again afresh.
void ReloadForm(Form &form);
// Whether a typed text is a day a date column can hold: what a write of it will store.
bool isDate(const QString &text);

// Resets every shared variable to empty and lets go of the books (tests); the main menu stays
// named.
void resetModule1();

} // namespace qm
