/*
 * Drives the report control the way a form does: properties are set on report(), and setting
 * Action to 1 runs the report through the test services, which keep each run's file name, resolved
 * path, formula, sort fields and destination with the text of its laid-out pages. Before each
 * test, two payment rows go into qm.mdb so the reports have data to select. Later tests call the
 * layout functions directly to parse a definition, select its data, lay out pages and write a PDF.
 * They check the error number and message each failure raises. The last test swaps in the
 * folder-backed services and then puts the test services back.
 */
#include "data/error.h"
#include "platform/form.h"
#include "platform/reportcontrol.h"
#include "report/reportlayout.h"
#include "tests/support/data/dbhelpers.h"
#include "tests/support/data/files.h"
#include "tests/support/reporttest.h"
#include "tests/support/testservices.h"

#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>

namespace qm::test {

namespace {

// Fixture that adds rows to the test database on top of the screen set-up, so every report run
// here finds at least two payments.
class ReportControlTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // One payment falls inside July to September 2005 (03/07) and one falls after it (01/10).
        // A formula over that quarter therefore keeps Paper and drops Rent.
        runSql(path(QStringLiteral("qm.mdb")), "insert into p (a, t, c, d, e, h, j) values "
                                               "('Paper', 'Office Co', 100, 10, 110, 'OFFICE', '2005-07-03'),"
                                               "('Rent', 'Landlord', 1000, 0, 1000, 'RENT', '2005-10-01');");
    }
};

} // namespace

// Each property set on the control stays for every later run until it is set again or the hosting
// form is unloaded.
TEST_F(ReportControlTest, PropertiesLastWhileTheFormIsLoaded)
{
    report().ReportFileName = QStringLiteral("plcatexp.rpt");
    report().setSortFields(0, QStringLiteral("+{p.j}"));
    report().Connect = QStringLiteral(";;PWD = pillowcanters;");
    report().Destination = crptToPrinter;
    report().SelectionFormula = QStringLiteral("{p.j} >= Date(2005,7,1) AND {p.j} <= Date(2005,9,30)");
    report().setAction(1);
    // The second run must record the same file, formula, sort field and destination as the first,
    // because nothing was cleared by the first run.
    report().setAction(1); // nothing set in between: the same run again

    // Exactly two records: one per setAction(1), and none from setting the other properties.
    ASSERT_EQ(m_services->reports.size(), 2u);
    for (const TestServices::ReportRecord &record : m_services->reports) {
        EXPECT_EQ(record.run.fileName, QStringLiteral("plcatexp.rpt"));
        // The bare file name is resolved against the test folder, so the recorded path differs
        // from the recorded file name.
        EXPECT_EQ(record.run.path, path(QStringLiteral("plcatexp.rpt")));
        EXPECT_EQ(record.run.formula, QStringLiteral("{p.j} >= Date(2005,7,1) AND {p.j} <= Date(2005,9,30)"));
        EXPECT_EQ(record.run.sortFields, QStringList{QStringLiteral("+{p.j}")});
        EXPECT_EQ(record.run.destination, 1);
        // Only Paper falls in the quarter. Its category line in the summary reads 100 nett, 10 GST
        // and 110 total.
        EXPECT_TRUE(record.pages.split(u'\n').contains(QStringLiteral("OFFICE | 100.00 | 10.00 | 110.00")));
    }
    // Action reads back the last value set; running the report does not reset it.
    EXPECT_EQ(report().Action(), 1);

    // Another report keeps the sort field and connect string it was not given.
    report().ReportFileName = QStringLiteral("plmain.rpt");
    // Clearing the formula runs the new report over every row, while the sort field set earlier is
    // still applied.
    report().SelectionFormula.clear();
    report().Destination = crptToWindow;
    report().setAction(1);
    EXPECT_EQ(lastRun().run.sortFields, QStringList{QStringLiteral("+{p.j}")});
    EXPECT_EQ(report().Connect, QStringLiteral(";;PWD = pillowcanters;"));
    EXPECT_EQ(lastRun().run.destination, 0);

    // A fresh form starts with a fresh control.
    Forms::Unload(Forms::get<ReportHost>());
    // The checks below expect the control of a newly loaded form, so pending events run before
    // report() is read again.
    processEvents();
    EXPECT_TRUE(report().ReportFileName.isEmpty());
    EXPECT_TRUE(report().SortFields(0).isEmpty());
    EXPECT_TRUE(report().SelectionFormula.isEmpty());
    EXPECT_EQ(report().Destination, crptToWindow);
}

