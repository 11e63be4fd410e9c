/*
 * Tests the Database and Recordset layer over SQLite: how it opens files and refuses unusable
 * ones, which error kinds it raises, and how its recordsets move, type, convert, edit, add, delete
 * and bookmark rows. DatabaseTest writes a fresh file for each test with runSql, opens it with
 * Database::open, and checks results through RawDatabase, a connection apart from the layer, so a
 * value seen there is what the file holds. damagedFile makes a file whose scan meets a zeroed
 * page, and RecordingObserver logs recordset actions and can cancel them. TestFileLayer wraps
 * SQLite's default file layer to watch how the layer opens and closes files, and one test forks a
 * child process to see this process's file locks from outside.
 */
#include "data/database.h"
#include "data/error.h"
#include "data/fileaccess.h"
#include "data/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/data/dbhelpers.h"
#include "tests/support/data/files.h"

using qm::test::errorNumber;
using qm::test::folderFingerprint;
using qm::test::ProgramFolderAt;
using qm::test::RawDatabase;
using qm::test::runSql;
using qm::test::zeroLeafPage;

using namespace qm;

namespace qm {
// Kinds by name in a failure's message.
void PrintTo(ErrorKind kind, std::ostream *out)
{
    // The kind's integer value indexes the array, so the names must stay in the enum's order, Data
    // before UnusableFile.
    const char *const names[] = {"Data", "UnusableFile"};
    *out << names[int(kind)];
}
} // namespace qm

namespace {

// A file laid out with the schema's type names, checked through a connection of its own.
class DatabaseTest : public ::testing::Test
{
protected:
    // Each test gets a new file in its own temporary folder. t holds alpha, bravo and charlie with
    // IDs 1 to 3 and qty 1 to 3, charlie with no day; empty holds no rows.
    void SetUp() override
    {
        m_file = m_dir.filePath(QStringLiteral("test.db"));
        // The CHECK on qty lets only integers and nulls be stored there. status defaults to 'new'
        // and refuses 'bad', which the add and failed-update tests use.
        const char *schema = R"(
            create table t (
                ID      INTEGER PRIMARY KEY AUTOINCREMENT,
                name    TEXT(50) COLLATE NOCASE,
                qty     LONG CHECK (typeof(qty) IN ('integer', 'null')),
                price   CURRENCY,
                rate    DOUBLE,
                day     DATE,
                paid    BOOLEAN,
                notes   LONGTEXT,
                status  TEXT DEFAULT 'new' CHECK (status <> 'bad'));
            insert into t (name, qty, price, day) values
                ('alpha', 1, 1.5, '2000-07-01'), ('bravo', 2, 2.5, '2001-01-31'), ('charlie', 3, 3.5, null);
            create index t_day on t (day);
            create table empty (ID INTEGER PRIMARY KEY, name TEXT);)";
        runSql(m_file, schema);
        // Opened only after the schema is written, so the layer meets the finished tables.
        m_db = Database::open(m_file);
    }

    // One value read past the layer.
    QString scalar(const QString &sql) const
    {
        const QString value = RawDatabase(m_file).value(sql);
        return value.isEmpty() ? QStringLiteral("<none>") : value.section(':', 1);
    }

    // Reads through field(), so with no current row or a deleted one it throws as field() does,
    // which the tests catch with errorNumber.
    QString name(Recordset &rs) const { return rs.field(QStringLiteral("name")).toText(); }

    // Declared first, so it is destroyed last: m_db closes its file before the folder is removed.
    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<Database> m_db;
};

// A file of the folder whose table "big" fills several pages, one of them zeroed: a damaged
// page that opening the file does not meet.
QString damagedFile(const QTemporaryDir &dir, const QString &name)
{
    const QString file = dir.filePath(name);
    // Each of the 100 rows holds a note of 200 'x' characters (the hex of 100 zero bytes is 200
    // '0's), about 20000 bytes in all, so big spans several leaf pages.
    runSql(file, "create table big (ID integer primary key, note text);"
                 "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100) "
                 "insert into big (note) select replace(hex(zeroblob(100)), '0', 'x') from n;");
    // Only a page of big's data is zeroed and the schema stays readable, so Database::open
    // succeeds and only a read or write of big meets the damage.
    zeroLeafPage(file, QStringLiteral("big"));
    return file;
}

class RecordingObserver : public RecordsetObserver
{
public:
    QStringList log;
    int refuse = 0;                              // the action whose willMove throws
    std::function<void(Recordset &)> onWillMove; // what the bound control does before a move

    void recordsetWillMove(Recordset &rs, int action) override
    {
        log << QStringLiteral("will %1").arg(action);
        // Throwing from willMove stops the action: the refused MoveFirst below leaves the row and
        // the edit as they were.
        if (action == refuse)
            throw Error(ErrorCode::ActionCancelled, QStringLiteral("cancelled"));
        // Runs after the log line, and only when the action is not refused.
        if (onWillMove)
            onWillMove(rs);
    }
    void recordsetMoved(Recordset &, int action) override { log << QStringLiteral("moved %1").arg(action); }
};

// SQLite's own file layer, installed as the default while it lives, but for two things: it
// notes each main database's name that is not made as SQLite makes one (with its log's name after
// it), and it refuses to open a file named "refused.db" after setting up its methods, as a layer
// may, counting the closes that follow.
class TestFileLayer
{
public:
    // Copies the default layer's table, keeping every method but xOpen, gives the copy its own
    // name and registers it as the default. The shared counters are reset so each layer counts
    // only its own opens.
    TestFileLayer()
    {
        // Kept static because the static open has no object to reach it through.
        s_real = sqlite3_vfs_find(nullptr);
        m_layer = *s_real;
        m_layer.zName = "quillmark-test";
        // SQLite links registered layers through pNext itself, so the copy starts unlinked.
        m_layer.pNext = nullptr;
        m_layer.xOpen = &open;
        sqlite3_vfs_register(&m_layer, 1);
        badNames.clear();
        refusedOpens = refusedCloses = 0;
    }
    ~TestFileLayer()
    {
        // Registering the real layer again makes it the default once more for the tests that
        // follow.
        sqlite3_vfs_unregister(&m_layer);
        sqlite3_vfs_register(s_real, 1);
    }
    // SQLite keeps the address of m_layer while it is registered, so the object is never copied or
    // assigned.
    TestFileLayer(const TestFileLayer &) = delete;
    TestFileLayer &operator=(const TestFileLayer &) = delete;

