#include "data/folderlock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

// Tries before giving up on a lock that keeps changing under us (another start at the same time).
constexpr int Attempts = 60;
constexpr int PauseMs = 50;
// A lock file is written right after it is made: one that cannot be read as a lock yet and is
// younger than this may be another start's, still being written.
constexpr qint64 BeingWrittenMs = 2000;

// What a lock file says, in QLockFile's format: process number, program, host name, machine id,
// boot id, a line each (the last two missing in locks written by older programs).
struct LockInfo
{
    qint64 pid = 0;
    QString program;
    QString host;
    QByteArray machineId;
    QByteArray bootId;
};

bool onThisComputer(const LockInfo &lock)
{
    const QByteArray ours = QSysInfo::machineUniqueId();
    if (!lock.machineId.isEmpty() && !ours.isEmpty())
        return lock.machineId == ours;
    return lock.host.isEmpty() || lock.host == QSysInfo::machineHostName();
}

// Whether the process a lock of this computer names still runs the program it names: not when
// the computer was started again since, nor when the number now belongs to another program.
bool stillRuns(const LockInfo &lock)
{
    if (!lock.bootId.isEmpty() && lock.bootId != QSysInfo::bootUniqueId())
        return false;
    if (lock.pid > std::numeric_limits<pid_t>::max())
        return false;
    if (::kill(pid_t(lock.pid), 0) != 0 && errno == ESRCH)
        return false;
    // Unreadable for a process of another user: taken as still running.
    QString running = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(lock.pid));
    if (running.isEmpty())
        return true;
    running.remove(QStringLiteral(" (deleted)")); // replaced by an install while it runs
    return QFileInfo(running).fileName() == QFileInfo(lock.program).fileName();
}

enum class Removal {
    Removed,
    Busy,          // held or replaced by another process meanwhile: look again
    Refused,       // the file cannot be removed
    FolderReadOnly // nothing in the folder can be removed or made
};

// The lock file found in the way: opened once, so that what was read is what is removed.
class FoundLock
{
public:
    explicit FoundLock(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        m_exists = ::lstat(m_path.constData(), &m_judged) == 0;
        m_fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd >= 0 && ::fstat(m_fd, &m_judged) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FoundLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FoundLock(const FoundLock &) = delete;
    FoundLock &operator=(const FoundLock &) = delete;

    bool exists() const { return m_exists; }

    // A file made so lately that it may be another start's lock, its text not yet written.
    bool mayBeBeingWritten() const
    {
        if (!S_ISREG(m_judged.st_mode))
            return false;
        const qint64 modifiedMs = qint64(m_judged.st_mtim.tv_sec) * 1000 + m_judged.st_mtim.tv_nsec / 1000000;
        return std::abs(QDateTime::currentMSecsSinceEpoch() - modifiedMs) < BeingWrittenMs;
    }

    // The lock it holds; nothing when it cannot be read as one.
    std::optional<LockInfo> lock() const
    {
        if (m_fd < 0 || !S_ISREG(m_judged.st_mode))
            return std::nullopt;
        QByteArray text(4096, '\0');
        const ssize_t size = ::pread(m_fd, text.data(), size_t(text.size()), 0);
        if (size <= 0)
            return std::nullopt;
        text.truncate(int(size));
        if (!text.endsWith('\n')) // written in part
            return std::nullopt;
        const QList<QByteArray> lines = text.split('\n');
        LockInfo info;
        bool number = false;
        info.pid = lines.value(0).trimmed().toLongLong(&number);
        if (!number || info.pid <= 0)
            return std::nullopt;
        info.program = QString::fromUtf8(lines.value(1));
        info.host = QString::fromUtf8(lines.value(2));
        info.machineId = lines.value(3).trimmed();
        info.bootId = lines.value(4).trimmed();
        return info;
    }

    // Removes the file unless a process holds it (a lock being written, or one on a computer
    // whose processes we cannot see) or it was replaced since it was read.
    Removal remove() const
    {
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
            return Removal::Busy;
        struct stat now = {};
        if (::lstat(m_path.constData(), &now) != 0 || now.st_ino != m_judged.st_ino || now.st_dev != m_judged.st_dev)
            return Removal::Busy;
        if (::unlink(m_path.constData()) == 0)
            return Removal::Removed;
        return errno == EACCES || errno == EROFS ? Removal::FolderReadOnly : Removal::Refused;
    }

private:
    QByteArray m_path;
    struct stat m_judged = {};
    bool m_exists = false;
    int m_fd = -1;
};

} // namespace

FolderLock::FolderLock(const QString &folder, const QString &fileName)
    : m_folder(folder)
    , m_file(std::make_unique<QLockFile>(QDir(folder).filePath(fileName)))
{
    // Held for as long as the program runs: never taken over for its age, only when the process
    // named in it is gone.
    m_file->setStaleLockTime(0);
    m_outcome = acquire();
}

FolderLock::~FolderLock() = default;

QString FolderLock::path() const
{
    return QDir::toNativeSeparators(QFileInfo(m_file->fileName()).absoluteFilePath());
}

FolderLock::Outcome FolderLock::takeOver()
{
    if (m_outcome == Outcome::HeldElsewhere)
        m_outcome = acquire(TakeOver::ElsewhereToo);
    return m_outcome;
}

FolderLock::Outcome FolderLock::acquire(TakeOver takeOver)
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (m_file->tryLock())
            return Outcome::Held;
        if (m_file->error() != QLockFile::LockFailedError)
            return Outcome::Unavailable;
        const FoundLock found(m_file->fileName());
        if (!found.exists())
            continue; // let go meanwhile
        if (const std::optional<LockInfo> lock = found.lock()) {
            if (!onThisComputer(*lock)) {
                if (takeOver != TakeOver::ElsewhereToo) {
                    m_holder = lock->host;
                    return Outcome::HeldElsewhere;
                }
            } else if (stillRuns(*lock)) {
                return Outcome::HeldByAnother;
            }
        } else if (found.mayBeBeingWritten()) {
            QThread::msleep(PauseMs);
            continue;
        }
        switch (found.remove()) {
        case Removal::Removed: continue;
        case Removal::Busy: QThread::msleep(PauseMs); continue;
        case Removal::Refused: return Outcome::CannotTakeOver;
        case Removal::FolderReadOnly: return Outcome::Unavailable;
        }
    }
    return Outcome::HeldByAnother;
}

} // namespace qm
