// The invoice form: opening, numbering, the client, saving, loading and deleting, with the
// rows it stores checked column by column.
#include "common/shortdate.h"
#include "common/tables/contacts.h"
#include "common/tables/invoices.h"
#include "common/tables/organisation.h"
#include "common/tables/transactions.h"
#include "data/dates.h"
#include "ledger/rrc.h"
#include "platform/dtpicker.h"
#include "platform/flexgrid.h"
#include "tests/invoicing/invoicefixture.h"

#include <QLocale>

namespace qm::test {

namespace {

// Adds helpers to fill a whole invoice, capture everything the form shows, read the stored
// numbering, and reopen a saved invoice the way the invoice list does.
class InvoiceFormTest : public InvoiceTest
{
protected:
    // A whole invoice for O'Brien's Farm: every box filled, all seven rows.
    void fillInvoice(const QString &number, const QString &date = QStringLiteral("07/12/2026"))
    {
        INV &f = form();
        chooseClient("O'Brien's Farm");
        f.a[InvoiceHead::Number]->setText(number);
        f.a[InvoiceHead::Date]->setText(date);
        f.b[InvoiceShipping::OrderNumber]->setText("PO-'1");
        f.b[InvoiceShipping::DateShipped]->setText("09/Dec/2026");
        f.b[InvoiceShipping::Project]->setText("Spring's fair");
        // Row n gets quantity n and rate n.15, so the nett is the sum of n × (n + 0.15) for n = 1
        // to 7: 140 + 4.2 = 144.2. The tax is 8.66, each of the odd rows' 10% rounded to cents
        // (0.12 + 0.95 + 2.58 + 5.01). Other tax is 1.5, from the three even rows at 0.5 each.
        for (int row = 1; row <= LineRows; ++row) {
            f.l(row)[LineQty]->setText(QString::number(row));
            f.l(row)[LineDescription]->setText(QStringLiteral("Item %1's").arg(row));
            f.l(row)[LineRate]->setText(QStringLiteral("%1.15").arg(row));
            // Odd rows have their tax cell double-clicked and even rows have a tax amount typed,
            // so one invoice exercises both kinds of tax cell.
            if (row % 2)
                f.l_DblClick(row, LineTax);
            else
                f.l(row)[LineTaxAmount]->setText("0.5");
        }
    }

    // Everything the form shows of its invoice, and the organisation details it holds.
    QStringList screen()
    {
        INV &f = form();
        QStringList texts{f.a[InvoiceHead::Number]->Text(), f.a[InvoiceHead::Date]->Text()};
        // x, s and b are taken six boxes each, in that order. The organisation globals are added
        // after the totals, so two equal screens mean the same invoice and the same business
        // details.
        for (ControlArray<TextBox> *boxes : {&f.x, &f.s, &f.b})
            for (int i = 0; i < 6; ++i)
                texts << (*boxes)[i]->Text();
        for (int row = 1; row <= LineRows; ++row)
            texts << line(row);
        texts << totals() << OrgName << OrgAddress << OrgSuburb << OrgState << OrgPostcode << OrgPhone << OrgFax
              << OrgChequesPayableTo << OrgInvoicePhone << OrgSpecialMessage;
        return texts;
    }

    // Joined by commas, so a second row in invnumb would show up as a different value.
    QString last() { return rows("qm1.mdb", "select last from invnumb").join(','); }

