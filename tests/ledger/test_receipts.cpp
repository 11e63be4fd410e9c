/*
 * Tests the receipts screen (RRC) on the ledger fixture. Each test types into the form's boxes and
 * presses its buttons through Command1_Click, then reads back the stored receipts in qm.mdb and
 * each invoice's paid amount in qm1.mdb. The main rule is that a receipt's amount is added to its
 * invoice's paid amount exactly once, whichever way the row is left (OK, Next, Previous, Go First,
 * Go Last or Add). Nothing is posted on Cancel, on a move refused by the checks, on a failed
 * write, or by browsing. The tests also cover the unpaid-invoice list, invoice-number lookups,
 * Record Delete, and the jump to the invoice form and back. Rows and paid amounts are set up
 * before Forms::get<RRC>() opens the form, because the form shows what is stored when it opens.
 */
#include "common/tables/invoices.h"
#include "common/tables/transactions.h"
#include "invoicing/inv.h"
#include "shell/menu2.h"
#include "tests/ledger/ledgerfixture.h"

namespace qm::test {

using ReceiptsTest = LedgerTest;

TEST_F(ReceiptsTest, ANewReceiptPostsItsTotalOnceOnOk)
{
    RRC &form = Forms::get<RRC>();
    // The third argument picks the party row: in the record tests, row 1 is stored as party key 2,
    // O'Brien's Farm.
    enter(form, "01/jul/00", 0, "200");
    form.pay1[LedgerEntry::InvoiceNumber]->typeText("A12");
    EXPECT_EQ(form.pay1[LedgerEntry::InvoiceDate]->Text(), "05/Mar/2001"); // the invoice's date comes with its number
    form.Command1_Click(LedgerButton::OK);
    EXPECT_FALSE(Forms::isLoaded(form));
    // A12's paid amount starts at 0, so 200 here means the receipt was posted once and not again
    // when the form unloaded.
    EXPECT_DOUBLE_EQ(paid("A12"), 200);
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1, %2, %3 from %4")
                                .arg(TransactionColumn::InvoiceNumber, TransactionColumn::InvoiceDate,
                                     TransactionColumn::Total, Tables::Receipts)),
              "A12|05/Mar/2001|200");
    // An empty message log shows the write and the posting both went through without any prompt or
    // error.
    EXPECT_TRUE(m_messages.log().empty());
}

