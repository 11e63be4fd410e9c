// bench_bas_go [folder] [--fresh]
// Times Go on the BAS form over a qm.mdb with 1,000,000 payments and 1,000,000 receipts in
// the financial years 2000 to 2009, inserted in date order, for one quarter on each basis:
// the first press and the median of ten warm ones. Beside them, the sqlite3 shell's time
// for the same eleven selections summed in SQL on the same file. The file is built once in
// the folder (default /tmp/qm-bench-bas) and reused; --fresh builds it again.
#include "bas/bas.h"
#include "bench/support/benchservices.h"
#include "bench/support/benchtools.h"
#include "common/bascompute.h"
#include "data/jetsql.h"
#include "db/dbinit.h"
#include "platform/msgbox.h"
#include "platform/services.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

using namespace qm::bench;

// Each of the p and r tables gets this many rows. Spread over the 3652 days of ten years, that is
// about 274 rows a day.
constexpr int RowsPerTable = 1'000'000;
// Both timeGo and the shell script run Presses + 1 rounds, so the first can be reported apart from
// the warm ones.
constexpr int Presses = 10;
// Both values must be among the form's combo entries, since main selects them by text. timeShell
// passes the same pair to PeriodBounds so both sides cover one period.
const QString Quarter = QStringLiteral("1st Quarter");
const QString Year = QStringLiteral("2004");

// Rows of one table in date order over 1/jul/2000 to 30/jun/2010, with the codes, types,
// categories, GST and personal-use shares a small business's book has.
void fill(sqlite3 *db, const char *table, bool payments)
{
    const QDate first(2000, 7, 1);
    // The +1 counts both ends of the range: 1 Jul 2000 to 30 Jun 2010 is 3652 days.
    const qint64 days = first.daysTo(QDate(2010, 6, 30)) + 1;
    // Fixed seeds make a fresh build produce the same rows each time, and the two tables differ
    // from each other.
    std::mt19937 random(payments ? 1 : 2);
    // Placeholders 1 to 10 are a, c, d, e, f, h, j, m, s and u, in that order. Columns b, g, q and
    // t are literals.
    const QByteArray sql = QByteArray("insert into ") + table
                           + " (a, b, c, d, e, f, g, h, j, m, q, s, t, u) values (?, 1, ?, ?, ?, ?, 'Cheque', ?, ?, ?, "
                             "'10', ?, 'Someone', ?)";
    sqlite3_stmt *insert = nullptr;
    check(sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr), db, "prepare");
    for (int i = 0; i < RowsPerTable; ++i) {
        // The product is taken in qint64 because i * days reaches about 3.65e9, which is past int.
        // The last row lands on day 999999 * 3652 / 1000000 = 3651, which is 30 Jun 2010.
        const QDate day = first.addDays(qint64(i) * days / RowsPerTable);
        // kind splits rows by percentage: 0 to 7 is 8%, 8 to 12 is 5%, 13 to 14 is 2% with type
        // Capital, and 15 to 24 is 10% Capital with code STD. The rest keep STD and Expense.
        const int kind = int(random() % 100);
        const char *code = "STD", *category = payments ? "OFFICE" : "SALES", *type = "Expense";
        // One row in five is GST-free on its own draw. The first two kinds force GST-free whatever
        // this draw gave.
        bool gstFree = random() % 5 == 0;
        if (kind < 8) {
            code = payments ? "NOT" : "ITS";
            category = payments ? "WAGES" : "RESIDENTIAL PROPERTY RENT";
            gstFree = true;
        } else if (kind < 13) {
            code = payments ? "ITS" : "EXP";
            category = payments ? "FINANCIAL SUPPLIES" : "EXPORT";
            gstFree = true;
        } else if (kind < 15) {
            code = "NEW";
            category = "NEW CAR";
            type = "Capital";
        } else if (kind < 25) {
            type = "Capital";
        }
        // Totals run from 0.01 to 5000.00. GST is one eleventh rounded to four decimals, so a
        // total of 110.00 gives d = 10 and c = 100.
        const double total = double(random() % 500000 + 1) / 100;
        const double gst = gstFree ? 0 : std::round(total / 11 * 10000) / 10000;
        sqlite3_bind_text(insert, 1, "bench row", -1, SQLITE_STATIC);
        sqlite3_bind_double(insert, 2, total - gst);
        sqlite3_bind_double(insert, 3, gst);
        sqlite3_bind_double(insert, 4, total);
        // Receipts are always typed Income, so Capital type occurs only among payments.
        sqlite3_bind_text(insert, 5, payments ? type : "Income", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 6, category, -1, SQLITE_STATIC);
        const QByteArray paid = day.toString(Qt::ISODate).toLatin1();
        // SQLITE_TRANSIENT makes SQLite copy the text, since `paid` ends with the iteration.
        sqlite3_bind_text(insert, 7, paid.constData(), -1, SQLITE_TRANSIENT);
        // One row in ten has a NULL m (invoice date). The others get a date 0 to 29 days before j.
        if (random() % 10 == 0) {
            sqlite3_bind_null(insert, 8);
        } else {
            const QByteArray invoiced = day.addDays(-qint64(random() % 30)).toString(Qt::ISODate).toLatin1();
            sqlite3_bind_text(insert, 8, invoiced.constData(), -1, SQLITE_TRANSIENT);
        }
        // s is 25 on about a tenth of payments and 0 on every receipt. The && stops receipts from
        // drawing a number here.
        sqlite3_bind_double(insert, 9, payments && random() % 10 == 0 ? 25 : 0);
        sqlite3_bind_text(insert, 10, code, -1, SQLITE_STATIC);
        check(sqlite3_step(insert), db, "insert");
        // The reset lets the one prepared statement be reused. Every placeholder is bound again on
        // each row.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

// Any old file is removed and the schema is made from qm.sql. Both tables are then filled in one
// transaction, so the two million inserts commit once.
void build(const QString &file)
{
    removeDatabase(file);
    qm::dbinit::createDatabase(file, QStringLiteral(QM_DB_DIR "/qm.sql"));
    sqlite3 *db = nullptr;
    check(sqlite3_open(QFile::encodeName(file).constData(), &db), db, "open");
    check(sqlite3_exec(db, "begin", nullptr, nullptr, nullptr), db, "begin");
    fill(db, "p", true);
    fill(db, "r", false);
    check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db, "commit");
    // The checkpoint moves the write-ahead log into the database file and truncates the log, so
    // the timed reads find all rows in the main file.
    check(sqlite3_exec(db, "pragma wal_checkpoint(truncate)", nullptr, nullptr, nullptr), db, "checkpoint");
    sqlite3_close(db);
}

