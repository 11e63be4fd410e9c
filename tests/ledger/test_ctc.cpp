/*
 * Drives the job list screen through adding, editing, deleting and Back to the ledger screen that
 * opened it. Each test stores its jobs in "qm1.mdb" with addJob before getting the list, because
 * the list reads the table when it is opened. The tests check the grid and the stored rows, and
 * also the shared values the list leaves behind: EditMode, SelectedJobId, CallerTag, PreviousForm
 * and JobListDatabase. The tests either open the list on its own or call openFrom on a payments or
 * receipts screen. Only a list opened from a screen shows Back and hands a code over.
 */
#include "common/tables/invoices.h"
#include "common/tables/jobs.h"
#include "common/tables/transactions.h"
#include "ledger/ctc.h"
#include "shell/menu2.h"
#include "tests/ledger/ledgerfixture.h"

namespace qm::test {

class JobListTest : public LedgerTest
{
protected:
    // A default explanation is a null QString and is stored as SQL null. An empty but non-null one
    // is stored as an empty text.
    int addJob(const QString &code, const QString &explanation = {})
    {
        run("qm1.mdb", QStringLiteral("insert into %1 (%2, %3) values (%4, %5)")
                           .arg(Tables::Jobs, JobColumn::Code, JobColumn::Explanation)
                           .arg(quoted(code), explanation.isNull() ? QStringLiteral("null") : quoted(explanation)));
        // The key is read as the largest key in the table, which is the row just inserted as long
        // as keys grow with each insert.
        return row("qm1.mdb", QStringLiteral("select max(%1) from %2").arg(JobColumn::Key, Tables::Jobs)).toInt();
    }

    // The codes in the grid, from row 1 down to the first empty row.
    static QStringList listed(CTC &list)
    {
        QStringList codes;
        // Row 0 is the header, and the grid keeps empty rows past the records, so the loop stops
        // at the first row whose code is empty.
        for (int row = 1; row < list.flex->Rows() && !list.flex->TextMatrix(row, 0).isEmpty(); ++row)
            codes << list.flex->TextMatrix(row, 0);
        return codes;
    }