// Each change of a receipt's total is posted once, whichever way the row is left.
TEST_F(ReceiptsTest, EditsPostTheirDifferenceOnceOnEveryPath)
{
    // Receipts 1 to 3 match the paid amounts set below: A1 gets 100, and A2 gets 50 + 70 = 120.
    addRow(Tables::Receipts, "2000-07-01", 1, 100, "10", "A1");
    addRow(Tables::Receipts, "2000-07-02", 1, 50, "10", "A2");
    addRow(Tables::Receipts, "2000-07-03", 1, 70, "10", "A2");
    run("qm1.mdb", QStringLiteral("update %1 set %2 = 100 where %3 = 'A1'")
                       .arg(Tables::Invoices, InvoiceColumn::Paid, InvoiceColumn::Number));
    run("qm1.mdb", QStringLiteral("update %1 set %2 = 120 where %3 = 'A2'")
                       .arg(Tables::Invoices, InvoiceColumn::Paid, InvoiceColumn::Number));
    RRC &form = Forms::get<RRC>();
    // oldtot holds the amount already posted for the row on screen, and the form opens on key 1.
    EXPECT_EQ(form.oldtot->Text(), "100");

    retype(form.Text2[LedgerBox::Total], "150");
    form.Command1_Click(LedgerButton::Next); // Next >
    // Only the difference is posted: 150 - 100 = 50, so A1 goes from 100 to 150.
    EXPECT_DOUBLE_EQ(paid("A1"), 150);
    form.Command1_Click(LedgerButton::Previous); // back with "< Previous" and OK: nothing more
    // After the move, the posted 150 becomes the row's new base, so OK on the unchanged row adds
    // nothing.
    EXPECT_EQ(form.oldtot->Text(), "150");

    retype(form.Text2[LedgerBox::Total], "120");
    form.Command1_Click(LedgerButton::GoLast); // Go Last >> posts too
    // The 120 - 150 = -30 difference comes off A1, and the row itself is rewritten with 120.
    EXPECT_DOUBLE_EQ(paid("A1"), 120);
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1 from %2 where %3 = 1")
                                .arg(TransactionColumn::Total, Tables::Receipts, TransactionColumn::Key)),
              "120");

    retype(form.Text2[LedgerBox::Total], "75");
    form.Command1_Click(LedgerButton::Add); // Add with a pending receipt posts it once
    // Go Last left the form on key 3 (A2, 70), so 75 adds 5: 120 + 5 = 125.
    EXPECT_DOUBLE_EQ(paid("A2"), 125);
    EXPECT_EQ(form.statuspanel->Caption(), "Adding");
    // A new row has no posted base, so its whole total will be posted.
    EXPECT_EQ(form.oldtot->Text(), "");

    enter(form, "04/jul/00", 0, "30");
    form.pay1[LedgerEntry::InvoiceNumber]->typeText("A2");
    form.Command1_Click(LedgerButton::GoFirst); // << Go First posts the new receipt
    // The new 30 is posted in full: 125 + 30 = 155.
    EXPECT_DOUBLE_EQ(paid("A2"), 155);
    form.Command1_Click(LedgerButton::OK); // OK on an unedited row posts nothing
    EXPECT_DOUBLE_EQ(paid("A1"), 120);
    EXPECT_DOUBLE_EQ(paid("A2"), 155);
    EXPECT_TRUE(m_messages.log().empty());
}

// Neither a move refused by the checks nor Cancel, on a stored or a new receipt, posts.
TEST_F(ReceiptsTest, ARefusedMoveOrCancelPostsNothing)
{
    addRow(Tables::Receipts, "2000-07-01", 1, 100, "10", "A1");
    run("qm1.mdb", QStringLiteral("update %1 set %2 = 100 where %3 = 'A1'")
                       .arg(Tables::Invoices, InvoiceColumn::Paid, InvoiceColumn::Number));
    RRC &form = Forms::get<RRC>();
    retype(form.Text2[LedgerBox::Total], "300");
    form.pay1[LedgerEntry::Date]->setText("");
    form.Command1_Click(LedgerButton::Next);
    // The empty date stops the move before anything is written or posted.
    EXPECT_EQ(messages(), QStringList({"Must enter a date"}));
    EXPECT_DOUBLE_EQ(paid("A1"), 100);
    form.Command1_Click(LedgerButton::Cancel);
    EXPECT_DOUBLE_EQ(paid("A1"), 100);
    // Cancel drops the retyped 300, so the stored total stays 100.
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1 from %2").arg(TransactionColumn::Total, Tables::Receipts)),
              "100");

    RRC &fresh = Forms::get<RRC>();
    fresh.Command1_Click(LedgerButton::Add);
    enter(fresh, "01/jul/00", 0, "200");
    fresh.pay1[LedgerEntry::InvoiceNumber]->typeText("A12");
    fresh.Command1_Click(LedgerButton::Cancel);
    EXPECT_DOUBLE_EQ(paid("A12"), 0);
    // The fresh form is cancelled after Add, so no row is inserted and the count stays at 1.
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Receipts)), "1");
}