    // Opens the stored invoice with this key in a fresh form, as the list does.
    void openStored(const QString &id)
    {
        // Discarding and processing events lets the old form go, so form() builds a new one and
        // loading cannot lean on anything left on screen.
        Forms::discardAll();
        processEvents();
        form().invid->setText(id);
        ASSERT_TRUE(form().getinv());
        // getinv leaves the caption at "Adding" (see the loading test), so the caption is set here
        // as the list would set it.
        form().statuspanel->setCaption("Editing");
    }
};

} // namespace

TEST_F(InvoiceFormTest, OpensOnANewInvoiceWithTheBusinessDetails)
{
    INV &f = form();
    EXPECT_EQ(f.statuspanel->Caption(), "Adding");
    EXPECT_EQ(EditMode, "Adding");
    EXPECT_EQ(f.a[InvoiceHead::Number]->Text(), "A1");
    EXPECT_EQ(f.a[InvoiceHead::Date]->Text(), formatShortDate(QDate::currentDate()));
    EXPECT_EQ(QStringList({f.b[InvoiceShipping::Abn]->Text(), f.b[InvoiceShipping::DateShipped]->Text(),
                           f.b[InvoiceShipping::ShippedVia]->Text(), f.b[InvoiceShipping::Terms]->Text()}),
              QStringList({"12 345 678 901", "", "Star Track", "30 days"}));
    EXPECT_EQ(QStringList({OrgName, OrgAddress, OrgState, OrgChequesPayableTo, OrgSpecialMessage}),
              QStringList({"Quill & Sons", "12 High Street", "VIC", "Quill Pty", "Thank you"}));
    EXPECT_EQ(f.DBCombo1->ListCount(), 2);
    // The first opening starts the numbering; opening again without saving proposes A1 again.
    EXPECT_EQ(last(), "A0");
    // Reopening without a save proposes A1 again and leaves A0 stored: opening alone never moves
    // the numbering on.
    Forms::discardAll();
    EXPECT_EQ(form().a[InvoiceHead::Number]->Text(), "A1");
    EXPECT_EQ(last(), "A0");
    EXPECT_TRUE(messages().isEmpty());

    // No business details: said once, and the form opens all the same.
    Forms::discardAll();
    // The module and the form are reset before the organisation row goes, so the next form() finds
    // the table empty.
    resetModule1();
    run("qm1.mdb", QStringLiteral("delete from %1").arg(Tables::Organisation));
    EXPECT_EQ(form().b[InvoiceShipping::Abn]->Text(), "");
    EXPECT_EQ(OrgName, "");
    EXPECT_EQ(takeMessages(), QStringList({"No Organisational information found. Please use the selection on the "
                                           "Main Menu to enter your business information."}));
}

TEST_F(InvoiceFormTest, ProposesTheNextNumberFromTheLastOne)
{
    // The cases show the proposal rule. The text before the first digit is kept, and the number
    // from there on goes up by one, with a decimal point or exponent read as part of it. Anything
    // after the number is dropped, and text with no digit gives an empty proposal. For example,
    // A1E2 is A plus 100, which gives A101, and 2003/15 gives 2004.
    const struct
    {
        const char *last;
        const char *next;
    } cases[] = {
        {"A0", "A1"},     {"INV0099", "INV100"}, {"INV-007", "INV-8"}, {"A12B", "A13"}, {"2003/15", "2004"},
        {"X1.5", "X2.5"}, {"A1E2", "A101"},      {"ABC", ""},          {"", ""},
    };
    for (const auto &c : cases) {
        Forms::discardAll();
        // invnumb is left with one row holding the case's last number before a fresh form reads
        // it.
        run("qm1.mdb", QStringLiteral("delete from invnumb; insert into invnumb (last) values ('%1')").arg(c.last));
        EXPECT_EQ(form().a[InvoiceHead::Number]->Text(), c.next) << c.last;
    }
}

TEST_F(InvoiceFormTest, ChoosingAClientFillsBothAddresses)
{
    INV &f = form();
    // Typed first so the test shows that choosing a client overwrites the box.
    f.x[AddressBox::Name]->setText("typed over");
    chooseClient("O'Brien's Farm");
    QStringList shown;
    for (int i = 0; i < 6; ++i)
        shown << f.x[i]->Text() + " / " + f.s[i]->Text();
    EXPECT_EQ(shown, QStringList({"O'Brien's Farm / O'Brien's Shed", "12 O'Connell Rd / 3 Silo Lane",
                                  "Wagga Wagga / Uranquinty", "NSW / ACT", "2650 / 2652", "Australia / AUSTRALIA"}));
    EXPECT_TRUE(f.save->Visible());
    EXPECT_EQ(f.b[InvoiceShipping::Abn]->Text(), "12 345 678 901"); // the other boxes are not touched

    // A client without a shipping address: six empty boxes, whatever the bill-to holds.
    chooseClient("Acme Pty Ltd");
    EXPECT_EQ(f.x[AddressBox::Suburb]->Text(), "Ballarat");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f.s[i]->Text(), "") << i;

    // Opening the list again refills what was typed into the blocks.
    f.x[AddressBox::Address]->setText("somewhere else");
    // Reopening the list restores the chosen client's address over what was typed.
    f.DBCombo1->clickArea(dbcAreaButton);
    EXPECT_EQ(f.x[AddressBox::Address]->Text(), "1 Main St");

