#include "common/tables/jobs.h"
#include "common/tables/transactions.h"
#include "shell/menu2.h"
#include "tests/ledger/ledgerfixture.h"

namespace qm::test {

using RecordTest = LedgerTest;

// Each form sets the classification code of its own ledger from the category (the codes of
// every category are tested in tests/common/test_ledgerrules.cpp).
TEST_F(RecordTest, ClassificationFollowsTheCategoryOnEachForm)
{
    struct Case
    {
        QString category, payment, receipt;
    };
    const std::vector<Case> cases = {
        {"WAGES", "NOT", "STD"},   {"EXPORT ", "STD", "STD"},
        {"NEW CAR", "NEW", "STD"}, {"RESIDENTIAL PROPERTY RENT", "STD", "ITS"},
        {"", "STD", "STD"},
    };
    for (bool receipts : {false, true}) {
        LedgerScreen &form = receipts ? static_cast<LedgerScreen &>(Forms::get<RRC>()) : Forms::get<PRC>();
        ASSERT_EQ(form.statuspanel->Caption(), "Adding");
        for (size_t i = 0; i < cases.size(); ++i) {
            if (i > 0)
                form.Command1_Click(LedgerButton::Add); // Add writes the row before
            // Wages carry no GST on payments.
            enter(form, "01/jul/00", 0, "110", cases[i].category == "WAGES" ? "0" : "10", cases[i].category);
        }
        form.Command1_Click(LedgerButton::OK);
        EXPECT_FALSE(Forms::isLoaded(form));
        const QStringList codes = rows("qm.mdb", QStringLiteral("select %1 from %3 order by %2")
                                                     .arg(TransactionColumn::Classification, TransactionColumn::Key)
                                                     .arg(receipts ? Tables::Receipts : Tables::Payments));
        ASSERT_EQ(codes.size(), int(cases.size()));
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(codes[int(i)], receipts ? cases[i].receipt : cases[i].payment) << cases[i].category.toStdString();
    }
    EXPECT_TRUE(m_messages.log().empty());
}

// OK's checks, in order, with their texts; what is checked is what would be stored.
TEST_F(RecordTest, CheckstuffRunsItsChecksInOrder)
{
    PRC &form = Forms::get<PRC>();
    auto failsWith = [&](const QString &text) {
        m_messages.clear();
        EXPECT_EQ(form.checkstuff(), "bad");
        ASSERT_EQ(m_messages.log().size(), 1u);
        EXPECT_EQ(m_messages.log().front().text, text);
        EXPECT_EQ(m_messages.log().front().title, "QUILLMARK");
        EXPECT_EQ(m_messages.log().front().icon, vbExclamation);
        EXPECT_EQ(m_messages.log().front().buttons, vbOKOnly);
    };
    failsWith("Must enter a date");
    // A filled date box that holds no date is named; the invoice date's panel is shown.
    for (const char *day : {"31/feb/01", "31/02/2023", "soon", "1/13/2001"}) {
        retype(form.pay1[LedgerEntry::Date], day);
        failsWith("Date of Payment is not a date.");
    }
    retype(form.pay1[LedgerEntry::Date], "28/feb/01");
    ASSERT_FALSE(form.Picture1->Visible());
    form.pay1[LedgerEntry::InvoiceDate]->typeText("31/02/2023");
    failsWith("Date of Invoice is not a date.");
    EXPECT_TRUE(form.Picture1->Visible());
    EXPECT_TRUE(form.Label1[LedgerLabel::HideDetails]->Visible());
    EXPECT_FALSE(form.Label1[LedgerLabel::ShowDetails]->Visible());
    form.pay1[LedgerEntry::InvoiceDate]->setText("");
    failsWith("Must select a supplier");
    form.combo1->typeText("Nobody we know");
    failsWith("Must select a supplier");
    form.combo1->setText("");
    form.combo1->pickRow(1);
    // Only what the database stores as a number passes: no &H or &O, nothing beyond a double.
    // A comma other than a thousands separator is no number, as letters are.
    for (const QString &total :
         {QString(), QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("abc"), QStringLiteral("12abc"),
          QStringLiteral("0.00001"), QStringLiteral("&H10"), QStringLiteral("&H") + QString(256, u'F'),
          QStringLiteral("1e999"), QStringLiteral("1,1"), QStringLiteral("11,00"), QStringLiteral("1,100.00,5")}) {
        retype(form.Text2[LedgerBox::Total], total);
        failsWith("Must enter a total");
    }
    retype(form.Text2[LedgerBox::Total], "110");
    failsWith("Must enter a % GST amount");
    form.Combo3->typeText("ten");
    failsWith("GST % must be a number");
    form.Combo3->setText("");
    form.Combo3->pick(0);
    EXPECT_EQ(form.Text2[LedgerBox::Gst]->Text(), "10.00");
    form.Combo2[LedgerList::PersonalUse]->setText("");
    form.Combo2[LedgerList::PersonalUse]->typeText("half");
    failsWith("Personal use of purchase % must be a number");
    form.Combo2[LedgerList::PersonalUse]->pick(50);
    m_messages.clear();
    EXPECT_EQ(form.checkstuff(), "good");

    // Off the calculator, the GST box can be emptied: only empty fails, 0 passes.
    form.Check2[GstBasis::Total]->setValue(0);
    form.Text2[LedgerBox::Gst]->setText("");
    failsWith("No GST amount - enter GST");
    form.Text2[LedgerBox::Gst]->setText("0");
    m_messages.clear();
    EXPECT_EQ(form.checkstuff(), "good");
    EXPECT_TRUE(m_messages.log().empty());
}

// The receipts name their own date box; a move is refused with the same messages.
TEST_F(RecordTest, ReceiptsNameTheirDateBoxesOnAMoveToo)
{
    addRow(Tables::Receipts, "2000-07-01", 1, 110, "10");
    RRC &form = Forms::get<RRC>();
    retype(form.pay1[LedgerEntry::Date], "30/02/2001");
    form.Command1_Click(LedgerButton::Next);
    EXPECT_EQ(messages(), QStringList({"Date of Receipt is not a date."}));
    m_messages.clear();
    retype(form.pay1[LedgerEntry::Date], "28/02/2001");
    retype(form.pay1[LedgerEntry::InvoiceDate], "32/01/2001");
    form.Command1_Click(LedgerButton::OK);
    EXPECT_EQ(messages(), QStringList({"Date of Invoice is not a date."}));
    EXPECT_TRUE(form.Picture1->Visible());
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1 from %2").arg(TransactionColumn::DatePaid, Tables::Receipts)),
              "01/Jul/2000");
}

