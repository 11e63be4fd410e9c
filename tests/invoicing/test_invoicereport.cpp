/*
 * Exercises invoice.rpt through the report control on its own, without the invoice form. SetUp
 * stores two invoices, one full and one mostly null, and then renames the organisation, so any
 * detail that appears on the page must come from the invoice row. pages() sets destination, file
 * and formula and then runs the report; it returns the recorded page text one line per element,
 * with a lone "\f" element between pages. Further tests lay the report out through
 * layoutReportFile to check where each drawn text falls, and check which destination a printed run
 * records and which error a broken printer raises.
 */
#include "common/tables/invoices.h"
#include "common/tables/organisation.h"
#include "data/error.h"
#include "platform/form.h"
#include "platform/reportcontrol.h"
#include "report/reportlayout.h"
#include "tests/support/data/dbhelpers.h"
#include "tests/support/drawntext.h"
#include "tests/support/reporttest.h"
#include "tests/support/testservices.h"

namespace qm::test {

namespace {

// Two stored invoices; the organisation has changed its details since the first was saved.
class InvoiceReportTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        runSql(
            path(QStringLiteral("qm1.mdb")),
            QStringLiteral(
                "insert into %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, %18, %19, "
                "%20, %21, %22, %23, %24, %25, %26, %27, %28, "
                "%29, %30, %31, %32, %33, %34, %35, %36, %37, %38, %39, %40, %41, %42, %43, %44, %45, %46, "
                "%47, %48, %49, %50, %51, %52, %53, %54, %55) values "
                "('A0042', '2024-07-05', '12 High Street', 'Ballarat', 'VIC', '3350', '03 5331 1234', '03 5331 9999', "
                "'Farmer''s Market', '1 Market Lane', 'Geelong', 'VIC', '3220', 'Australia', "
                "'Farmer''s Market Warehouse', '7 Dock Road', 'Corio', 'VIC', '3214', '', "
                "'12 345 678 901', 'PO-778', '2024-07-08', 'Star Track', 'Spring fair', '30 days', "
                "'Quill & Sons Bookkeeping', "
                "'2', 'Consulting hours', '100.00', 'GST', '20.00', '220.00', "
                "'1', 'Travel (exempt)', '50.00', '', '.00', '50.00', "
                "'3', 'Binders', '3.03', 'GST', '.91', '10.00', "
                "259.09, 20.91, 0, 280, 'Quill & Sons', '03 5331 1235', 'Thank you for your business.', '', '1'),"
                "('O''Neil-7', '2024-08-01', null, null, null, null, null, null, 'O''Neil''s Farm', null, null, "
                "null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, "
                "'Quill & Sons Bookkeeping', '1', 'Hay', '10.00', '', '.00', '10.00', '', '', '', '', '', '', '', '', "
                "'', '', '', '', 10, 0, 0, 10, null, null, null, '', '1');"
                "update %56 set %57 = 'Renamed Pty Ltd', %58 = '99 New Road', %59 = '02 0000 0000', %60 = 'Renamed';")
                .arg(Tables::Invoices, InvoiceColumn::Number, InvoiceColumn::Date, InvoiceColumn::BusinessAddress,
                     InvoiceColumn::BusinessSuburb, InvoiceColumn::BusinessState, InvoiceColumn::BusinessPostcode,
                     InvoiceColumn::BusinessPhone, InvoiceColumn::BusinessFax, InvoiceColumn::BillToName,
                     InvoiceColumn::BillToAddress, InvoiceColumn::BillToSuburb, InvoiceColumn::BillToState,
                     InvoiceColumn::BillToPostcode, InvoiceColumn::BillToCountry, InvoiceColumn::ShipToName,
                     InvoiceColumn::ShipToAddress, InvoiceColumn::ShipToSuburb, InvoiceColumn::ShipToState,
                     InvoiceColumn::ShipToPostcode, InvoiceColumn::ShipToCountry, InvoiceColumn::Abn,
                     InvoiceColumn::OrderNumber, InvoiceColumn::DateShipped, InvoiceColumn::ShippedVia,
                     InvoiceColumn::Project, InvoiceColumn::Terms, InvoiceColumn::BusinessName,
                     InvoiceColumn::lineCell(1, LineQty), InvoiceColumn::lineCell(1, LineDescription),
                     InvoiceColumn::lineCell(1, LineRate), InvoiceColumn::lineCell(1, LineTax),
                     InvoiceColumn::lineCell(1, LineTaxAmount), InvoiceColumn::lineCell(1, LineAmount),
                     InvoiceColumn::lineCell(2, LineQty), InvoiceColumn::lineCell(2, LineDescription),
                     InvoiceColumn::lineCell(2, LineRate), InvoiceColumn::lineCell(2, LineTax),
                     InvoiceColumn::lineCell(2, LineTaxAmount), InvoiceColumn::lineCell(2, LineAmount),
                     InvoiceColumn::lineCell(3, LineQty), InvoiceColumn::lineCell(3, LineDescription),
                     InvoiceColumn::lineCell(3, LineRate), InvoiceColumn::lineCell(3, LineTax),
                     InvoiceColumn::lineCell(3, LineTaxAmount), InvoiceColumn::lineCell(3, LineAmount),
                     InvoiceColumn::Nett, InvoiceColumn::Gst, InvoiceColumn::OtherTax, InvoiceColumn::Total,
                     InvoiceColumn::ChequesPayableTo, InvoiceColumn::InvoicePhone, InvoiceColumn::SpecialMessage,
                     InvoiceColumn::Printed, InvoiceColumn::SavedMark, Tables::Organisation,
                     OrganisationColumn::OrganisationName, OrganisationColumn::Address, OrganisationColumn::Phone,
                     OrganisationColumn::ChequesPayableTo));
    }