    static inline QStringList badNames;
    static inline int refusedOpens = 0, refusedCloses = 0;

private:
    // The only method a refused file has. SQLite closes a file whose methods an open set up, even
    // when that open fails, and this counts those closes.
    static int close(sqlite3_file *)
    {
        ++refusedCloses;
        return SQLITE_OK;
    }

    static int open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *openedAs)
    {
        // Temporary files can come with no name, and only main databases are checked.
        if (name && (flags & SQLITE_OPEN_MAIN_DB)) {
            // sqlite3_filename_wal gives the log's name only for a name laid out the way SQLite
            // lays out the names it passes. For any other name its answer differs from the name
            // plus "-wal", and the name is noted.
            if (QByteArray(sqlite3_filename_wal(name)) != QByteArray(name) + "-wal")
                badNames << QFile::decodeName(name);
            if (QFileInfo(QFile::decodeName(name)).fileName() == QLatin1String("refused.db")) {
                // Built once: version 1 with only xClose set, enough for SQLite to close the file
                // after the failed open.
                static const sqlite3_io_methods methods = [] {
                    sqlite3_io_methods m = {};
                    m.iVersion = 1;
                    m.xClose = &close;
                    return m;
                }();
                file->pMethods = &methods;
                ++refusedOpens;
                // The methods are set before the failure, so the caller owes a close for each
                // refused open.
                return SQLITE_CANTOPEN;
            }
        }
        // Every other open goes to SQLite's own layer unchanged.
        return s_real->xOpen(s_real, name, file, flags, openedAs);
    }

    static inline sqlite3_vfs *s_real = nullptr;
    sqlite3_vfs m_layer;
};

} // namespace

// A file that cannot be used is named with what is wrong with it, and opening it creates or
// changes nothing: SQLite is not handed a file it would take for an empty database (deleting a
// log left beside it) or one that is no database (making its index file beside it).
TEST_F(DatabaseTest, AFileThatCannotBeUsedIsNamedAndLeftAsItIs)
{
    const QString file = m_dir.filePath(QStringLiteral("books.mdb"));
    // The 16 bytes are the 15 characters and the terminating zero that the string literal carries.
    const QByteArray header("SQLite format 3", 16);
    const struct
    {
        const char *name;
        // nullopt means no file at all, while an empty array means a file of 0 bytes.
        std::optional<QByteArray> bytes, log; // nothing: no file
        const char *sql;                      // run on the file to make it
        QString what;
    } cases[] = {
        {"missing", std::nullopt, std::nullopt, nullptr,
         "there is no such file in the folder " + QDir::toNativeSeparators(m_dir.path())},
        {"empty, a log beside it", QByteArray(), QByteArray("frames"), nullptr, "the file is empty (0 bytes)"},
        {"no database, a log beside it", QByteArray(4096, 'x'), QByteArray("frames"), nullptr,
         "the file is not a database"},
        {"a header and no database", header + QByteArray(4080, 'x'), std::nullopt, nullptr,
         "the file is not a database"},
        // Shorter than the header, so shorter than any database; read as zeros past its end, the
        // first would pass for the header.
        {"the header but its last byte, a log beside it", QByteArray("SQLite format 3"), QByteArray("frames"), nullptr,
         "the file is not a database"},
        {"a few bytes, a log beside it", QByteArray("SQLite"), QByteArray("frames"), nullptr,
         "the file is not a database"},
        {"a database of no table", std::nullopt, std::nullopt, "create table gone (a); drop table gone;",
         "the file holds no tables"},
    };
    // The old file is removed first, so nullopt leaves the path missing and any bytes replace what
    // the previous case wrote.
    const auto write = [](const QString &path, const std::optional<QByteArray> &bytes) {
        QFile::remove(path);
        QFile out(path);
        if (bytes && out.open(QIODevice::WriteOnly))
            out.write(*bytes);
    };
    // The folder's fingerprint, taken before and after each open, shows any file made, changed or
    // removed beside the database, such as a log deleted or an index file created.
    const auto folder = [&] { return folderFingerprint(m_dir.path()).join('\n').toStdString(); };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write(file, c.bytes);
        write(file + "-wal", c.log);
        // Creating and then dropping a table leaves a file SQLite accepts, with no tables in it.
        if (c.sql)
            runSql(file, c.sql);
        const std::string before = folder();
        // Read-write and read-only opens must both refuse with the same number, kind and message,
        // for example "books.mdb cannot be opened: the file is empty (0 bytes)."
        for (bool readOnly : {false, true}) {
            try {
                Database::open(file, readOnly);
                ADD_FAILURE() << "opened";
            } catch (const Error &e) {
                EXPECT_EQ(e.Number(), ErrorCode::FileNotFound);
                EXPECT_EQ(e.kind(), ErrorKind::UnusableFile);
                EXPECT_EQ(e.Description().toStdString(), ("books.mdb cannot be opened: " + c.what + ".").toStdString());
            }
            EXPECT_EQ(folder(), before);
        }
        // The log is removed so the next case starts without one unless it writes its own.
        QFile::remove(file + "-wal");
    }
}

