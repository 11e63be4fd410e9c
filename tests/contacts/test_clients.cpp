/*
 * Drives the client screens through clicks and typing, crcm opened from the main menu and crc from
 * the receipts form, then checks the rows in qm.mdb, the messages logged and which forms stay
 * loaded. ClientTest adds the two ways of opening a screen and a helper that picks a list row by
 * its text. The tests cover browsing, places filling the postcode, the shipping block, saving with
 * its checks and the unsaved-edit question, cancels, deletes and adding, with the supplier screen
 * srcm run alongside in one test. m_messages logs each message box and supplies queued answers.
 */
#include "common/tables/contacts.h"
#include "contacts/crc.h"
#include "contacts/crcm.h"
#include "contacts/srcm.h"
#include "ledger/rrc.h"
#include "platform/datacontrol.h"
#include "platform/dbcombo.h"
#include "shell/menu2.h"
#include "shellbase/module1.h"
#include "tests/contacts/contactfixture.h"

namespace qm::test {

namespace {
// The apostrophes, double quotes and ampersand must all survive a save and reload unchanged.
const QString Tricky = QStringLiteral("O'Brien's \"Farm\" & Co");

class ClientTest : public ContactTest
{
protected:
    // The menu click loads crcm; the log is cleared so that each test sees only its own messages.
    crcm &openFromMenu()
    {
        Forms::get<Menu2>().Picture1_Click(7);
        crcm &screen = Forms::get<crcm>();
        m_messages.clear();
        return screen;
    }

    // The receipts form is shown, and CurrentClientId and CallerTag are set, before crc is shown,
    // as the tests below see the given key already loaded.
    crc &openFromReceipts(const QString &key)
    {
        Forms::get<RRC>().Show();
        CurrentClientId = key;
        CallerTag = QStringLiteral("RRC");
        crc &screen = Forms::get<crc>();
        screen.Show();
        m_messages.clear();
        return screen;
    }