Timing timeGo(qm::bas &form, const QString &basis)
{
    form.paymentson->pick(form.paymentson->findText(basis));
    // Command1_Click ignores its index, so 4 here only mirrors BasButton::Go.
    return timeRuns(Presses + 1, [&] { form.Command1_Click(4); });
}

// The same eleven selections summed in SQL, ten rounds after a first one, in one session of
// the sqlite3 shell; its .timer figures per round.
Timing timeShell(const QString &file, const QString &column)
{
    // The request is built like Go's, with the column letter given directly as dateColumn.
    qm::BasRequest request;
    request.dateColumn = column;
    request.period = qm::PeriodBounds(Quarter, Year);
    QStringList statements;
    // For each of Go's queries, the Jet SQL is translated, its ordering is dropped, and the select
    // list becomes one SQLite total(). The shell then returns a single number instead of rows.
    // Queries filtering on s > 0 sum the share s * e / 100, and the rest sum e.
    for (const QString &jet : qm::basQueries(request)) {
        QString sql = qm::translateJetSql(jet);
        sql.remove(QStringLiteral(" order by j"));
        const bool personalUse = sql.contains(QStringLiteral("s > 0"));
        // The lazy .*? stops at the first " from ", so only the select list is replaced.
        static const QRegularExpression selectList(QStringLiteral("^select .*? from "));
        sql.replace(selectList, personalUse ? QStringLiteral("select total(s * e / 100) from ")
                                            : QStringLiteral("select total(e) from "));
        statements << sql + u';';
    }
    // With .timer on, the shell prints a "Run Time: real" line after every statement. Repeating
    // the statements in one session lets the later rounds run warm.
    QString script = QStringLiteral(".timer on\n");
    for (int round = 0; round <= Presses; ++round)
        script += statements.join(u'\n') + u'\n';

    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {file});
    if (!shell.waitForStarted())
        throw std::runtime_error("the sqlite3 shell could not be started (apt-get install -y sqlite3)");
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    const QString output = QString::fromUtf8(shell.readAllStandardOutput());
    static const QRegularExpression runTime(QStringLiteral("Run Time: real ([0-9.]+)"));
    std::vector<double> perStatement;
    for (auto it = runTime.globalMatch(output); it.hasNext();)
        perStatement.push_back(it.next().captured(1).toDouble() * 1000);
    // Exactly one timing per statement per round is expected. Any other count means the output
    // could not be parsed.
    if (perStatement.size() != size_t(statements.size()) * (Presses + 1))
        throw std::runtime_error("unexpected sqlite3 output:\n" + output.toStdString());
    std::vector<double> rounds;
    // Consecutive groups of statements.size() timings form a round, and each round's sum stands
    // beside one press of Go.
    for (size_t i = 0; i < perStatement.size(); i += size_t(statements.size())) {
        double sum = 0;
        for (qsizetype j = 0; j < statements.size(); ++j)
            sum += perStatement[i + size_t(j)];
        rounds.push_back(sum);
    }
    return firstAndMedian(rounds);
}

} // namespace

