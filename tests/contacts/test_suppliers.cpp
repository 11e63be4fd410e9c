/*
 * Checks the supplier browsing screen srcm, opened the way a user opens it, against the supplier
 * table through the ContactTest fixture. SupplierTest opens the screen from the menu and then
 * clears the message log, so each test's message checks see only what its own clicks raise; it
 * also finds list rows by their text. The tests cover the unsaved-edit question asked until Save,
 * browsing that writes nothing, what the suburb box stores (the place key for a listed name,
 * otherwise the typed text), and a delete that goes by the screen's own mode rather than the
 * shared EditMode.
 */
#include "common/tables/contacts.h"
#include "contacts/src.h"
#include "contacts/srcm.h"
#include "platform/datacontrol.h"
#include "platform/dbcombo.h"
#include "shell/menu2.h"
#include "shellbase/module1.h"
#include "tests/contacts/contactfixture.h"

namespace qm::test {

namespace {
class SupplierTest : public ContactTest
{
protected:
    // Opens through Menu2's picture 8 and clears the log after the screen has loaded, so messages
    // raised while loading never reach a test's takeMessages.
    srcm &openFromMenu()
    {
        Forms::get<Menu2>().Picture1_Click(8);
        srcm &screen = Forms::get<srcm>();
        m_messages.clear();
        return screen;
    }

    // Compares ListText exactly, case included; the first match wins, and -1 means the text is in
    // no row.
    static int rowOf(DBCombo *list, const QString &text)
    {
        for (int row = 0; row < list->ListCount(); ++row) {
            if (list->ListText(row) == text)
                return row;
        }
        return -1;
    }
};
} // namespace

TEST_F(SupplierTest, TheBrowsingScreenAsksUntilSaveAndBrowsesWithoutWriting)
{
    addParty(Tables::Suppliers, "Alpha", "1", "VIC", "3000");
    addParty(Tables::Suppliers, "Beta", "Typed Town", "QLD", "4000");
    const QStringList before = dump(Tables::Suppliers);
    srcm &screen = openFromMenu();
    // Text shows the place name, while BoundText keeps the key "1" that addParty stored.
    EXPECT_EQ(screen.DBCombo5->Text(), "MELBOURNE"); // the key of the place, shown by its name
    EXPECT_EQ(screen.DBCombo5->BoundText(), "1");
    EXPECT_EQ(screen.changed->Value(), 1); // loading set it
    screen.s->moveNext();
    EXPECT_EQ(screen.DBCombo5->Text(), "Typed Town");
    screen.s->movePrevious();
    EXPECT_EQ(dump(Tables::Suppliers), before);

    // The answer is queued before the click because the question is asked during it; with No the
    // screen stays loaded.
    m_messages.queueAnswer(vbNo);
    screen.mm->onClick();
    EXPECT_EQ(takeMessages(), QStringList({"You haven't saved the current edit. Do you still wish to continue?"}));
    EXPECT_TRUE(Forms::isLoaded<srcm>());
    screen.Command3_Click();
    EXPECT_EQ(screen.changed->Value(), 0);
    // After Save the flag is 0, so the same click asks nothing and the table is still unchanged.
    screen.mm->onClick();
    EXPECT_TRUE(m_messages.log().empty());
    EXPECT_EQ(dump(Tables::Suppliers), before);
}

TEST_F(SupplierTest, TheSuburbKeepsThePlaceKeyOrTheTypedText)
{
    addParty(Tables::Suppliers, "Alpha", "1", "VIC", "3000");
    srcm &screen = openFromMenu();
    screen.DBCombo5->setText("");
    // Typed in two pieces, neither fills the postcode; only the move to the first record stores
    // the whole name as the key of the row with that name, "2".
    screen.DBCombo5->typeText("SYDNE");
    screen.DBCombo5->typeText("Y"); // typing makes no look-up
    EXPECT_EQ(screen.Text1[ContactBox::Postcode]->Text(), "3000");
    screen.s->moveFirst();
    EXPECT_EQ(column(Tables::Suppliers, 1, ContactColumn::Suburb), "2"); // the whole name typed picked that row's key

    screen.DBCombo5->setText("");
    // A name that matches no row is stored as typed.
    screen.DBCombo5->typeText("Nowhere");
    screen.s->moveFirst();
    EXPECT_EQ(column(Tables::Suppliers, 1, ContactColumn::Suburb), "Nowhere");

    screen.combo1[StateList::Address]->pick(3); // ACT
    // Picking a row once a state is chosen fills the postcode and the suburb name box, and OK then
    // stores the picked row's key with the state and the postcode.
    screen.DBCombo5->pickRow(rowOf(screen.DBCombo5, "O'CONNOR"));
    EXPECT_EQ(screen.Text1[ContactBox::Postcode]->Text(), "2602");
    EXPECT_EQ(screen.Text1[ContactBox::SuburbName]->Text(), "O'CONNOR");
    screen.Label1_MouseMove(7);
    screen.Label1_MouseMove(8); // suppliers: the caption is not copied back
    screen.Command1_Click(ContactButton::OK);
    EXPECT_EQ(column(Tables::Suppliers, 1, ContactColumn::Suburb), "1140");
    EXPECT_EQ(column(Tables::Suppliers, 1, ContactColumn::State), "ACT");
    EXPECT_EQ(column(Tables::Suppliers, 1, ContactColumn::Postcode), "2602");
}

TEST_F(SupplierTest, DeleteDecidesByTheScreensOwnMode)
{
    addParty(Tables::Suppliers, "Alpha");
    addParty(Tables::Suppliers, "Beta");
    srcm &screen = openFromMenu();
    // After addt_Click the shared EditMode still reads "Editing", yet the delete is refused
    // because this screen is adding.
    screen.addt_Click();
    EXPECT_EQ(EditMode, "Editing");
    screen.fd_Click();
    EXPECT_EQ(takeMessages(), QStringList({"Can't delete while adding!"}));
    screen.Command1_Click(ContactButton::Cancel);

    // Another screen left "Adding" in the shared mode: this screen still edits, so it deletes.
    srcm &browse = openFromMenu();
    // Set by hand to stand for a mode that another screen left behind.
    EditMode = QStringLiteral("Adding");
    browse.fd_Click();
    processEvents();
    EXPECT_EQ(takeMessages(), QStringList({"Delete Current Record?"}));
    // Alpha is deleted, and Beta, whose key is 2, becomes the current record on the reloaded
    // screen.
    EXPECT_EQ(count(Tables::Suppliers), 1);
    EXPECT_EQ(CurrentRecordId, "2");
    ASSERT_TRUE(Forms::isLoaded<srcm>());
    EXPECT_EQ(Forms::get<srcm>().Text1[ContactBox::Organisation]->Text(), "Beta");
}

} // namespace qm::test