    // Picks the list row showing `text` (the first of that name).
    static void pick(DBCombo *list, const QString &text)
    {
        // Stops at the first match, so with two RICHMONDs the earlier row is picked; a missing
        // text records a failure and the test goes on.
        for (int row = 0; row < list->ListCount(); ++row) {
            if (list->ListText(row) == text) {
                list->pickRow(row);
                return;
            }
        }
        ADD_FAILURE() << "no row " << text.toStdString();
    }
};
} // namespace

TEST_F(ClientTest, TheMenuOpensTheFirstClientAndLeavesWithoutAskingWhenNothingChanged)
{
    addParty(Tables::Clients, "Alpha");
    addParty(Tables::Clients, "Beta");
    crcm &screen = openFromMenu();
    EXPECT_EQ(screen.Text1[ContactBox::Organisation]->Text(), "Alpha");
    EXPECT_EQ(screen.DBCombo5->Text(), "SYDNEY");
    EXPECT_EQ(screen.DBCombo5->ListCount(), 7); // every place of every state
    EXPECT_EQ(screen.statuspanel->Caption(), "Editing");
    EXPECT_EQ(screen.changed->Value(), 0);
    // With the flag at 0, Main Menu closes crcm and returns without asking.
    screen.mm->onClick();
    EXPECT_TRUE(m_messages.log().empty());
    EXPECT_TRUE(Forms::isLoaded<Menu2>());
    EXPECT_FALSE(Forms::isLoaded<crcm>());
}

TEST_F(ClientTest, BrowsingWithoutTypingWritesNothing)
{
    addParty(Tables::Clients, "Alpha", "MELBOURNE", "VIC", "3000");
    addParty(Tables::Clients, "Beta", "O'CONNOR", "ACT", "2602");
    addParty(Tables::Clients, "Gamma", "RICHMOND", "NSW", "2753");
    // Client 2's shipping place differs from its address, so browsing over it would show if the
    // two look-ups wrote into each other.
    run("qm.mdb", QStringLiteral("update %1 set %2 = 'DARWIN', %3 = 'NT', %4 = '0800' where %5 = 2")
                      .arg(Tables::Clients, ContactColumn::ShippingSuburb, ContactColumn::ShippingState,
                           ContactColumn::ShippingPostcode, ContactColumn::Key));
    const QStringList before = dump(Tables::Clients);
    crcm &screen = openFromMenu();
    using namespace ContactButton;
    // The buttons and the record's own moves both end on Gamma, the last row; the table must be
    // unchanged afterwards.
    for (int index : {Next, Next, Previous, GoFirst, GoLast, Next, Previous})
        screen.Command1_Click(index);
    screen.c->moveFirst();
    screen.c->moveNext();
    screen.c->moveLast();
    EXPECT_EQ(screen.Text1[ContactBox::Organisation]->Text(), "Gamma");
    EXPECT_EQ(screen.Text1[ContactBox::Postcode]->Text(), "2753");
    EXPECT_EQ(dump(Tables::Clients), before);

    // The moves set the flag; Main Menu asks, and leaving still writes nothing.
    EXPECT_EQ(screen.changed->Value(), 1);
    screen.mm->onClick();
    // takeMessages returns the logged texts and empties the log.
    EXPECT_EQ(takeMessages(), QStringList({"You haven't saved the current edit. Do you still wish to continue?"}));
    EXPECT_FALSE(Forms::isLoaded<crcm>());
    EXPECT_EQ(dump(Tables::Clients), before);
}

TEST_F(ClientTest, AStateNarrowsBothListsAndAPlaceFillsThePostcode)
{
    addParty(Tables::Clients, "Alpha", "MELBOURNE", "VIC", "3000");
    crcm &screen = openFromMenu();
    screen.combo1[StateList::Address]->pick(1); // NSW
    // Picking a state clears the place and narrows both place lists to that state's three places.
    EXPECT_EQ(screen.DBCombo5->Text(), "");
    EXPECT_EQ(screen.DBCombo5->ListCount(), 3);
    EXPECT_EQ(screen.DBCombo1->ListCount(), 3);
    EXPECT_EQ(screen.changed->Value(), 1);

    pick(screen.DBCombo5, "RICHMOND");
    EXPECT_EQ(screen.Text1[ContactBox::Postcode]->Text(), "2753"); // the NSW one
    EXPECT_EQ(screen.Text1[ContactBox::PlacePostcode]->Text(), "2753");
    EXPECT_EQ(screen.Text1[ContactBox::SuburbName]->Text(), "RICHMOND");
    screen.DBCombo5->typeText(" EAST"); // the list's own text is what the row keeps
    EXPECT_EQ(screen.Text1[ContactBox::SuburbName]->Text(), "RICHMOND");

    // Releasing the look-up controls must not clear the postcode: Main Menu writes it.
    screen.mm->onClick();
    // The row keeps the place text with " EAST" typed after it; the postcode from the pick
    // survives closing.
    EXPECT_EQ(column(Tables::Clients, 1, ContactColumn::Suburb), "RICHMOND EAST");
    EXPECT_EQ(column(Tables::Clients, 1, ContactColumn::State), "NSW");
    EXPECT_EQ(column(Tables::Clients, 1, ContactColumn::Postcode), "2753");
}

// Picking a place always writes its postcode, also when the place looked up before had the
// same one: on the client and the supplier screens.
TEST_F(ClientTest, PickingAPlaceAlwaysWritesItsPostcode)
{
    // Each table runs the same steps on its own two rows; SCOPED_TRACE tags each failure with the
    // table.
    for (const QString table : {Tables::Clients, Tables::Suppliers}) {
        SCOPED_TRACE(table.toStdString());
        addParty(table, "Alpha", "SYDNEY", "NSW", "2000");
        addParty(table, "Beta", "MELBOURNE", "VIC", "3000");
        Forms::get<Menu2>().Picture1_Click(table == Tables::Clients ? 7 : 8);
        // crcm and srcm are used through their shared ContactScreen base, and their record
        // controls through Data.
        ContactScreen &screen
            = table == Tables::Clients ? static_cast<ContactScreen &>(Forms::get<crcm>()) : Forms::get<srcm>();
        Data *record = table == Tables::Clients ? static_cast<Data *>(Forms::get<crcm>().c) : Forms::get<srcm>().s;
        screen.combo1[StateList::Address]->pick(1); // NSW
        pick(screen.DBCombo5, "SYDNEY");
        EXPECT_EQ(screen.Text1[ContactBox::Postcode]->Text(), "2000");
        // Beta's own 3000 replaces 2000 on the move, so picking SYDNEY again must write 2000 even
        // though SYDNEY was the place picked last.
        record->moveNext(); // Beta, in 3000, picks SYDNEY too
        EXPECT_EQ(screen.Text1[ContactBox::Postcode]->Text(), "3000");
        screen.combo1[StateList::Address]->pick(1);
        pick(screen.DBCombo5, "SYDNEY");
        EXPECT_EQ(screen.Text1[ContactBox::Postcode]->Text(), "2000");

        // Two new ones in SYDNEY in a row.
        screen.addb_Click();
        screen.Text1[ContactBox::Organisation]->typeText("Gamma");
        pick(screen.DBCombo5, "SYDNEY");
        EXPECT_EQ(screen.Text1[ContactBox::Postcode]->Text(), "2000");
        screen.addb_Click();
        screen.Text1[ContactBox::Organisation]->typeText("Delta");
        pick(screen.DBCombo5, "SYDNEY");
        EXPECT_EQ(screen.Text1[ContactBox::Postcode]->Text(), "2000");
        screen.Command1_Click(ContactButton::OK);
        // All four rows, Alpha and Beta edited and Gamma and Delta added, end with 2000.
        for (qint64 id = 1; id <= 4; ++id)
            EXPECT_EQ(column(table, id, ContactColumn::Postcode), "2000") << id;
        // Cleared so that the next table starts with an empty log.
        m_messages.clear();
    }
}

TEST_F(ClientTest, TheShippingBlockHasItsOwnStateAndNoPostcodeLookup)
{
    addParty(Tables::Clients, "Alpha", "MELBOURNE", "VIC", "3000");
    crcm &screen = openFromMenu();
    // Reset so that the shipping state alone shows setting the flag.
    screen.changed->setValue(0);
    screen.combo1[StateList::Shipping]->pick(1); // shipping state NSW
    EXPECT_EQ(screen.changed->Value(), 1);
    // The shipping state leaves the address place, the postcode and the full list of seven
    // untouched.
    EXPECT_EQ(screen.DBCombo5->Text(), "MELBOURNE");
    EXPECT_EQ(screen.Text1[ContactBox::Postcode]->Text(), "3000");
    EXPECT_EQ(screen.DBCombo5->ListCount(), 7);

    // A shipping place fills no shipping postcode; each mouse release on that list shows one
    // reminder.
    pick(screen.DBCombo1, "DARWIN");
    EXPECT_EQ(screen.Text2[ShippingBox::SuburbName]->Text(), "DARWIN");
    EXPECT_EQ(screen.Text1[ContactBox::ShippingPostcode]->Text(), "");
    screen.DBCombo1->releaseMouse();
    screen.DBCombo1->releaseMouse();
    EXPECT_EQ(takeMessages(), QStringList({"Please check the postcode", "Please check the postcode"}));
    // The log is empty after takeMessages.
    EXPECT_EQ(m_messages.log().size(), 0u);

    screen.Command1_Click(ContactButton::OK); // OK from the menu
    EXPECT_TRUE(Forms::isLoaded<Menu2>());
    EXPECT_EQ(column(Tables::Clients, 1, ContactColumn::ShippingSuburb), "DARWIN");
    EXPECT_EQ(column(Tables::Clients, 1, ContactColumn::ShippingState), "NSW");
    EXPECT_EQ(column(Tables::Clients, 1, ContactColumn::Suburb), "MELBOURNE");
    EXPECT_EQ(column(Tables::Clients, 1, ContactColumn::Postcode), "3000");
}

TEST_F(ClientTest, AsAboveCopiesTheAddress)
{
    addParty(Tables::Clients, "Alpha", "MELBOURNE", "VIC", "3000");
    crcm &screen = openFromMenu();
    screen.Text1[ContactBox::Address]->typeText("1 Main St");
    // Command4 copies the organisation, address, place, state, postcode and country into the
    // shipping columns, as read back after OK.
    screen.Command4_Click();
    screen.Command1_Click(ContactButton::OK);
    QStringList shipping;
    using namespace ContactColumn;
    for (const QLatin1String name :
         {ShipTo, ShippingAddress, ShippingSuburb, ShippingState, ShippingPostcode, ShippingCountry})
        shipping << column(Tables::Clients, 1, name);
    EXPECT_EQ(shipping, QStringList({"Alpha", "1 Main St", "MELBOURNE", "VIC", "3000", "AUSTRALIA"}));
}

// Each box keeps its own text, apostrophes and quotes as typed, in its own column of the file:
// read back by the stored letter, so that two column names swapped in the program fail.
TEST_F(ClientTest, EveryBoxKeepsApostrophesAndQuotesInItsOwnColumn)
{
    const struct
    {
        int box;
        const char *column;
    } boxes[] = {{3, "l"},  {4, "a"},  {14, "b"}, {5, "d"},  {9, "n"},  {10, "h"}, {11, "i"},
                 {16, "j"}, {12, "k"}, {18, "q"}, {22, "r"}, {19, "s"}, {21, "v"}, {23, "w"}};
    // Each value is Tricky plus its column letter, so a value stored in the wrong column shows by
    // its letter.
    const auto typed = [](const char *column) { return Tricky + QLatin1Char(' ') + QLatin1String(column); };
    crcm &screen = openFromMenu(); // an empty table
    // The table is empty; addb_Click starts adding and disables addt.
    screen.addb_Click();
    EXPECT_EQ(screen.statuspanel->Caption(), "Adding");
    EXPECT_FALSE(screen.addt->Enabled());
    for (const auto &b : boxes)
        screen.Text1[b.box]->setText(typed(b.column));
    screen.combotit->setText(typed("c"));
    screen.jtitle->setText("O'Neil & Co");
    screen.abn->setText("12 345'678");
    // Setting the text is not a pick; setListIndex(3) acts as the click that loads ACT's places,
    // so O'CONNOR can then be picked.
    screen.combo1[StateList::Address]->setText("ACT");
    screen.combo1[StateList::Address]->setListIndex(3); // ACT: a click on the state
    pick(screen.DBCombo5, "O'CONNOR");
    // The shipping state takes free text, here with an apostrophe, and keeps it as typed.
    screen.combo1[StateList::Shipping]->setText("O'Neil");
    screen.Command1_Click(ContactButton::OK);
    ASSERT_EQ(count("c"), 1);
    for (const auto &b : boxes)
        EXPECT_EQ(column("c", 1, b.column), typed(b.column)) << b.box;
    QStringList others;
    // These are the columns that are not Text1 boxes, read in the order of the expected list
    // below.
    for (const char *name : {"c", "m", "o", "e", "f", "g", "u"})
        others << column("c", 1, name);
    EXPECT_EQ(others, QStringList({typed("c"), "O'Neil & Co", "12 345'678", "O'CONNOR", "ACT", "2602", "O'Neil"}));

    // Reopening loads the saved row back into every box, checking the read side as well as the
    // write side.
    crcm &again = openFromMenu();
    for (const auto &b : boxes)
        EXPECT_EQ(again.Text1[b.box]->Text(), typed(b.column)) << b.box;
    EXPECT_EQ(again.Text1[ContactBox::Home]->Text(), typed("j")); // Home shows the Mobile column
    EXPECT_EQ(again.combotit->Text(), typed("c"));
    EXPECT_EQ(again.jtitle->Text(), "O'Neil & Co");
    EXPECT_EQ(again.abn->Text(), "12 345'678");
    EXPECT_EQ(again.DBCombo5->Text(), "O'CONNOR");
    EXPECT_EQ(again.Text1[ContactBox::Postcode]->Text(), "2602");
    EXPECT_EQ(again.combo1[StateList::Shipping]->Text(), "O'Neil");
}

TEST_F(ClientTest, ATypedStateWithAnApostropheIsQuoted)
{
    addParty(Tables::Clients, "Alpha");
    crcm &screen = openFromMenu();
    // The typed state, apostrophe and all, is used to look up places; the list comes back empty
    // with no message.
    screen.combo1[StateList::Address]->setText("O'Neil");
    screen.combo1_Click(7);
    EXPECT_EQ(screen.DBCombo5->ListCount(), 0);
    EXPECT_TRUE(m_messages.log().empty());
}

TEST_F(ClientTest, SaveChecksInOrderAndThenClearsTheFlag)
{
    addParty(Tables::Clients, "Alpha");
    crcm &screen = openFromMenu();
    // With all three required values cleared, each Save reports the first one still missing: name,
    // then suburb, then state; the fourth Save passes.
    screen.Text1[ContactBox::FirstName]->setText("");
    screen.DBCombo5->setText("");
    screen.combo1[StateList::Address]->setText("");
    screen.Command3_Click();
    screen.Text1[ContactBox::FirstName]->typeText("Pat");
    screen.Command3_Click();
    screen.DBCombo5->typeText("Nowhere");
    screen.Command3_Click();
    EXPECT_EQ(screen.changed->Value(), 1); // a failed check leaves the flag
    screen.combo1[StateList::Address]->setText("NSW");
    // The passing Save copies the place and state into SuburbName and StateCopy and clears the
    // flag, but writes no row.
    screen.Command3_Click();
    ASSERT_EQ(m_messages.log().size(), 3u);
    const QStringList expected
        = {"You must enter the Client's name", "You must enter the Suburb/Town", "You must enter the Client's State"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m_messages.log()[i].text, expected[int(i)]);
        // Each check message has the same title and the exclamation icon.
        EXPECT_EQ(m_messages.log()[i].title, "Corvane");
        EXPECT_EQ(m_messages.log()[i].icon, vbExclamation);
    }
    EXPECT_EQ(screen.changed->Value(), 0);
    EXPECT_EQ(screen.Text1[ContactBox::SuburbName]->Text(), "Nowhere");
    EXPECT_EQ(screen.Text1[ContactBox::StateCopy]->Text(), "NSW");
    EXPECT_EQ(column(Tables::Clients, 1, ContactColumn::Suburb), "SYDNEY"); // Save writes nothing

