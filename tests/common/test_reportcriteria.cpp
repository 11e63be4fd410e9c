// The query, formula, sort field and file each criterion of the reports form gives, as text.
#include "common/reportcriteria.h"

#include <gtest/gtest.h>

namespace qm::test {

namespace {

// One row of the table: the criteria in, and the four texts buildSearch must give, held as UTF-8
// literals and converted when compared.
struct SearchCase
{
    const char *name;
    ReportCriteria criteria;
    const char *query;
    const char *formula;
    const char *sortField; // "" when none is set
    const char *file;
};

// Sets only the report type, period and year, on the receipt date basis; the defaults give 1st
// Quarter 2002, 1/jul/2002 to 30/sep/2002, and every other field keeps its default.
ReportCriteria quarter(const char *reportOn, const char *period = "1st Quarter", const char *year = "2002")
{
    ReportCriteria c;
    c.reportOn = QString::fromUtf8(reportOn);
    c.period = QString::fromUtf8(period);
    c.year = QString::fromUtf8(year);
    c.dateBasis = ReceiptDateBasis;
    return c;
}

// Takes the criteria by value, applies the lambda to the copy and returns it, so each case is one
// expression inside an array initialiser.
template <class Change>
ReportCriteria with(ReportCriteria c, Change change)
{
    change(c);
    return c;
}

} // namespace

TEST(SearchTexts, EachCriterionGivesItsQueryAndFormula)
{
    // As the expected texts show, "Income" reads table r and the other types table p; "Expense"
    // and "Capital" add an f condition while "Income" and "All purchases" add none; blanks around
    // "Income" are trimmed.
    const SearchCase cases[] = {
        {"expenses of a quarter by date", with(quarter("Expense"), [](ReportCriteria &c) { c.orderBy = "Date"; }),
         "select * from p where j >= #1/jul/2002# AND j <= #30/sep/2002# AND f = 'Expense' order by j",
         "{p.j} >= Date(2002,7,1) AND {p.j} <= Date(2002,9,30) AND{p.f} = 'Expense'", "+{p.j}", "report1p.rpt"},
        {"a client with an apostrophe, receipts by invoice date",
         with(quarter("Income"),
              [](ReportCriteria &c) {
                  // The invoice basis moves the date condition from column j to m in both texts,
                  // and the file gains an "i": report1ri.rpt.
                  c.dateBasis = InvoiceDateBasis;
                  // The client becomes a like pattern with * on each side in the query but an
                  // exact = in the formula, with the apostrophe doubled in both.
                  c.client = "Farmer's Market";
              }),
         "select * from r where m >= #1/jul/2002# AND m <= #30/sep/2002# AND t like '*Farmer''s Market*'",
         "{r.m} >= Date(2002,7,1) AND {r.m} <= Date(2002,9,30) AND{r.t} = 'Farmer''s Market'", "", "report1ri.rpt"},
        {"every apostrophe doubled, receipts by date received",
         with(quarter("Income", "July"),
              [](ReportCriteria &c) {
                  // The blanks around the client are trimmed, and each of the two apostrophes is
                  // doubled.
                  c.client = " O'Brien's Farm ";
                  c.orderBy = "Date";
              }),
         "select * from r where j >= #1/jul/2002# AND j <= #31/jul/2002# AND t like '*O''Brien''s Farm*' order by j",
         "{r.j} >= Date(2002,7,1) AND {r.j} <= Date(2002,7,31) AND{r.t} = 'O''Brien''s Farm'", "+{r.j}",
         "report1r.rpt"},
        {"Income with blanks around it is still the receipts",
         with(quarter(" Income "), [](ReportCriteria &c) { c.orderBy = "Client/Supplier"; }),
         "select * from r where j >= #1/jul/2002# AND j <= #30/sep/2002# order by t",
         "{r.j} >= Date(2002,7,1) AND {r.j} <= Date(2002,9,30)", "+{r.t}", "report1r.rpt"},
        {"Select Dates, and an invoice date as typed",
         with(quarter("All purchases", "Select Dates", ""),
              [](ReportCriteria &c) {
                  // With "Select Dates", from and to replace the period: "05/Jul/02" becomes
                  // #05/Jul/2002# in the query and the zero-padded Date(2002,07,05) in the
                  // formula.
                  c.from = "05/Jul/02";
                  c.to = "20/Jul/02";
                  // The invoice date goes into the query as typed, #05/Jul/02#, but into the
                  // formula as Date(2002,07,05).
                  c.invoiceDate = "05/Jul/02";
              }),
         "select * from p where j >= #05/Jul/2002# AND j <= #20/Jul/2002# AND m = #05/Jul/02#",
         "{p.j} >= Date(2002,07,05) AND {p.j} <= Date(2002,07,20) AND {p.m} = Date(2002,07,05)", "", "report1p.rpt"},
        {"numeric dates are day first",
         with(quarter("Capital", "Select Dates", ""),
              [](ReportCriteria &c) {
                  // Numeric dates are read day first: 05/07/2002 is 5 July; " 6/8/02 " is trimmed
                  // to 06/Aug/2002; 1/2/03 stays as typed in the query and becomes
                  // Date(2003,02,01) in the formula.
                  c.from = "05/07/2002";
                  c.to = " 6/8/02 ";
                  c.invoiceDate = "1/2/03";
              }),
         "select * from p where j >= #05/Jul/2002# AND j <= #06/Aug/2002# AND m = #1/2/03# AND f = 'Capital'",
         "{p.j} >= Date(2002,07,05) AND {p.j} <= Date(2002,08,06) AND {p.m} = Date(2003,02,01) AND{p.f} = 'Capital'",
         "", "report1p.rpt"},
        {"every other criterion, in the form's order",
         with(quarter("Capital", "Financial Year"),
              [](ReportCriteria &c) {
                  // With every remaining field set, the expected texts fix the order in which the
                  // conditions are appended.
                  c.supplier = "O'Brien's Farm";
                  // The leading apostrophe is doubled, so the semicolons and dashes stay inside
                  // the quoted pattern.
                  c.forText = "'; drop table p; --";
                  // The share is trimmed and goes unquoted into the query (s > 50) but quoted into
                  // the formula ('50').
                  c.personalUse = " 50 ";
                  c.category = "RENTAL PROPERTY RATES & REPAIRS";
                  // A double quote passes unchanged; only apostrophes are doubled.
                  c.subCategory = "Books & Publications\"";
                  c.job = "Bob's job";
                  c.paidBy = "Credit Card";
                  c.cheque = "0'1";
                  c.invoiceNumber = "INV'9";
                  // "Paid by method" sorts on column g, in both the order clause and the sort
                  // field.
                  c.orderBy = "Paid by method";
              }),
         "select * from p where j >= #1/jul/2002# AND j <= #30/jun/2003# AND f = 'Capital' AND t like "
         "'*O''Brien''s Farm*' AND a like '*''; drop table p; --*' AND s > 50 AND h = 'RENTAL PROPERTY RATES & "
         "REPAIRS' AND i = 'Books & Publications\"' AND v = 'Bob''s job' AND g = 'Credit Card' AND o = '0''1' AND "
         "l = 'INV''9' order by g",
         "{p.j} >= Date(2002,7,1) AND {p.j} <= Date(2003,6,30) AND{p.f} = 'Capital' AND{p.t} like 'O''Brien''s "
         "Farm' AND{p.a} like '''; drop table p; --' AND{p.s} > '50' AND{p.h} = 'RENTAL PROPERTY RATES & REPAIRS' "
         "AND{p.i} = 'Books & Publications\"' AND{p.v} = 'Bob''s job' AND{p.g} = 'Credit Card' AND{p.o} = '0''1' "
         "AND{p.l} = 'INV''9'",
         "+{p.g}", "report1p.rpt"},
        {"wildcards typed by the user keep their meaning",
         with(quarter("All purchases", ""), [](ReportCriteria &c) { c.forText = "Pap?r*"; }),
         "select * from p where a like '*Pap?r**'", "{p.a} like 'Pap?r*'", "", "report1p.rpt"},
        {"no criterion: no where clause and an empty formula",
         with(quarter("All purchases", ""), [](ReportCriteria &c) { c.orderBy = "Date"; }),
         "select * from p order by j", "", "+{p.j}", "report1p.rpt"},
        {"blank values are no criterion",
         with(quarter("Income", ""),
              [](ReportCriteria &c) {
                  // Values of blanks only count as no criterion; with period "" there is no date
                  // condition either, so the query has no where clause.
                  c.client = "  ";
                  c.personalUse = " ";
                  c.job = " ";
              }),
         "select * from r", "", "", "report1r.rpt"},
        {"the type alone is a criterion", quarter("Expense", ""), "select * from p where f = 'Expense'",
         "{p.f} = 'Expense'", "", "report1p.rpt"},
    };
    for (const SearchCase &c : cases) {
        // buildSearch gives nullopt when it refuses a value; ASSERT ends the whole test at the
        // first refusal instead of reading an empty optional.
        const std::optional<SearchTexts> texts = buildSearch(c.criteria);
        ASSERT_TRUE(texts) << c.name;
        EXPECT_EQ(texts->query, QString::fromUtf8(c.query)) << c.name;
        EXPECT_EQ(texts->formula, QString::fromUtf8(c.formula)) << c.name;
        // An absent sort field compares as "", which is how the table writes none.
        EXPECT_EQ(texts->sortField.value_or(QString()), QString::fromUtf8(c.sortField)) << c.name;
        EXPECT_EQ(texts->reportFile, QString::fromUtf8(c.file)) << c.name;
        // In every case, hasCriterion is true exactly when the formula is not empty.
        EXPECT_EQ(texts->hasCriterion, !texts->formula.isEmpty()) << c.name;
    }
}

TEST(SearchTexts, OrderByChoices)
{
    struct Case
    {
        const char *orderBy;
        const char *reportOn;
        // A reference to one of the two basis constants.
        const QString &basis;
        const char *suffix;
        const char *sortField;
    };
    // Each choice adds " order by" one column and a sort field on the same column; Date follows
    // the basis (j or m), Invoice Date is always m; "" and the lower-case "date" give neither.
    const Case cases[] = {
        {"Date", "Income", ReceiptDateBasis, " order by j", "+{r.j}"},
        {"Date", "Income", InvoiceDateBasis, " order by m", "+{r.m}"},
        {"Client/Supplier", "Expense", ReceiptDateBasis, " order by t", "+{p.t}"},
        {"Type", "Income", ReceiptDateBasis, " order by f", "+{r.f}"},
        {"Category", "Capital", ReceiptDateBasis, " order by h", "+{p.h}"},
        {"Invoice Date", "All purchases", ReceiptDateBasis, " order by m", "+{p.m}"},
        {"Invoice Number", "Income", InvoiceDateBasis, " order by l", "+{r.l}"},
        {"Paid by method", "Income", ReceiptDateBasis, " order by g", "+{r.g}"},
        {"", "Expense", ReceiptDateBasis, "", ""},
        {"date", "Expense", ReceiptDateBasis, "", ""},
    };
    for (const Case &c : cases) {
        // With no period, the only condition is forText "x", so the query ends with '*x*' and then
        // the order clause, which endsWith shows to come last.
        ReportCriteria criteria = quarter(c.reportOn, "");
        criteria.dateBasis = c.basis;
        criteria.orderBy = QString::fromUtf8(c.orderBy);
        criteria.forText = QStringLiteral("x");
        const std::optional<SearchTexts> texts = buildSearch(criteria);
        ASSERT_TRUE(texts);
        EXPECT_TRUE(texts->query.endsWith(QStringLiteral("'*x*'") + QString::fromUtf8(c.suffix))) << c.orderBy;
        EXPECT_EQ(texts->sortField.value_or(QString()), QString::fromUtf8(c.sortField)) << c.orderBy;
    }
}

// A share, a year or a date that is not one never reaches a query or a formula.
TEST(SearchTexts, ValuesThatAreNotNumbersOrDatesAreRefused)
{
    // Each of these must give nullopt: shares that are not plain numbers (the hex form "&H10"
    // too), years that are not four digits, a from with no to, the impossible 31/02, and dates
    // with trailing text.
    const ReportCriteria cases[] = {
        with(quarter("Expense"), [](ReportCriteria &c) { c.personalUse = "50 or 1=1"; }),
        with(quarter("Expense"), [](ReportCriteria &c) { c.personalUse = "fifty"; }),
        with(quarter("Expense"), [](ReportCriteria &c) { c.personalUse = "&H10"; }),
        quarter("Expense", "1st Quarter", "2002 or 1=1"),
        quarter("Expense", "July", "02"),
        quarter("Expense", "March", "abc"),
        with(quarter("Expense", "Select Dates", ""), [](ReportCriteria &c) { c.from = "01/07/2002"; }),
        with(quarter("Expense", "Select Dates", ""),
             [](ReportCriteria &c) {
                 c.from = "31/02/2002";
                 c.to = "01/03/2002";
             }),
        with(quarter("Expense", "Select Dates", ""),
             [](ReportCriteria &c) {
                 c.from = "01/07/2002";
                 c.to = "#1/1/2002# or 1=1";
             }),
        with(quarter("Expense"), [](ReportCriteria &c) { c.invoiceDate = "yesterday"; }),
        with(quarter("Expense"), [](ReportCriteria &c) { c.invoiceDate = "1/jul/2002# or #1/1/2000"; }),
    };
    // The message joins the checked fields so that a failing case can be told apart.
    for (const ReportCriteria &c : cases)
        EXPECT_FALSE(buildSearch(c)) << qPrintable(c.personalUse + c.year + c.from + c.to + c.invoiceDate);
}

TEST(ProfitAndLoss, FilesFormulasAndSortFields)
{
    struct Case
    {
        const char *name;
        ReportCriteria criteria;
        const char *file;
        const char *formula;
        const char *sortField;
    };
    // Each report name picks its file, and the sort field is the date column in use; income
    // reports move to m and gain "i" on the invoice basis, and an empty basis counts as the
    // invoice date. "Total Income & Expenses" filters p on j and r on j or m, with no sort field.
    const Case cases[] = {
        {"expenses by supplier", quarter("Expenses by Supplier", "1st Quarter", "2005"), "plnamexp.rpt",
         "{p.j} >= Date(2005,7,1) AND {p.j} <= Date(2005,9,30)", "+{p.j}"},
        {"income by client on invoice dates, a leap February",
         with(quarter("Income by Client", "February", "2003"),
              [](ReportCriteria &c) { c.dateBasis = InvoiceDateBasis; }),
         "plnaminci.rpt", "{r.m} >= Date(2004,2,1) AND {r.m} <= Date(2004,2,29)", "+{r.m}"},
        {"income by category received over a year", quarter("Income by Category", "Financial Year", "2005"),
         "plcatinc.rpt", "{r.j} >= Date(2005,7,1) AND {r.j} <= Date(2006,6,30)", "+{r.j}"},
        {"income by job, any other basis is the invoice date",
         with(quarter("Income by Job / Account", "July", "2005"), [](ReportCriteria &c) { c.dateBasis = ""; }),
         "pljobinci.rpt", "{r.m} >= Date(2005,7,1) AND {r.m} <= Date(2005,7,31)", "+{r.m}"},
        {"expenses by job between two dates",
         with(quarter("Expenses by Job / Account", "Select Dates", ""),
              [](ReportCriteria &c) {
                  c.from = "01/Aug/05";
                  c.to = "31/Aug/05";
              }),
         "pljobexp.rpt", "{p.j} >= Date(2005,08,01) AND {p.j} <= Date(2005,08,31)", "+{p.j}"},
        {"no period: every date", quarter("Expenses by Category", "", "2005"), "plcatexp.rpt", "", "+{p.j}"},
        {"income by client received", quarter("Income by Client", "2nd Quarter", "2005"), "plnaminc.rpt",
         "{r.j} >= Date(2005,10,1) AND {r.j} <= Date(2005,12,31)", "+{r.j}"},
        {"income and expenses over the period, each table on its own date",
         quarter("Total Income & Expenses", "Financial Year", "2005"), "plmain.rpt",
         "{p.j} >= Date(2005,7,1) AND {p.j} <= Date(2006,6,30) AND {r.j} >= Date(2005,7,1) AND {r.j} <= "
         "Date(2006,6,30)",
         ""},
        {"income and expenses, receipts by invoice date",
         with(quarter("Total Income & Expenses", "1st Quarter", "2005"),
              [](ReportCriteria &c) { c.dateBasis = InvoiceDateBasis; }),
         "plmain.rpt",
         "{p.j} >= Date(2005,7,1) AND {p.j} <= Date(2005,9,30) AND {r.m} >= Date(2005,7,1) AND {r.m} <= "
         "Date(2005,9,30)",
         ""},
        {"income and expenses of every date", quarter("Total Income & Expenses", "", "2005"), "plmain.rpt", "", ""},
    };
    for (const Case &c : cases) {
        const std::optional<ProfitAndLossRun> run = buildProfitAndLoss(c.criteria);
        ASSERT_TRUE(run) << c.name;
        EXPECT_EQ(run->file, QString::fromUtf8(c.file)) << c.name;
        EXPECT_EQ(run->formula, QString::fromUtf8(c.formula)) << c.name;
        EXPECT_EQ(run->sortField.value_or(QString()), QString::fromUtf8(c.sortField)) << c.name;
    }

    // A text that names no report, or a period that cannot be worked out, runs nothing.
    for (const char *reportOn : {"Expense", "Income", "expenses by category", "Expenses by Category ", ""}) {
        // Only the exact report names count: search types, another case, a trailing blank and ""
        // name none, and buildProfitAndLoss then gives nullopt.
        EXPECT_FALSE(namesProfitAndLossReport(QString::fromUtf8(reportOn))) << reportOn;
        EXPECT_FALSE(buildProfitAndLoss(quarter(reportOn))) << reportOn;
    }
    // A bad year, "Select Dates" with no dates, and a 32nd day each refuse the run rather than
    // dropping the date filter.
    EXPECT_FALSE(buildProfitAndLoss(quarter("Expenses by Category", "March", "abc")));
    EXPECT_FALSE(buildProfitAndLoss(quarter("Expenses by Category", "Select Dates", "")));
    EXPECT_FALSE(buildProfitAndLoss(with(quarter("Expenses by Category", "Select Dates", ""), [](ReportCriteria &c) {
        c.from = "01/08/2005";
        c.to = "32/08/2005";
    })));
}

} // namespace qm::test
