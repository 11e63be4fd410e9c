/*
 * Implements the database handle and its engine entry point over one SQLite Connection. open
 * resolves the path against the program folder and makes a Connection that the database and its
 * recordsets share through a shared_ptr. Close drops only the database's share; after it, every
 * call that goes through openConnection throws ObjectClosed. Execute and queryPlan translate SQL
 * from the old engine's dialect before preparing it.
 */
#include "data/database.h"

#include "data/error.h"
#include "data/jetsql.h"
#include "data/programfolder.h"
#include "data/sqlitehandles.h"

#include <QFileInfo>

namespace qm {

namespace {
// A reset pointer becomes Error ObjectClosed here rather than a null dereference.
Connection &openConnection(const std::shared_ptr<Connection> &connection)
{
    if (!connection)
        throw Error(ErrorCode::ObjectClosed);
    return *connection;
}
} // namespace

Database::Database() = default;
Database::~Database() = default;

std::unique_ptr<Database> Database::open(const QString &path, bool readOnly, const QString &)
{
    const QString file = programFile(path);
    std::unique_ptr<Database> database(new Database());
    database->m_connection = std::make_shared<Connection>(file, readOnly);
    database->m_name = file;
    return database;
}

std::unique_ptr<Recordset> Database::OpenRecordset(const QString &source, RecordsetType type)
{
    // The call is made only for its check, so a closed database fails before any recordset is
    // made.
    openConnection(m_connection);
    return Recordset::open(m_connection, source, type);
}

std::unique_ptr<Recordset> Database::OpenQuery(const QString &select, const std::vector<Value> &parameters,
                                               RecordsetType type)
{
    openConnection(m_connection);
    return Recordset::openQuery(m_connection, select, parameters, type);
}

int Database::Execute(const QString &sql)
{
    sqlite3 *db = openConnection(m_connection).handle();
    Statement statement(db, translateJetSql(sql));
    // The total-changes counter covers the whole connection, so comparing it before and after
    // shows whether this statement wrote anything. An insert of 3 rows raises it by 3 and returns
    // changes() = 3; a create leaves it equal and returns 0.
    const qint64 before = sqlite3_total_changes64(db);
    while (statement.step()) {
    }
    // Statements that change no rows (a select, a create) leave changes() at the last count.
    return sqlite3_total_changes64(db) == before ? 0 : sqlite3_changes(db);
}

void Database::Close()
{
    m_connection.reset();
}

QString Database::Name() const
{
    return m_name;
}

QStringList Database::queryPlan(const QString &select)
{
    sqlite3 *db = openConnection(m_connection).handle();
    Statement plan(db, QStringLiteral("explain query plan ") + translateJetSql(select));
    QStringList details;
    // Column 3 of each EXPLAIN QUERY PLAN row is its detail text.
    while (plan.step())
        details << columnText(plan.get(), 3);
    return details;
}

std::unique_ptr<Database> DBEngineClass::OpenDatabase(const QString &name, bool, bool readOnly, const QString &connect)
{
    return Database::open(name, readOnly, connect);
}

void foldLog(const QString &path)
{
    if (!QFileInfo::exists(path + QStringLiteral("-wal")) && !QFileInfo::exists(path + QStringLiteral("-shm")))
        return;
    try {
        Connection writer(path, false); // reads the file, so its closing checkpoints and removes the log
    } catch (const Error &) {
        // A file that cannot be opened keeps its log for the next start, which names the file.
    }
}

int openConnectionCount()
{
    return Connection::openCount();
}

DBEngineClass &DBEngine()
{
    // A function-local static gives one engine for the process, made on the first call.
    static DBEngineClass engine;
    return engine;
}

} // namespace qm