    // The edit is still unwritten: Exit Now asks, and No keeps the program running.
    m_messages.clear();
    // A queued vbNo answers the next question; questions with no queued answer are taken as Yes,
    // as the tests below rely on.
    m_messages.queueAnswer(vbNo);
    screen.en->onClick();
    EXPECT_EQ(takeMessages(), QStringList({"You haven't saved the current edit. Do you still wish to continue?"}));
    // quitCalls stays at 0: No keeps the program running.
    EXPECT_EQ(m_services->quitCalls, 0);
    // Main Menu keeps the old rule: the flag is clear, so it leaves at once and writes the edit.
    screen.mm->onClick();
    EXPECT_TRUE(m_messages.log().empty());
    EXPECT_EQ(column(Tables::Clients, 1, ContactColumn::Suburb), "Nowhere");
    EXPECT_EQ(column(Tables::Clients, 1, ContactColumn::FirstName), "Pat");
}

TEST_F(ClientTest, ExitNowAsksOnlyWithAnEditAndEndsWithoutWriting)
{
    addParty(Tables::Clients, "Alpha");
    crcm &screen = openFromMenu();
    // With no edit, Exit Now asks nothing, makes one quit call and ends by throwing QuitRequested.
    EXPECT_THROW(screen.en->onClick(), QuitRequested);
    EXPECT_TRUE(m_messages.log().empty());
    EXPECT_EQ(m_services->quitCalls, 1);
}