TEST_F(RecordTest, AnEmptyPartyWhileARowLoadsFailsSilently)
{
    PRC &form = Forms::get<PRC>();
    form.pay1[LedgerEntry::Date]->typeText("01/jul/00");
    RecordLoading = true;
    EXPECT_EQ(form.checkstuff(), "bad");
    EXPECT_TRUE(m_messages.log().empty());
    RecordLoading = false;
}

// Decision: wages with GST are refused by OK itself, before the menu is shown.
TEST_F(RecordTest, WagesWithGstAreRefusedBeforeTheMenuIsShown)
{
    PRC &form = Forms::get<PRC>();
    enter(form, "01/jul/00", 0, "110", "10", "WAGES");
    form.Command1_Click(LedgerButton::OK);
    EXPECT_EQ(messages(), QStringList({"Wages should have no GST."}));
    EXPECT_TRUE(Forms::isLoaded(form));
    EXPECT_FALSE(Forms::isLoaded<Menu2>());
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Payments)), "0");

    form.Combo3->pick(1); // rate 0: no GST
    form.Command1_Click(LedgerButton::OK);
    EXPECT_FALSE(Forms::isLoaded(form));
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1, %2 from %3")
                                .arg(TransactionColumn::Classification, TransactionColumn::Gst, Tables::Payments)),
              "NOT|0");
}

