/*
 * Works out a Business Activity Statement from the books. Each label's conditions become a select
 * over payments or receipts within the request's period, and the selected rows are summed one by
 * one here. basLabels then derives the remaining labels from the eleven sums and the two
 * adjustments. computeBas runs the sums in a fixed order (W1, G1 to G4, G10 to G12, then G13 to
 * G15) and checks whether acquisitions add up right after G12, so that flag survives a later
 * failure. A database Error stops the sums and comes back in the result with the figures left at
 * zero; basQueries builds the same selects in the same order without running them.
 */
#include "common/bascompute.h"

#include "common/classification.h"
#include "common/convert.h"
#include "common/format.h"
#include "common/tables/transactions.h"
#include "data/database.h"
#include "data/jetsql.h"

namespace qm {

using namespace TransactionColumn;

namespace {

enum class Amount {
    Total,       // the total
    PersonalUse, // the personal-use share of the total
};

// One label's sum: the table it reads, its conditions to be appended to the period's, which amount
// each row adds, and whether new cars count in stages.
struct Sum
{
    QLatin1String table;
    QString conditions; // the first piece closes the last bound's literal
    Amount amount;
    bool newCarRule;
};

// is and isNot compare the Classification column with a code's quoted text, giving for example
// Classification = 'EXP'.
QString is(ClassificationCode code)
{
    return Classification + QStringLiteral(" = ") + code.sqlLiteral();
}

QString isNot(ClassificationCode code)
{
    return Classification + QStringLiteral(" <> ") + code.sqlLiteral();
}

// A sum's own conditions, joined by "and", after the period's: the first closes the
// period's last day.
QString where(const QStringList &conditions)
{
    // For conditions {a, b} this gives "# and a and b"; sumQuery ends on "<= #last", so the joined
    // text reads "<= #last# and a and b".
    return QStringLiteral("# and ") + conditions.join(QStringLiteral(" and "));
}

using C = ClassificationCode;
const QString NotReported = isNot(C::NotReported);
const QLatin1String Payments = Tables::Payments;
const QLatin1String Receipts = Tables::Receipts;

// clang-format off
const Sum W1  {Payments, where({Category + QStringLiteral(" = ") + SqlText(WagesCategory)}), Amount::Total, false};
const Sum G1  {Receipts, where({NotReported}), Amount::Total, false};
const Sum G2  {Receipts, where({is(C::Export)}), Amount::Total, false};
// G3 takes receipts with zero GST, leaving out the NOT, EXP and ITS codes; G2 and G4 count EXP and
// ITS separately.
const Sum G3  {Receipts, where({Gst + QStringLiteral(" = 0"), NotReported, isNot(C::Export), isNot(C::InputTaxed)}),
               Amount::Total, false};
const Sum G4  {Receipts, where({is(C::InputTaxed)}), Amount::Total, false};
// G10, G12, G14 and G15 carry the new-car rule; G12 is every reported payment, which G10 (Capital)
// and G11 (Expense) are expected to split between them.
const Sum G10 {Payments, where({Type + QStringLiteral(" = 'Capital' "), NotReported}), Amount::Total, true};
const Sum G11 {Payments, where({Type + QStringLiteral(" = 'Expense'"), NotReported}), Amount::Total, false};
const Sum G12 {Payments, where({NotReported}), Amount::Total, true};
const Sum G13 {Payments, where({is(C::InputTaxed)}), Amount::Total, false};
const Sum G14 {Payments, where({Gst + QStringLiteral(" = 0"), NotReported, isNot(C::InputTaxed)}), Amount::Total, true};
// G15 adds only the personal-use share of payments that carry GST.
const Sum G15 {Payments, where({PersonalUse + QStringLiteral(" > 0"), Gst + QStringLiteral(" > 0"), NotReported,
                                isNot(C::InputTaxed)}),
               Amount::PersonalUse, true};
// clang-format on

// Only the columns a sum reads are fetched: reading whole rows would triple the time of Go.
QString sumQuery(const BasRequest &request, const Sum &sum)
{
    // The rows always come in DatePaid order, whichever date column bounds the period, so the
    // running sum adds them in the same order on every run.
    return QStringLiteral("select %1, %2, %3 from %4").arg(Total, PersonalUse, Classification, sum.table)
           + QStringLiteral(" where %1 >= #%2# and %1 <= #%3")
                 .arg(request.dateColumn, queryDate(request.period.first), queryDate(request.period.last))
           + sum.conditions + QStringLiteral(" order by ") + DatePaid;
}

// A field's amount: a number as it is (its text would read back the same), anything else
// read as text, so that Null counts 0.
double amountOf(const Value &field)
{
    return field.isNumber() ? field.toDouble() : Val(field);
}

// The rows are added one by one in the query's order on this side: the sum of the same
// doubles then never depends on how a database version adds them up.
double runSum(Database &db, const BasRequest &request, const Sum &sum)
{
    const auto rows = db.OpenRecordset(sumQuery(request, sum), RecordsetType::ForwardOnly);
    const int total = rows->FieldIndex(Total);
    const int personal = rows->FieldIndex(PersonalUse);
    const int code = rows->FieldIndex(Classification);
    // The code is compared as text on each row, so only rows whose code reads exactly NEW get the
    // staged share.
    const QString newCar = ClassificationCode(C::NewCar).text();
    double result = 0;
    while (!rows->Eof()) {
        double amount = amountOf(rows->field(total));
        // A personal-use sum adds the total times the personal-use percentage: 25 on a total of
        // 110.00 adds 27.50. The new-car share is applied after this, so in year 2001 that row
        // adds 13.75.
        if (sum.amount == Amount::PersonalUse)
            amount = amountOf(rows->field(personal)) * amount / 100;
        if (sum.newCarRule && rows->field(code).toText() == newCar)
            amount = newCarShare(request.year, amount);
        result += amount;
        rows->MoveNext();
    }
    rows->Close();
    return result;
}

} // namespace

const QString AcquisitionsMismatchMessage = QStringLiteral(
    "Your Capital and Expense acquisitions do not add up to the total acquisitions. Please check! QUILLMARK "
    "will assume acquisitions are an Expense unless specified as Capital acquisitions.");

QStringList basQueries(const BasRequest &request)
{
    QStringList queries;
    for (const Sum *sum : {&W1, &G1, &G2, &G3, &G4, &G10, &G11, &G12, &G13, &G14, &G15})
        queries << sumQuery(request, *sum);
    return queries;
}

double newCarShare(const QString &year, double amount)
{
    // The year is matched as exact text: only "2000" and "2001" change the amount, and any other
    // text, empty included, keeps all of it.
    if (year == QLatin1String("2000"))
        return 0;
    if (year == QLatin1String("2001"))
        return amount / 2;
    return amount;
}

bool acquisitionsAddUp(const BasSums &sums)
{
    // Sums of cents may differ from each other in their last binary digits; rounding both sides to
    // two places lets equal amounts of cents compare equal.
    return roundDecimal(sums.G12, 2) == roundDecimal(sums.G10 + sums.G11, 2);
}

BasFigures basLabels(const BasSums &sums, double g7, double g18)
{
    BasFigures f;
    auto &G = f.G;
    f.W1 = sums.W1;
    G[1] = sums.G1;
    G[2] = sums.G2;
    G[3] = sums.G3;
    G[4] = sums.G4;
    G[5] = G[2] + G[3] + G[4];
    G[6] = G[1] - G[5];
    G[7] = g7;
    G[8] = G[6] + G[7];
    // G9 and G20 are an eleventh of G8 and G19: a G8 of 1100 gives a G9 of 100.
    G[9] = G[8] / 11;

    G[10] = sums.G10;
    // When acquisitions do not add up, G11 becomes whatever of G12 is not Capital: a G12 of 500, a
    // G10 of 100 and a summed G11 of 350 give a G11 of 400.
    G[11] = acquisitionsAddUp(sums) ? sums.G11 : sums.G12 - sums.G10;
    G[12] = sums.G12;
    G[13] = sums.G13;
    G[14] = sums.G14;
    G[15] = sums.G15;
    G[16] = G[13] + G[14] + G[15];
    G[17] = G[12] - G[16];
    G[18] = g18;
    G[19] = G[17] + G[18];
    G[20] = G[19] / 11;

    // T1 is G1 less the GST worked out in G9; 1A and 1B are G9 and G20 as they stand.
    f.T1 = G[1] - G[9];
    f.A1 = G[9];
    f.B1 = G[20];
    return f;
}

BasResult computeBas(Database &db, const BasRequest &request)
{
    BasResult result;
    BasSums s;
    try {
        s.W1 = runSum(db, request, W1);
        s.G1 = runSum(db, request, G1);
        s.G2 = runSum(db, request, G2);
        s.G3 = runSum(db, request, G3);
        s.G4 = runSum(db, request, G4);
        s.G10 = runSum(db, request, G10);
        s.G11 = runSum(db, request, G11);
        s.G12 = runSum(db, request, G12);
        // This is checked before G13 to G15 run, so a failure in any of those still leaves the
        // flag as it was found.
        result.acquisitionsMismatch = !acquisitionsAddUp(s);
        s.G13 = runSum(db, request, G13);
        s.G14 = runSum(db, request, G14);
        s.G15 = runSum(db, request, G15);
    } catch (const Error &e) {
        // On failure the figures keep their zero defaults; only the flag and the error carry
        // information.
        result.failure = e;
        return result;
    }
    result.figures = basLabels(s, request.g7, request.g18);
    return result;
}

} // namespace qm
