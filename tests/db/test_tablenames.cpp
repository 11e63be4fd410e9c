// The names the program gives the columns (common/tables/) against the schema the build lays
// out: each name is a column of its table, and every column of every table has a name.
#include "common/tables/contacts.h"
#include "common/tables/invoicenumbers.h"
#include "common/tables/invoices.h"
#include "common/tables/jobs.h"
#include "common/tables/logo.h"
#include "common/tables/organisation.h"
#include "common/tables/pendingpostings.h"
#include "common/tables/places.h"
#include "common/tables/postingsdone.h"
#include "common/tables/transactions.h"
#include "db/dbinit.h"
#include "tests/support/data/dbhelpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace qm;

// Payments and Receipts are both checked against this one list, so the two tables must keep the
// same columns.
QStringList transactionColumns()
{
    using namespace TransactionColumn;
    return {Key,      Description, PartyKeyCopy, Nett,           Gst,         Total, Type,         PaidBy,
            Category, SubCategory, DatePaid,     InvoiceNumber,  InvoiceDate, Notes, ChequeNumber, PartyKey,
            GstRate,  PersonalUse, PartyName,    Classification, Job,         JobKey};
}

QStringList supplierColumns()
{
    using namespace ContactColumn;
    return {Key, FirstName,    LastName, Title,        Address,  Suburb,  State, Postcode, Phone,
            Fax, MobileOrHome, Email,    Organisation, JobTitle, Country, Abn,   Notes};
}

QStringList clientColumns()
{
    using namespace ContactColumn;
    // Clients must hold every supplier column plus the six shipping ones, so a column added to
    // suppliers alone fails the clients table too.
    return supplierColumns()
           + QStringList{ShipTo, ShippingAddress, ShippingSuburb, ShippingState, ShippingCountry, ShippingPostcode};
}

QStringList invoiceColumns()
{
    using namespace InvoiceColumn;
    // These are 38 fixed names; the loop below adds one name per line cell, for rows 1 to LineRows
    // and cells 0 to LineCells - 1. With the seven rows of six cells the invoice form tests use,
    // that comes to 38 + 42 = 80 columns.
    QStringList columns{
        Key,           Number,      Date,          BusinessAddress, BusinessSuburb,   BusinessState,  BusinessPostcode,
        BusinessPhone, BusinessFax, BillToName,    BillToAddress,   BillToSuburb,     BillToState,    BillToPostcode,
        BillToCountry, ShipToName,  ShipToAddress, ShipToSuburb,    ShipToState,      ShipToPostcode, ShipToCountry,
        Abn,           OrderNumber, DateShipped,   ShippedVia,      Project,          Terms,          BusinessName,
        Nett,          Gst,         OtherTax,      Total,           ChequesPayableTo, InvoicePhone,   SpecialMessage,
        Paid,          Printed,     SavedMark};
    for (int row = 1; row <= LineRows; ++row)
        for (int cell = 0; cell < LineCells; ++cell)
            columns << lineCell(row, LineCell(cell));
    return columns;
}

QStringList organisationColumns()
{
    using namespace OrganisationColumn;
    return {OrganisationName, Address,        Suburb, State,  Postcode, Phone,          Fax, SpareH, ChequesPayableTo,
            InvoicePhone,     SpecialMessage, Terms,  SpareM, Abn,      ShippingCompany};
}

// One table to check: the database file it lives in, the table's name, and the column names the
// program uses for it.
struct Table
{
    const char *file;
    QLatin1String name;
    QStringList columns;
};

TEST(TableNames, NameEveryColumnOfTheSchema)
{
    // Each run builds its databases afresh in a temporary folder, so a schema left by an earlier
    // run cannot pass the test.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString dbDir = QStringLiteral(QM_DB_DIR);
    // Each file is built from the .sql script of the same base name in QM_DB_DIR, so the test
    // checks the schema the build lays out, not a copy kept with the test.
    for (const char *file : {"qm", "qm1", "db1"})
        dbinit::createDatabase(dir.filePath(QLatin1String(file) + QStringLiteral(".mdb")),
                               dbDir + u'/' + QLatin1String(file) + QStringLiteral(".sql"));

    const Table tables[] = {
        {"qm.mdb", Tables::Payments, transactionColumns()},
        {"qm.mdb", Tables::Receipts, transactionColumns()},
        {"qm.mdb", Tables::Clients, clientColumns()},
        {"qm.mdb", Tables::Suppliers, supplierColumns()},
        {"qm.mdb",
         Tables::PendingPostings,
         {PendingPostingColumn::Key, PendingPostingColumn::Token, PendingPostingColumn::Invoice,
          PendingPostingColumn::Amount}},
        {"qm1.mdb", Tables::Organisation, organisationColumns()},
        {"qm1.mdb", Tables::Logo, {LogoColumn::Picture}},
        {"qm1.mdb", Tables::Jobs, {JobColumn::Key, JobColumn::Code, JobColumn::Explanation}},
        {"qm1.mdb", Tables::Invoices, invoiceColumns()},
        {"qm1.mdb", Tables::InvoiceNumbers, {InvoiceNumberColumn::Key, InvoiceNumberColumn::Last}},
        {"qm1.mdb", Tables::PostingsDone, {PostingDoneColumn::Token}},
        {"db1.mdb",
         Tables::Places,
         {PlaceColumn::Key, PlaceColumn::Location, PlaceColumn::State, PlaceColumn::Postcode}},
    };
    QStringList named;
    for (const Table &table : tables) {
        // Labels any failure inside this iteration with the table's name, since the compared
        // strings alone do not say which table failed.
        SCOPED_TRACE(table.name.data());
        test::RawDatabase db(dir.filePath(QLatin1String(table.file)));
        QStringList schema;
        for (const QString &column : db.column(QStringLiteral("select name from pragma_table_info(?)"), {table.name}))
            schema << column.mid(column.indexOf(u':') + 1);
        // Both lists are sorted so that order in the program and in the schema does not matter.
        // Joining them into one string makes a failure print both lists whole, showing the missing
        // and the extra names together.
        QStringList columns = table.columns;
        columns.sort();
        schema.sort();
        EXPECT_EQ(columns.join(u' ').toStdString(), schema.join(u' ').toStdString());
        // Keyed as "file|table" because the same table name in two files counts as two tables.
        named << QStringLiteral("%1|%2").arg(QLatin1String(table.file), table.name);
    }
    // No table of the files goes without its names.
    QStringList all;
    // Reads every table of every file from sqlite_master, leaving out SQLite's own tables whose
    // names begin with "sqlite".
    for (const char *file : {"qm.mdb", "qm1.mdb", "db1.mdb"}) {
        test::RawDatabase db(dir.filePath(QLatin1String(file)));
        for (const QString &table : db.column(QStringLiteral(
                 "select name from sqlite_master where type = 'table' and name not like 'sqlite%' order by name")))
            all << QStringLiteral("%1|%2").arg(QLatin1String(file), table.mid(table.indexOf(u':') + 1));
    }
    named.sort();
    all.sort();
    // Equal only if each table in the files has exactly one entry in tables[]. A table with no
    // entry, or a table listed twice, makes the two strings differ.
    EXPECT_EQ(named.join(u' ').toStdString(), all.join(u' ').toStdString());
}

} // namespace