// The first bytes are read through SQLite's file layer as its contract asks: a main database's
// name made as SQLite makes one, and a file closed after a failed open that set it up.
TEST_F(DatabaseTest, TheFileLayerIsUsedAsItsContractAsks)
{
    const QString refused = m_dir.filePath(QStringLiteral("refused.db"));
    // A copy of the good file under the name the layer refuses, so only the layer makes the open
    // fail.
    ASSERT_TRUE(QFile::copy(m_file, refused));
    {
        // The layer lives only in this block, so SQLite's default is back before the counts are
        // read.
        const TestFileLayer layer;
        EXPECT_NO_THROW(Database::open(m_file));
        // The refusal comes back from Database::open as FileNotFound, like any other file that
        // cannot be opened.
        EXPECT_EQ(errorNumber([&] { Database::open(refused); }), ErrorCode::FileNotFound);
    }
    EXPECT_EQ(TestFileLayer::badNames, QStringList());
    EXPECT_EQ(TestFileLayer::refusedOpens, 2); // the header's read, then SQLite's own
    // Each refused open is closed once: two opens, two closes.
    EXPECT_EQ(TestFileLayer::refusedCloses, 2);
}

// A damaged page is named by whatever read or write meets it, as a damaged file is at opening:
// the whole file is in doubt, not the one statement.
TEST_F(DatabaseTest, ADamagedPageIsNamedByEveryReadAndWriteThatMeetsIt)
{
    const QString file = damagedFile(m_dir, QStringLiteral("books.mdb"));
    // Opening succeeds; the damage is met only by the actions below.
    const auto db = Database::open(file);
    const std::function<void()> actions[] = {
        [&] { db->OpenRecordset(QStringLiteral("big")); },
        [&] { db->OpenRecordset(QStringLiteral("select * from big"), RecordsetType::Snapshot); },
        [&] {
            // The empty loop reads every row so that the scan reaches the zeroed page.
            for (auto rs = db->OpenQuery(QStringLiteral("select note from big"), {}); !rs->Eof(); rs->MoveNext()) {
            }
        },
        [&] { db->Execute(QStringLiteral("update big set note = 'y'")); },
        [&] { db->Execute(QStringLiteral("delete from big where ID > 10")); },
    };
    for (const auto &action : actions) {
        try {
            action();
            ADD_FAILURE() << "no error";
        } catch (const Error &e) {
            EXPECT_EQ(e.Number(), ErrorCode::FileNotFound);
            // Only the file's name appears, not its folder, and the message is the same whether
            // the action read or wrote.
            EXPECT_EQ(e.Description(), QStringLiteral("books.mdb cannot be opened: the file is damaged."));
        }
    }
}

// A table the file lacks names the file, whether opened by name or read by a select.
TEST_F(DatabaseTest, ATableTheFileLacksNamesTheFile)
{
    // The message quotes the missing table's name and calls the file damaged or not the program's.
    const QString lacks
        = "test.db cannot be opened: the file has no table \"gone\"; it is damaged or is not the program's file.";
    // The three routes are a table opened by name, a select opened as a recordset, and a query.
    for (const auto &open : std::vector<std::function<void()>>{
             [&] { m_db->OpenRecordset(QStringLiteral("gone")); },
             [&] { m_db->OpenRecordset(QStringLiteral("select * from gone where name = 'a'")); },
             [&] { m_db->OpenQuery(QStringLiteral("select count(*) from gone"), {}); },
         }) {
        try {
            open();
            ADD_FAILURE() << "opened";
        } catch (const Error &e) {
            EXPECT_EQ(e.Number(), ErrorCode::TableNotFound);
            EXPECT_EQ(e.Description().toStdString(), lacks.toStdString());
        }
    }
}

// Each error knows its kind from where it is made, and keeps its number for the message that
// shows it: only a file that cannot be used goes past a handler that ends quietly, to be named.
TEST_F(DatabaseTest, EachErrorSaysItsKind)
{
    const QString damaged = damagedFile(m_dir, QStringLiteral("damaged.mdb"));
    // A read of t left open: the connection is in a read transaction.
    const auto reading
        = [&] { return m_db->OpenRecordset(QStringLiteral("select name from t"), RecordsetType::ForwardOnly); };
    const struct
    {
        const char *name;
        std::function<void()> action;
        int number;
        ErrorKind kind;
    } cases[] = {
        {"a missing file", [&] { Database::open(m_dir.filePath(QStringLiteral("missing.mdb"))); },
         ErrorCode::FileNotFound, ErrorKind::UnusableFile},
        {"a damaged page", [&] { Database::open(damaged)->Execute(QStringLiteral("delete from big")); },
         ErrorCode::FileNotFound, ErrorKind::UnusableFile},
        {"a table the file lacks", [&] { m_db->OpenRecordset(QStringLiteral("gone")); }, ErrorCode::TableNotFound,
         ErrorKind::UnusableFile},
        {"a value the column cannot hold", [&] { m_db->Execute(QStringLiteral("update t set status = 'bad'")); },
         ErrorCode::CheckFailed, ErrorKind::Data},
        {"a column the table lacks", [&] { m_db->Execute(QStringLiteral("update t set gone = 1")); },
         ErrorCode::DatabaseError, ErrorKind::Data},
        {"no current row", [&] { m_db->OpenRecordset(QStringLiteral("empty"))->Edit(); }, ErrorCode::NoCurrentRecord,
         ErrorKind::Data},
        // Another connection holds the write lock; a connection already reading gets no wait.
        {"a file another connection writes",
         [&] {
             // The read transaction is held until read goes out of scope at the end of the lambda.
             const auto read = reading();
             RawDatabase writer(m_file);
             // begin immediate takes the write lock; m_db's update then fails at once with
             // DatabaseError of kind Data instead of waiting.
             writer.run(QStringLiteral("begin immediate"));
             m_db->Execute(QStringLiteral("update t set qty = 4"));
         },
         ErrorCode::DatabaseError, ErrorKind::Data},
        {"a table being read",
         [&] {
             const auto read = reading();
             // Dropping t while a statement on it is open fails the same way, as a Data error.
             m_db->Execute(QStringLiteral("drop table t"));
         },
         ErrorCode::DatabaseError, ErrorKind::Data},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.action();
            ADD_FAILURE() << "no error";
        } catch (const Error &e) {
            EXPECT_EQ(e.Number(), c.number);
            EXPECT_EQ(e.kind(), c.kind);
            // endQuietly ends quietly on a Data error, so errorNumber sees 0. It lets an
            // unusable-file error through with its number: for "a table the file lacks" that
            // number is TableNotFound.
            EXPECT_EQ(errorNumber([&] { endQuietly(e); }), c.kind == ErrorKind::UnusableFile ? c.number : 0);
        }
    }
    // Read apart from the layer: the update refused while the other connection held the lock left
    // no row with qty 4.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t where qty = 4")), "0");
}