// Decision: an empty table opens on a new row, so that the first entry is kept.
TEST_F(RecordTest, AnEmptyTableOpensOnANewRowAndKeepsTheFirstEntry)
{
    PRC &form = Forms::get<PRC>();
    EXPECT_EQ(form.statuspanel->Caption(), "Adding");
    EXPECT_EQ(form.Combo2[LedgerList::Type]->Text(), ""); // the new row empties the "Expense" default
    enter(form, "01/jul/00", 1, "55", "10");
    form.Command1_Click(LedgerButton::OK);
    EXPECT_TRUE(Forms::isLoaded<Menu2>());
    EXPECT_EQ(row("qm.mdb",
                  QStringLiteral("select %1, %2, %3, %4, %5, %6, %7, %8 from %9")
                      .arg(TransactionColumn::DatePaid, TransactionColumn::PartyKey, TransactionColumn::PartyKeyCopy,
                           TransactionColumn::PartyName, TransactionColumn::Nett, TransactionColumn::Gst,
                           TransactionColumn::Total, TransactionColumn::GstRate, Tables::Payments)),
              "01/Jul/2000|2|2|O'Brien's Farm|50|5|55|10");
}

// Amounts typed with thousands separators pass OK and are stored as the numbers they are, box
// for box, on both screens; what a receipt posts to its invoice is that number too.
TEST_F(RecordTest, AmountsTypedWithThousandsSeparatorsAreStored)
{
    const struct
    {
        const char *total;
        const char *stored; // c|d|e
    } cases[] = {
        {"1,100.00", "1000|100|1100"},
        {"12,345,678.90", "11223344.45|1122334.45|12345678.9"},
        {" -1,100.00", "-1000|-100|-1100"},
        {"1,100", "1000|100|1100"},
    };
    for (bool receipts : {false, true}) {
        LedgerScreen &form = receipts ? static_cast<LedgerScreen &>(Forms::get<RRC>()) : Forms::get<PRC>();
        QStringList stored;
        for (const auto &c : cases) {
            if (!stored.isEmpty())
                form.Command1_Click(LedgerButton::Add);
            enter(form, "01/jul/00", 0, c.total);
            if (receipts)
                form.pay1[LedgerEntry::InvoiceNumber]->typeText("A1");
            stored << c.stored;
        }
        form.Command1_Click(LedgerButton::OK);
        EXPECT_TRUE(m_messages.log().empty());
        EXPECT_FALSE(Forms::isLoaded(form));
        EXPECT_EQ(rows("qm.mdb", QStringLiteral("select %1, %2, %3 from %5 order by %4")
                                     .arg(TransactionColumn::Nett, TransactionColumn::Gst, TransactionColumn::Total,
                                          TransactionColumn::Key)
                                     .arg(receipts ? Tables::Receipts : Tables::Payments)),
                  stored);
    }
    EXPECT_DOUBLE_EQ(paid("A1"), 1100 + 12345678.9 - 1100 + 1100);

    // Off the calculator, a GST typed with separators is checked and stored as its number too.
    PRC &form = Forms::get<PRC>();
    form.Command1_Click(LedgerButton::Add);
    form.Check2[GstBasis::Rate]->setValue(0);
    form.Check2[GstBasis::Gst]->setValue(1);
    enter(form, "02/jul/00", 0, "11,000", "10", "WAGES");
    form.Text2[LedgerBox::Gst]->typeText("1,000.00");
    form.Command1_Click(LedgerButton::OK);
    EXPECT_EQ(takeMessages(), QStringList({"Wages should have no GST."}));
    form.Combo2[LedgerList::Category]->setText("Other");
    form.Command1_Click(LedgerButton::OK);
    EXPECT_TRUE(m_messages.log().empty());
    EXPECT_EQ(row("qm.mdb",
                  QStringLiteral("select %1, %2 from %3 order by %4 desc limit 1")
                      .arg(TransactionColumn::Gst, TransactionColumn::Total, Tables::Payments, TransactionColumn::Key)),
              "1000|11000");

    // With Nett and GST Amount the basis, the Nett typed is checked and stored as its number: a
    // text that is no amount is named, and nothing is stored.
    PRC &nettBasis = Forms::get<PRC>();
    nettBasis.Command1_Click(LedgerButton::Add);
    enter(nettBasis, "03/jul/00", 0, "11,000", "10", "Other");
    nettBasis.Check2[GstBasis::Total]->setValue(0); // GST % alone then goes too
    nettBasis.Check2[GstBasis::Nett]->setValue(1);
    nettBasis.Check2[GstBasis::Gst]->setValue(1);
    retype(nettBasis.Text2[LedgerBox::Nett], "1,1");
    retype(nettBasis.Text2[LedgerBox::Gst], "1,000");
    const QString stored = row("qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Payments));
    nettBasis.Command1_Click(LedgerButton::OK);
    EXPECT_EQ(takeMessages(), QStringList({"Nett must be a number"}));
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Payments)), stored);
    retype(nettBasis.Text2[LedgerBox::Nett], "10,000.00");
    nettBasis.Command1_Click(LedgerButton::OK);
    EXPECT_TRUE(m_messages.log().empty());
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1, %2, %3 from %4 order by %5 desc limit 1")
                                .arg(TransactionColumn::Nett, TransactionColumn::Gst, TransactionColumn::Total,
                                     Tables::Payments, TransactionColumn::Key)),
              "10000|1000|11000");
}