    // The list as the ledger form's "Add / Edit" opens it.
    static CTC &openFrom(LedgerScreen &caller)
    {
        // The ledger screen's button loads the list, and Forms::get returns that same instance.
        caller.Command5_Click();
        return Forms::get<CTC>();
    }
};

// As the list has always opened: sorted, two rows of growth per record, the last row
// current in the hidden column; Delete asks first, then finds that cell empty.
TEST_F(JobListTest, OpensOnTheLastRowInTheHiddenColumnAndGrowsTwoRowsPerRecord)
{
    // With no records the grid still has 2 rows.
    CTC &empty = Forms::get<CTC>();
    EXPECT_EQ(empty.flex->Rows(), 2);
    EXPECT_TRUE(m_messages.log().empty());
    Forms::discardAll();

    addJob("beta", "second");
    addJob("ZED", "last");
    addJob("Alpha", "first");
    CTC &list = Forms::get<CTC>();
    EXPECT_EQ(list.statuspanel->Caption(), "Adding");
    EXPECT_EQ(listed(list), QStringList({"Alpha", "beta", "ZED"}));
    // Three records give 2 + 2 × 3 = 8 rows. The current cell is row 3, the last record, in column
    // 2.
    EXPECT_EQ(list.flex->Rows(), 8);
    EXPECT_EQ(list.flex->Row(), 3);
    EXPECT_EQ(list.flex->Col(), 2);
    EXPECT_FALSE(list.returnb->Visible()); // not opened by a ledger form

    // Only the first question is answered No. The second click's question gets the default answer,
    // and the empty current cell then ends it with the third message, so the count stays 3.
    m_messages.queueAnswer(vbNo);
    list.Command3_Click();
    list.Command3_Click();
    ASSERT_EQ(m_messages.log().size(), 3u);
    EXPECT_EQ(m_messages.log()[0].text, "Delete Current Record?");
    EXPECT_EQ(m_messages.log()[0].title, "Are you Sure?");
    EXPECT_EQ(m_messages.log()[2].text, "Nothing to edit!");
    EXPECT_EQ(m_messages.log()[2].title, "QUILLMARK");
    EXPECT_EQ(row("qm1.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Jobs)), "3");
}

TEST_F(JobListTest, AddUpperCasesTheCodeAndListsItWithItsId)
{
    addJob("beta", "second");
    addJob("ZED", "last");
    CTC &list = Forms::get<CTC>();
    // Add opens the adding panel with its own boxes.
    list.addb_Click();
    EXPECT_TRUE(list.SSPanel3->Visible());
    list.Text3[JobBox::Code]->typeText("abc");
    // The code is upper-cased as it is typed, and the caret stays after the third character.
    EXPECT_EQ(list.Text3[JobBox::Code]->Text(), "ABC");
    EXPECT_EQ(list.Text3[JobBox::Code]->SelStart(), 3);
    list.Text3[JobBox::Explanation]->typeText("Bob's job");
    list.Command4_Click();
    EXPECT_TRUE(m_messages.log().empty());
    // The key comes from the table, found by the code that was added.
    const int id
        = row("qm1.mdb",
              QStringLiteral("select %1 from %2 where %3 = 'ABC'").arg(JobColumn::Key, Tables::Jobs, JobColumn::Code))
              .toInt();
    EXPECT_EQ(row("qm1.mdb", QStringLiteral("select %1, %2 from %3 where %4 = %5")
                                 .arg(JobColumn::Code, JobColumn::Explanation, Tables::Jobs, JobColumn::Key)
                                 .arg(id)),
              "ABC|Bob's job");
    EXPECT_FALSE(list.SSPanel3->Visible());
    // A successful add leaves the shared mode at "Editing".
    EXPECT_EQ(EditMode, "Editing");
    EXPECT_EQ(listed(list), QStringList({"ABC", "beta", "ZED"}));
    // ABC sorts first, so row 1 carries its key as row data.
    EXPECT_EQ(list.flex->RowData(1), id);
    // Two records made 2 + 2 × 2 = 6 rows. The refill after the add reads three records and grows
    // the grid by another 3 × 2 = 6 without clearing it first.
    EXPECT_EQ(list.flex->Rows(), 6 + 6); // the refill grows the uncleared grid again

    // Cancel leaves the mode as it was; an empty explanation is allowed.
    list.addb_Click();
    // This is the list's own Cancel button. After it the mode reads "Adding".
    list.Command5_Click();
    EXPECT_EQ(EditMode, "Adding");
    list.addb_Click();
    list.Text3[JobBox::Code]->typeText("x1");
    list.Command4_Click();
    EXPECT_TRUE(m_messages.log().empty());
    // Nothing after the bar: the code was stored without an explanation.
    EXPECT_EQ(row("qm1.mdb", QStringLiteral("select %1, %2 from %3 where %1 = 'X1'")
                                 .arg(JobColumn::Code, JobColumn::Explanation, Tables::Jobs)),
              "X1|");
}

// An empty code, or one the database refuses, is not added: the reason is said after
// "Couldn't add record." and the panel keeps what was typed.
TEST_F(JobListTest, AnAddThatFailsSaysWhyAndKeepsThePanel)
{
    // The first pass gives a code of spaces only. The second pass first creates a trigger that
    // aborts every insert with its own message, and that message should come through as the
    // reason.
    for (const bool locked : {false, true}) {
        if (locked)
            run("qm1.mdb",
                QStringLiteral(
                    "create trigger refuse before insert on %1 begin select raise(abort, 'the jobs are locked'); end")
                    .arg(Tables::Jobs));
        CTC &list = Forms::get<CTC>();
        list.addb_Click();
        // A code of spaces only counts as empty.
        list.Text3[JobBox::Code]->typeText(locked ? "new" : "   ");
        list.Text3[JobBox::Explanation]->typeText("no code");
        list.Command4_Click();
        const QStringList said = takeMessages();
        ASSERT_EQ(said.size(), 2) << locked;
        EXPECT_EQ(said[0], "Couldn't add record.");
        EXPECT_TRUE(said[1].contains(locked ? "the jobs are locked" : "Job / Account must not be empty"))
            << said[1].toStdString();
        EXPECT_EQ(row("qm1.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Jobs)), "0");
        EXPECT_TRUE(list.SSPanel3->Visible());
        EXPECT_EQ(list.Text3[JobBox::Explanation]->Text(), "no code");
        // The pointer is back to default after a failed add as well.
        EXPECT_EQ(list.MousePointer(), vbDefault);
        // Discarding the list makes the next pass load a new one.
        Forms::discardAll();
    }
}

TEST_F(JobListTest, EditKeepsLowerCaseAndLeavesTransactionsAlone)
{
    // The explanation is stored with spaces around it and should load trimmed as "first".
    const int id = addJob("ALPHA", "  first  ");
    addJob("beta");
    // Both ledger tables name the job by its code. The edit below must leave these rows as they
    // are.
    run("qm.mdb", QStringLiteral("insert into %1 (%2, %3) values ('2000-07-01', 'ALPHA')")
                      .arg(Tables::Payments, TransactionColumn::DatePaid, TransactionColumn::Job));
    run("qm.mdb", QStringLiteral("insert into %1 (%2, %3) values ('2000-07-01', 'ALPHA')")
                      .arg(Tables::Receipts, TransactionColumn::DatePaid, TransactionColumn::Job));
    CTC &list = Forms::get<CTC>();
    // A double-click on a record opens the edit panel and sets SelectedJobId to that row's key.
    list.flex->doubleClickCell(1, 0);
    EXPECT_EQ(SelectedJobId, QString::number(id));
    EXPECT_TRUE(list.SSPanel1->Visible());
    EXPECT_EQ(list.Text4[JobBox::Explanation]->Text(), "first");

    retype(list.Text4[JobBox::Code], "alpha's");
    retype(list.Text4[JobBox::Explanation], "it's done");
    // Unlike the add panel, the edit panel keeps the case as typed.
    EXPECT_EQ(list.Text4[JobBox::Code]->Text(), "alpha's");
    list.Command7_Click();
    EXPECT_TRUE(m_messages.log().empty());
    EXPECT_EQ(row("qm1.mdb", QStringLiteral("select %1, %2 from %3 where %4 = %5")
                                 .arg(JobColumn::Code, JobColumn::Explanation, Tables::Jobs, JobColumn::Key)
                                 .arg(id)),
              "alpha's|it's done");
    EXPECT_EQ(listed(list), QStringList({"alpha's", "beta"}));
    // The refill leaves the last row current, in the column that was clicked.
    EXPECT_EQ(list.flex->Row(), 2);
    EXPECT_EQ(list.flex->Text(), "beta");
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1 from %2").arg(TransactionColumn::Job, Tables::Payments)),
              "ALPHA");
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1 from %2").arg(TransactionColumn::Job, Tables::Receipts)),
              "ALPHA");
}

TEST_F(JobListTest, EditRefusesAnOverlongOrEmptyCode)
{
    // Sixty characters, stored directly, so no typing limit applies; the save limit is 50.
    const QString longCode(60, QLatin1Char('L'));
    const int id = addJob(longCode, "too long");
    CTC &list = Forms::get<CTC>();
    list.flex->doubleClickCell(1, 1);
    EXPECT_EQ(list.Text4[JobBox::Code]->Text(), longCode); // the typing limit does not cut a loaded code
    list.Command7_Click();
    // The save is refused and the edit panel stays open.
    EXPECT_EQ(messages(), QStringList{"Job / Account must be 50 characters or less"});
    EXPECT_TRUE(list.SSPanel1->Visible());

    // A code of spaces only is refused as empty, and the stored code stays the long one.
    list.Text4[JobBox::Code]->setText("  ");
    list.Command7_Click();
    ASSERT_FALSE(m_messages.log().empty());
    EXPECT_EQ(m_messages.log().back().text, "Job / Account must not be empty");
    EXPECT_EQ(row("qm1.mdb", QStringLiteral("select %1 from %2 where %3 = %4")
                                 .arg(JobColumn::Code, Tables::Jobs, JobColumn::Key)
                                 .arg(id)),
              longCode);
    EXPECT_TRUE(list.SSPanel1->Visible());
}

TEST_F(JobListTest, DoubleClickOnAnEmptyCellOrWhileAdding)
{
    addJob("ONE");
    const int two = addJob("TWO", "second");
    CTC &list = Forms::get<CTC>();
    // Row 1, column 1 is ONE's empty explanation. The message uses the exclamation icon.
    list.flex->doubleClickCell(1, 1); // ONE has no explanation
    ASSERT_EQ(m_messages.log().size(), 1u);
    EXPECT_EQ(m_messages.log()[0].text, "Nothing to edit!");
    EXPECT_EQ(m_messages.log()[0].title, "Corvane");
    EXPECT_EQ(m_messages.log()[0].icon, vbExclamation);
    // Rows 1 and 2 hold the two records, so row 3 is past them and only adds a second message.
    list.flex->doubleClickCell(3, 0); // past the last record
    EXPECT_EQ(m_messages.log().size(), 2u);
    EXPECT_FALSE(list.SSPanel1->Visible());

    // While adding, the row is chosen but the edit panel stays shut.
    list.addb_Click();
    // Row 2 is TWO.
    list.flex->doubleClickCell(2, 1);
    EXPECT_EQ(SelectedJobId, QString::number(two));
    EXPECT_FALSE(list.SSPanel1->Visible());
    EXPECT_EQ(list.Text4[JobBox::Code]->Text(), "");
}

TEST_F(JobListTest, DeleteReloadsTheListWithBackStillShown)
{
    addJob("ONE");
    addJob("TWO");
    PRC &payments = Forms::get<PRC>();
    // Opened from a screen, the list shows Back.
    CTC &list = openFrom(payments);
    EXPECT_TRUE(list.returnb->Visible());
    list.flex->clickCell(1, 0);
    // No answer is queued, so the question gets the default Yes.
    list.Command3_Click(); // answered Yes
    processEvents();
    EXPECT_EQ(rows("qm1.mdb", QStringLiteral("select %1 from %2").arg(JobColumn::Code, Tables::Jobs)),
              QStringList({"TWO"}));
    CTC &reloaded = Forms::get<CTC>();
    EXPECT_EQ(listed(reloaded), QStringList({"TWO"}));
    // One record is left: 2 + 2 × 1 = 4 rows.
    EXPECT_EQ(reloaded.flex->Rows(), 4);
    EXPECT_TRUE(reloaded.returnb->Visible());
    EXPECT_EQ(CallerTag, "PRC");
    EXPECT_TRUE(Forms::isLoaded(payments));
    // The question is the only message; the reload says nothing.
    EXPECT_EQ(m_messages.texts().size(), 1u); // the question only
}

TEST_F(JobListTest, DeleteOfARowGoneFromTheTable)
{
    // The row is selected first and then removed behind the list, so Delete finds no record for
    // it.
    const int gone = addJob("GONE");
    CTC &list = Forms::get<CTC>();
    list.flex->clickCell(1, 0);
    run("qm1.mdb", QStringLiteral("delete from %1 where %2 = %3").arg(Tables::Jobs, JobColumn::Key).arg(gone));
    list.Command3_Click();
    EXPECT_EQ(messages(), QStringList({"Delete Current Record?", "Can't retrieve Job / Account!"}));
    EXPECT_TRUE(Forms::isLoaded(list));
    EXPECT_EQ(list.MousePointer(), vbDefault);
}

// The list keeps its database between handlers without holding the file.
TEST_F(JobListTest, TheKeptDatabaseLetsOthersWrite)
{
    // The double-click leaves the list holding JobListDatabase. The outside writes to another
    // table and to the jobs table each report 1. The edit saved afterwards through the kept
    // database still lands.
    addJob("ONE");
    CTC &list = Forms::get<CTC>();
    list.flex->doubleClickCell(1, 0);
    ASSERT_NE(JobListDatabase, nullptr);
    EXPECT_EQ(run("qm1.mdb", QStringLiteral("update %1 set %2 = 5 where %3 = 'A1'")
                                 .arg(Tables::Invoices, InvoiceColumn::Paid, InvoiceColumn::Number)),
              1);
    EXPECT_EQ(run("qm1.mdb", QStringLiteral("insert into %1 (%2) values ('TWO')").arg(Tables::Jobs, JobColumn::Code)),
              1);
    retype(list.Text4[JobBox::Explanation], "edited");
    list.Command7_Click();
    EXPECT_EQ(row("qm1.mdb", QStringLiteral("select %1 from %2 where %3 = 'ONE'")
                                 .arg(JobColumn::Explanation, Tables::Jobs, JobColumn::Code)),
              "edited");
}

TEST_F(JobListTest, BackRightAfterOpeningLeavesTheJobAlone)
{
    addJob("ONE");
    addJob("TWO");
    PRC &payments = Forms::get<PRC>();
    payments.job->setText("ONE");
    // Clearing jobtext shows whether job_Click ran on return, because job_Click fills it again.
    payments.jobtext->setText("");
    CTC &list = openFrom(payments);
    // THREE is added after the list opened, so a list count of 3 proves the screen read its jobs
    // again.
    run("qm1.mdb", QStringLiteral("insert into %1 (%2) values ('THREE')").arg(Tables::Jobs, JobColumn::Code));
    list.returnb_Click();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<CTC>());
    EXPECT_EQ(payments.job->Text(), "ONE");
    EXPECT_EQ(payments.job->ListCount(), 3);    // its list was read again
    EXPECT_EQ(payments.jobtext->Text(), "ONE"); // job_Click ran
    EXPECT_EQ(EditMode, "Adding");              // as the list's loading left it
    EXPECT_EQ(CallerTag, "");
    EXPECT_TRUE(PreviousForm == FormRef::of<CTC>());

    // The header row current hands nothing over either.
    CTC &again = openFrom(payments);
    // With the header row current there is no record to hand over.
    again.flex->setRow(0);
    again.flex->setCol(0);
    again.returnb_Click();
    EXPECT_EQ(payments.job->Text(), "ONE");
}

TEST_F(JobListTest, BackHandsTheTrimmedCodeToThePaymentsForm)
{
    // The code is stored with spaces around it; Back hands it over trimmed.
    addJob("  JOB 7  ", "seven");
    PRC &payments = Forms::get<PRC>();
    enter(payments, "01/jul/00", 0, "22");
    CTC &list = openFrom(payments);
    list.flex->clickCell(1, 1); // the explanation is current; the code goes over
    list.returnb_Click();
    processEvents();
    EXPECT_EQ(payments.job->Text(), "JOB 7");
    EXPECT_EQ(payments.jobtext->Text(), "JOB 7");
    // The handed-over code colours the box as if it had been typed.
    EXPECT_EQ(payments.job->BackColor(), vbPink);
    EXPECT_EQ(EditMode, payments.statuspanel->Caption());
    payments.Command1_Click(LedgerButton::OK);
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1 from %2").arg(TransactionColumn::Job, Tables::Payments)),
              "JOB 7");
}

TEST_F(JobListTest, ACodeAddedThereGoesBackIntoTheReceiptsForm)
{
    RRC &receipts = Forms::get<RRC>();
    enter(receipts, "01/jul/00", 0, "200");
    CTC &list = openFrom(receipts);
    EXPECT_EQ(CallerTag, "RRC");
    list.addb_Click();
    // The code is typed lower case with an apostrophe and arrives upper-cased. As the only job it
    // is also the only entry in the receipts list.
    list.Text3[JobBox::Code]->typeText("o'neil");
    list.Text3[JobBox::Explanation]->typeText("Bob's barn");
    list.Command4_Click();
    list.flex->clickCell(1, 0);
    list.returnb_Click();
    processEvents();
    EXPECT_EQ(receipts.job->Text(), "O'NEIL");
    EXPECT_EQ(receipts.job->ListCount(), 1);
    EXPECT_EQ(receipts.jobtext->Text(), "O'NEIL");
    receipts.Command1_Click(LedgerButton::OK);
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1 from %2").arg(TransactionColumn::Job, Tables::Receipts)),
              "O'NEIL");
}