TEST_F(DatabaseTest, NamesAreRelativeToTheProgramFolderAndConnectStringsIgnored)
{
    auto db = [&] {
        // The program folder is set only while the lambda runs; the connection it returns keeps
        // working afterwards.
        const ProgramFolderAt folder(m_dir.path());
        // The name starts with ".\" and is resolved against the program folder; the password in
        // the connect string is ignored.
        return DBEngine().OpenDatabase(QStringLiteral(".\\test.db"), false, false, QStringLiteral(";pwd=secret"));
    }();
    // Name gives the resolved path, the same as the fixture's file.
    EXPECT_EQ(db->Name(), m_file);
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("t"))->RecordCount(), 3);
}

TEST_F(DatabaseTest, ReadOnlyOpenRefusesWrites)
{
    auto db = Database::open(m_file, true);
    // Any error number will do; the count read apart below shows that the delete removed nothing.
    EXPECT_NE(errorNumber([&] { db->Execute(QStringLiteral("delete from t")); }), 0);
    auto rs = db->OpenRecordset(QStringLiteral("t"));
    // Opened read-only, so even a table recordset is not updatable, and Edit gives NotUpdatable.
    EXPECT_FALSE(rs->Updatable());
    EXPECT_EQ(errorNumber([&] { rs->Edit(); }), ErrorCode::NotUpdatable);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t")), QStringLiteral("3"));
}

TEST_F(DatabaseTest, EmptyRecordsetIsAtBothBofAndEof)
{
    auto rs = m_db->OpenRecordset(QStringLiteral("empty"));
    EXPECT_TRUE(rs->Bof());
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(rs->RecordCount(), 0);
    // Every move and every field read on an empty recordset gives NoCurrentRecord.
    EXPECT_EQ(errorNumber([&] { rs->MoveNext(); }), ErrorCode::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs->MovePrevious(); }), ErrorCode::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs->MoveFirst(); }), ErrorCode::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs->field(0); }), ErrorCode::NoCurrentRecord);
}

TEST_F(DatabaseTest, MovesAtBothEnds)
{
    auto rs = m_db->OpenRecordset(QStringLiteral("t"));
    EXPECT_EQ(name(*rs), QStringLiteral("alpha"));
    EXPECT_FALSE(rs->Bof());
    // MovePrevious from the first row lands before it: BOF, position -1 and no current row. A
    // second MovePrevious is an error, and MoveNext returns to alpha.
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());
    EXPECT_FALSE(rs->Eof());
    EXPECT_EQ(rs->AbsolutePosition(), -1);
    EXPECT_EQ(errorNumber([&] { name(*rs); }), ErrorCode::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs->MovePrevious(); }), ErrorCode::NoCurrentRecord);
    rs->MoveNext();
    EXPECT_EQ(name(*rs), QStringLiteral("alpha"));

    rs->MoveLast();
    EXPECT_EQ(name(*rs), QStringLiteral("charlie"));
    EXPECT_EQ(rs->AbsolutePosition(), 2);
    // Past the last row is EOF, where MoveNext and Bookmark fail; MovePrevious returns to charlie.
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(errorNumber([&] { rs->MoveNext(); }), ErrorCode::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs->Bookmark(); }), ErrorCode::NoCurrentRecord);
    rs->MovePrevious();
    EXPECT_EQ(name(*rs), QStringLiteral("charlie"));
    rs->MoveFirst();
    EXPECT_EQ(name(*rs), QStringLiteral("alpha"));
}

TEST_F(DatabaseTest, FieldsAreTypedAsDeclared)
{
    auto rs = m_db->OpenRecordset(QStringLiteral("t"));
    // Nine columns, ID to status; field names match without regard to case, as "NAME" shows.
    EXPECT_EQ(rs->FieldCount(), 9);
    // INTEGER PRIMARY KEY AUTOINCREMENT is typed Counter and LONGTEXT is typed Memo, going by the
    // declared type names.
    EXPECT_EQ(rs->Fields(0).Type(), FieldType::Counter);
    EXPECT_EQ(rs->Fields(QStringLiteral("NAME")).Type(), FieldType::Text);
    EXPECT_EQ(rs->Fields(QStringLiteral("qty")).Type(), FieldType::Long);
    EXPECT_EQ(rs->Fields(QStringLiteral("price")).Type(), FieldType::Currency);
    EXPECT_EQ(rs->Fields(QStringLiteral("rate")).Type(), FieldType::Double);
    EXPECT_EQ(rs->Fields(QStringLiteral("day")).Type(), FieldType::Date);
    EXPECT_EQ(rs->Fields(QStringLiteral("paid")).Type(), FieldType::Boolean);
    EXPECT_EQ(rs->Fields(QStringLiteral("notes")).Type(), FieldType::Memo);
    // FieldIndex answers -1 for a name the recordset lacks, while Fields throws ItemNotFound.
    EXPECT_EQ(rs->FieldIndex(QStringLiteral("nothing")), -1);
    EXPECT_EQ(errorNumber([&] { rs->Fields(QStringLiteral("nothing")); }), ErrorCode::ItemNotFound);

    EXPECT_EQ(rs->field(QStringLiteral("qty")).kind(), Value::Kind::Integer);
    // price holds 1.5, which reads as a double although its column is Currency.
    EXPECT_EQ(rs->field(QStringLiteral("price")).kind(), Value::Kind::Double);
    // alpha's day, stored as the text '2000-07-01', reads back as a date and shows as
    // "01/Jul/2000".
    EXPECT_EQ(rs->field(QStringLiteral("day")), Value(QDate(2000, 7, 1)));
    EXPECT_EQ(rs->field(QStringLiteral("day")).toText(), QStringLiteral("01/Jul/2000"));
    EXPECT_TRUE(rs->field(QStringLiteral("rate")).isNull());
}