// Values other than 1 are accepted without running anything, so the services record no report for
// 0 or 2.
TEST_F(ReportControlTest, OnlyActionOneRuns)
{
    report().ReportFileName = QStringLiteral("plmain.rpt");
    report().setAction(0);
    report().setAction(2);
    EXPECT_TRUE(m_services->reports.empty());
    report().setAction(1);
    EXPECT_EQ(m_services->reports.size(), 1u);
}

// Each bad input surfaces as an error number that errorNumber() catches from setAction(1), instead
// of being reported silently.
TEST_F(ReportControlTest, FailuresAreErrorsToTheCaller)
{
    // The JSON is cut off after its first key, so the file cannot be parsed at all.
    writeFile(path(QStringLiteral("broken.rpt")), "{\"layout\": \"list\", ");
    // This file parses as JSON but carries the unknown key "colour", so it is rejected as a bad
    // report file as well.
    writeFile(path(QStringLiteral("odd.rpt")),
              R"({"layout": "list", "database": "qm.mdb", "table": "p", "colour": "red",
                                        "columns": [{"field": "a", "heading": "For", "width": 100}]})");
    // The definition itself is well formed; only the database it names is absent, which gives
    // FileNotFound rather than BadReportFile.
    writeFile(path(QStringLiteral("nodb.rpt")), R"({"layout": "list", "database": "none.mdb", "table": "p",
                                         "columns": [{"field": "a", "heading": "For", "width": 100}]})");
    struct Case
    {
        const char *file;
        const char *formula;
        int destination;
        int error;
    };
    // An empty file name fails like a missing file. A Date() with no arguments, or a field of the
    // r table in a report over p, is a formula error.
    const Case cases[] = {
        {"", "", 0, ErrorCode::ReportFileNotFound},
        {"missing.rpt", "", 0, ErrorCode::ReportFileNotFound},
        {"broken.rpt", "", 0, ErrorCode::BadReportFile},
        {"odd.rpt", "", 0, ErrorCode::BadReportFile},
        {"nodb.rpt", "", 0, ErrorCode::FileNotFound},
        {"report1p.rpt", "{p.j} >= Date()", 0, ErrorCode::FormulaError},
        {"report1p.rpt", "{r.j} >= Date(2005,7,1)", 0, ErrorCode::FormulaError},
        {"report1p.rpt", "", 2, 380}, // no such destination
    };
    for (const Case &c : cases) {
        report().ReportFileName = QString::fromUtf8(c.file);
        report().SelectionFormula = QString::fromUtf8(c.formula);
        report().Destination = c.destination;
        // The streamed file and formula name the failing case in the test output.
        EXPECT_EQ(errorNumber([&] { report().setAction(1); }), c.error) << c.file << " " << c.formula;
    }

    // No printer: the pages were laid out, the print fails.
    m_services->printerWorks = false;
    report().ReportFileName = QStringLiteral("report1p.rpt");
    report().SelectionFormula.clear();
    report().Destination = crptToPrinter;
    EXPECT_EQ(errorNumber([&] { report().setAction(1); }), ErrorCode::PrinterError);
    EXPECT_FALSE(lastRun().pages.isEmpty());
    report().Destination = crptToWindow;
    // The same report sent to the window succeeds with printerWorks still false, so the preview
    // never reaches the printer.
    EXPECT_EQ(errorNumber([&] { report().setAction(1); }), 0) << "the preview needs no printer";
}

// A report file that cannot be used is named: the program has many, and the message is all
// whoever mends it has to go on.
TEST_F(ReportControlTest, AFileThatCannotBeUsedIsNamed)
{
    // The file breaks off inside the title string, so parsing fails before any key is checked.
    writeFile(path(QStringLiteral("broken.rpt")), "{\"layout\": \"list\", \"title\": \"Ex");
    // This definition parses, but column "zz" is not in table p, so it fails only when the data is
    // read.
    writeFile(path(QStringLiteral("nocolumn.rpt")), R"({"layout": "list", "database": "qm.mdb", "table": "p",
                                             "columns": [{"field": "zz", "heading": "Z", "width": 100}]})");
    for (const char *file : {"broken.rpt", "nocolumn.rpt"}) {
        try {
            // Reaching the next line means the file was accepted, which fails the test.
            layoutReportFile(path(QString::fromLatin1(file)), QString(), {});
            ADD_FAILURE() << file;
        } catch (const Error &e) {
            EXPECT_EQ(e.Number(), ErrorCode::BadReportFile);
            // Only the start of the message is fixed: the file name in quotes, then a reason that
            // varies with the fault.
            EXPECT_TRUE(e.Description().startsWith(
                QStringLiteral("The report file \"%1\" cannot be used. The report definition is not valid: ")
                    .arg(QString::fromLatin1(file))))
                << e.Description().toStdString();
        }
    }
}