    // A name that is no client's changes nothing; one that looks like SQL reaches none.
    f.DBCombo1->setText("'; drop table c; --");
    // Leaving the edit area with text that names no client keeps the previous client's boxes. The
    // client count staying at 2 shows the text ran as no SQL.
    f.DBCombo1->clickArea(dbcAreaEdit);
    EXPECT_EQ(f.x[AddressBox::Name]->Text(), "Acme Pty Ltd");
    EXPECT_EQ(rows("qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Clients)), QStringList{"2"});
    EXPECT_TRUE(messages().isEmpty());

    // On a stored invoice the change is asked first; No keeps every box.
    f.statuspanel->setCaption("Editing");
    // Only the next question is answered No. The second pick below gets no queued answer and goes
    // through.
    m_messages.queueAnswer(vbNo);
    chooseClient("O'Brien's Farm");
    EXPECT_EQ(f.x[AddressBox::Name]->Text(), "Acme Pty Ltd");
    EXPECT_EQ(takeMessages(), QStringList{"Are you sure you want to change the Client on this existing invoice?"});
    chooseClient("O'Brien's Farm");
    EXPECT_EQ(f.x[AddressBox::Name]->Text(), "O'Brien's Farm");
}

TEST_F(InvoiceFormTest, ThePickersWriteTheirDates)
{
    INV &f = form();
    // picker writes the invoice date and DTPicker1 writes Date Shipped, both as day/short
    // month/four-digit year.
    f.picker->pickDate(QDate(2026, 1, 5));
    f.DTPicker1->pickDate(QDate(2026, 2, 6));
    EXPECT_EQ(f.a[InvoiceHead::Date]->Text(), "05/Jan/2026");
    EXPECT_EQ(f.b[InvoiceShipping::DateShipped]->Text(), "06/Feb/2026");
}

// A day in any century, proposed as the day a new invoice is made or picked, then saved,
// loaded and saved again in another year, is stored as that day.
TEST_F(InvoiceFormTest, DatesInAnyYearKeepTheirDay)
{
    // The days reach back to 1925, cross from 2029 into 2030, and go on to 2099, far on either
    // side of the 2026 clock.
    const QDate days[] = {QDate(1925, 1, 1), QDate(1999, 12, 31), QDate(2029, 12, 31),
                          QDate(2030, 1, 1), QDate(2035, 12, 7),  QDate(2099, 6, 30)};
    // The clock stays at 2026-07-01 for the whole test. The inner ClockAt moves it to the day only
    // while a new form proposes its date, so the saves and the reload happen in another year.
    const ClockAt now(QDate(2026, 7, 1));
    int number = 0;
    for (const QDate &day : days) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const QDate shipped = day.addDays(-1);
        // ++number gives each day its own invoice number, D1, D2 and so on, so each iteration's
        // queries find only its own row.
        const QString where
            = QStringLiteral(" from %1 where %2 = 'D%3'").arg(Tables::Invoices, InvoiceColumn::Number).arg(++number);
        Forms::discardAll();
        processEvents();
        {
            const ClockAt clock(day);
            EXPECT_EQ(form().a[InvoiceHead::Date]->Text(), formatShortDate(day));
        }
        fillInvoice(QStringLiteral("D%1").arg(number), form().a[InvoiceHead::Date]->Text());
        form().DTPicker1->pickDate(shipped);
        ASSERT_TRUE(form().save_Click());
        // For 1925-01-01 this is the single row "'1925-01-01'|'1924-12-31'", both stored as ISO
        // text.
        const QStringList stored{u'\'' + day.toString(Qt::ISODate) + "'|'" + shipped.toString(Qt::ISODate) + u'\''};
        EXPECT_EQ(
            rows("qm1.mdb",
                 QStringLiteral("select quote(%1), quote(%2)").arg(InvoiceColumn::Date, InvoiceColumn::DateShipped)
                     + where),
            stored);

        openStored(row("qm1.mdb", QStringLiteral("select %1").arg(InvoiceColumn::Key) + where));
        EXPECT_EQ(form().a[InvoiceHead::Date]->Text(), shortDate(day));
        EXPECT_EQ(form().b[InvoiceShipping::DateShipped]->Text(), formatShortDate(shipped));
        // Saving the loaded invoice in 2026 must leave both dates as they were first stored.
        ASSERT_TRUE(form().save_Click());
        EXPECT_EQ(
            rows("qm1.mdb",
                 QStringLiteral("select quote(%1), quote(%2)").arg(InvoiceColumn::Date, InvoiceColumn::DateShipped)
                     + where),
            stored);
    }
    EXPECT_TRUE(messages().isEmpty());
}

// Saved, saved again and loaded back: the one row holds what the form showed, column by column.
TEST_F(InvoiceFormTest, SaveStoresTheWholeInvoiceAndLoadingBringsItBack)
{
    fillInvoice("A1");
    const QStringList before = screen();
    ASSERT_TRUE(form().save_Click());
    EXPECT_EQ(form().statuspanel->Caption(), "Editing");
    // The first saved invoice gets key 1, and the stored last number becomes the saved number.
    EXPECT_EQ(form().invid->Text(), "1");
    EXPECT_EQ(last(), "A1");
    // Every column by its stored name: two names swapped in the program fail here.
    EXPECT_EQ(rows("qm1.mdb", "select quote(ID), quote(a), quote(b), quote(c), quote(d), quote(e), quote(f), "
                              "quote(g), quote(h), quote(i), quote(j), quote(k), quote(l), quote(m), quote(n), "
                              "quote(o), quote(p), quote(q), quote(r), quote(s), quote(t), quote(u), quote(v), "
                              "quote(w), quote(x), quote(y), quote(z), quote(zz), quote(xsubtot), quote(xgst), "
                              "quote(othertax), quote(xtotal), quote(chequespayableto), quote(invphone), "
                              "quote(specialmessage), quote(paid), quote(printed), quote(m1) from inv"),
              QStringList({"1|'A1'|'2026-12-07'|'12 High Street'|'Ballarat'|'VIC'|'3350'|'03 5331 1234'|"
                           "'03 5331 9999'|'O''Brien''s Farm'|'12 O''Connell Rd'|'Wagga Wagga'|'NSW'|'2650'|"
                           "'Australia'|'O''Brien''s Shed'|'3 Silo Lane'|'Uranquinty'|'ACT'|'2652'|'AUSTRALIA'|"
                           "'12 345 678 901'|'PO-''1'|'2026-12-09'|'Star Track'|'Spring''s fair'|'30 days'|"
                           "'Quill & Sons'|144.2|8.66|1.5|154.36|'Quill Pty'|'1800 111'|'Thank you'|0|''|'1'"}));
    // The cells as the boxes showed them, by their places in the row.
    for (int row = 1; row <= LineRows; ++row)
        EXPECT_EQ(rows("qm1.mdb", QStringLiteral("select xq%1, xd%1, xr%1, xt%1, xta%1, xam%1 from inv").arg(row)),
                  QStringList{line(row)});
    // 79 separators mean 80 columns: 38 fixed plus seven rows of six line cells.
    const QStringList saved = stored();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].count('|'), 79); // 80 columns

    // Saving again without changes must rewrite the same row, not add a second one.
    ASSERT_TRUE(form().save_Click());
    EXPECT_EQ(stored(), saved);

    openStored("1");
    EXPECT_EQ(screen(), before);
    ASSERT_TRUE(form().save_Click());
    EXPECT_EQ(stored(), saved);
    EXPECT_TRUE(messages().isEmpty());
}