// Decision: a changed invoice number moves the receipt's amount to the new invoice.
TEST_F(ReceiptsTest, ChangingTheInvoiceNumberMovesTheAmount)
{
    addRow(Tables::Receipts, "2000-07-01", 1, 100, "10", "A1");
    run("qm1.mdb", QStringLiteral("update %1 set %2 = 100 where %3 = 'A1'")
                       .arg(Tables::Invoices, InvoiceColumn::Paid, InvoiceColumn::Number));
    RRC &form = Forms::get<RRC>();
    retype(form.pay1[LedgerEntry::InvoiceNumber], "A2");
    EXPECT_EQ(form.pay1[LedgerEntry::InvoiceDate]->Text(), "06/Mar/2001");
    form.Command1_Click(LedgerButton::OK);
    // The 100 posted to A1 is taken off A1 and posted whole to A2, even though the total did not
    // change.
    EXPECT_DOUBLE_EQ(paid("A1"), 0);
    EXPECT_DOUBLE_EQ(paid("A2"), 100);

    RRC &again = Forms::get<RRC>();
    // postedInvoice names the invoice the row's amount currently sits on.
    EXPECT_EQ(again.postedInvoice(), "A2");
    retype(again.pay1[LedgerEntry::InvoiceNumber], "a1"); // the same invoice whatever the case
    retype(again.Text2[LedgerBox::Total], "120");
    again.Command1_Click(LedgerButton::OK);
    // The number matches A1 whatever its case. The posted 100 comes off A2 and the new total of
    // 120 goes onto A1.
    EXPECT_DOUBLE_EQ(paid("A1"), 120);
    EXPECT_DOUBLE_EQ(paid("A2"), 0);
}

// Decision: the row is written first; a failed write posts nothing, and once it is written
// the amount is posted once.
TEST_F(ReceiptsTest, AFailedWritePostsNothingAndTheRetryPostsOnce)
{
    RRC &form = Forms::get<RRC>();
    enter(form, "01/jul/00", 0, "200");
    form.pay1[LedgerEntry::InvoiceNumber]->typeText("A12");
    // Taking Total off the calculator lets the Nett box keep text the column cannot store.
    form.Check2[GstBasis::Total]->setValue(0);
    form.Text2[LedgerBox::Nett]->setText("n/a");
    form.Command1_Click(LedgerButton::OK);
    // The refused write gives one message, and the form stays open with nothing posted.
    EXPECT_EQ(m_messages.log().size(), 1u);
    EXPECT_TRUE(Forms::isLoaded(form));
    EXPECT_DOUBLE_EQ(paid("A12"), 0);

    form.Text2[LedgerBox::Nett]->setText("181.82");
    form.Command1_Click(LedgerButton::OK);
    EXPECT_FALSE(Forms::isLoaded(form));
    // Once the row can be written, the 200 is posted once, with no leftover from the failed try.
    EXPECT_DOUBLE_EQ(paid("A12"), 200);
}

// A posting that cannot be applied after the write is reported, kept, and applied once the
// next time the receipts screen opens; nothing is posted twice meanwhile.
TEST_F(ReceiptsTest, APostingThatFailsIsReportedAndFinishedLater)
{
    // B7's paid amount is stored as null, so adding the receipt to it cannot succeed.
    addInvoice("B7", 500, "2001-04-01", "null");
    RRC &form = Forms::get<RRC>();
    enter(form, "01/jul/00", 0, "200");
    form.pay1[LedgerEntry::InvoiceNumber]->typeText("B7");
    form.Command1_Click(LedgerButton::Next); // written, then posted: the posting fails
    EXPECT_EQ(messages(), QStringList({"The receipt was saved, but the paid amount of invoice B7 was not updated (the "
                                       "invoice has no paid amount). It will be updated the next time the receipts "
                                       "screen is opened."}));
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1 from %2").arg(TransactionColumn::Total, Tables::Receipts)),
              "200");
    EXPECT_EQ(row("qm1.mdb", QStringLiteral("select %1 from %2 where %3 = 'B7'")
                                 .arg(InvoiceColumn::Paid, Tables::Invoices, InvoiceColumn::Number)),
              "");

    // Giving B7 a paid amount of 0 lets the kept posting succeed the next time the screen opens.
    run("qm1.mdb", QStringLiteral("update %1 set %2 = 0 where %3 = 'B7'")
                       .arg(Tables::Invoices, InvoiceColumn::Paid, InvoiceColumn::Number));
    m_messages.clear();
    form.Command1_Click(LedgerButton::Previous); // back to it: shown as stored, nothing new to post
    form.Command1_Click(LedgerButton::OK);
    // Neither moving back nor OK retries the kept posting, so B7 stays at 0.
    EXPECT_DOUBLE_EQ(paid("B7"), 0);
    EXPECT_TRUE(m_messages.log().empty());
    Forms::get<RRC>();
    // Opening the screen again applies the kept 200 once.
    EXPECT_DOUBLE_EQ(paid("B7"), 200);
    Forms::get<RRC>().Command1_Click(LedgerButton::Cancel);
    Forms::get<RRC>();
    // A second opening does not apply it again, which shows the kept posting was cleared once it
    // was applied.
    EXPECT_DOUBLE_EQ(paid("B7"), 200);
    EXPECT_TRUE(m_messages.log().empty());
}