// A GST-free payment or receipt, and a payment of wages, store a GST amount of 0, however
// the entry was typed: what the row shows after OK is what is stored.
TEST_F(RecordTest, GstFreeEntriesStoreAGstOfZero)
{
    struct Case
    {
        bool receipts;
        QString category;
        bool rateFirst;
        QString stored; // c|d|e|q|u of the new row
    };
    const Case cases[] = {
        {false, "Other", false, "25|0|25|0|STD"}, {false, "Other", true, "25|0|25|0|STD"},
        {false, "WAGES", false, "25|0|25|0|NOT"}, {true, "Goods", false, "25|0|25|0|STD"},
        {true, "EXPORT", true, "25|0|25|0|EXP"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category.toStdString());
        const QString table = c.receipts ? Tables::Receipts : Tables::Payments;
        run("qm.mdb", "delete from " + table);
        addRow(table, "2000-07-01", 1, 110, "10"); // the screen opens on a stored row
        LedgerScreen &form = c.receipts ? static_cast<LedgerScreen &>(Forms::get<RRC>()) : Forms::get<PRC>();
        form.Command1_Click(LedgerButton::Add);
        form.pay1[LedgerEntry::Date]->typeText("02/jul/00");
        form.combo1->pickRow(0);
        form.Combo2[LedgerList::Category]->typeText(c.category);
        if (c.rateFirst)
            form.Combo3->pick(1);
        form.Text2[LedgerBox::Total]->typeText("25");
        if (!c.rateFirst)
            form.Combo3->pick(1);
        const QStringList shown = {form.Text2[LedgerBox::Nett]->Text(), form.Text2[LedgerBox::Gst]->Text(),
                                   form.Text2[LedgerBox::Total]->Text()};
        EXPECT_EQ(shown, QStringList({"25.00", "0.00", "25"}));
        form.Command1_Click(LedgerButton::OK);
        EXPECT_TRUE(m_messages.log().empty());
        // A Null anywhere makes the whole text Null.
        EXPECT_EQ(row("qm.mdb",
                      QStringLiteral("select %1 || '|' || %2 || '|' || %3 || '|' || %4 || '|' || %5 from %7 "
                                     "order by %6 desc limit 1")
                          .arg(TransactionColumn::Nett, TransactionColumn::Gst, TransactionColumn::Total,
                               TransactionColumn::GstRate, TransactionColumn::Classification, TransactionColumn::Key)
                          .arg(table)),
                  c.stored);
    }
}