// Stored cells are shown as stored, and nothing of the invoice shown before survives.
TEST_F(InvoiceFormTest, LoadingShowsTheStoredCellsAndTotals)
{
    // The nett is stored as 9.994 and other tax as 0, so the totals show rounding to 9.99 and a
    // zero shown as ".00".
    run("qm1.mdb", QStringLiteral("insert into %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13) values "
                                  "('B7', '2026-03-01', '3', 'Pens', '3.33', 'GST', '1.00', '11.00', 9.994, 1, 0, 11)")
                       .arg(Tables::Invoices, InvoiceColumn::Number, InvoiceColumn::Date,
                            InvoiceColumn::lineCell(1, LineQty), InvoiceColumn::lineCell(1, LineDescription),
                            InvoiceColumn::lineCell(1, LineRate), InvoiceColumn::lineCell(1, LineTax),
                            InvoiceColumn::lineCell(1, LineTaxAmount), InvoiceColumn::lineCell(1, LineAmount),
                            InvoiceColumn::Nett, InvoiceColumn::Gst, InvoiceColumn::OtherTax, InvoiceColumn::Total));
    // The form is filled first, so every box holds text that the load must clear.
    fillInvoice("A1");
    form().invid->setText("1");
    ASSERT_TRUE(form().getinv());
    EXPECT_EQ(line(1), "3|Pens|3.33|GST|1.00|11.00");
    for (int row = 2; row <= LineRows; ++row)
        EXPECT_EQ(line(row), "|||||") << row;
    EXPECT_EQ(totals(), "9.99|1.00|.00|11.00");
    EXPECT_EQ(form().a[InvoiceHead::Date]->Text(), "01/03/2026");
    EXPECT_EQ(form().b[InvoiceShipping::DateShipped]->Text(), "");
    EXPECT_EQ(form().x[AddressBox::Name]->Text(), "");
    EXPECT_EQ(OrgName, "");                             // the invoice's own details, empty here
    EXPECT_EQ(form().statuspanel->Caption(), "Adding"); // the list sets the mode
}

// The invoice keeps the business's details it was saved with, through a load and a save.
TEST_F(InvoiceFormTest, AStoredInvoiceKeepsItsOwnBusinessDetails)
{
    fillInvoice("A1");
    ASSERT_TRUE(form().save_Click());
    // The organisation is changed only after the save, so the reload must come from the invoice
    // row and not from the organisation table.
    run("qm1.mdb", QStringLiteral("update %1 set %2 = 'Renamed', %3 = '99 New Road', %4 = 'New message'")
                       .arg(Tables::Organisation, OrganisationColumn::OrganisationName, OrganisationColumn::Address,
                            OrganisationColumn::SpecialMessage));
    openStored("1");
    EXPECT_EQ(QStringList({OrgName, OrgAddress, OrgSpecialMessage}),
              QStringList({"Quill & Sons", "12 High Street", "Thank you"}));
    ASSERT_TRUE(form().save_Click());
    EXPECT_EQ(rows("qm1.mdb", QStringLiteral("select %1, %2, %3 from %4")
                                  .arg(InvoiceColumn::BusinessName, InvoiceColumn::BusinessAddress,
                                       InvoiceColumn::SpecialMessage, Tables::Invoices)),
              QStringList{"Quill & Sons|12 High Street|Thank you"});
}

