/*
 * Test helpers that reach a database file in two ways. RawDatabase talks to SQLite directly and
 * turns each field into "kind:text", while rowsOf reads through the program's Database layer. run
 * and runSql execute whole scripts and tryRun reports failure as false. rows, column, value and
 * plan all build on the private read, which steps a prepared statement to its end. zeroLeafPage
 * asks a RawDatabase for the page size and a page number, closes it, and then overwrites that
 * page's bytes in the file.
 */
#include "tests/support/data/dbhelpers.h"

#include "data/database.h"
#include "data/error.h"
#include "db/dbinit.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>

namespace qm::test {

void expectNoApplicationAndNoGui()
{
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    // The process's memory map lists every loaded shared library, so the checks search it for
    // library names.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray libraries = maps.readAll();
    EXPECT_TRUE(libraries.contains("libQt6Core"));
    EXPECT_FALSE(libraries.contains("libQt6Gui"));
    EXPECT_FALSE(libraries.contains("libQt6Widgets"));
}

int errorNumber(const std::function<void()> &action)
{
    try {
        // Only qm::Error is caught; any other exception passes on to the caller.
        action();
    } catch (const Error &e) {
        return e.Number();
    }
    return 0;
}

QString quoted(const QString &text)
{
    // replace works in place, so a copy leaves the argument unchanged; it's becomes 'it''s'.
    QString doubled = text;
    return QLatin1Char('\'') + doubled.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

RawDatabase::RawDatabase(const QString &file, bool create)
{
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        // When the open fails for lack of memory, SQLite leaves no handle to ask for a message.
        // Closing a null handle does nothing.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open " + file.toStdString() + ": " + message);
    }
}

RawDatabase::~RawDatabase()
{
    sqlite3_close(m_db);
}

int RawDatabase::run(const QString &sql)
{
    char *message = nullptr;
    // sqlite3_exec runs each statement of the script in turn. It allocates the message it hands
    // back, and sqlite3_free releases that message.
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string error = message ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        throw std::runtime_error(error);
    }
    return sqlite3_changes(m_db);
}

sqlite3_stmt *RawDatabase::prepare(const QString &sql, const QStringList &params)
{
    sqlite3_stmt *statement = nullptr;
    // Only the first statement of sql is compiled.
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot prepare: ") + sqlite3_errmsg(m_db));
    // Parameters fill the ? placeholders from 1 on. SQLITE_TRANSIENT makes SQLite copy the text,
    // since the UTF-8 buffer is a temporary gone after the call.
    for (int i = 0; i < params.size(); ++i)
        sqlite3_bind_text(statement, i + 1, params[i].toUtf8().constData(), -1, SQLITE_TRANSIENT);
    return statement;
}

bool RawDatabase::tryRun(const QString &sql, const QStringList &params)
{
    sqlite3_stmt *statement = prepare(sql, params);
    // Every row is stepped past so the statement runs to completion. A prepare error still throws
    // rather than returning false.
    int rc = sqlite3_step(statement);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

std::vector<QStringList> RawDatabase::read(const QString &select, const QStringList &params)
{
    sqlite3_stmt *statement = prepare(select, params);
    std::vector<QStringList> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList fields;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const char *kind = "null";
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER: kind = "integer"; break;
            case SQLITE_FLOAT: kind = "real"; break;
            case SQLITE_TEXT: kind = "text"; break;
            case SQLITE_BLOB: kind = "blob"; break;
            default: break;
            }
            // The text is read only after the type has been taken, since converting to text can
            // change the type SQLite reports. A null gives a null pointer, stored as empty text,
            // so a null field reads "null:".
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
            fields << QLatin1String(kind) + QLatin1Char(':') + QString::fromUtf8(text ? text : "");
        }
        rows.push_back(fields);
    }
    sqlite3_finalize(statement);
    return rows;
}

QStringList RawDatabase::rows(const QString &select, const QStringList &params)
{
    QStringList rows;
    for (const QStringList &fields : read(select, params))
        rows << fields.join(QLatin1Char('|'));
    return rows;
}

QStringList RawDatabase::column(const QString &select, const QStringList &params, int index)
{
    QStringList values;
    // value(index) gives an empty text for a row with fewer fields than index.
    for (const QStringList &fields : read(select, params))
        values << fields.value(index);
    return values;
}

QString RawDatabase::value(const QString &select, const QStringList &params)
{
    return column(select, params).value(0);
}

QString RawDatabase::plan(const QString &select)
{
    QStringList steps;
    // The detail is the fourth column, index 3, of EXPLAIN QUERY PLAN. Taking the sections from
    // the first colon on strips the "text:" kind and keeps any colons inside the detail.
    for (const QString &step : column(QStringLiteral("EXPLAIN QUERY PLAN ") + select, {}, 3))
        steps << step.section(QLatin1Char(':'), 1); // the detail column
    return steps.join(QLatin1Char('\n'));
}

int runSql(const QString &file, const QString &sql)
{
    return RawDatabase(file, true).run(sql);
}

void zeroLeafPage(const QString &file, const QString &table)
{
    qint64 pageSize = 0, page = 0;
    {
        RawDatabase db(file);
        // value gives, say, "integer:4096", and the section after the colon leaves the number.
        pageSize = db.value(QStringLiteral("pragma page_size")).section(QLatin1Char(':'), 1).toLongLong();
        // The pages in the order of the rows on them.
        page = db.value(QStringLiteral("select pageno from dbstat where name = ? and pagetype = 'leaf' "
                                       "order by path limit 1 offset 1"),
                        {table})
                   .section(QLatin1Char(':'), 1)
                   .toLongLong();
    }
    // The connection's scope has ended, so SQLite no longer holds the file while its bytes are
    // overwritten.
    QFile out(file);
    // Pages are numbered from 1, so page 3 of 4096-byte pages starts at byte 8192. A table with
    // only one leaf page gives no row, hence an empty value and page 0, which throws.
    if (page == 0 || !out.open(QIODevice::ReadWrite) || !out.seek((page - 1) * pageSize)
        || out.write(QByteArray(pageSize, '\0')) != pageSize)
        throw std::runtime_error("cannot zero a leaf page of " + table.toStdString() + " in " + file.toStdString());
}

QStringList rowsOf(const QString &file, const QString &select)
{
    // Fields come through the program's own text conversion, not RawDatabase's kind:text form.
    auto db = Database::open(file);
    auto rs = db->OpenRecordset(select, RecordsetType::Snapshot);
    QStringList rows;
    while (!rs->Eof()) {
        QStringList fields;
        for (int i = 0; i < rs->FieldCount(); ++i)
            fields << rs->field(i).toText();
        rows << fields.join(QLatin1Char('|'));
        rs->MoveNext();
    }
    return rows;
}

QString createProgramDatabase(const QString &folder, const QString &name)
{
    const QString file = folder + QLatin1Char('/') + name;
    QString schema = name;
    // "qm.mdb" takes its layout from "qm.sql" in QM_DB_DIR.
    schema.replace(QStringLiteral(".mdb"), QStringLiteral(".sql"));
    dbinit::createDatabase(file, QStringLiteral(QM_DB_DIR) + QLatin1Char('/') + schema);
    return file;
}

} // namespace qm::test