// A row being shown shows its stored amounts and dates, not what the calculator or the
// invoice list would make of them; browsing such rows writes nothing.
TEST_F(RecordTest, ARowShowsWhatIsStored)
{
    for (const QLatin1String table : {Tables::Payments, Tables::Receipts}) {
        run("qm.mdb",
            QStringLiteral(
                "insert into %13 (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12) values ('2000-07-04', 1, 1, "
                "'Acme Pty', 90, 20, 110, '0', 'A1', '2000-06-30', 5, 'STD')")
                .arg(TransactionColumn::DatePaid, TransactionColumn::PartyKey, TransactionColumn::PartyKeyCopy,
                     TransactionColumn::PartyName, TransactionColumn::Nett, TransactionColumn::Gst,
                     TransactionColumn::Total, TransactionColumn::GstRate, TransactionColumn::InvoiceNumber,
                     TransactionColumn::InvoiceDate, TransactionColumn::PersonalUse, TransactionColumn::Classification)
                .arg(table));
        run("qm.mdb",
            QStringLiteral("insert into %10 (%1, %2, %3, %4, %5, %6, %7, %8, %9) values ('2000-07-05', 1, 1, "
                           "'Acme Pty', 33.3333, 3.3333, 36.6666, '10', 'STD')")
                .arg(TransactionColumn::DatePaid, TransactionColumn::PartyKey, TransactionColumn::PartyKeyCopy,
                     TransactionColumn::PartyName, TransactionColumn::Nett, TransactionColumn::Gst,
                     TransactionColumn::Total, TransactionColumn::GstRate, TransactionColumn::Classification)
                .arg(table));
        // No amounts worked out: its checks would stop a move off it.
        run("qm.mdb",
            QStringLiteral("insert into %8 (%1, %2, %3, %4, %5, %6, %7) values ('2000-07-06', 1, 1, 'Acme Pty', "
                           "55, '10', 'STD')")
                .arg(TransactionColumn::DatePaid, TransactionColumn::PartyKey, TransactionColumn::PartyKeyCopy,
                     TransactionColumn::PartyName, TransactionColumn::Total, TransactionColumn::GstRate,
                     TransactionColumn::Classification)
                .arg(table));
    }
    for (bool receipts : {false, true}) {
        LedgerScreen &form = receipts ? static_cast<LedgerScreen &>(Forms::get<RRC>()) : Forms::get<PRC>();
        const auto amounts = [&] {
            return form.Text2[LedgerBox::Nett]->Text() + "|" + form.Text2[LedgerBox::Gst]->Text() + "|"
                   + form.Text2[LedgerBox::Total]->Text() + "|" + form.pay1[LedgerEntry::InvoiceDate]->Text();
        };
        EXPECT_EQ(amounts(), "90|20|110|30/Jun/2000"); // A1's own date is 05/Mar/2001
        form.Command1_Click(LedgerButton::Next);
        EXPECT_EQ(amounts(), "33.3333|3.3333|36.6666|");
        form.Command1_Click(LedgerButton::Previous);
        EXPECT_EQ(amounts(), "90|20|110|30/Jun/2000");
        form.Command1_Click(LedgerButton::GoLast);
        EXPECT_EQ(amounts(), "||55|");
        form.Command1_Click(LedgerButton::Cancel);
    }
    EXPECT_TRUE(m_messages.log().empty());
    for (const QLatin1String table : {Tables::Payments, Tables::Receipts})
        EXPECT_EQ(rows("qm.mdb", QStringLiteral("select ifnull(%1, '') || '|' || ifnull(%2, '') || '|' || %3 || '|' || "
                                                "ifnull(%4, '') from %6 order by %5")
                                     .arg(TransactionColumn::Nett, TransactionColumn::Gst, TransactionColumn::Total,
                                          TransactionColumn::InvoiceDate, TransactionColumn::Key)
                                     .arg(table)),
                  QStringList({"90|20|110|2000-06-30", "33.3333|3.3333|36.6666|", "||55|"}));
}