TEST_F(DatabaseTest, SingleTableSelectIsAnUpdatableDynasetAndOthersAreSnapshots)
{
    // Without an order by, rows come in key order, whichever index SQLite would scan for rowids.
    EXPECT_EQ(name(*m_db->OpenRecordset(QStringLiteral("select name from t"))), QStringLiteral("alpha"));

    // A single table with an alias, a computed column and an order by is still a dynaset that can
    // be edited.
    auto rs = m_db->OpenRecordset(QStringLiteral("select x.name, x.qty * 2 as twice from t as x where x.qty >= 2 "
                                                 "order by twice desc"));
    EXPECT_TRUE(rs->Updatable());
    EXPECT_EQ(rs->RecordCount(), 2);
    // qty 2 and 3 pass the where; ordered by twice descending, charlie (6) comes before bravo (4).
    EXPECT_EQ(name(*rs), QStringLiteral("charlie"));
    EXPECT_EQ(rs->field(QStringLiteral("twice")), Value(6));
    rs->Edit();
    // The computed column cannot be written, but name can be written in the same edit.
    EXPECT_EQ(errorNumber([&] { rs->Fields(QStringLiteral("twice")).setValue(1); }), ErrorCode::NotUpdatable);
    rs->Fields(QStringLiteral("name")).setValue(QStringLiteral("carol"));
    rs->Update();
    EXPECT_EQ(scalar(QStringLiteral("select name from t where qty = 3")), QStringLiteral("carol"));

    // A group by, a distinct, a join of two tables or an aggregate each make a snapshot, where
    // Edit and AddNew give NotUpdatable.
    for (const char *select : {"select qty, count(*) from t group by qty", "select distinct name from t",
                               "select a.name from t a, t b where a.ID = b.ID", "select sum(qty) from t"}) {
        auto snapshot = m_db->OpenRecordset(QString::fromLatin1(select));
        EXPECT_FALSE(snapshot->Updatable()) << select;
        EXPECT_EQ(errorNumber([&] { snapshot->Edit(); }), ErrorCode::NotUpdatable) << select;
        EXPECT_EQ(errorNumber([&] { snapshot->AddNew(); }), ErrorCode::NotUpdatable) << select;
    }
    auto sum = m_db->OpenRecordset(QStringLiteral("select sum(qty) as total from t"));
    EXPECT_EQ(sum->field(QStringLiteral("total")), Value(6));
    // The sum 1 + 2 + 3 = 6 comes back as a Long.
    EXPECT_EQ(sum->Fields(0).Type(), FieldType::Long);
}

TEST_F(DatabaseTest, AddNewUpdateKeepsTheCurrentRowAndNamesTheNewOne)
{
    auto rs = m_db->OpenRecordset(QStringLiteral("select * from t order by name"));
    // Adding leaves the recordset on no row, position -1, with every field null until it is set.
    rs->AddNew();
    EXPECT_EQ(rs->EditMode(), EditState::Add);
    EXPECT_EQ(rs->AbsolutePosition(), -1);
    EXPECT_TRUE(rs->field(QStringLiteral("name")).isNull());
    rs->Fields(QStringLiteral("name")).setValue(QStringLiteral("O'Brien's Farm"));
    // " 4 " is trimmed and converted to the integer 4, so qty's CHECK accepts it.
    rs->Fields(QStringLiteral("qty")).setValue(QStringLiteral(" 4 "));
    rs->Update();

    EXPECT_EQ(rs->EditMode(), EditState::None);
    EXPECT_EQ(name(*rs), QStringLiteral("alpha")) << "the row current before AddNew stays current";
    EXPECT_EQ(rs->RecordCount(), 4);
    // LastModified is the bookmark of the row just inserted, which is how the new row is reached.
    rs->setBookmark(rs->LastModified());
    EXPECT_EQ(name(*rs), QStringLiteral("O'Brien's Farm"));
    EXPECT_EQ(rs->field(QStringLiteral("status")), Value("new")) << "column defaults apply to unset fields";
    rs->MoveLast();
    EXPECT_EQ(rs->Bookmark(), rs->LastModified()) << "the new row joins the end of the keyset";

    // The apostrophes are stored as typed, not doubled.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t where name = 'O''Brien''s Farm'")), QStringLiteral("1"));
    // alpha's row is unchanged by the insert.
    EXPECT_EQ(scalar(QStringLiteral("select name || qty from t where ID = 1")), QStringLiteral("alpha1"));
}

