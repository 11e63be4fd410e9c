#include "common/convert.h"

#include "data/error.h"
#include "data/numbertext.h"

#include <cmath>

namespace qm {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The text with the commas of its number's whole part taken out when each stands between
// groups of three digits (the first group one to three digits, no leading nought); otherwise
// the text as it is.
QString withoutSeparators(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isNumberBlank(text[i]))
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    while (i < n && isNumberBlank(text[i]))
        ++i;
    const qsizetype start = i;
    qsizetype group = 0;
    bool separated = false;
    for (; i < n && (isDigit(text[i]) || text[i] == u','); ++i) {
        if (isDigit(text[i])) {
            ++group;
            continue;
        }
        // The first group has one to three digits and no leading nought, every later one three.
        const bool grouped = separated ? group == 3 : group >= 1 && group <= 3 && text[start] != u'0';
        if (!grouped)
            return text;
        separated = true;
        group = 0;
    }
    if (!separated || group != 3)
        return text;
    return text.first(start) + text.sliced(start, i - start).remove(u',') + text.sliced(i);
}

} // namespace

double Val(const QString &text)
{
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text)
        if (!isNumberBlank(c))
            compact += c;
    return readLeadingNumber(compact).value;
}

double Val(const Value &value)
{
    // A stored number counts in full, not as the fifteen digits its text shows.
    if (value.kind() == Value::Kind::Double) {
        const double number = value.toDouble();
        return std::isfinite(number) ? number : 0;
    }
    return Val(value.toText());
}

double strictNumber(const QString &text)
{
    double value = 0;
    switch (readWholeNumber(text, value)) {
    case WholeNumber::Number: return value;
    case WholeNumber::OutOfRange: throw Error(ErrorCode::Overflow);
    case WholeNumber::NotANumber: break;
    }
    throw Error(ErrorCode::TypeMismatch);
}

bool isNumeric(const QString &text)
{
    double value = 0;
    return readWholeNumber(text, value) == WholeNumber::Number;
}

TypedAmount readTypedAmount(const QString &text)
{
    const QString plain = withoutSeparators(text);
    double whole = 0;
    return {Val(plain), readWholeNumber(plain, whole) == WholeNumber::Number};
}

} // namespace qm