TEST_F(ReceiptsTest, RecordDeleteTakesThePostedAmountOff)
{
    addRow(Tables::Receipts, "2000-07-01", 1, 150, "10", "A12");
    addRow(Tables::Receipts, "2000-07-02", 1, 40, "10", "A12");
    run("qm1.mdb", QStringLiteral("update %1 set %2 = 190 where %3 = 'A12'")
                       .arg(Tables::Invoices, InvoiceColumn::Paid, InvoiceColumn::Number));
    RRC &form = Forms::get<RRC>();
    retype(form.Text2[LedgerBox::Total], "999"); // edited, not saved: the amount as loaded comes off
    retype(form.pay1[LedgerEntry::InvoiceNumber], "A1");
    form.mrd_Click();
    EXPECT_TRUE(m_messages.log().empty());
    // The amount as loaded (150 on A12) comes off, not the unsaved 999 on A1: 190 - 150 = 40.
    EXPECT_DOUBLE_EQ(paid("A12"), 40);
    EXPECT_DOUBLE_EQ(paid("A1"), 0);
    EXPECT_EQ(rows("qm.mdb", QStringLiteral("select %1 from %2").arg(TransactionColumn::Key, Tables::Receipts)),
              QStringList({"2"}));
    // After the delete, the form shows the remaining receipt, key 2.
    EXPECT_EQ(form.pay1[LedgerEntry::Ref]->Text(), "2");

    form.Command1_Click(LedgerButton::Add);
    form.mrd_Click(); // a new, unsaved receipt takes nothing off
    EXPECT_DOUBLE_EQ(paid("A12"), 40);
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Receipts)), "1");
}

// Decision: paid is kept to 4 decimals, so parts add up to the invoice exactly.
TEST_F(ReceiptsTest, PartPaymentsSumExactly)
{
    // C1 is unpaid, so it appears in the invoice list checked below.
    addInvoice("C1", 1.05, "2001-05-01");
    RRC &form = Forms::get<RRC>();
    ASSERT_GE(form.getinv->findText("C1"), 0);
    enter(form, "01/jul/00", 0, "0.35");
    form.pay1[LedgerEntry::InvoiceNumber]->typeText("C1");
    // Add writes and posts the first part before starting the second receipt.
    form.Command1_Click(LedgerButton::Add);
    enter(form, "02/jul/00", 0, "0.7");
    form.pay1[LedgerEntry::InvoiceNumber]->typeText("C1");
    form.Command1_Click(LedgerButton::OK);
    EXPECT_EQ(row("qm1.mdb", QStringLiteral("select %1 from %2 where %3 = 'C1'")
                                 .arg(InvoiceColumn::Paid, Tables::Invoices, InvoiceColumn::Number)),
              "1.05");
    EXPECT_EQ(
        row("qm1.mdb", QStringLiteral("select count(*) from %1 where %2 = 'C1' and %3 < %4")
                           .arg(Tables::Invoices, InvoiceColumn::Number, InvoiceColumn::Paid, InvoiceColumn::Total)),
        "0");
}