TEST_F(InvoiceFormTest, NumbersNeverCollide)
{
    fillInvoice("A1");
    ASSERT_TRUE(form().save_Click());
    // Command2 asks first and then starts a new invoice, proposing A2 from the stored A1.
    form().Command2_Click();
    processEvents();
    EXPECT_EQ(takeMessages(), QStringList{"Are you sure?"});
    EXPECT_EQ(form().a[InvoiceHead::Number]->Text(), "A2");
    // " a1 " is refused as a duplicate of A1: the check ignores surrounding spaces and letter
    // case, and the message names the trimmed text.
    fillInvoice(" a1 ");
    EXPECT_FALSE(form().save_Click());
    EXPECT_EQ(takeMessages(), QStringList{"Invoice number a1 already exists."});
    EXPECT_EQ(form().statuspanel->Caption(), "Adding");

    // Empty and spaces-only numbers both count as no number.
    for (const char *blank : {"", "   "}) {
        form().a[InvoiceHead::Number]->setText(blank);
        EXPECT_FALSE(form().save_Click());
        EXPECT_EQ(takeMessages(), QStringList{"Must enter an invoice number"});
    }
    // Trimmed once, when saved.
    form().a[InvoiceHead::Number]->setText("  A2  ");
    ASSERT_TRUE(form().save_Click());
    EXPECT_EQ(form().a[InvoiceHead::Number]->Text(), "A2");
    EXPECT_EQ(rows("qm1.mdb", QStringLiteral("select %1, %2 from %3 order by %1")
                                  .arg(InvoiceColumn::Key, InvoiceColumn::Number, Tables::Invoices)),
              QStringList({"1|A1", "2|A2"}));
    EXPECT_EQ(last(), "A2");

    // A saved invoice keeps its number: receipts name it.
    form().a[InvoiceHead::Number]->setText("A9");
    EXPECT_FALSE(form().save_Click());
    EXPECT_EQ(takeMessages(), QStringList{"The number of a saved invoice cannot be changed."});
    EXPECT_EQ(rows("qm1.mdb", QStringLiteral("select %1 from %2 order by %3")
                                  .arg(InvoiceColumn::Number, Tables::Invoices, InvoiceColumn::Key)),
              QStringList({"A1", "A2"}));

    // An older invoice saved again: it alone changes, and the numbering goes on from A2.
    const QString second = stored(InvoiceColumn::Key + QStringLiteral(" = 2")).join(',');
    openStored("1");
    form().l3[LineDescription]->setText("Changed");
    ASSERT_TRUE(form().save_Click());
    EXPECT_EQ(
        rows("qm1.mdb", QStringLiteral("select %1 from %2 order by %3")
                            .arg(InvoiceColumn::lineCell(3, LineDescription), Tables::Invoices, InvoiceColumn::Key)),
        QStringList({"Changed", "Item 3's"}));
    EXPECT_EQ(stored(InvoiceColumn::Key + QStringLiteral(" = 2")).join(','), second);
    EXPECT_EQ(last(), "A2");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(InvoiceFormTest, AFailedSaveSaysWhyAndWritesNothing)
{
    const struct
    {
        const char *date;
        const char *shipped;
        const char *message;
    } cases[] = {
        {"", "", "Must enter a date"},
        {"   ", "", "Must enter a date"},
        {"31/02/26", "", "The invoice date is not a date."},
        {"07/Dec/26", "soon", "Date Shipped is not a date."},
    };
    // Filled once; each case then overrides only the two dates, so every other box stays valid and
    // only the date fails.
    fillInvoice("A1");
    for (const auto &c : cases) {
        form().a[InvoiceHead::Date]->setText(c.date);
        form().b[InvoiceShipping::DateShipped]->setText(c.shipped);
        EXPECT_FALSE(form().save_Click());
        EXPECT_EQ(takeMessages(), QStringList{c.message});
    }
    EXPECT_TRUE(stored().isEmpty());

    // The numbering cannot be written: neither is the invoice.
    form().a[InvoiceHead::Date]->setText("07/Dec/26");
    form().b[InvoiceShipping::DateShipped]->setText("");
    // With invnumb gone, the numbering update fails. The later checks show the invoice row is not
    // kept and the form stays in adding mode with no key and its normal pointer.
    run("qm1.mdb", "drop table invnumb");
    EXPECT_FALSE(form().save_Click());
    const QStringList said = takeMessages();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith("Error: ")) << said[0].toStdString();
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(form().statuspanel->Caption(), "Adding");
    EXPECT_EQ(form().invid->Text(), "");
    EXPECT_EQ(form().MousePointer(), vbDefault);
}