// The job box shows the job of the row on screen, and what it shows is stored: a moved-to row
// shows its own; after Add the payments screen starts without one, while a new receipt takes
// the job shown.
TEST_F(RecordTest, TheJobShownIsTheJobStored)
{
    run("qm1.mdb", QStringLiteral("insert into %1 (%2) values ('ONE'), ('TWO')").arg(Tables::Jobs, JobColumn::Code));
    struct Case
    {
        bool receipts;
        QString afterAdd; // the job shown, and then stored, for a new row
    };
    for (const Case &c : {Case{false, ""}, Case{true, "ONE"}}) {
        SCOPED_TRACE(c.receipts ? "receipts" : "payments");
        const QString table = c.receipts ? Tables::Receipts : Tables::Payments;
        addRow(table, "2000-07-01", 1, 110, "10");
        addRow(table, "2000-07-02", 1, 220, "10");
        run("qm.mdb", "update " + table
                          + QStringLiteral(" set %1 = case %2 when 1 then 'ONE' else 'TWO' end")
                                .arg(TransactionColumn::Job, TransactionColumn::Key));
        LedgerScreen &form = c.receipts ? static_cast<LedgerScreen &>(Forms::get<RRC>()) : Forms::get<PRC>();
        EXPECT_EQ(form.job->Text(), "ONE");
        form.Command1_Click(LedgerButton::Next);
        EXPECT_EQ(form.job->Text(), "TWO");
        form.Command1_Click(LedgerButton::Previous);
        EXPECT_EQ(form.job->Text(), "ONE");

        form.Command1_Click(LedgerButton::Add);
        EXPECT_EQ(form.job->Text(), c.afterAdd);
        enter(form, "03/jul/00", 0, "330");
        form.Command1_Click(LedgerButton::OK);
        EXPECT_TRUE(m_messages.log().empty());
        EXPECT_EQ(rows("qm.mdb", QStringLiteral("select ifnull(%1, '') from %2 order by %3")
                                     .arg(TransactionColumn::Job, table, TransactionColumn::Key)),
                  QStringList({"ONE", "TWO", c.afterAdd}));

        // A new row left untouched is no entry: the close box leaves it unstored, unasked.
        LedgerScreen &again = c.receipts ? static_cast<LedgerScreen &>(Forms::get<RRC>()) : Forms::get<PRC>();
        again.Show();
        again.Command1_Click(LedgerButton::Add);
        again.close();
        processEvents();
        EXPECT_FALSE(Forms::isLoaded(again));
        EXPECT_TRUE(m_messages.log().empty());
        EXPECT_EQ(row("qm.mdb", "select count(*) from " + table), "3");
        Forms::discardAll();
    }
}

TEST_F(RecordTest, MovesCheckTheRowTheyLeaveAndWriteIt)
{
    addRow(Tables::Payments, "2000-07-01", 1, 110, "10");
    addRow(Tables::Payments, "2000-07-02", 1, 220, "10");
    PRC &form = Forms::get<PRC>();
    retype(form.Text2[LedgerBox::Total], "121");
    form.Command1_Click(LedgerButton::Next); // Next >
    EXPECT_EQ(form.pay1[LedgerEntry::Ref]->Text(), "2");
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1, %2, %3 from %4 where %5 = 1")
                                .arg(TransactionColumn::Total, TransactionColumn::Nett, TransactionColumn::Gst,
                                     Tables::Payments, TransactionColumn::Key)),
              "121|110|11");

    form.Command1_Click(LedgerButton::Previous); // < Previous
    EXPECT_EQ(form.pay1[LedgerEntry::Ref]->Text(), "1");
    form.Command1_Click(LedgerButton::Previous); // at the first row it stays there
    EXPECT_EQ(form.pay1[LedgerEntry::Ref]->Text(), "1");

    // A failed check keeps the form on the row, writes nothing and leaves no loading flag.
    form.pay1[LedgerEntry::Date]->setText("");
    form.Command1_Click(LedgerButton::Next);
    EXPECT_EQ(messages(), QStringList({"Must enter a date"}));
    EXPECT_EQ(form.pay1[LedgerEntry::Ref]->Text(), "1");
    EXPECT_FALSE(RecordLoading);
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1 from %2 where %3 = 1")
                                .arg(TransactionColumn::DatePaid, Tables::Payments, TransactionColumn::Key)),
              "01/Jul/2000");

    form.pay1[LedgerEntry::Date]->typeText("03/jul/00");
    form.Command1_Click(LedgerButton::GoLast); // Go Last >>
    form.Command1_Click(LedgerButton::Next);   // Next > past the last row starts a new one
    EXPECT_EQ(form.pay1[LedgerEntry::Ref]->Text(), "");
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1 from %2 where %3 = 1")
                                .arg(TransactionColumn::DatePaid, Tables::Payments, TransactionColumn::Key)),
              "03/Jul/2000");
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Payments)), "2");
}