// The screen that opened the list was closed meanwhile: Back brings up a fresh one, on a
// stored transaction of its own, which keeps its own job.
TEST_F(JobListTest, BackIntoAClosedScreenHandsNothingOver)
{
    // Each pass stores one transaction with job ONE, starts adding on the screen, opens the list
    // from it and then closes the screen. Back must then reopen the stored transaction with its
    // own job, ONE, rather than take TWO.
    addJob("ONE");
    addJob("TWO");
    for (const bool receipts : {false, true}) {
        SCOPED_TRACE(receipts ? "receipts" : "payments");
        const QString table = receipts ? Tables::Receipts : Tables::Payments;
        addRow(table, "2000-07-01", 1, 110, "10");
        run("qm.mdb", "update " + table + QStringLiteral(" set %1 = 'ONE'").arg(TransactionColumn::Job));
        // One branch is cast to LedgerScreen& so that both branches of the conditional have a
        // common type. The screen is fetched afresh at each call because closing it drops the old
        // instance.
        const auto screen = [receipts]() -> LedgerScreen & {
            return receipts ? static_cast<LedgerScreen &>(Forms::get<RRC>()) : Forms::get<PRC>();
        };
        const auto loaded = [receipts] { return receipts ? Forms::isLoaded<RRC>() : Forms::isLoaded<PRC>(); };
        screen().Show();
        screen().Command1_Click(LedgerButton::Add);
        CTC &list = openFrom(screen());
        screen().close();
        processEvents();
        ASSERT_FALSE(loaded());

        list.flex->clickCell(2, 0); // TWO
        list.returnb_Click();
        processEvents();
        EXPECT_FALSE(Forms::isLoaded<CTC>());
        ASSERT_TRUE(loaded());
        EXPECT_EQ(screen().pay1[LedgerEntry::Ref]->Text(), "1");
        EXPECT_EQ(screen().job->Text(), "ONE");
        screen().Command1_Click(LedgerButton::OK);
        EXPECT_FALSE(loaded());
        // A single ONE shows that OK neither added a row nor changed the stored one.
        EXPECT_EQ(rows("qm.mdb", QStringLiteral("select %1 from ").arg(TransactionColumn::Job) + table),
                  QStringList{"ONE"});
        EXPECT_TRUE(m_messages.log().empty());
        // Discarding all forms clears them before the other screen's pass.
        Forms::discardAll();
    }
}

TEST_F(JobListTest, MainMenuAsksFirstAndLeavesTheCallerLoaded)
{
    PRC &payments = Forms::get<PRC>();
    CTC &list = openFrom(payments);
    // The first click is answered No and the list stays. The second click gets the default Yes,
    // which closes the list and loads the menu while the payments screen stays loaded.
    m_messages.queueAnswer(vbNo);
    list.mm->onClick();
    ASSERT_EQ(messages(), QStringList{"Cancel edit and go to Menu?"});
    EXPECT_EQ(m_messages.log()[0].title, "Corvane");
    EXPECT_TRUE(Forms::isLoaded(list));
    list.mm->onClick();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<CTC>());
    EXPECT_TRUE(Forms::isLoaded<Menu2>());
    EXPECT_TRUE(Forms::isLoaded(payments));
}

} // namespace qm::test