// Every save stores what the boxes hold: an emptied Date Shipped, a cleared printed mark, and
// business details that were never filled in as empty texts, which the list can find.
TEST_F(InvoiceFormTest, ASaveStoresWhatTheBoxesHold)
{
    fillInvoice("A1");
    ASSERT_TRUE(form().save_Click());
    // Printed is set behind the form's back. The next save writes the form's own empty value over
    // it.
    run("qm1.mdb", QStringLiteral("update %1 set %2 = 'YES'").arg(Tables::Invoices, InvoiceColumn::Printed));
    form().b[InvoiceShipping::DateShipped]->setText("");
    ASSERT_TRUE(form().save_Click());
    // The emptied Date Shipped is stored as NULL and the printed mark as empty text.
    EXPECT_EQ(rows("qm1.mdb", QStringLiteral("select quote(%1), quote(%2) from %3")
                                  .arg(InvoiceColumn::DateShipped, InvoiceColumn::Printed, Tables::Invoices)),
              QStringList{"NULL|''"});

    Forms::discardAll();
    resetModule1();
    // The organisation row holds only column defaults, so the invoice's business columns must
    // still come out as '' and not NULL.
    run("qm1.mdb", QStringLiteral("delete from %1; insert into %1 default values").arg(Tables::Organisation));
    fillInvoice("A2");
    ASSERT_TRUE(form().save_Click());
    EXPECT_EQ(rows("qm1.mdb",
                   QStringLiteral("select quote(%1), quote(%2), quote(%3), quote(%4) from %5 where %6 = 'A2'")
                       .arg(InvoiceColumn::BusinessAddress, InvoiceColumn::BusinessState, InvoiceColumn::BusinessName,
                            InvoiceColumn::SpecialMessage, Tables::Invoices, InvoiceColumn::Number)),
              QStringList{"''|''|''|''"});
    form().history_Click();
    // The second row of the list shows A2, so an invoice with empty business details is still
    // listed.
    EXPECT_EQ(form().flex->TextMatrix(2, 1), "A2");
}

