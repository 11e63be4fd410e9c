// Decided behaviours of the record cycle that were once otherwise, each guarded so
// that losing one fails here: the close box posts a receipt, Add checks an edited row, and
// Record > Delete takes an amount off only once the receipt is gone.
#include "common/tables/invoices.h"
#include "common/tables/transactions.h"
#include "tests/ledger/ledgerfixture.h"

namespace qm::test {

using DecisionsTest = LedgerTest;

// Closing the receipts screen with its window's close box writes and posts the receipt,
// once, as OK would.
TEST_F(DecisionsTest, TheCloseBoxPostsTheReceipt)
{
    addRow(Tables::Receipts, "2000-07-01", 1, 100, "10", "A1");
    run("qm1.mdb", QStringLiteral("update %1 set %2 = 100 where %3 = 'A1'")
                       .arg(Tables::Invoices, InvoiceColumn::Paid, InvoiceColumn::Number));
    RRC &form = Forms::get<RRC>();
    form.Show();
    retype(form.Text2[LedgerBox::Total], "160"); // an edit of a stored receipt
    form.close();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<RRC>());
    EXPECT_DOUBLE_EQ(paid("A1"), 160);

    RRC &fresh = Forms::get<RRC>();
    fresh.Show();
    fresh.Command1_Click(LedgerButton::Add);
    enter(fresh, "02/jul/00", 0, "75");
    fresh.pay1[LedgerEntry::InvoiceNumber]->typeText("A12");
    fresh.close();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<RRC>());
    EXPECT_DOUBLE_EQ(paid("A12"), 75);
    EXPECT_DOUBLE_EQ(paid("A1"), 160);
    EXPECT_TRUE(m_messages.log().empty());
}

// Add leaves an edited row only when it passes the checks; otherwise the form stays on it.
TEST_F(DecisionsTest, AddChecksAnEditedRow)
{
    for (bool receipts : {false, true}) {
        const QString table = receipts ? Tables::Receipts : Tables::Payments;
        addRow(table, "2000-07-01", 1, 110, "10");
        LedgerScreen &form = receipts ? static_cast<LedgerScreen &>(Forms::get<RRC>()) : Forms::get<PRC>();
        retype(form.Text2[LedgerBox::Total], "");
        form.Command1_Click(LedgerButton::Add);
        EXPECT_EQ(messages(), QStringList({"Must enter a total"}));
        EXPECT_EQ(form.statuspanel->Caption(), "Editing");
        EXPECT_EQ(form.pay1[LedgerEntry::Ref]->Text(), "1");
        EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1 from ").arg(TransactionColumn::Total) + table), "110");
        m_messages.clear();

        form.Text2[LedgerBox::Total]->typeText("99");
        form.Command1_Click(LedgerButton::Add);
        EXPECT_TRUE(m_messages.log().empty());
        EXPECT_EQ(form.statuspanel->Caption(), "Adding");
        EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1 from ").arg(TransactionColumn::Total) + table), "99");
        form.Command1_Click(LedgerButton::Cancel);
    }
}

// A saved row holds what its boxes show, box for box: also a column changed behind the
// screen's back since the row was shown, which the user never saw.
TEST_F(DecisionsTest, ASaveStoresEveryBoxAsShown)
{
    for (const bool receipts : {false, true}) {
        SCOPED_TRACE(receipts ? "receipts" : "payments");
        const QString table = receipts ? Tables::Receipts : Tables::Payments;
        addRow(table, "2000-07-01", 1, 110, "10");
        run("qm.mdb", "update " + table + QStringLiteral(" set %1 = 'Fuel'").arg(TransactionColumn::Description));
        LedgerScreen &form = receipts ? static_cast<LedgerScreen &>(Forms::get<RRC>()) : Forms::get<PRC>();
        run("qm.mdb",
            "update " + table
                + QStringLiteral(" set %1 = 'Changed elsewhere', %2 = 'A note', %3 = 'WAGES'")
                      .arg(TransactionColumn::Description, TransactionColumn::Notes, TransactionColumn::Category));
        retype(form.Text2[LedgerBox::Total], "220");
        form.Command1_Click(LedgerButton::OK);
        EXPECT_TRUE(m_messages.log().empty());
        EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1, ifnull(%2, '(none)'), ifnull(%3, '(none)'), %4 from ")
                                        .arg(TransactionColumn::Description, TransactionColumn::Notes,
                                             TransactionColumn::Category, TransactionColumn::Total)
                                    + table),
                  "Fuel|(none)|Other|220");
        Forms::discardAll();
    }
}

// Record > Delete takes the amount off only once the receipt is gone: a receipt that could
// not be deleted leaves its invoice alone.
TEST_F(DecisionsTest, DeleteTakesTheAmountOffOnlyWhenTheReceiptIsGone)
{
    addRow(Tables::Receipts, "2000-07-01", 1, 150, "10", "A12");
    addRow(Tables::Receipts, "2000-07-02", 1, 40, "10", "A12");
    run("qm1.mdb", QStringLiteral("update %1 set %2 = 190 where %3 = 'A12'")
                       .arg(Tables::Invoices, InvoiceColumn::Paid, InvoiceColumn::Number));
    RRC &form = Forms::get<RRC>();
    run("qm.mdb", QStringLiteral("delete from %1 where %2 = 1")
                      .arg(Tables::Receipts, TransactionColumn::Key)); // gone behind the screen's back
    run("qm1.mdb", QStringLiteral("update %1 set %2 = 40 where %3 = 'A12'")
                       .arg(Tables::Invoices, InvoiceColumn::Paid, InvoiceColumn::Number));
    form.mrd_Click();
    EXPECT_DOUBLE_EQ(paid("A12"), 40);
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Receipts)), "1");
    EXPECT_EQ(row("qm.mdb", "select count(*) from pendingpost"), "0");
    EXPECT_FALSE(RecordLoading);
}

// A delete whose posting cannot reach the invoice says so; the posting is finished later.
TEST_F(DecisionsTest, ADeleteWhosePostingFailsSaysSo)
{
    addInvoice("B7", 500, "2001-04-01", "null");
    addRow(Tables::Receipts, "2000-07-01", 1, 150, "10", "B7");
    RRC &form = Forms::get<RRC>();
    form.mrd_Click();
    ASSERT_EQ(messages(),
              QStringList({"The receipt was deleted, but the paid amount of invoice B7 was not updated (the "
                           "invoice has no paid amount). It will be updated the next time the receipts "
                           "screen is opened."}));
    EXPECT_EQ(m_messages.log().front().icon, vbExclamation);
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Receipts)), "0");

    run("qm1.mdb", QStringLiteral("update %1 set %2 = 150 where %3 = 'B7'")
                       .arg(Tables::Invoices, InvoiceColumn::Paid, InvoiceColumn::Number));
    m_messages.clear();
    form.Command1_Click(LedgerButton::Cancel);
    Forms::get<RRC>();
    EXPECT_DOUBLE_EQ(paid("B7"), 0);
    EXPECT_TRUE(m_messages.log().empty());
}

} // namespace qm::test