TEST_F(ReceiptsTest, TheListHoldsUnpaidInvoicesInTextOrder)
{
    addInvoice("A10", 100, "2001-03-01");
    addInvoice("A9", 100, "2001-03-01");
    addInvoice("P1", 100, "2001-03-01", "100");
    RRC &form = Forms::get<RRC>();
    QStringList items;
    for (int i = 0; i < form.getinv->ListCount(); ++i)
        items << form.getinv->List(i);
    // P1 is left out because it is paid in full (100 of 100). Text order puts A10 and A12 before
    // A2 and A9.
    EXPECT_EQ(items, QStringList({"A1", "A10", "A12", "A2", "A9"}));
    // Index 2 in the list above is A12, and picking it fills both the number and the invoice's
    // date.
    form.getinv->pick(2);
    EXPECT_EQ(form.pay1[LedgerEntry::InvoiceNumber]->Text(), "A12");
    EXPECT_EQ(form.pay1[LedgerEntry::InvoiceDate]->Text(), "05/Mar/2001");
}

// Decision: loading a receipt never changes it: an invoice that cannot be found leaves the
// stored invoice date, and nothing is posted by browsing.
TEST_F(ReceiptsTest, LoadingReceiptsChangesNothing)
{
    // GONE1 matches no invoice, and every receipt's invoice date is then set to 30 June 2000.
    addRow(Tables::Receipts, "2000-07-01", 1, 100, "10", "GONE1");
    addRow(Tables::Receipts, "2000-07-02", 2, 50, "0", "A2");
    run("qm.mdb",
        QStringLiteral("update %1 set %2 = '2000-06-30'").arg(Tables::Receipts, TransactionColumn::InvoiceDate));
    const QString everything
        = QStringLiteral("select group_concat(%1 || %2 || %3 || %4 || %5 || %6 || %7 || %8, ';') from %9")
              .arg(TransactionColumn::Key, TransactionColumn::DatePaid, TransactionColumn::Nett, TransactionColumn::Gst,
                   TransactionColumn::Total, TransactionColumn::GstRate, TransactionColumn::InvoiceNumber,
                   TransactionColumn::InvoiceDate, Tables::Receipts);
    // One concatenated string of every stored column lets the test compare the whole table before
    // and after.
    const QString before = row("qm.mdb", everything);
    RRC &form = Forms::get<RRC>();
    EXPECT_EQ(form.pay1[LedgerEntry::InvoiceDate]->Text(), "30/Jun/2000");
    form.Command1_Click(LedgerButton::Next);
    // Key 2's invoice A2 has its own date, but the stored receipt date is what is shown.
    EXPECT_EQ(form.pay1[LedgerEntry::InvoiceDate]->Text(), "30/Jun/2000"); // the receipt's own, not the invoice's
    form.Command1_Click(LedgerButton::Previous);
    EXPECT_EQ(form.pay1[LedgerEntry::InvoiceDate]->Text(), "30/Jun/2000");
    form.Command1_Click(LedgerButton::OK);
    EXPECT_EQ(row("qm.mdb", everything), before);
    // The stored 50 receipt on A2 is not posted just by browsing.
    EXPECT_DOUBLE_EQ(paid("A2"), 0);
    EXPECT_TRUE(m_messages.log().empty());

    // Typed, an unknown number empties the date.
    RRC &again = Forms::get<RRC>();
    again.pay1[LedgerEntry::InvoiceNumber]->typeText("X");
    EXPECT_EQ(again.pay1[LedgerEntry::InvoiceDate]->Text(), "");
}