// Apostrophes and SQL-looking text in every box are stored and found as typed.
TEST_F(InvoiceFormTest, HostileTextIsStoredAndFoundAsTyped)
{
    const QString hostile = "'; drop table inv; --";
    fillInvoice("O'B-1");
    INV &f = form();
    for (ControlArray<TextBox> *boxes : {&f.x, &f.s})
        for (int i = 0; i < 6; ++i)
            (*boxes)[i]->setText(hostile + QString::number(i));
    // Every b box except index 2 gets the text.
    for (int i : {0, 1, 3, 4, 5})
        f.b[i]->setText("O'Brien's " + hostile);
    f.l7[LineDescription]->setText(hostile);
    const QStringList before = screen();
    ASSERT_TRUE(f.save_Click());
    // Saved twice, so the text passes through both the first write and the rewrite of the existing
    // row.
    ASSERT_TRUE(f.save_Click());
    Forms::discardAll();
    // The invoice is loaded by number into a fresh form, so the number itself must match as plain
    // text.
    form().invnumb->setText("O'B-1");
    ASSERT_TRUE(form().getinvnumb());
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(form().invid->Text(), "1");
    EXPECT_EQ(rows("qm1.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Invoices)), QStringList{"1"});
    EXPECT_TRUE(messages().isEmpty());
}

// A client's name and an invoice number with quotes, SQL or pattern characters reach every
// statement as plain text: saved, refused as a duplicate, loaded by number, listed by client,
// printed and deleted, each finds that invoice alone, not one its text would match as a pattern.
TEST_F(InvoiceFormTest, HostileNamesAndNumbersReachEveryStatementAsText)
{
    const struct
    {
        const char *text;
        // Each lookalike gets a client and an invoice whose number and bill-to name are that
        // lookalike. Any lookup that treats the text as a pattern, or cuts it at a quote, would
        // find one of them.
        QStringList lookalikes; // would match the text read as a pattern, or cut at a quote
    } cases[] = {
        {"O'Brien's Farm", {"O", "O'Brien"}},
        {"'; drop table inv; --", {"", "'"}},
        {"50% off_*?#[!a]", {"50 or more offZ*?#[!a]", "50% off_ and X1b"}},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        Forms::discardAll();
        processEvents();
        run("qm1.mdb", QStringLiteral("delete from %1").arg(Tables::Invoices));
        run("qm.mdb", QStringLiteral("delete from %1").arg(Tables::Clients));
        run("qm.mdb",
            QStringLiteral("insert into %1 (%2, %3, %4) values (")
                    .arg(Tables::Clients, ContactColumn::Organisation, ContactColumn::Address, ContactColumn::Country)
                + quoted(text) + ", '1 Main St', 'Australia')");
        for (const QString &other : c.lookalikes) {
            run("qm.mdb",
                QStringLiteral("insert into %1 (%2) values (").arg(Tables::Clients, ContactColumn::Organisation)
                    + quoted(other) + ")");
            run("qm1.mdb", QStringLiteral("insert into %1 (%2, %3, %4, %5) values (")
                                   .arg(Tables::Invoices, InvoiceColumn::Number, InvoiceColumn::BillToName,
                                        InvoiceColumn::Date, InvoiceColumn::BusinessState)
                               + quoted(other) + ", " + quoted(other) + ", '2026-12-01', 'VIC')");
        }
        // Keys of the lookalike invoices only. After the delete below, exactly these must remain.
        const QStringList others = rows(
            "qm1.mdb", QStringLiteral("select %1 from %2 order by %1").arg(InvoiceColumn::Key, Tables::Invoices));

        chooseClient(text);
        form().a[InvoiceHead::Number]->setText(text);
        form().a[InvoiceHead::Date]->setText("07/12/2026");
        ASSERT_TRUE(form().save_Click());
        const QString key = form().invid->Text();
        EXPECT_EQ(rows("qm1.mdb", QStringLiteral("select %1, %2 from %3 where %4 = ")
                                          .arg(InvoiceColumn::Number, InvoiceColumn::BillToName, Tables::Invoices,
                                               InvoiceColumn::Key)
                                      + key),
                  QStringList{text + '|' + text});

        // The client's list holds this invoice alone.
        form().history_Click();
        EXPECT_EQ(
            QStringList({form().flex->TextMatrix(1, 1), form().flex->TextMatrix(1, 2), form().flex->TextMatrix(2, 1)}),
            QStringList({text, text, ""}));

        // The same number again is refused.
        form().Command2_Click();
        processEvents();
        chooseClient(text);
        form().a[InvoiceHead::Number]->setText(text);
        EXPECT_FALSE(form().save_Click());
        EXPECT_EQ(takeMessages(), QStringList({"Are you sure?", "Invoice number " + text + " already exists."}));

        Forms::discardAll();
        processEvents();
        form().invnumb->setText(text);
        ASSERT_TRUE(form().getinvnumb());
        EXPECT_EQ(form().invid->Text(), key);
        EXPECT_EQ(QStringList({form().a[InvoiceHead::Number]->Text(), form().x[AddressBox::Name]->Text(),
                               form().x[AddressBox::Address]->Text()}),
                  QStringList({text, text, "1 Main St"}));

        // The printed report must hold exactly one invoice-number line, and it must show this
        // text.
        form().viewprint_Click(0);
        ASSERT_FALSE(m_services->reports.empty());
        const QStringList pages = m_services->reports.back().pages.split('\n');
        EXPECT_TRUE(pages.contains("Invoice No. | " + text)) << pages.join('\n').toStdString();
        EXPECT_EQ(pages.filter("Invoice No. |").size(), 1);

        // Deleting removes this invoice alone and leaves every client in place, lookalikes
        // included.
        form().fd_Click();
        processEvents();
        EXPECT_EQ(takeMessages(), QStringList({"Delete Current Record?", "Record deleted!"}));
        EXPECT_EQ(
            rows("qm1.mdb", QStringLiteral("select %1 from %2 order by %1").arg(InvoiceColumn::Key, Tables::Invoices)),
            others);
        EXPECT_EQ(rows("qm.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Clients)),
                  QStringList{QString::number(c.lookalikes.size() + 1)});
    }
}

// The short date is day first whatever the machine's locale: a load and save keep the day.
TEST_F(InvoiceFormTest, DatesReadBackAreTheDatesStored)
{
    const QLocale previous;
    // The US locale would read a short date month first. The form must still show and store day
    // first.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The two-digit year 26 is stored as 2026. Date Shipped keeps the 09/Dec/2026 that fillInvoice
    // typed.
    fillInvoice("A1", "07/Dec/26");
    ASSERT_TRUE(form().save_Click());
    openStored("1");
    EXPECT_EQ(form().a[InvoiceHead::Date]->Text(), "07/12/2026");
    ASSERT_TRUE(form().save_Click());
    // The default locale is restored before the last check, so later tests see the locale they
    // started with.
    QLocale::setDefault(previous);
    EXPECT_EQ(rows("qm1.mdb", QStringLiteral("select quote(%1), quote(%2) from %3")
                                  .arg(InvoiceColumn::Date, InvoiceColumn::DateShipped, Tables::Invoices)),
              QStringList{"'2026-12-07'|'2026-12-09'"});
}

TEST_F(InvoiceFormTest, LoadingANumberThatIsNotStored)
{
    INV &f = form();
    // A failed load must leave every box as it was.
    const QStringList before = screen();
    f.invnumb->setText("NOPE");
    EXPECT_FALSE(f.getinvnumb());
    // Exactly one message, logged with icon 0 and the program's title.
    ASSERT_EQ(m_messages.log().size(), 1u);
    EXPECT_EQ(m_messages.log()[0].text, "No current record.");
    EXPECT_EQ(m_messages.log()[0].icon, 0);
    EXPECT_EQ(m_messages.log()[0].title, "QUILLMARK");
    EXPECT_EQ(f.statuspanel->Caption(), "Editing");
    EXPECT_EQ(screen(), before);
    m_messages.clear();
    // A key that is not a number fails with "Type mismatch" instead of loading anything.
    f.invid->setText("x1");
    EXPECT_FALSE(f.getinv());
    EXPECT_EQ(takeMessages(), QStringList{"Type mismatch"});
}

TEST_F(InvoiceFormTest, DeleteRemovesTheInvoiceOnScreen)
{
    // While adding there is nothing to delete.
    form().fd_Click();
    EXPECT_EQ(takeMessages(), QStringList{"Can't delete while adding"});

    fillInvoice("A1");
    ASSERT_TRUE(form().save_Click());
    form().Command2_Click();
    processEvents();
    fillInvoice("A2");
    ASSERT_TRUE(form().save_Click());
    m_messages.clear();

    // Opened from a receipt, by its number, into a fresh form.
    run("qm.mdb",
        QStringLiteral("insert into %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12) values "
                       "('2026-12-08', 2, 2, 'O''Brien''s Farm', 55, '10', 'A1', 'STD', 'Income', 'Other', 0)")
            .arg(Tables::Receipts, TransactionColumn::DatePaid, TransactionColumn::PartyKeyCopy,
                 TransactionColumn::PartyKey, TransactionColumn::PartyName, TransactionColumn::Total,
                 TransactionColumn::GstRate, TransactionColumn::InvoiceNumber, TransactionColumn::Classification,
                 TransactionColumn::Type, TransactionColumn::Category, TransactionColumn::PersonalUse));
    Forms::discardAll();
    RRC &receipts = Forms::get<RRC>();
    receipts.Show();
    receipts.Label2_MouseMove();
    INV &invoice = form();
    EXPECT_EQ(invoice.a[InvoiceHead::Number]->Text(), "A1");
    EXPECT_EQ(invoice.invid->Text(), "1");

    // No cancels the delete, and both invoices remain.
    m_messages.queueAnswer(vbNo);
    invoice.fd_Click();
    EXPECT_EQ(takeMessages(), QStringList{"Delete Current Record?"});
    EXPECT_EQ(rows("qm1.mdb", QStringLiteral("select count(*) from %1").arg(Tables::Invoices)), QStringList{"2"});

    // No answer is queued this time, so the delete goes ahead.
    invoice.fd_Click();
    processEvents();
    EXPECT_EQ(takeMessages(), QStringList({"Delete Current Record?", "Record deleted!"}));
    EXPECT_EQ(rows("qm1.mdb", QStringLiteral("select %1 from %2").arg(InvoiceColumn::Number, Tables::Invoices)),
              QStringList{"A2"});
    // Deleting A1 does not move the numbering back; the last number stays A2.
    EXPECT_EQ(last(), "A2");
    EXPECT_EQ(
        rows("qm.mdb", QStringLiteral("select %1 from %2").arg(TransactionColumn::InvoiceNumber, Tables::Receipts)),
        QStringList{"A1"}); // receipts keep their number
    // After a delete the form is back to adding, with the way back to the receipt hidden and
    // emptied.
    EXPECT_EQ(form().statuspanel->Caption(), "Adding");
    EXPECT_FALSE(form().back->Visible());
    EXPECT_EQ(form().gobackb->Text(), "");

    // An invoice gone meanwhile: said, and the form stays as it was.
    form().invid->setText("2");
    form().statuspanel->setCaption("Editing");
    run("qm1.mdb", QStringLiteral("delete from %1").arg(Tables::Invoices));
    form().fd_Click();
    EXPECT_EQ(takeMessages(), QStringList({"Delete Current Record?", "Error: No current record."}));
    EXPECT_EQ(form().statuspanel->Caption(), "Editing");

    // No invoice loaded at all (an open from a receipt that failed): the same answer.
    form().invid->setText("");
    form().fd_Click();
    EXPECT_EQ(takeMessages(), QStringList({"Delete Current Record?", "Error: No current record."}));
}

TEST_F(InvoiceFormTest, NewAsksAndStartsAfresh)
{
    fillInvoice("A5");
    // The first Command2 is answered No, so the filled invoice stays.
    m_messages.queueAnswer(vbNo);
    form().Command2_Click();
    EXPECT_EQ(form().a[InvoiceHead::Number]->Text(), "A5");
    form().Command2_Click();
    processEvents();
    EXPECT_EQ(takeMessages(), QStringList({"Are you sure?", "Are you sure?"}));
    // Nothing was saved, so the new invoice proposes A1 again with empty lines and totals.
    EXPECT_EQ(form().a[InvoiceHead::Number]->Text(), "A1");
    EXPECT_EQ(line(1), "|||||");
    EXPECT_EQ(totals(), "|||");
    EXPECT_FALSE(form().Picture1->Visible());
    EXPECT_TRUE(stored().isEmpty());
}

} // namespace qm::test
