#pragma once

#include "common/classification.h"
#include "platform/controls.h"
#include "platform/datacontrol.h"
#include "platform/form.h"

#include <functional>

class QGridLayout;

namespace qm {

class Database;
class DBCombo;
class DTPicker;

// The indexes of the ledger screens' control arrays, the numbers they were designed with.

// Command1: the buttons; only OK, Cancel and Add are shown.
namespace LedgerButton {
enum Index : int { Next = 0, OK = 1, Cancel = 2, Previous = 3, GoFirst = 4, GoLast = 5, Add = 6 };
} // namespace LedgerButton

// pay0: the header's boxes.
namespace LedgerHeader {
enum Index : int { User = 0, Today = 2 };
} // namespace LedgerHeader

// pay1: the row's dates and texts.
namespace LedgerEntry {
enum Index : int {
    Date = 0, // of the payment or receipt
    For = 1,
    InvoiceDate = 2,
    InvoiceNumber = 3,
    Cheque = 4,
    Ref = 5,    // the row's key, shown
    Unused = 6, // hidden
};
} // namespace LedgerEntry

// Text2: the party's copies and the GST calculator's amounts.
namespace LedgerBox {
enum Index : int {
    PartyKey = 0,  // hidden
    PartyName = 1, // hidden
    Nett = 2,
    Total = 3,
    Gst = 4,
    Rate = 6, // hidden: carries the GST % into the calculator
};
} // namespace LedgerBox

// Combo2: the lists.
namespace LedgerList {
enum Index : int { Type = 0, PaidBy = 1, Category = 2, SubCategory = 3, PersonalUse = 4 };
} // namespace LedgerList

// Check2: the GST calculator's basis, the amounts it works from.
namespace GstBasis {
enum Index : int { Nett = 0, Total = 1, Gst = 2, Rate = 3 };
} // namespace GstBasis

// Label1: the labels code shows or hides.
namespace LedgerLabel {
enum Index : int { ShowDetails = 7, InvoiceNumber = 12, HideDetails = 17 };
} // namespace LedgerLabel

// The screen the payments and receipts forms share: one transaction row of table p or r
// in bound boxes, the GST calculator, the highlighting of filled-in fields, and the record
// cycle that checks, classifies and writes a row whenever it is left.
class LedgerScreen : public Form
{
    Q_OBJECT
public:
    SSPanel *sspanel100;
    PictureBox *Picture1; // the details panel
    PictureBox *Picture2; // the GST block
    Image *Picture3;

    Data *Data1; // behind the hidden ABN box
    Data *jac;   // the job/account list

    ControlArray<TextBox> pay0;  // LedgerHeader
    ControlArray<TextBox> pay1;  // LedgerEntry
    ControlArray<TextBox> Text2; // LedgerBox
    TextBox *Text1;              // notes
    TextBox *jobtext, *jobin, *jobidtext, *classification, *abn, *searchtext, *gobackb;
    DBCombo *combo1; // the party list
    DBCombo *job;    // the job/account list
    ComboBox *Combo11;
    ComboBox *Combo3;              // GST %
    ControlArray<ComboBox> Combo2; // LedgerList
    ControlArray<CheckBox> Check2; // GstBasis
    ControlArray<Label> Label1;    // LedgerLabel: "Show Details:", "Invoice Number", "Hide Details"
    Label *statuspanel;
    ControlArray<CommandButton> Command1; // LedgerButton
    CommandButton *Add1, *Adds, *Command5, *search, *back;
    DTPicker *picker, *DTPicker1;
    MenuItem *mm, *msa, *mse, *mrd, *mps, *ht, *a1, *en;

    // The record cycle.
    void Command1_Click(int index);
    QString checkstuff();
    void search_Click();
    void back_Click();
    // Shown on the row with the key `id`, found from the reports form's grid, which Go Back
    // returns to.
    void openFromReports(long id);

    // The GST calculator and the highlighting.
    void Text2_Change(int index);
    void Check2_Click(int index);
    void Combo3_Click();
    void pay1_Change(int index);
    void pay1_Click(int index);
    void Text1_Change();
    void sspanel100_MouseMove();
    void resetcolor();

    // Party, job/account, lists, details.
    void combo1_Click(int area);
    void combo1_Change();
    void job_Click(int area);
    void job_Change();
    void Combo2_Change(int index);
    void Combo2_Click(int index);
    void Add1_Click();
    void Adds_Click();
    // The party saved on its own screen becomes the row's: the list is read again and the
    // party chosen by its key; its ABN is shown, never written back to a party row.
    void takeParty(const QString &key, const QString &partyAbn);
    void Command5_Click();
    void Label1_MouseMove(int index);

    // Record > Delete.
    virtual void mrd_Click() = 0;

protected:
    LedgerScreen(const QString &name, Ledger ledger);

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    // The data control's events, wired by each form under its own names.
    void validateRow(DataAction &action, bool &save);
    void rowShown();

    // What tells the two forms apart.
    // Checks after the shared ones; false when one failed (its message shown).
    virtual bool extraChecks();
    // Written in the same transaction as the row (receipts: the postings to invoices).
    virtual void storeWithRow(Database &rows);
    // The row reached the database: receipts finish posting to the invoices.
    virtual void rowWritten();
    // A row became current.
    virtual void shownRow();
    virtual void afterAdd();
    // The invoice-number box changed (before any highlighting).
    virtual void invoiceNumberChanged();
    // "Hide Details" was hovered.
    virtual void detailsHidden();
    // Opens the party form for `id` (empty: a new party).
    virtual void openPartyForm(const QString &id) = 0;

    // Shows the message of the first failed check; `fromValidate` always names an empty party.
    bool passesChecks(bool fromValidate);
    // With no row to show (an empty table, the last row deleted, a searched row gone), a new
    // row is started, so that what is typed next has a row to go into.
    void startNewRowWhenEmpty();
    // Record > Delete: `remove` takes the current row out; the rows are read again and the first
    // shown (a new row when none is left). No question is asked; a failure (no current row, an
    // empty table) ends it quietly, but for books that cannot be used.
    void deleteRow(const std::function<void(Recordset &)> &remove);
    // Empties the database names and refreshes: the pending row is left as on a close.
    void releaseData();
    // Ends whatever the transaction data control was doing, so that no move leaves
    // RecordLoading set behind it.
    void endDataAction();

    bool isReceipts() const;
    QString formTag() const;

    Data *m_rows = nullptr;              // p or r
    Data *m_parties = nullptr;           // s or c
    QGridLayout *m_detailGrid = nullptr; // the details panel's grid; its row 5 is free
    bool m_deleting = false;

private:
    void buildLayout();
    void buildMenus();
    void wireHandlers();
    void fillLists();
    Control *basisInput(int index) const;

    Ledger m_ledger;
};

} // namespace qm