TEST_F(DatabaseTest, EditUpdateAndAFailedUpdate)
{
    auto rs = m_db->OpenRecordset(QStringLiteral("t"));
    rs->MoveNext();
    const qint64 bravo = rs->Bookmark();
    rs->Edit();
    EXPECT_EQ(rs->EditMode(), EditState::InProgress);
    rs->Fields(QStringLiteral("qty")).setValue(20);
    // The CHECK on status refuses 'bad' when Update writes, giving CheckFailed with SQLite's
    // message in the description.
    rs->Fields(QStringLiteral("status")).setValue(QStringLiteral("bad"));
    try {
        rs->Update();
        FAIL() << "the CHECK must refuse the row";
    } catch (const Error &e) {
        EXPECT_EQ(e.Number(), ErrorCode::CheckFailed);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("CHECK constraint failed"))) << e.what();
    }
    EXPECT_EQ(rs->EditMode(), EditState::InProgress) << "the edit stays for a retry";
    EXPECT_EQ(rs->field(QStringLiteral("qty")), Value(20));
    // The same edit, with qty 20 still pending, is retried with a value the CHECK accepts.
    rs->Fields(QStringLiteral("status")).setValue(QStringLiteral("ok"));
    rs->Update();

    // The row written stays current and becomes LastModified.
    EXPECT_EQ(rs->Bookmark(), bravo);
    EXPECT_EQ(rs->LastModified(), bravo);
    EXPECT_EQ(rs->field(QStringLiteral("qty")), Value(20));
    EXPECT_EQ(scalar(QStringLiteral("select qty || status from t where name = 'bravo'")), QStringLiteral("20ok"));

    // With no edit in progress, Update and setValue both give UpdateWithoutEdit.
    EXPECT_EQ(errorNumber([&] { rs->Update(); }), ErrorCode::UpdateWithoutEdit);
    EXPECT_EQ(errorNumber([&] { rs->Fields(1).setValue(QStringLiteral("x")); }), ErrorCode::UpdateWithoutEdit);
}

TEST_F(DatabaseTest, ValuesAreConvertedToTheFieldOrRefused)
{
    auto rs = m_db->OpenRecordset(QStringLiteral("t"));
    rs->Edit();
    auto qty = rs->Fields(QStringLiteral("qty"));
    // A refused value leaves the field as it was.
    EXPECT_EQ(errorNumber([&] { qty.setValue(QStringLiteral("12abc")); }), ErrorCode::DataTypeConversion);
    EXPECT_EQ(errorNumber([&] { rs->Fields(0).setValue(99); }), ErrorCode::NotUpdatable)
        << "a counter is never written";
    EXPECT_EQ(errorNumber([&] { rs->Fields(QStringLiteral("day")).setValue(QStringLiteral("31/feb/00")); }),
              ErrorCode::DataTypeConversion);
    rs->Update();
    // qty is still 1, so "1" || "2000-07-01" gives "12000-07-01": neither refused value was
    // written.
    EXPECT_EQ(scalar(QStringLiteral("select qty || day from t where ID = 1")), QStringLiteral("12000-07-01"));

    rs->Edit();
    // An empty string stores null.
    rs->Fields(QStringLiteral("qty")).setValue(QStringLiteral(""));
    rs->Fields(QStringLiteral("price")).setValue(1.00005); // binary value just below ...05
    rs->Fields(QStringLiteral("rate")).setValue(QStringLiteral(" 2.5 "));
    rs->Fields(QStringLiteral("day")).setValue(QStringLiteral("15/aug/99"));
    rs->Fields(QStringLiteral("name")).setValue(12.5);
    rs->Fields(QStringLiteral("paid")).setValue(QStringLiteral("True"));
    rs->Update();
    EXPECT_TRUE(rs->field(QStringLiteral("qty")).isNull());
    // Currency keeps four decimal places and rounds a half away from zero. 1.00005 becomes 1.0001
    // although its binary value lies just below, and -2.23455 below becomes -2.2346.
    EXPECT_EQ(rs->field(QStringLiteral("price")), Value(1.0001));
    EXPECT_EQ(rs->field(QStringLiteral("rate")), Value(2.5));
    EXPECT_EQ(rs->field(QStringLiteral("day")), Value(QDate(1999, 8, 15)));
    // The number 12.5 is stored in the text column as "12.5".
    EXPECT_EQ(rs->field(QStringLiteral("name")), Value("12.5"));
    // "True" stores -1 in the Boolean column.
    EXPECT_EQ(rs->field(QStringLiteral("paid")), Value(-1));
    // Dates are stored as text in year-month-day order; the two-digit year 99 was read as 1999.
    EXPECT_EQ(scalar(QStringLiteral("select day from t where ID = 1")), QStringLiteral("1999-08-15"));

    rs->Edit();
    rs->Fields(QStringLiteral("price")).setValue(QStringLiteral("-2.23455"));
    rs->Fields(QStringLiteral("day")).setValue(QDate(2000, 2, 29));
    rs->Update();
    EXPECT_EQ(rs->field(QStringLiteral("price")), Value(-2.2346));
    // 29 February 2000 is a real day, so it is accepted and shown as "29/Feb/2000".
    EXPECT_EQ(rs->field(QStringLiteral("day")).toText(), QStringLiteral("29/Feb/2000"));
}

TEST_F(DatabaseTest, DeleteLeavesADeletedCurrentRowUntilTheNextMove)
{
    auto rs = m_db->OpenRecordset(QStringLiteral("t"));
    rs->MoveNext();
    // Deleting bravo leaves the recordset on the deleted row, neither BOF nor EOF; reading or
    // editing that row gives RecordIsDeleted until a move.
    rs->Delete();
    EXPECT_FALSE(rs->Bof());
    EXPECT_FALSE(rs->Eof());
    EXPECT_EQ(errorNumber([&] { name(*rs); }), ErrorCode::RecordIsDeleted);
    EXPECT_EQ(errorNumber([&] { rs->Edit(); }), ErrorCode::RecordIsDeleted);
    // MoveNext goes on to charlie, and MovePrevious skips the deleted bravo back to alpha.
    rs->MoveNext();
    EXPECT_EQ(name(*rs), QStringLiteral("charlie"));
    rs->MovePrevious();
    EXPECT_EQ(name(*rs), QStringLiteral("alpha"));
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t")), QStringLiteral("2"));

    // Deleting every row ends at BOF and EOF.
    rs->Delete();
    // The Delete above removed alpha; this move reaches charlie, which is deleted in turn, and the
    // last move finds no rows.
    rs->MoveNext();
    rs->Delete();
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_TRUE(rs->Bof());
}