    QStringList pages(const QString &formula)
    {
        // All three properties must be set before setAction(1) starts the run, and lastRun() then
        // holds what that run produced.
        report().Destination = crptToWindow;
        report().ReportFileName = QStringLiteral("invoice.rpt");
        report().SelectionFormula = formula;
        report().setAction(1);
        return lastRun().pages.split(u'\n');
    }
};

} // namespace

// The invoice as saved: its own organisation details, whatever the organisation table says now.
TEST_F(InvoiceReportTest, OneTaxInvoiceFromItsFrozenRow)
{
    // Amounts come out with two decimals and no leading zero below one (.91, .00), and stored ISO
    // dates as dd/MM/yyyy. The empty ship-to country leaves no line of its own.
    EXPECT_EQ(pages(QStringLiteral("{inv.a} = 'A0042'")),
              QStringList({
                  "Quill & Sons Bookkeeping | TAX INVOICE",
                  "ABN 12 345 678 901",
                  "12 High Street",
                  "Invoice No. | A0042",
                  "Ballarat VIC 3350",
                  "Date | 05/07/2024",
                  "Phone 03 5331 1234 | Fax 03 5331 9999",
                  "INVOICE TO | SHIP TO",
                  "Farmer's Market | Farmer's Market Warehouse",
                  "1 Market Lane | 7 Dock Road",
                  "Geelong VIC 3220 | Corio VIC 3214",
                  "Australia",
                  "P.O Number | Date Shipped | Shipped via | Project | Terms",
                  "PO-778 | 08/07/2024 | Star Track | Spring fair | 30 days",
                  "QTY | DESCRIPTION | $RATE | TAX | $TAX AMT | $AMOUNT",
                  "2 | Consulting hours | 100.00 | GST | 20.00 | 220.00",
                  "1 | Travel (exempt) | 50.00 | .00 | 50.00",
                  "3 | Binders | 3.03 | GST | .91 | 10.00",
                  "NETT | 259.09",
                  "TAX @ 10% | 20.91",
                  "OTHER TAX | .00",
                  "TOTAL DUE | 280.00",
                  "Please make cheques payable to Quill & Sons",
                  "Questions about this invoice: phone 03 5331 1235",
                  "Thank you for your business.",
              }));
    const TestServices::ReportRecord &run = lastRun();
    EXPECT_EQ(run.run.fileName, QStringLiteral("invoice.rpt"));
    EXPECT_EQ(run.run.formula, QStringLiteral("{inv.a} = 'A0042'"));
    // crptToWindow is recorded as destination 0.
    EXPECT_EQ(run.run.destination, 0);
    // The report reads only the inv table, so organisation changes made after saving cannot reach
    // the page.
    EXPECT_EQ(loadReportDefinition(path(QStringLiteral("invoice.rpt"))).tables, QStringList{QStringLiteral("inv")});
}

