// View and Print through the invoice report, the printed mark, and the ways out of the form.
#include "common/tables/invoices.h"
#include "common/tables/organisation.h"
#include "platform/reportcontrol.h"
#include "shell/menu2.h"
#include "shellbase/ci.h"
#include "tests/invoicing/invoicefixture.h"

#include <QFile>
#include <QFileInfo>

namespace qm::test {

namespace {

// Fixture for the form's View and Print path: the helpers fill a new invoice, read the Printed
// column of every stored row, and read what the test services record for each report run.
class InvoiceOutputTest : public InvoiceTest
{
protected:
    // Invoice A1 for O'Brien's Farm, two rows, on screen and not saved yet.
    INV &invoice(const QString &number = "A1")
    {
        // Fills the form as a user would and does not save. The client is chosen first, and the
        // number, date and two lines are typed over it.
        INV &f = form();
        chooseClient("O'Brien's Farm");
        f.a[InvoiceHead::Number]->setText(number);
        f.a[InvoiceHead::Date]->setText("07/12/2026");
        f.l1[LineQty]->setText("2");
        f.l1[LineDescription]->setText("Consulting hours");
        f.l1[LineRate]->setText("120");
        // Double-clicking the first line's tax cell marks that line as taxed, so it prints with
        // GST. The second line stays untaxed and prints .00.
        f.l_DblClick(1, LineTax);
        f.l2[LineQty]->setText("1");
        f.l2[LineDescription]->setText("Travel (exempt)");
        f.l2[LineRate]->setText("55");
        return f;
    }