TEST_F(DatabaseTest, TwoConnectionsShareTheFile)
{
    auto rs = m_db->OpenRecordset(QStringLiteral("t"));
    auto forward = m_db->OpenRecordset(QStringLiteral("select qty from t"), RecordsetType::ForwardOnly);
    qint64 sum = 0;
    // Adds qty 1 + 2 + 3 = 6, reading forward only; going back is then InvalidOperation.
    for (; !forward->Eof(); forward->MoveNext())
        sum += forward->field(0).toInteger();
    EXPECT_EQ(sum, 6);
    EXPECT_EQ(errorNumber([&] { forward->MovePrevious(); }), ErrorCode::InvalidOperation);

    // Neither recordset holds a read open: the other connection writes at once.
    auto other = Database::open(m_file, false, QStringLiteral("Access"));
    // Each statement reports one row changed.
    EXPECT_EQ(other->Execute(QStringLiteral("update t set qty = 10 where name = 'alpha'")), 1);
    EXPECT_EQ(other->Execute(QStringLiteral("delete from t where name = 'bravo'")), 1);
    auto theirs = other->OpenRecordset(QStringLiteral("t"));
    theirs->AddNew();
    theirs->Fields(QStringLiteral("name")).setValue(QStringLiteral("delta"));
    theirs->Update();

    // Edit reads alpha afresh, so the other connection's 10 is seen before 11 is written.
    rs->Edit(); // reads the row afresh
    EXPECT_EQ(rs->field(QStringLiteral("qty")), Value(10));
    rs->Fields(QStringLiteral("qty")).setValue(11);
    rs->Update();
    rs->MoveNext(); // bravo went away: skipped
    EXPECT_EQ(name(*rs), QStringLiteral("charlie"));
    // The keyset taken at open held alpha, bravo and charlie. bravo is gone and delta, added
    // later, is not in it, which leaves 2.
    EXPECT_EQ(rs->RecordCount(), 2) << "the keyset was taken at open";
    theirs->MoveFirst();
    // The other connection reads the 11 written through rs.
    EXPECT_EQ(theirs->field(QStringLiteral("qty")), Value(11));
}