TEST_F(ClientTest, AnExistingClientIsEditedInItsOwnRow)
{
    addParty(Tables::Clients, "Twin");
    // Two rows share a name, so the edit must find its row by key.
    addParty(Tables::Clients, "Twin");
    crc &screen = openFromReceipts("2");
    EXPECT_EQ(screen.Text1[ContactBox::Key]->Text(), "2");
    EXPECT_EQ(screen.statuspanel->Caption(), "Editing");
    screen.Text1[ContactBox::Address]->typeText("2 Side Rd");
    screen.Command1_Click(ContactButton::SideOK); // the side panel's OK runs as OK
    EXPECT_EQ(column(Tables::Clients, 2, ContactColumn::Address), "2 Side Rd");
    // The other Twin keeps the NULL address that addParty left it.
    EXPECT_EQ(column(Tables::Clients, 1, ContactColumn::Address), "NULL");
    // After OK, the receipts form's client list is bound to the edited key.
    EXPECT_EQ(Forms::get<RRC>().combo1->BoundText(), "2");
}

TEST_F(ClientTest, AKeyThatNamesNoClientOpensANewOne)
{
    addParty(Tables::Clients, "Alpha");
    // A key naming no row, a key with trailing text and a non-number each open a new client with
    // the key box hidden; Cancel leaves the one row.
    for (const QString &key : {QStringLiteral("99"), QStringLiteral("1 or 1=1"), QStringLiteral("abc")}) {
        crc &screen = openFromReceipts(key);
        EXPECT_EQ(screen.statuspanel->Caption(), "Adding") << key.toStdString();
        EXPECT_FALSE(screen.Text1[ContactBox::Key]->Visible());
        screen.Command1_Click(ContactButton::Cancel);
    }
    EXPECT_EQ(count(Tables::Clients), 1);
}

