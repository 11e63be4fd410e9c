#include "data/fileaccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <vector>

namespace qm {

namespace {

// The first bytes of every SQLite database file.
constexpr char DatabaseHeader[] = "SQLite format 3";

UnusableFileAdvice fileAdvice = nullptr;

// Whether the message goes on to say what to do: only where the file itself is at fault.
enum class Fault { File, Access };

// Tried rather than read off the permission bits: that is what SQLite will meet.
bool canWriteIn(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".quillmark-XXXXXX")));
    return probe.open();
}

QString folderOf(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

Error cannotOpen(int number, const QString &path, const QString &what, Fault fault)
{
    QString text = QStringLiteral("%1 cannot be opened: %2.").arg(QFileInfo(path).fileName(), what);
    if (fault == Fault::File && fileAdvice)
        text += QLatin1Char(' ') + fileAdvice(path);
    return Error(number, text, ErrorKind::UnusableFile);
}

// False for a file that was read and does not start as a database does, or that is too short
// to hold the header (no database is); one that cannot be read is left to SQLite, which says
// why. Read through SQLite's own file layer, never by a descriptor of our own: closing any
// descriptor of a file drops every lock this process holds on it, so a file another connection
// has open would lose its locks, and two processes could then write it at once. SQLite keeps
// such a descriptor open until those locks are released.
bool mayBeDatabase(const QString &path)
{
    sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return true;
    // A main database's name as SQLite hands it to the file layer: with its journal's and log's
    // names after it, which the layer may look up.
    const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    const std::unique_ptr<const char, void (*)(sqlite3_filename)> filename(
        sqlite3_create_filename(name.constData(), (name + "-journal").constData(), (name + "-wal").constData(), 0,
                                nullptr),
        sqlite3_free_filename);
    if (!filename)
        return true;
    // Zeroed, so that a failed open that set no methods is seen as such.
    std::vector<std::max_align_t> storage(size_t(vfs->szOsFile) / sizeof(std::max_align_t) + 1);
    auto *file = reinterpret_cast<sqlite3_file *>(storage.data());
    int openedAs = 0;
    const int opened = vfs->xOpen(vfs, filename.get(), file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &openedAs);
    if (opened != SQLITE_OK) {
        if (file->pMethods) // the layer's contract: what it set up, even on failure, is closed
            file->pMethods->xClose(file);
        return true;
    }
    char header[sizeof DatabaseHeader] = {};
    const int read = file->pMethods->xRead(file, header, int(sizeof header), 0);
    file->pMethods->xClose(file);
    if (read == SQLITE_IOERR_SHORT_READ)
        return false;
    if (read != SQLITE_OK)
        return true;
    return std::memcmp(header, DatabaseHeader, sizeof header) == 0;
}

} // namespace

void setUnusableFileAdvice(UnusableFileAdvice advice)
{
    fileAdvice = advice;
}

void checkDatabaseFile(const QString &path)
{
    struct stat file = {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0) {
        if (errno == EACCES)
            throw cannotOpen(
                ErrorCode::FileNotFound, path,
                QStringLiteral("the folder %1 that holds it cannot be opened (permission denied)").arg(folderOf(path)),
                Fault::Access);
        throw cannotOpen(ErrorCode::FileNotFound, path,
                         QStringLiteral("there is no such file in the folder %1").arg(folderOf(path)), Fault::File);
    }
    if (S_ISDIR(file.st_mode))
        throw cannotOpen(ErrorCode::FileNotFound, path, QStringLiteral("it is a folder, not a file"), Fault::File);
    if (!S_ISREG(file.st_mode)) // a device or a pipe, which might never answer a read
        throw cannotOpen(ErrorCode::FileNotFound, path, QStringLiteral("it is not a file"), Fault::File);
    if (file.st_size == 0)
        throw cannotOpen(ErrorCode::FileNotFound, path, QStringLiteral("the file is empty (0 bytes)"), Fault::File);
    if (!mayBeDatabase(path))
        throw cannotOpen(ErrorCode::FileNotFound, path, QStringLiteral("the file is not a database"), Fault::File);
}

Error unreadableFileError(const QString &path, const Error &error, bool readDenied)
{
    const QString folder = folderOf(path);
    if (!canWriteIn(folder))
        return cannotOpen(ErrorCode::FolderNotWritable, path,
                          QStringLiteral("the folder %1 that holds it cannot be written").arg(folder), Fault::Access);
    if (readDenied)
        return cannotOpen(ErrorCode::FileNotFound, path, QStringLiteral("the file cannot be read (permission denied)"),
                          Fault::Access);
    if (error.kind() == ErrorKind::UnusableFile)
        return error; // damaged or no database, said as such
    // Something of the system (a lock held too long, an I/O error): a copy of the file is no cure.
    QString reason = error.Description();
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return cannotOpen(ErrorCode::FileNotFound, path, reason, Fault::Access);
}

bool isDamagedFileCode(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Error damagedFileError(const QString &path, int code)
{
    return cannotOpen(ErrorCode::FileNotFound, path,
                      (code & 0xff) == SQLITE_NOTADB ? QStringLiteral("the file is not a database")
                                                     : QStringLiteral("the file is damaged"),
                      Fault::File);
}

Error noTablesError(const QString &path)
{
    return cannotOpen(ErrorCode::FileNotFound, path, QStringLiteral("the file holds no tables"), Fault::File);
}

Error missingTableError(const QString &path, const QString &table)
{
    return cannotOpen(
        ErrorCode::TableNotFound, path,
        QStringLiteral("the file has no table \"%1\"; it is damaged or is not the program's file").arg(table),
        Fault::File);
}

void endQuietly(const Error &error)
{
    if (error.kind() == ErrorKind::UnusableFile)
        throw error;
}

} // namespace qm
