#include "common/databases.h"

#include "common/tables/contacts.h"
#include "common/tables/invoicenumbers.h"
#include "common/tables/invoices.h"
#include "common/tables/jobs.h"
#include "common/tables/logo.h"
#include "common/tables/organisation.h"
#include "common/tables/places.h"
#include "common/tables/transactions.h"
#include "data/database.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace qm {

namespace {
// The tables the program's schema makes (db/); those a file gains on first use are left out.
QStringList tablesOf(QLatin1String file)
{
    if (file == BookFile)
        return {Tables::Clients, Tables::Suppliers, Tables::Payments, Tables::Receipts};
    if (file == BusinessFile)
        return {Tables::Organisation, Tables::Logo, Tables::Jobs, Tables::Invoices, Tables::InvoiceNumbers};
    if (file == PlacesFile)
        return {Tables::Places};
    return {};
}
} // namespace

std::unique_ptr<Database> openProgramDatabase(QLatin1String file)
{
    return DBEngine().OpenDatabase(file, false, false, PasswordConnect);
}

void checkBooksFile(QLatin1String file)
{
    const auto db = openProgramDatabase(file);
    // A select of a table the file lacks fails, naming the file and the table.
    for (const QString &table : tablesOf(file))
        db->OpenQuery(QStringLiteral("select 1 from %1 where 0").arg(table), {}, RecordsetType::Snapshot);
}

QString unusableFileAdvice(const QString &path)
{
    const QFileInfo file(path);
    // An install lays out the places only where there is no file: a damaged one must go first.
    if (file.fileName() == PlacesFile)
        return file.exists() ? QStringLiteral("Delete it and install QUILLMARK again to put it back.")
                             : QStringLiteral("Install QUILLMARK again to put it back.");
    return QStringLiteral("Copy your backup of %1 back into %2 while QUILLMARK is closed.")
        .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
}

} // namespace qm