// "<< Go First" right after "< Previous" skips the checks, as it always has.
TEST_F(RecordTest, GoFirstAfterPreviousSkipsTheChecks)
{
    addRow(Tables::Payments, "2000-07-01", 1, 110, "10");
    addRow(Tables::Payments, "2000-07-02", 1, 220, "10");
    PRC &form = Forms::get<PRC>();
    form.Command1_Click(LedgerButton::GoLast);
    form.Command1_Click(LedgerButton::GoFirst);
    EXPECT_EQ(form.pay1[LedgerEntry::Ref]->Text(), "1");
    form.Command1_Click(LedgerButton::GoLast);
    form.Command1_Click(LedgerButton::Previous);
    EXPECT_TRUE(PreviousPressed);
    form.Command1_Click(LedgerButton::GoLast);
    form.Combo2[LedgerList::Category]->setText("EXPORT");
    form.pay1[LedgerEntry::For]->typeText("no checks here");
    form.Command1_Click(LedgerButton::GoFirst);
    EXPECT_EQ(form.pay1[LedgerEntry::Ref]->Text(), "1");
    EXPECT_TRUE(m_messages.log().empty());
    // Written as the boxes held it, and not classified.
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1, %2 from %3 where %4 = 2")
                                .arg(TransactionColumn::Description, TransactionColumn::Classification,
                                     Tables::Payments, TransactionColumn::Key)),
              "no checks here|STD");
}

TEST_F(RecordTest, CancelWritesNothingOnANewOrAnEditedRow)
{
    addRow(Tables::Payments, "2000-07-01", 1, 110, "10");
    PRC &form = Forms::get<PRC>();
    retype(form.Text2[LedgerBox::Total], "999");
    form.Command1_Click(LedgerButton::Cancel);
    EXPECT_FALSE(Forms::isLoaded(form));
    EXPECT_TRUE(Forms::isLoaded<Menu2>());
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1 from %2").arg(TransactionColumn::Total, Tables::Payments)),
              "110");

    PRC &again = Forms::get<PRC>();
    again.Command1_Click(LedgerButton::Add);
    enter(again, "02/jul/00", 0, "50");
    m_messages.queueAnswer(vbYes);
    again.mm->onClick(); // "Cancel edit and go to Menu?" runs Cancel
    EXPECT_EQ(messages(), QStringList({"Cancel edit and go to Menu?"}));
    EXPECT_FALSE(Forms::isLoaded(again));
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Payments)), "1");
    EXPECT_FALSE(RecordLoading);
}

// Decision: the close box runs a move's checks on an edited row and keeps the form open
// when they fail; otherwise it writes the row.
TEST_F(RecordTest, TheCloseBoxChecksAndWritesAnEditedRow)
{
    addRow(Tables::Payments, "2000-07-01", 1, 110, "10");
    PRC &form = Forms::get<PRC>();
    form.Show();
    form.Text2[LedgerBox::Total]->setText("");
    form.close();
    processEvents();
    EXPECT_EQ(messages(), QStringList({"Must enter a total"}));
    EXPECT_TRUE(Forms::isLoaded(form));

    form.Text2[LedgerBox::Total]->typeText("132");
    form.close();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<PRC>());
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select %1, %2 from %3")
                                .arg(TransactionColumn::Total, TransactionColumn::Gst, Tables::Payments)),
              "132|12");

    // A new row nobody typed into is not inserted, and nothing is asked.
    PRC &fresh = Forms::get<PRC>();
    fresh.Show();
    fresh.Command1_Click(LedgerButton::Add);
    m_messages.clear();
    fresh.close();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<PRC>());
    EXPECT_TRUE(m_messages.log().empty());
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Payments)), "1");
}

// Decision: a value the column cannot hold is never checked as one thing and stored as
// another; a failed write is shown and the form stays.
TEST_F(RecordTest, AFailedWriteIsShownAndTheFormStays)
{
    PRC &form = Forms::get<PRC>();
    enter(form, "01/jul/00", 0, "110");
    form.Check2[GstBasis::Total]->setValue(0); // off the calculator: the nett box takes anything
    form.Text2[LedgerBox::Nett]->setText("lots");
    form.Command1_Click(LedgerButton::OK);
    ASSERT_EQ(m_messages.log().size(), 1u);
    EXPECT_TRUE(Forms::isLoaded(form));
    EXPECT_FALSE(Forms::isLoaded<Menu2>());
    EXPECT_FALSE(RecordLoading);
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Payments)), "0");

    form.Text2[LedgerBox::Nett]->setText("100");
    form.Command1_Click(LedgerButton::OK);
    EXPECT_FALSE(Forms::isLoaded(form));
    EXPECT_EQ(
        row("qm.mdb", QStringLiteral("select count(*), %1 from %2").arg(TransactionColumn::Nett, Tables::Payments)),
        "1|100");
}