// Opening a file again never drops the locks that its open connections hold in this process:
// without them another process could take the file as unused (and fold its log away) or write
// it at the same time as this one. Another process looks at the locks here.
TEST_F(DatabaseTest, OpeningAFileAgainKeepsTheLocksOfItsOpenConnections)
{
    // The file is switched to WAL and reopened, so the connection reading t keeps a WAL read lock
    // on it.
    runSql(m_file, "pragma journal_mode = wal");
    m_db = Database::open(m_file);
    m_db->OpenQuery(QStringLiteral("select count(*) from t"), {}, RecordsetType::Snapshot);
    // Whether another process would find the read lock a connection keeps on the file in WAL mode.
    const auto lockSeenFromOutside = [&] {
        // fcntl locks belong to a process, and F_GETLK never reports the asking process's own
        // locks, so only a child process can see the locks this one holds.
        const pid_t child = fork();
        if (child == 0) {
            const int fd = ::open(QFile::encodeName(m_file).constData(), O_RDWR);
            struct flock lock = {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = 0x40000000 + 2; // the byte range of readers' locks
            lock.l_len = 510;
            // The child exits 0 only when it opened the file and F_GETLK found a lock held there
            // that would block a write lock.
            _exit(fd >= 0 && ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    ASSERT_TRUE(lockSeenFromOutside());
    // Under POSIX, closing any descriptor of a file drops every fcntl lock the process holds on
    // that file. So each pass opens and closes another connection, then checks that the first
    // connection's lock is still seen.
    for (int pass = 0; pass < 2; ++pass) {
        auto again = Database::open(m_file);
        again.reset();
        EXPECT_TRUE(lockSeenFromOutside()) << pass;
    }
}

TEST_F(DatabaseTest, ObserverHearsMovesAndCanCancelThem)
{
    auto rs = m_db->OpenRecordset(QStringLiteral("t"));
    RecordingObserver observer;
    rs->setObserver(&observer);

    // From the log, MoveFirst reports action 1, MovePrevious 2, MoveNext 3 and MoveLast 4.
    rs->MoveNext();
    rs->MovePrevious();
    rs->MovePrevious(); // lands at BOF: nothing became current
    rs->MoveLast();
    EXPECT_EQ(observer.log, (QStringList{"will 3", "moved 3", "will 2", "moved 2", "will 2", "will 4", "moved 4"}));

    observer.log.clear();
    // Refusing action 1 makes the next MoveFirst throw ActionCancelled from willMove.
    observer.refuse = 1;
    rs->Edit();
    rs->Fields(QStringLiteral("qty")).setValue(30);
    EXPECT_EQ(errorNumber([&] { rs->MoveFirst(); }), ErrorCode::ActionCancelled);
    // rs was on charlie after MoveLast, and the cancelled move leaves it there.
    EXPECT_EQ(name(*rs), QStringLiteral("charlie"));
    EXPECT_EQ(rs->EditMode(), EditState::InProgress) << "a cancelled move keeps the edit";
    rs->CancelUpdate();

    // The bound control writes the pending new row before the move goes ahead.
    observer.refuse = 0;
    observer.log.clear();
    // Stands for a bound control that writes the pending row in willMove, before the move goes
    // ahead.
    observer.onWillMove = [](Recordset &r) {
        if (r.EditMode() != EditState::None)
            r.Update();
    };
    rs->AddNew();
    rs->Fields(QStringLiteral("name")).setValue(QStringLiteral("echo"));
    rs->MovePrevious();
    // The pair for action 5 comes before the move's own pair; the move from charlie lands on
    // bravo.
    EXPECT_EQ(observer.log, (QStringList{"will 5", "moved 5", "will 2", "moved 2"}));
    EXPECT_EQ(name(*rs), QStringLiteral("bravo"));
    // The row written during willMove is the LastModified one.
    rs->setBookmark(rs->LastModified());
    EXPECT_EQ(name(*rs), QStringLiteral("echo"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t where name = 'echo'")), QStringLiteral("1"));

    // Moving with an edit pending and no control to write it drops the edit.
    observer.onWillMove = nullptr;
    rs->Edit();
    rs->Fields(QStringLiteral("name")).setValue(QStringLiteral("lost"));
    // No handler writes the edit, so the move drops it and nothing named "lost" reaches the file.
    rs->MoveFirst();
    EXPECT_EQ(rs->EditMode(), EditState::None);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t where name = 'lost'")), QStringLiteral("0"));
}

TEST_F(DatabaseTest, AForwardOnlyRecordsetReadsEachRowOnceAndOnlyForward)
{
    auto rs = m_db->OpenRecordset(QStringLiteral("select name from t"), RecordsetType::ForwardOnly);
    RecordingObserver observer;
    rs->setObserver(&observer);
    EXPECT_FALSE(rs->Updatable());
    EXPECT_EQ(errorNumber([&] { rs->AddNew(); }), ErrorCode::NotUpdatable);
    // One row has already been read at open, so the count is 1 before any move.
    EXPECT_EQ(rs->RecordCount(), 1) << "it counts the rows read so far";
    // MoveFirst is allowed while the recordset is still on the first row, and it is logged as
    // action 1.
    rs->MoveFirst(); // still on the first row: allowed
    EXPECT_EQ(name(*rs), QStringLiteral("alpha"));
    rs->MoveNext();
    EXPECT_EQ(name(*rs), QStringLiteral("bravo"));
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    EXPECT_EQ(observer.log, (QStringList{"will 1", "moved 1", "will 3", "moved 3"}));
    // Once past the first row, every backward move and each use of a bookmark gives
    // InvalidOperation and leaves bravo current.
    const std::vector<std::function<void()>> refused
        = {[&] { rs->MoveFirst(); }, [&] { rs->MoveLast(); }, [&] { rs->MovePrevious(); }, [&] { rs->Bookmark(); },
           [&] { rs->setBookmark(1); }};
    for (size_t i = 0; i < refused.size(); ++i)
        EXPECT_EQ(errorNumber(refused[i]), ErrorCode::InvalidOperation) << i;
    EXPECT_EQ(name(*rs), QStringLiteral("bravo"));
    // The first move reaches charlie and the second reaches EOF; a further MoveNext gives
    // NoCurrentRecord.
    rs->MoveNext();
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(errorNumber([&] { rs->MoveNext(); }), ErrorCode::NoCurrentRecord);

    // An empty forward-only recordset is at both ends, and MoveFirst gives NoCurrentRecord.
    auto empty = m_db->OpenRecordset(QStringLiteral("empty"), RecordsetType::ForwardOnly);
    EXPECT_TRUE(empty->Bof());
    EXPECT_TRUE(empty->Eof());
    EXPECT_EQ(errorNumber([&] { empty->MoveFirst(); }), ErrorCode::NoCurrentRecord);
}

TEST_F(DatabaseTest, AForwardOnlyReadThatFailsEndsTheRecordset)
{
    // abs() of the smallest integer is an overflow SQLite reports while stepping: on bravo.
    auto rs = m_db->OpenRecordset(
        QStringLiteral("select case when qty = 2 then abs(-9223372036854775807 - 1) else qty end as q from t"),
        RecordsetType::ForwardOnly);
    // alpha's qty comes back as 1; stepping to bravo raises the overflow.
    EXPECT_EQ(rs->field(0), Value(1));
    EXPECT_EQ(errorNumber([&] { rs->MoveNext(); }), ErrorCode::DatabaseError);
    // The failed step ends the recordset at EOF.
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(errorNumber([&] { rs->MoveNext(); }), ErrorCode::NoCurrentRecord);
    // The failed read holds nothing open: another connection writes at once.
    EXPECT_EQ(Database::open(m_file)->Execute(QStringLiteral("delete from t")), 3);
}

TEST_F(DatabaseTest, BookmarksOfSnapshotsAndOfRowsAnotherConnectionDeleted)
{
    auto snapshot
        = m_db->OpenRecordset(QStringLiteral("select name from t order by name desc"), RecordsetType::Snapshot);
    // Snapshot bookmarks count rows from 1 in the snapshot's order (charlie, bravo, alpha), so 3
    // is alpha.
    EXPECT_EQ(snapshot->Bookmark(), 1);
    snapshot->setBookmark(3);
    EXPECT_EQ(name(*snapshot), QStringLiteral("alpha"));
    // 4 and 0 lie outside the three rows; they give InvalidBookmark and leave alpha current.
    EXPECT_EQ(errorNumber([&] { snapshot->setBookmark(4); }), ErrorCode::InvalidBookmark);
    EXPECT_EQ(errorNumber([&] { snapshot->setBookmark(0); }), ErrorCode::InvalidBookmark);
    EXPECT_EQ(name(*snapshot), QStringLiteral("alpha"));

    auto rs = m_db->OpenRecordset(QStringLiteral("t"));
    rs->MoveLast();
    const qint64 charlie = rs->Bookmark();
    rs->MoveFirst();
    // Another connection deletes charlie while rs still holds its key.
    Database::open(m_file)->Execute(QStringLiteral("delete from t where name = 'charlie'"));
    // The first jump to the deleted row gives RecordIsDeleted and drops the row from the keyset,
    // so the count falls to 2 and the next jump gives InvalidBookmark.
    EXPECT_EQ(errorNumber([&] { rs->setBookmark(charlie); }), ErrorCode::RecordIsDeleted);
    EXPECT_EQ(name(*rs), QStringLiteral("alpha")) << "the current row stays";
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(errorNumber([&] { rs->setBookmark(charlie); }), ErrorCode::InvalidBookmark);
    EXPECT_EQ(name(*snapshot), QStringLiteral("alpha"));
    // The snapshot copied its rows at open, so charlie is still its first row.
    snapshot->MoveFirst();
    EXPECT_EQ(name(*snapshot), QStringLiteral("charlie")) << "a snapshot keeps what it copied";
}