TEST_F(ClientTest, BothCancelsDropTheEdit)
{
    addParty(Tables::Clients, "Alpha");
    crc &screen = openFromReceipts("1");
    screen.Text1[ContactBox::Organisation]->typeText(" changed");
    screen.Command1_Click(ContactButton::SideCancel); // the side panel's Cancel
    EXPECT_FALSE(Forms::isLoaded<crc>());
    EXPECT_TRUE(Forms::isLoaded<RRC>());
    EXPECT_EQ(column(Tables::Clients, 1, ContactColumn::Organisation), "Alpha");

    // An empty key opens the screen on a new client.
    crc &fresh = openFromReceipts("");
    fresh.Text1[ContactBox::Organisation]->typeText("Nobody");
    m_messages.queueAnswer(vbNo);
    // No keeps the screen open; the second question gets no queued answer and counts as Yes.
    fresh.navbuts_Click(2);
    EXPECT_TRUE(Forms::isLoaded<crc>());
    fresh.navbuts_Click(2); // Yes: nothing recorded to go back to, so it leaves as Cancel does
    EXPECT_EQ(takeMessages(), QStringList({"Are you sure you want to Cancel this operation?",
                                           "Are you sure you want to Cancel this operation?"}));
    EXPECT_EQ(m_messages.log().size(), 0u);
    EXPECT_FALSE(Forms::isLoaded<crc>());
    EXPECT_TRUE(Forms::isLoaded<RRC>());
    EXPECT_EQ(count(Tables::Clients), 1);
    // Leaving records crc as the previous form.
    EXPECT_TRUE(PreviousForm == FormRef::of<crc>());

    // With a form recorded, the bottom Cancel goes there, still dropping the edit.
    PreviousForm = FormRef::of<Menu2>();
    crc &third = openFromReceipts("1");
    third.Text1[ContactBox::Organisation]->typeText(" again");
    third.navbuts_Click(2);
    EXPECT_TRUE(Forms::isLoaded<Menu2>());
    EXPECT_FALSE(Forms::isLoaded<crc>());
    EXPECT_TRUE(PreviousForm == FormRef::of<crc>());
    EXPECT_EQ(column(Tables::Clients, 1, ContactColumn::Organisation), "Alpha");
}