TEST_F(RecordTest, RecordDeleteOnPaymentsDeletesWithoutAsking)
{
    addRow(Tables::Payments, "2000-07-01", 1, 110, "10");
    addRow(Tables::Payments, "2000-07-02", 1, 220, "10");
    PRC &form = Forms::get<PRC>();
    form.Command1_Click(LedgerButton::GoLast);
    form.mrd_Click();
    EXPECT_TRUE(m_messages.log().empty());
    EXPECT_EQ(rows("qm.mdb", QStringLiteral("select %1 from %2").arg(TransactionColumn::Key, Tables::Payments)),
              QStringList({"1"}));
    EXPECT_EQ(form.pay1[LedgerEntry::Ref]->Text(), "1");

    form.Command1_Click(LedgerButton::Add);
    form.mrd_Click(); // a new row is no record: nothing happens, nothing is said
    EXPECT_TRUE(m_messages.log().empty());
    EXPECT_EQ(row("qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Payments)), "1");
    EXPECT_FALSE(RecordLoading);
}

// Apostrophes in every box reach the row as typed.
// Every box lands in its own column of the file, read back here by the stored letter (so that
// two column names swapped in the program fail), with apostrophes as typed. A receipt's invoice
// date is its invoice's; only the payments screen picks the job's key as well as its code.
TEST_F(RecordTest, EveryBoxIsStoredInItsColumnWithApostrophesAsTyped)
{
    run("qm1.mdb", "insert into jac (jac, exp) values ('ONE', 'first'), ('TWO', 'second')");
    const struct
    {
        const char *table;
        const char *invoice;
        const char *stored;
    } cases[] = {
        {"p", "INV'9",
         "Bob's lunch|2|100|10|110|Capital|Cash|Men's Wear|Books & Publications\"|01/Jul/2000|INV'9|28/Jun/2000|"
         "It's 'quoted'|Chq 'A'|2|10|25|O'Brien's Farm|STD|TWO|2"},
        {"r", "A1",
         "Bob's lunch|2|100|10|110|Capital|Cash|Men's Wear|Books & Publications\"|01/Jul/2000|A1|05/Mar/2001|"
         "It's 'quoted'|Chq 'A'|2|10|25|O'Brien's Farm|STD|TWO|"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        const bool receipts = *c.table == 'r';
        LedgerScreen &form = receipts ? static_cast<LedgerScreen &>(Forms::get<RRC>()) : Forms::get<PRC>();
        enter(form, "01/jul/00", 1, "110", "10", "Men's Wear");
        form.pay1[LedgerEntry::For]->typeText("Bob's lunch");
        form.pay1[LedgerEntry::InvoiceDate]->typeText("28/06/2000");
        form.pay1[LedgerEntry::InvoiceNumber]->typeText(c.invoice);
        form.pay1[LedgerEntry::Cheque]->typeText("Chq 'A'");
        form.Text1->typeText("It's 'quoted'");
        form.Combo2[LedgerList::Type]->typeText("Capital");
        form.Combo2[LedgerList::PaidBy]->typeText("Cash");
        form.Combo2[LedgerList::SubCategory]->typeText("Books & Publications\"");
        form.Combo2[LedgerList::PersonalUse]->typeText("25");
        if (receipts)
            form.job->pickRow(1);
        else
            static_cast<PRC &>(form).DBCombo2->pickRow(1);
        form.Command1_Click(LedgerButton::OK);
        EXPECT_TRUE(m_messages.log().empty()) << messages().join('\n').toStdString();
        EXPECT_EQ(row("qm.mdb", QStringLiteral("select a, b, c, d, e, f, g, h, i, j, l, m, n, o, p, q, s, t, u, v, "
                                               "ifnull(w, '') from %1")
                                    .arg(c.table)),
                  c.stored);
        Forms::discardAll();
    }
}

} // namespace qm::test