    QString printed()
    {
        // SQLite quote() keeps NULL and an empty string apart ('' versus NULL), and ordering by
        // key makes the joined list follow insertion order.
        return rows("qm1.mdb", QStringLiteral("select quote(%1) from %2 order by %3")
                                   .arg(InvoiceColumn::Printed, Tables::Invoices, InvoiceColumn::Key))
            .join(',');
    }
    // pages() reads the most recent run, so it needs at least one recorded run; each test checks
    // runs() first.
    size_t runs() const { return m_services->reports.size(); }
    QStringList pages() const { return m_services->reports.back().pages.split('\n'); }
};

} // namespace

// Print (index 1) saves the invoice first, which is why the status turns to Editing. It then runs
// invoice.rpt with destination 1 and writes 'YES'. View (index 0) uses destination 0 and sets the
// mark back to ''.
TEST_F(InvoiceOutputTest, PrintSavesPrintsAndMarksViewClearsTheMark)
{
    INV &f = invoice();
    f.viewprint_Click(1);
    ASSERT_EQ(runs(), 1u);
    const ReportRun &run = m_services->reports.back().run;
    EXPECT_EQ(run.fileName, "invoice.rpt");
    EXPECT_EQ(run.formula, "{inv.a} = 'A1'");
    EXPECT_EQ(run.destination, 1);
    EXPECT_EQ(f.statuspanel->Caption(), "Editing");
    EXPECT_EQ(printed(), "'YES'");
    EXPECT_EQ(m_services->printFiles, QStringList{"printed-1.pdf"});
    EXPECT_TRUE(QFileInfo::exists(path("printed-1.pdf")));
    // What the form shows is what is printed.
    const QStringList lines = pages();
    // The taxed line is 2 × 120 = 240, with GST 24.00 at 10%, giving 264.00. The exempt line is
    // 55.00. The footer lines are compared with the form's own totals boxes.
    for (const QString &expected :
         {QString("Invoice No. | A1"), QString("O'Brien's Farm | O'Brien's Shed"),
          QString("2 | Consulting hours | 120.00 | GST | 24.00 | 264.00"),
          QString("1 | Travel (exempt) | 55.00 | .00 | 55.00"), "NETT | " + f.xsubtot->Text(),
          "TAX @ 10% | " + f.xgst->Text(), "OTHER TAX | " + f.othertax->Text(), "TOTAL DUE | " + f.xtotal->Text()})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();
    // 319.00 = 264.00 + 55.00.
    EXPECT_EQ(f.xtotal->Text(), "319.00");

    f.viewprint_Click(0);
    ASSERT_EQ(runs(), 2u);
    EXPECT_EQ(m_services->reports.back().run.destination, 0);
    EXPECT_EQ(printed(), "''");
    EXPECT_EQ(f.MousePointer(), vbDefault);
    EXPECT_TRUE(messages().isEmpty());
}

// The invoice is printed as saved, with the business's details it was saved with.
TEST_F(InvoiceOutputTest, AStoredInvoicePrintsItsOwnDetails)
{
    // The invoice is saved and then the organisation is renamed. discardAll drops the form so the
    // invoice is loaded again from its stored row, and the report must show the business name
    // frozen in that row.
    invoice("O'B-1").save_Click();
    run("qm1.mdb", QStringLiteral("update %1 set %2 = 'Renamed Pty Ltd'")
                       .arg(Tables::Organisation, OrganisationColumn::OrganisationName));
    Forms::discardAll();
    INV &f = form();
    f.invnumb->setText("O'B-1");
    ASSERT_TRUE(f.getinvnumb());
    f.viewprint_Click(1);
    // The apostrophe in the number is doubled inside the selection formula.
    EXPECT_EQ(m_services->reports.back().run.formula, "{inv.a} = 'O''B-1'");
    EXPECT_EQ(pages().first(), "Quill & Sons | TAX INVOICE");
    EXPECT_TRUE(pages().contains("Invoice No. | O'B-1"));
    EXPECT_EQ(printed(), "'YES'");
    EXPECT_EQ(rows("qm1.mdb", QStringLiteral("select %1 from %2").arg(InvoiceColumn::BusinessName, Tables::Invoices)),
              QStringList{"Quill & Sons"});
}

// The mark goes on the row just saved, also where an older file holds its number twice.
TEST_F(InvoiceOutputTest, TheMarkGoesOnTheRowSaved)
{
    // The table holds only these two rows, both numbered A1. A mark matched by number would land
    // on both.
    run("qm1.mdb", QStringLiteral("insert into %1 (%2, %3, %4, %5) values ('A1', '2026-01-05', 'VIC', ''), "
                                  "('A1', '2026-02-05', 'VIC', '')")
                       .arg(Tables::Invoices, InvoiceColumn::Number, InvoiceColumn::Date, InvoiceColumn::BusinessState,
                            InvoiceColumn::Printed));
    INV &f = form();
    f.invid->setText("2");
    ASSERT_TRUE(f.getinv());
    // This puts the loaded row into Editing, so the save before printing and the mark both apply
    // to key 2, leaving key 1 unmarked.
    f.statuspanel->setCaption("Editing");
    f.viewprint_Click(1);
    EXPECT_EQ(printed(), "'','YES'");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(InvoiceOutputTest, NothingIsPrintedWhenTheSaveFails)
{
    INV &f = invoice();
    f.a[InvoiceHead::Date]->setText("");
    // Each click tries to save, fails and says so. View and Print both stop before any report
    // runs.
    for (int index : {0, 1})
        f.viewprint_Click(index);
    EXPECT_EQ(takeMessages(), QStringList({"Must enter a date", "Must enter a date"}));
    EXPECT_EQ(runs(), 0u);
    EXPECT_EQ(f.statuspanel->Caption(), "Adding");

    // A stored invoice whose edit cannot be saved: the old version is not printed either.
    f.a[InvoiceHead::Date]->setText("07/12/2026");
    ASSERT_TRUE(f.save_Click());
    // The mark is set behind the form's back, so an unchanged 'YES' afterwards shows that nothing
    // was printed or cleared.
    run("qm1.mdb", QStringLiteral("update %1 set %2 = 'YES'").arg(Tables::Invoices, InvoiceColumn::Printed));
    f.a[InvoiceHead::Number]->setText("A2");
    f.viewprint_Click(1);
    EXPECT_EQ(takeMessages(), QStringList{"The number of a saved invoice cannot be changed."});
    EXPECT_EQ(runs(), 0u);
    EXPECT_EQ(printed(), "'YES'");
}

TEST_F(InvoiceOutputTest, ReportAndPrinterFailuresAreSaid)
{
    INV &f = invoice();
    // With the printer failing, the run reports "Printer Error" and the mark stays ''.
    m_services->printerWorks = false;
    f.viewprint_Click(1);
    EXPECT_EQ(takeMessages(), QStringList{"Printer Error"});
    EXPECT_EQ(printed(), "''");

    // No printer set up: the print dialog asks; cancelled, nothing is printed, marked or said.
    m_services->printerWorks = true;
    m_services->defaultPrinter = false;
    f.viewprint_Click(1);
    EXPECT_EQ(m_services->printDialogs, 1);
    EXPECT_TRUE(m_services->printFiles.isEmpty());
    EXPECT_EQ(printed(), "''");
    EXPECT_EQ(f.MousePointer(), vbDefault);
    EXPECT_TRUE(messages().isEmpty());

    m_services->defaultPrinter = true;
    // With the report file gone, View and Print each give the same "Report Error: …" message once,
    // and the pointer is restored both times.
    ASSERT_TRUE(QFile::remove(path("invoice.rpt")));
    f.viewprint_Click(0);
    f.viewprint_Click(1);
    const QStringList said = takeMessages();
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said[0].startsWith("Report Error: ")) << said[0].toStdString();
    EXPECT_EQ(said[1], said[0]);
    EXPECT_EQ(printed(), "''");
    EXPECT_EQ(f.MousePointer(), vbDefault);

    // Printed, but the mark cannot be written: said, with the invoice's number.
    installReportFiles(m_dir.path());
    // The trigger aborts only the update that sets 'YES'. The report still runs, but writing the
    // mark fails and is reported with the invoice number.
    run("qm1.mdb", QStringLiteral("create trigger nomark before update of %1 on %2 when new.%1 = 'YES' "
                                  "begin select raise(abort, 'the mark is refused'); end")
                       .arg(InvoiceColumn::Printed, Tables::Invoices));
    f.viewprint_Click(1);
    const QStringList marked = takeMessages();
    ASSERT_EQ(marked.size(), 1);
    EXPECT_TRUE(marked[0].startsWith("Invoice A1 was printed, but it could not be marked as printed ("))
        << marked[0].toStdString();
    EXPECT_EQ(printed(), "''");
}

// Print > Screen fails under the program's own title; Main Menu, the Menu button and
// Organisation Info leave without asking.
TEST_F(InvoiceOutputTest, PrintScreenAndTheWaysOut)
{
    INV &f = form();
    m_services->printerWorks = false;
    // Print > Screen goes through the printer as well; its failure is logged with the program's
    // title.
    f.mps->trigger();
    ASSERT_EQ(m_messages.log().size(), 1u);
    EXPECT_EQ(m_messages.log()[0].text, "Printer Error");
    EXPECT_EQ(m_messages.log()[0].title, "QUILLMARK");
    m_messages.clear();

    // Each check runs after processEvents, so any close queued on the event loop has taken effect.
    // form() then gives a fresh INV for the next way out.
    f.mm->trigger();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<INV>());
    EXPECT_TRUE(Forms::isLoaded<Menu2>());
    form().gotoMenu_Click();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<INV>());
    form().moi->trigger();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<INV>());
    EXPECT_TRUE(Forms::isLoaded<CI>());
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace qm::test
