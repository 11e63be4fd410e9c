/*
 * Gives the contact screen tests their data: SetUp seeds the place table of db1.mdb, and the
 * helpers read and write qm.mdb straight through RawDatabase, so that what the screens wrote can
 * be checked. dump, column and count read rows as text, and addParty inserts a contact and returns
 * its key.
 */
#include "tests/contacts/contactfixture.h"
#include "common/tables/contacts.h"

namespace qm::test {

void ContactTest::SetUp()
{
    // The base SetUp runs first, before the seeding below uses run.
    ScreenTest::SetUp();
    // Two RICHMONDs in two states; O'CONNOR has an apostrophe.
    run("db1.mdb", "insert into postcode values (1, 'MELBOURNE', 'VIC', '3000');"
                   "insert into postcode values (2, 'SYDNEY', 'NSW', '2000');"
                   "insert into postcode values (3, 'PARRAMATTA', 'NSW', '2150');"
                   "insert into postcode values (4, 'RICHMOND', 'VIC', '3121');"
                   "insert into postcode values (5, 'RICHMOND', 'NSW', '2753');"
                   "insert into postcode values (1140, 'O''CONNOR', 'ACT', '2602');"
                   "insert into postcode values (7, 'DARWIN', 'NT', '0800');");
}

// Rows come ordered by key, so the last one holds the highest key, which addParty reads.
QStringList ContactTest::dump(const QString &table)
{
    return RawDatabase(path("qm.mdb"))
        .rows(QStringLiteral("select * from %2 order by %1").arg(ContactColumn::Key).arg(table));
}

QString ContactTest::column(const QString &table, qint64 id, const QString &name)
{
    const QStringList values
        = RawDatabase(path("qm.mdb"))
              .column(
                  QStringLiteral("select %2 from %3 where %1 = %4").arg(ContactColumn::Key).arg(name, table).arg(id));
    if (values.isEmpty())
        return QStringLiteral("(no row)");
    // A NULL value comes with a "null:" prefix; otherwise everything after the first colon is
    // returned, colons in the value included; no row gives "(no row)".
    return values.first().startsWith(QLatin1String("null:")) ? QStringLiteral("NULL") : values.first().section(':', 1);
}

qint64 ContactTest::count(const QString &table)
{
    return dump(table).size();
}

qint64 ContactTest::addParty(const QString &table, const QString &organisation, const QString &suburb,
                             const QString &state, const QString &postcode)
{
    // The first name "Pat" and the country "AUSTRALIA" are fixed; the other values pass through
    // quoted().
    run("qm.mdb",
        QStringLiteral("insert into %7 (%1, %2, %3, %4, %5, %6) values (%8, 'Pat', %9, %10, %11, 'AUSTRALIA')")
            .arg(ContactColumn::Organisation, ContactColumn::FirstName, ContactColumn::Suburb, ContactColumn::State,
                 ContactColumn::Postcode, ContactColumn::Country)
            .arg(table, quoted(organisation), quoted(suburb), quoted(state), quoted(postcode)));
    // The new key is the first '|' field of the last dumped row, after its ':' prefix; an empty
    // table gives 0.
    return count(table) == 0 ? 0 : dump(table).last().section('|', 0, 0).section(':', 1).toLongLong();
}

} // namespace qm::test