TEST_F(ReceiptsTest, ApostrophesInAnInvoiceNumberAreLookedUpAndPosted)
{
    addInvoice("O'B1", 300, "2001-07-09");
    RRC &form = Forms::get<RRC>();
    // Party row 1 supplies the name O'Brien's Farm, so an apostrophe goes through both the invoice
    // lookup and the party name.
    enter(form, "01/jul/00", 1, "300");
    // Typing into the invoice list copies the number into the number box and looks up its date.
    form.getinv->typeText("O'B1");
    EXPECT_EQ(form.pay1[LedgerEntry::InvoiceNumber]->Text(), "O'B1");
    EXPECT_EQ(form.pay1[LedgerEntry::InvoiceDate]->Text(), "09/Jul/2001");
    form.Command1_Click(LedgerButton::OK);
    EXPECT_TRUE(m_messages.log().empty());
    EXPECT_DOUBLE_EQ(paid("O'B1"), 300);
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1, %2 from %3")
                                .arg(TransactionColumn::InvoiceNumber, TransactionColumn::PartyName, Tables::Receipts)),
              "O'B1|O'Brien's Farm");
}

// The chosen number is looked up whole: one that holds a NUL is not the invoice before it.
TEST_F(ReceiptsTest, AnInvoiceNumberHoldingANulIsLookedUpWhole)
{
    RRC &form = Forms::get<RRC>();
    form.getinv->setText("A1");
    EXPECT_EQ(form.pay1[LedgerEntry::InvoiceDate]->Text(), "05/Mar/2001");
    // If the lookup stopped at the NUL, it would find A1 and show its date, so an empty date shows
    // the whole text was used.
    form.getinv->setText(QStringLiteral("A1") + QChar(0) + QStringLiteral("2"));
    EXPECT_EQ(form.pay1[LedgerEntry::InvoiceDate]->Text(), "");
    EXPECT_TRUE(m_messages.log().empty());
}

// Into the invoice form and back, with the receipt left as it was.
TEST_F(ReceiptsTest, GoToInvoiceAndBack)
{
    addRow(Tables::Receipts, "2000-07-01", 1, 100, "10", "A12");
    RRC &form = Forms::get<RRC>();
    form.Show();
    // The mouse move opens the invoice form on the receipt's invoice. gobackb records "RRC" as the
    // form to return to, and the receipts form stays loaded.
    form.Label2_MouseMove();
    INV &invoice = Forms::get<INV>();
    EXPECT_EQ(invoice.invnumb->Text(), "A12");
    EXPECT_EQ(invoice.gobackb->Text(), "RRC");
    EXPECT_TRUE(invoice.back->Visible());
    EXPECT_TRUE(invoice.Picture1->Visible());
    EXPECT_FALSE(invoice.Label1[InvoiceLabel::Client]->Visible());
    EXPECT_FALSE(invoice.DBCombo1->Visible());
    EXPECT_FALSE(invoice.Check1->Visible());
    EXPECT_EQ(invoice.statuspanel->Caption(), "Editing");
    EXPECT_TRUE(Forms::isLoaded(form));

    invoice.back_MouseMove();
    // The invoice form's close is only finished once pending events are processed.
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<INV>());
    EXPECT_EQ(form.pay1[LedgerEntry::InvoiceNumber]->Text(), "A12");

    form.getinv->setText("NOPE");
    form.getinv_DblClick();
    // Double-clicking an invoice number that does not exist reports that there is no record.
    EXPECT_EQ(messages(), QStringList({"No current record."}));
    // With nothing in gobackb, the back control has no form to return to, so it reports that and
    // hides itself.
    Forms::get<INV>().gobackb->setText("");
    m_messages.clear();
    Forms::get<INV>().back_MouseMove();
    EXPECT_EQ(messages(), QStringList({"Nothing to go back to."}));
    EXPECT_FALSE(Forms::get<INV>().back->Visible());
}

} // namespace qm::test