TEST_F(ReportControlTest, BadDefinitionsNameTheirFault)
{
    struct Case
    {
        const char *json;
        const char *message;
    };
    // Each message is matched as a substring of the description, so the text around it may change
    // without breaking the test.
    const Case cases[] = {
        {"[1, 2]", "an object is expected"},
        {"{\"layout\": \"chart\", \"database\": \"qm.mdb\"}", "\"layout\" must be list, form or summary"},
        {R"({"layout": "list", "table": "p", "columns": []})", "\"database\" is missing"},
        {R"({"layout": "list", "database": "qm.mdb", "table": "p", "columns": []})", "lists no column"},
        {R"({"layout": "list", "database": "qm.mdb", "table": "p",
             "columns": [{"field": "a", "width": 100, "format": "0,0"}]})",
         "\"format\" must be"},
        {R"({"layout": "list", "database": "qm.mdb", "table": "p",
             "columns": [{"field": "a", "width": 900}]})",
         "wider than the page"},
        {R"({"layout": "list", "database": "qm.mdb", "table": "p", "columns": [{"field": "a", "width": 90}],
             "totals": {"fields": ["c"]}})",
         "no column shows the sum of \"c\""},
        {R"({"layout": "form", "database": "qm1.mdb", "table": "inv",
             "items": [{"type": "picture", "x": 0, "y": 0, "w": 10, "h": 10}]})",
         "unknown item type \"picture\""},
        {R"({"layout": "form", "database": "qm1.mdb", "table": "inv",
             "items": [{"type": "text", "text": "x", "x": 500, "y": 0, "w": 100, "h": 10}]})",
         "does not fit"},
        {R"({"layout": "form", "database": "qm1.mdb", "table": "inv",
             "items": [{"type": "box", "x": 0, "y": 0, "w": 10, "h": 10, "fill": "grey"}]})",
         "#rrggbb"},
        {R"({"layout": "summary", "database": "qm.mdb", "summary": {"columns": [{"heading": "A", "table": "r"},
             {"heading": "B", "difference": ["A", "C"]}], "rows": [{"heading": "Nett", "field": "c"}]}})",
         "no earlier column is headed \"C\""},
    };
    for (const Case &c : cases) {
        try {
            // Only parsing runs here, with no database access, so each of these faults is found
            // from the JSON alone.
            parseReportDefinition(QByteArray(c.json));
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const Error &e) {
            EXPECT_EQ(e.Number(), ErrorCode::BadReportFile) << c.json;
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.message))) << qPrintable(e.Description());
        }
    }

    // Columns that the table lacks or that hold no numbers show when the report runs.
    for (const char *json : {R"({"layout": "list", "database": "qm.mdb", "table": "p",
                                "columns": [{"field": "zz", "width": 90}]})",
                             R"({"layout": "list", "database": "qm.mdb", "table": "p",
                                "columns": [{"field": "a", "width": 90}], "totals": {"fields": ["a"]}})"}) {
        // Both definitions parse: one uses a column missing from the table, the other totals the
        // text column "a". The fault shows only when selectReportData reads the table.
        const ReportDefinition def = parseReportDefinition(QByteArray(json));
        EXPECT_EQ(errorNumber([&] { selectReportData(def, QString(), {}); }), ErrorCode::BadReportFile) << json;
    }
}