TEST_F(ClientTest, DeleteRefusesWhileAddingAndSurvivesTheLastRecord)
{
    addParty(Tables::Clients, "Alpha");
    crcm &screen = openFromMenu();
    // addt_Click starts adding; delete then refuses, with its own title.
    screen.addt_Click();
    screen.fd_Click();
    EXPECT_EQ(m_messages.log().at(0).text, "Can't delete while adding!");
    EXPECT_EQ(m_messages.log().at(0).title, "Be Careful!");
    // Cancel drops the add, so the next opening is a fresh browse.
    screen.Command1_Click(ContactButton::Cancel);

    crcm &browse = openFromMenu();
    // No keeps the row; the second delete, with no answer queued, removes it.
    m_messages.queueAnswer(vbNo);
    browse.fd_Click();
    EXPECT_EQ(count(Tables::Clients), 1);
    browse.fd_Click(); // Yes
    EXPECT_EQ(takeMessages(), QStringList({"Delete Current Record?", "Delete Current Record?"}));
    EXPECT_EQ(count(Tables::Clients), 0);
    // processEvents lets the work queued by the delete run before the reopened screen is checked.
    processEvents();
    ASSERT_TRUE(Forms::isLoaded<crcm>());
    crcm &empty = Forms::get<crcm>();
    EXPECT_EQ(CurrentClientId, "");
    EXPECT_EQ(empty.Text1[ContactBox::Organisation]->Text(), "");
    EXPECT_EQ(empty.statuspanel->Caption(), "Adding"); // on a new client

    // Nothing left to delete.
    empty.fd_Click();
    EXPECT_EQ(takeMessages(), QStringList({"Can't delete while adding!"}));
    // The refused delete leaves the same form loaded.
    EXPECT_EQ(&Forms::get<crcm>(), &empty);
    // Typed and OK'd, the first client is written.
    empty.Text1[ContactBox::Organisation]->typeText("Fresh");
    // Typing into the blank screen and pressing OK writes the first new row.
    empty.Command1_Click(ContactButton::OK);
    EXPECT_EQ(count(Tables::Clients), 1);
}

