/*
 * Maps error numbers to their standard texts and builds the Error exception. standardErrorText
 * scans a fixed table from the start and falls back to "Error <n>" for a number the table does not
 * list. The one-argument constructor uses it, so Error(13) carries "Type mismatch". Each Error
 * keeps its number, its description and its kind, and passes the description to runtime_error, so
 * what() gives the same text.
 */
#include "data/error.h"

#include <utility>

namespace qm {

namespace {
// IndexOutOfRange and SubscriptOutOfRange are different numbers that share one text; no code
// appears twice.
const std::pair<int, const char *> StandardTexts[] = {
    {ErrorCode::InvalidProcedureCall, "Invalid procedure call or argument"},
    {ErrorCode::IndexOutOfRange, "Subscript out of range"},
    {ErrorCode::Overflow, "Overflow"},
    {ErrorCode::TypeMismatch, "Type mismatch"},
    {ErrorCode::NoSuchFile, "File not found"},
    {ErrorCode::ObjectNotSet, "Object variable or With block variable not set"},
    {ErrorCode::InvalidUseOfNull, "Invalid use of Null"},
    {ErrorCode::InvalidPropertyValue, "Invalid property value"},
    {ErrorCode::SubscriptOutOfRange, "Subscript out of range"},
    {ErrorCode::ReadOnlyProperty, "'Text' property is read-only"},
    {ErrorCode::InvalidPicture, "Invalid picture"},
    {ErrorCode::PrinterError, "Printer error"},
    {ErrorCode::UserNameUnavailable, "The user name could not be read."},
    {ErrorCode::UpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit."},
    {ErrorCode::NoCurrentRecord, "No current record."},
    {ErrorCode::NotUpdatable, "Cannot update. Database or object is read-only."},
    {ErrorCode::TrailingCharacters, "Characters found after end of SQL statement."},
    {ErrorCode::InvalidBookmark, "Not a valid bookmark."},
    {ErrorCode::RecordIsDeleted, "Record is deleted."},
    {ErrorCode::InvalidOperation, "Invalid operation."},
    {ErrorCode::ItemNotFound, "Item not found in this collection."},
    {ErrorCode::ObjectClosed, "Object invalid or no longer set."},
    {ErrorCode::DataTypeConversion, "Data type conversion error."},
    {ErrorCode::ActionCancelled, "This action was cancelled by an associated object."},
    {ErrorCode::InvalidRow, "Invalid Row value"},
    {ErrorCode::InvalidCol, "Invalid Col value"},
    {ErrorCode::PrintCancelled, "Request cancelled by the user."},
};
} // namespace

QString standardErrorText(int number)
{
    for (const auto &[code, text] : StandardTexts) {
        if (code == number)
            return QString::fromUtf8(text);
    }
    // FileNotFound (3024) has no entry, so it yields "Error 3024".
    return QStringLiteral("Error %1").arg(number);
}

// toStdString converts to UTF-8, so what() holds the description as UTF-8 bytes.
Error::Error(int number, const QString &description, ErrorKind kind)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(description)
    , m_kind(kind)
{
}

// The kind takes its default of Data here, so an error made with the standard text is never
// UnusableFile.
Error::Error(int number)
    : Error(number, standardErrorText(number))
{
}

int Error::Number() const
{
    return m_number;
}

QString Error::Description() const
{
    return m_description;
}

ErrorKind Error::kind() const
{
    return m_kind;
}

} // namespace qm