// Groups with their rows and subtotals, and a list long enough for several pages.
TEST_F(ReportControlTest, ListLayoutGroupsAndPages)
{
    // Category "office" differs from the fixture's "OFFICE" only in case. The expected lines show
    // both falling into one group headed OFFICE.
    runSql(path(QStringLiteral("qm.mdb")), "insert into p (a, t, c, d, e, h, j) values "
                                           "('Ink', 'office co', 50.5, 5.05, 55.55, 'office', '2005-07-20');");
    writeFile(path(QStringLiteral("detail.rpt")), R"({"layout": "list", "title": "By category", "database": "qm.mdb",
        "table": "p", "order": ["j"],
        "columns": [{"field": "j", "heading": "Date", "width": 70, "format": "date"},
                    {"field": "a", "heading": "For", "width": 150},
                    {"field": "e", "heading": "Total", "width": 80, "format": "###.00"}],
        "group": {"field": "h", "heading": "Category", "details": true, "sums": ["e"], "subtotalLabel": "Total"},
        "totals": {"label": "Grand Total", "fields": ["e"]}})");
    // An empty formula and an empty sort list select every row of p, ordered by the definition's
    // "order" field j.
    const ReportDocument grouped = layoutReportFile(path(QStringLiteral("detail.rpt")), QString(), {});
    // Worked sums: OFFICE is 110.00 + 55.55 = 165.55, RENT is 1000.00, and the grand total is
    // 165.55 + 1000.00 = 1165.55.
    EXPECT_EQ(grouped.pageLines(0), QStringList({
                                        QStringLiteral("Date | For | Total"),
                                        QStringLiteral("Category OFFICE"),
                                        QStringLiteral("03/07/2005 | Paper | 110.00"),
                                        QStringLiteral("20/07/2005 | Ink | 55.55"),
                                        QStringLiteral("Total OFFICE | 165.55"),
                                        QStringLiteral("Category RENT"),
                                        QStringLiteral("01/10/2005 | Rent | 1000.00"),
                                        QStringLiteral("Total RENT | 1000.00"),
                                        QStringLiteral("Grand Total | 1165.55"),
                                    }));

    // Builds one insert of 100 rows dated 2006-01-01. The comma goes before every row but the
    // first.
    std::string many = "insert into p (a, c, d, e, j) values ";
    for (int i = 0; i < 100; ++i)
        many += (i ? ",('Row " : "('Row ") + std::to_string(i) + "', 1, 0.1, 1.1, '2006-01-01')";
    runSql(path(QStringLiteral("qm.mdb")), many.c_str());
    // The formula selects only the 100 new rows. That is enough for three pages of report1p.rpt.
    const ReportDocument list
        = layoutReportFile(path(QStringLiteral("report1p.rpt")), QStringLiteral("{p.j} = Date(2006,1,1)"), {});
    ASSERT_EQ(list.pages.size(), 3u);
    for (int page = 0; page < 3; ++page) {
        const QStringList lines = list.pageLines(page);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Payments | Printed "))) << qPrintable(lines[0]);
        // Every page repeats the headings directly under the title line. The period line is absent
        // because an equality on a date is no range.
        EXPECT_EQ(lines[1], QStringLiteral("Date | For | Supplier | Nett | GST | Total | Category | Invoice No. | "
                                           "Type | Job / Account"))
            << "no \"All dates\": the formula selects";
        EXPECT_EQ(lines.last(), QStringLiteral("Page %1 of 3").arg(page + 1));
    }
    EXPECT_EQ(list.pageLines(0)[2], QStringLiteral("01/01/2006 | Row 0 | 1.00 | 0.10 | 1.10"));
    // Worked totals: 100 rows × 1 = 100.00 nett, × 0.1 = 10.00 GST and × 1.1 = 110.00 total,
    // printed once on the last page.
    EXPECT_TRUE(list.pageLines(2).contains(QStringLiteral("Grand Total | 100.00 | 10.00 | 110.00")));
    // text() separates the pages with form feeds, so three pages give two.
    EXPECT_EQ(list.text().count(u'\f'), 2);
}

TEST_F(ReportControlTest, PdfFiles)
{
    const ReportDocument document = layoutReportFile(path(QStringLiteral("report1p.rpt")), QString(), {});
    // The output file starts with the PDF signature "%PDF", which the read below checks.
    document.writePdf(path(QStringLiteral("out.pdf")));
    QFile pdf(path(QStringLiteral("out.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    // A missing folder gives PrinterError, the same number as a failed print.
    EXPECT_EQ(errorNumber([&] { document.writePdf(path(QStringLiteral("no/such/folder/out.pdf"))); }),
              ErrorCode::PrinterError);
}

// The real services show a report in a modeless preview window (their printing is tested
// with the services).
TEST_F(ReportControlTest, RealPreview)
{
    // The previous services are kept so they can be restored at the end of the test.
    auto previous = setServices(std::make_unique<FolderSystemServices>(m_dir.path()));
    report().ReportFileName = QStringLiteral("report1p.rpt");
    report().Destination = crptToWindow;
    EXPECT_EQ(errorNumber([&] { report().setAction(1); }), 0);
    QPrintPreviewDialog *preview = nullptr;
    // The preview is found among the visible top-level windows, because the control returns no
    // handle to it.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QPrintPreviewDialog *>(window); dialog && dialog->isVisible())
            preview = dialog;
    }
    ASSERT_NE(preview, nullptr);
    // The preview is modeless, so setAction returns while the preview is still shown.
    EXPECT_FALSE(preview->isModal());
    // The window title is the report's title, which is "Payments" for report1p.rpt.
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Payments"));
    preview->close();
    setServices(std::move(previous));
}

} // namespace qm::test