TEST_F(InvoiceReportTest, SelectionByNumber)
{
    // An apostrophe in the number, doubled in the formula; empty details leave no label behind.
    EXPECT_EQ(pages(QStringLiteral("{inv.a} = 'o''neil-7'")),
              QStringList({
                  "Quill & Sons Bookkeeping | TAX INVOICE",
                  "Invoice No. | O'Neil-7",
                  "Date | 01/08/2024",
                  "INVOICE TO | SHIP TO",
                  "O'Neil's Farm",
                  "P.O Number | Date Shipped | Shipped via | Project | Terms",
                  "QTY | DESCRIPTION | $RATE | TAX | $TAX AMT | $AMOUNT",
                  "1 | Hay | 10.00 | .00 | 10.00",
                  "NETT | 10.00",
                  "TAX @ 10% | .00",
                  "OTHER TAX | .00",
                  "TOTAL DUE | 10.00",
              }));
    // A number not stored: one empty page. A number stored twice: a page each.
    EXPECT_EQ(pages(QStringLiteral("{inv.a} = 'A0043'")), QStringList{QString()});
    // A second row with the same number, carrying only a description and a total of 5.
    runSql(path(QStringLiteral("qm1.mdb")),
           QStringLiteral("insert into %1 (%2, %3, %4) values ('A0042', 'Again', 5)")
               .arg(Tables::Invoices, InvoiceColumn::Number, InvoiceColumn::lineCell(1, LineDescription),
                    InvoiceColumn::Total));
    const QStringList twice = pages(QStringLiteral("{inv.a} = 'A0042'"));
    // The two matching rows print as two pages, divided by exactly one "\f" element. The second
    // page shows its 5 as 5.00.
    EXPECT_EQ(twice.count(QStringLiteral("\f")), 1);
    EXPECT_TRUE(twice.contains(QStringLiteral("Again")));
    EXPECT_TRUE(twice.contains(QStringLiteral("TOTAL DUE | 5.00")));
}