TEST_F(ClientTest, DeleteOnTheSingleScreenReopensTheFirstClient)
{
    addParty(Tables::Clients, "Alpha");
    addParty(Tables::Clients, "Beta");
    crc &screen = openFromReceipts("2");
    // Deleting client 2 reopens the screen on client 1, in editing mode, once events are
    // processed.
    screen.fd_Click();
    processEvents();
    EXPECT_EQ(count(Tables::Clients), 1);
    EXPECT_EQ(CurrentClientId, "1");
    ASSERT_TRUE(Forms::isLoaded<crc>());
    EXPECT_EQ(Forms::get<crc>().Text1[ContactBox::Organisation]->Text(), "Alpha");
    EXPECT_EQ(Forms::get<crc>().statuspanel->Caption(), "Editing");

    Forms::get<crc>().fd_Click(); // the last one: the screen reopens on a new client
    processEvents();
    EXPECT_EQ(count(Tables::Clients), 0);
    ASSERT_TRUE(Forms::isLoaded<crc>());
    EXPECT_EQ(Forms::get<crc>().statuspanel->Caption(), "Adding");
    m_messages.clear();
    Forms::get<crc>().fd_Click();
    EXPECT_EQ(messages(), QStringList{"Can't delete while adding!"});
}

TEST_F(ClientTest, FileAddOnTheSingleScreenReopensItOnANewClient)
{
    addParty(Tables::Clients, "Alpha");
    crc &screen = openFromReceipts("1");
    // File Add reloads the screen, which shows Adding once events run.
    screen.fa_Click();
    processEvents();
    ASSERT_TRUE(Forms::isLoaded<crc>());
    EXPECT_EQ(Forms::get<crc>().statuspanel->Caption(), "Adding");
}

} // namespace qm::test