int main(int argc, char **argv)
{
    // The platform is chosen when QApplication is built, so it must be set first. Offscreen needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qm::initialiseApplication();
    const auto [folder, fresh] = folderArguments(argc, argv, QStringLiteral("/tmp/qm-bench-bas"));
    try {
        QDir().mkpath(folder);
        const QString file = QDir(folder).filePath(QStringLiteral("qm.mdb"));
        // The million-row file is built only when --fresh is given or no file exists.
        if (fresh || !QFile::exists(file)) {
            std::printf("building %s ...\n", QFile::encodeName(file).constData());
            std::fflush(stdout);
            const double ms = timed([&] { build(file); });
            std::printf("built in %.1f s\n", ms / 1000);
        }

        qm::setServices(std::make_unique<qm::BenchServices>(folder));
        qm::RecordingMessageSink messages;
        // Message boxes raised by the form are collected in `messages` and printed after the
        // table.
        qm::setMessageSink(&messages);
        QDir::setCurrent(folder);

        qm::bas &form = qm::Forms::get<qm::bas>();
        // Period and year are set once, and only the basis changes per row of output.
        form.basfor->pick(form.basfor->findText(Quarter));
        form.basyear->pick(form.basyear->findText(Year));

        std::printf("%s %s, %d payments and %d receipts (ms)\n", qPrintable(Quarter), qPrintable(Year), RowsPerTable,
                    RowsPerTable);
        std::printf("%-14s %10s %10s %12s %12s %8s\n", "basis", "Go first", "Go median", "shell first", "shell median",
                    "ratio");
        // Each basis is paired with the date column its shell SQL filters on: j for Receipt Date,
        // m for Invoice Date.
        for (const auto &[basis, column] : {std::pair{QStringLiteral("Receipt Date"), QStringLiteral("j")},
                                            std::pair{QStringLiteral("Invoice Date"), QStringLiteral("m")}}) {
            const Timing go = timeGo(form, basis);
            // G1 and G12 are read after the timed presses and printed beside the timings.
            const QString g1 = form.g[1]->Text(), g12 = form.g[12]->Text();
            const Timing shell = timeShell(file, column);
            // The ratio is Go's median over the shell's median, so above 1 means Go took longer.
            std::printf("%-14s %10.1f %10.1f %12.1f %12.1f %8.2f   (G1 %s, G12 %s)\n", qPrintable(basis), go.first,
                        go.warm, shell.first, shell.warm, go.warm / shell.warm, qPrintable(g1), qPrintable(g12));
        }
        for (const qm::MessageRecord &message : messages.log())
            std::printf("message: %s\n", qPrintable(message.text));
        qm::Forms::discardAll();
        // The sink is cleared only after the forms are discarded. It points at `messages`, which
        // ends with this block.
        qm::setMessageSink(nullptr);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_bas_go: %s\n", e.what());
        return 1;
    }
    return 0;
}