// Eight-digit amounts print whole inside their places, a description too long for its line
// wraps inside it, and the business's ABN stands in the header under its name.
TEST_F(InvoiceReportTest, PrintedPagesCutNothing)
{
    const QString description = QStringLiteral("Travel to the client's site and back, 212 km at the standard rate "
                                               "(GST-free)");
    // The amounts are stored as given and printed as stored, not recomputed. What is checked is
    // only that each one is drawn whole.
    runSql(
        path(QStringLiteral("qm1.mdb")),
        QStringLiteral(
            "insert into %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, %18, %19, %20, "
            "%21, "
            "%22, %23, %24, %25, %26) values ('B1', '2031-07-05', '12 High Street', 'Ballarat', 'VIC', "
            "'3350', 'Farmer''s Market', '51 824 753 556', 'Quill & Sons Bookkeeping', "
            "'1', 'Travel to the client''s site and back, 212 km at the standard rate (GST-free)', '10000000.00', '', "
            "'.00', '10000000.00', '1100', 'Consulting', '90909.09', 'GST', '9999999.90', '99999999.90', "
            "109090909.09, 9999999.90, 0, 109999999.90)")
            .arg(Tables::Invoices, InvoiceColumn::Number, InvoiceColumn::Date, InvoiceColumn::BusinessAddress,
                 InvoiceColumn::BusinessSuburb, InvoiceColumn::BusinessState, InvoiceColumn::BusinessPostcode,
                 InvoiceColumn::BillToName, InvoiceColumn::Abn, InvoiceColumn::BusinessName,
                 InvoiceColumn::lineCell(1, LineQty), InvoiceColumn::lineCell(1, LineDescription),
                 InvoiceColumn::lineCell(1, LineRate), InvoiceColumn::lineCell(1, LineTax),
                 InvoiceColumn::lineCell(1, LineTaxAmount), InvoiceColumn::lineCell(1, LineAmount),
                 InvoiceColumn::lineCell(2, LineQty), InvoiceColumn::lineCell(2, LineDescription),
                 InvoiceColumn::lineCell(2, LineRate), InvoiceColumn::lineCell(2, LineTax),
                 InvoiceColumn::lineCell(2, LineTaxAmount), InvoiceColumn::lineCell(2, LineAmount), InvoiceColumn::Nett,
                 InvoiceColumn::Gst, InvoiceColumn::OtherTax, InvoiceColumn::Total));
    // Lays the report out directly instead of through the report control, so the drawn texts and
    // shapes can be measured. No drawing fault may be reported.
    const ReportDocument document
        = layoutReportFile(path(QStringLiteral("invoice.rpt")), QStringLiteral("{inv.a} = 'B1'"), {});
    EXPECT_EQ(drawingFaults(document), QStringList());
    const std::vector<DrawnText> drawn = drawnTexts(document, 0);
    // Returns the first drawn text equal to the given string, or an empty DrawnText. An empty text
    // therefore means the string was never drawn as one piece.
    auto drawnText = [&](const QString &text) {
        const auto found = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnText &d) { return d.text == text; });
        return found == drawn.end() ? DrawnText{} : *found;
    };
    // Each amount must appear as a single drawn string; a clipped or split amount would match none
    // of them.
    for (const char *amount : {"10000000.00", "99999999.90", "109090909.09", "9999999.90", "109999999.90"})
        EXPECT_FALSE(drawnText(QString::fromLatin1(amount)).text.isEmpty()) << amount;

    QRectF place;
    // The shape holding the long description gives the place it must stay within.
    for (const ReportShape &shape : document.pages[0].shapes) {
        if (shape.text == description)
            place = shape.rect;
    }
    QString printed;
    for (const DrawnText &d : drawn) {
        // Every piece whose centre lies in that place must lie wholly inside it. The pieces, with
        // spaces removed, must join back into the description, since the wrap breaks the text at
        // spaces.
        if (place.contains(d.box.center())) {
            printed += d.text;
            EXPECT_TRUE(place.contains(d.box)) << d.text.toStdString();
        }
    }
    EXPECT_EQ(printed.remove(u' '), QString(description).remove(u' '));

    // Under the name, above the address, and not in the grey details row.
    const DrawnText name = drawnText(QStringLiteral("Quill & Sons Bookkeeping"));
    // The ABN is drawn with its label, aligned to the name's left edge within half a unit and
    // between the name and the address. The bare number is not drawn on its own anywhere.
    const DrawnText abn = drawnText(QStringLiteral("ABN 51 824 753 556"));
    ASSERT_FALSE(abn.text.isEmpty());
    EXPECT_NEAR(abn.box.left(), name.box.left(), 0.5);
    EXPECT_GE(abn.box.top(), name.box.bottom());
    EXPECT_LE(abn.box.bottom(), drawnText(QStringLiteral("12 High Street")).box.top());
    EXPECT_TRUE(drawnText(QStringLiteral("51 824 753 556")).text.isEmpty());
}

TEST_F(InvoiceReportTest, PrintingRecordsTheDestination)
{
    // crptToPrinter is recorded as destination 1. With the printer failing, the same run raises an
    // error whose number is PrinterError.
    report().Destination = crptToPrinter;
    report().ReportFileName = QStringLiteral("invoice.rpt");
    report().SelectionFormula = QStringLiteral("{inv.a} = 'A0042'");
    report().setAction(1);
    EXPECT_EQ(lastRun().run.destination, 1);
    m_services->printerWorks = false;
    EXPECT_EQ(errorNumber([&] { report().setAction(1); }), ErrorCode::PrinterError);
}

} // namespace qm::test
