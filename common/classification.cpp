/*
 * Gives each category its classification code on a ledger, the three-letter text of a code, and
 * that text as an SQL literal. It also holds the fixed lists of categories, sub-categories and
 * payment methods. Codes come from a small table keyed by exact category text, and any category
 * not in the table is STD. Each list is a function-local static built on the first call and
 * returned by reference, so every caller shares one copy that lasts until the program ends.
 */
#include "common/classification.h"

#include "data/jetsql.h"

namespace qm {

namespace {
using C = ClassificationCode;

// The categories that give a code other than "STD", on each ledger.
struct CategoryCodes
{
    const char *category;
    C::Code payments;
    C::Code receipts;
};

// clang-format off
constexpr CategoryCodes Table[] = {
    {"RENTAL PROPERTY RATES & REPAIRS", C::InputTaxed,  C::Standard},
    {"RESIDENTIAL PROPERTY RENT",       C::Standard,    C::InputTaxed},
    {"FINANCIAL SUPPLIES",              C::InputTaxed,  C::InputTaxed},
    {"PRECIOUS METALS",                 C::InputTaxed,  C::InputTaxed},
    {"SCHOOL TUCKSHOP FOOD",            C::InputTaxed,  C::InputTaxed},
    {"EXPORT",                          C::Export,      C::Export},
    {"NEW CAR",                         C::NewCar,      C::Standard},
    {"WAGES",                           C::NotReported, C::Standard},
};
// clang-format on
} // namespace

ClassificationCode ClassificationCode::ofCategory(Ledger ledger, const QString &category)
{
    // A linear search with an exact, case-sensitive match: ofCategory(Payments, "WAGES") gives
    // NotReported, the same call on Receipts gives Standard, and "Wages" matches no row, so it is
    // Standard.
    for (const CategoryCodes &row : Table) {
        if (category == QLatin1String(row.category))
            return ledger == Ledger::Payments ? row.payments : row.receipts;
    }
    return Standard;
}

QString ClassificationCode::text() const
{
    // Standard breaks out of the switch and so shares the STD return with any value the cases do
    // not list.
    switch (m_code) {
    case InputTaxed: return QStringLiteral("ITS");
    case Export: return QStringLiteral("EXP");
    case NewCar: return QStringLiteral("NEW");
    case NotReported: return QStringLiteral("NOT");
    case Standard: break;
    }
    return QStringLiteral("STD");
}

QString ClassificationCode::sqlLiteral() const
{
    // This quoted text is what the BAS sums compare the Classification column with.
    return SqlText(text());
}

const QStringList &ledgerCategories(Ledger ledger)
{
    // The capitalised names here must match the code table's rows character for character, because
    // ofCategory compares text exactly.
    static const QStringList payments = {"Phone",
                                         "Electricity",
                                         "Gas",
                                         "Car Expenses",
                                         "Equipment",
                                         "Financial Charges",
                                         "Postage",
                                         "Petty Cash",
                                         "Office Rental",
                                         "WAGES",
                                         "Other",
                                         "GST Tax",
                                         "Tax",
                                         "Maintenance",
                                         "Advertising",
                                         "RENTAL PROPERTY RATES & REPAIRS",
                                         "FINANCIAL SUPPLIES",
                                         "PRECIOUS METALS",
                                         "SCHOOL TUCKSHOP FOOD",
                                         "NEW CAR"};
    static const QStringList receipts = {"Services",
                                         "Goods",
                                         "Interest",
                                         "EXPORT",
                                         "Other",
                                         "RESIDENTIAL PROPERTY RENT",
                                         "FINANCIAL SUPPLIES",
                                         "PRECIOUS METALS",
                                         "SCHOOL TUCKSHOP FOOD"};
    // Any ledger other than Payments gets the receipts list.
    return ledger == Ledger::Payments ? payments : receipts;
}

const QStringList &ledgerSubCategories(Ledger ledger)
{
    static const QStringList payments
        = {"Travel",       "Meals",   "Entertainment", "Subscriptions", "Books & Publications\"", "Accounting",
           "Legal fees",   "Repairs", "Printing",      "Delivery",      "Loan Interest",          "Insurance",
           "Mobile Phone", "Nil"};
    static const QStringList receipts = {"Rental", "Refund", "Gift", "GST Tax", "Nil"};
    // As with the categories, any ledger other than Payments gets the receipts list.
    return ledger == Ledger::Payments ? payments : receipts;
}

const QStringList &paymentMethods()
{
    static const QStringList methods = {"Cheque", "Credit Card", "Cash", "Direct"};
    return methods;
}

} // namespace qm
