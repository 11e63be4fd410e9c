#include "data/folderlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace qm {

namespace {

// Tries before giving up on a lock file that keeps being replaced under us: each try after the
// first follows a change another process made (another start, or a holder letting go).
constexpr int Attempts = 100;

// Never follows a link in the lock file's place, never waits on a pipe or becomes a terminal's.
constexpr int OpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// A descriptor closed when it goes (a flock through it goes with it).
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }

    bool valid() const { return m_fd >= 0; }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// The part of a lock file's text that is judged: the computer it names. Nothing when the text is
// no whole lock (empty, garbled, no process number, cut short before its last line end).
struct LockInfo
{
    QString host;
    QByteArray machineId;
};

std::optional<LockInfo> readLock(int fd)
{
    QByteArray text(4096, '\0');
    const ssize_t size = ::pread(fd, text.data(), size_t(text.size()), 0);
    if (size <= 0)
        return std::nullopt;
    text.truncate(int(size));
    if (!text.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> lines = text.split('\n');
    bool number = false;
    if (lines.value(0).trimmed().toLongLong(&number) <= 0 || !number)
        return std::nullopt;
    return LockInfo{QString::fromUtf8(lines.value(2)), lines.value(3).trimmed()};
}

bool onThisComputer(const LockInfo &lock)
{
    const QByteArray ours = QSysInfo::machineUniqueId();
    if (!lock.machineId.isEmpty() && !ours.isEmpty())
        return lock.machineId == ours;
    return lock.host.isEmpty() || lock.host == QSysInfo::machineHostName();
}

// This process, as a lock file names it.
QByteArray details()
{
    const QString program = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
    return QByteArray::number(qint64(::getpid())) + '\n' + program.toUtf8() + '\n'
           + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId()
           + '\n';
}

// Whether `path` names the file open on `fd`. While the file is open its inode cannot be handed
// to another file, so the same number is the same file.
bool sameFile(int fd, const QByteArray &path)
{
    struct stat held = {};
    struct stat named = {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 && held.st_dev == named.st_dev
           && held.st_ino == named.st_ino;
}

// Whether this user may make and remove files in `folder` (as the file system meets the user).
bool writableFolder(const QByteArray &folder)
{
    return ::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Whether this user may remove what stands at `path` in `folder`: the folder must be writable,
// a shared (sticky) folder lets only the owner of the file or of the folder remove it, and a
// folder standing there must be open to the user, with whatever it holds.
bool userMayRemove(const QByteArray &path, const QByteArray &folder)
{
    if (!writableFolder(folder))
        return false;
    struct stat entry = {};
    struct stat parent = {};
    if (::lstat(path.constData(), &entry) != 0 || ::stat(folder.constData(), &parent) != 0)
        return true;
    const uid_t user = ::geteuid();
    if ((parent.st_mode & S_ISVTX) != 0 && user != 0 && entry.st_uid != user && parent.st_uid != user)
        return false;
    return !S_ISDIR(entry.st_mode) || ::faccessat(AT_FDCWD, path.constData(), R_OK | W_OK | X_OK, AT_EACCESS) == 0;
}

} // namespace

FolderLock::FolderLock(const QString &folder, const QString &fileName)
    : m_folder(folder)
    , m_path(QFile::encodeName(QFileInfo(QDir(folder).filePath(fileName)).absoluteFilePath()))
{
    m_outcome = acquire();
}

FolderLock::~FolderLock()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so that no other start can take this file for its own.
    if (sameFile(m_fd, m_path))
        ::unlink(m_path.constData());
    ::close(m_fd);
}

QString FolderLock::path() const
{
    return QDir::toNativeSeparators(QFile::decodeName(m_path));
}

FolderLock::Outcome FolderLock::takeOver()
{
    if (m_outcome == Outcome::HeldElsewhere)
        m_outcome = acquire(TakeOver::ElsewhereToo);
    return m_outcome;
}

FolderLock::Outcome FolderLock::cannotTakeOver(bool removableByUser)
{
    m_removableByUser = removableByUser;
    return Outcome::CannotTakeOver;
}

FolderLock::Outcome FolderLock::removalRefused(int error)
{
    return error == EACCES || error == EROFS ? Outcome::Unavailable : cannotTakeOver(false);
}

FolderLock::Outcome FolderLock::acquire(TakeOver takeOver)
{
    const QByteArray folder = QFile::encodeName(m_folder);
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // A left-over file this user may read but not write is taken over by removing it.
        bool writable = true;
        Descriptor file(::open(m_path.constData(), O_RDWR | O_CREAT | OpenFlags, 0644));
        if (!file.valid() && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            const int refused = errno;
            writable = false;
            file = Descriptor(::open(m_path.constData(), O_RDONLY | OpenFlags));
            if (!file.valid() && errno == ENOENT) { // none there, and none can be made
                if (refused == EROFS || !writableFolder(folder))
                    return Outcome::Unavailable;
                continue; // removed between the two opens
            }
        }
        if (!file.valid()) {
            const int error = errno;
            struct stat entry = {};
            if (::lstat(m_path.constData(), &entry) != 0) {
                if (errno == ENOENT && error != ENOENT)
                    continue;                // removed meanwhile
                return Outcome::Unavailable; // no such folder, or one that keeps this user out
            }
            switch (error) {
            case EISDIR: return cannotTakeOver(userMayRemove(m_path, folder));
            case ELOOP: // a link
            case ENXIO: // a socket
            {
                Outcome ending = Outcome::Unavailable;
                if (removeUnlockable(folder, ending))
                    continue;
                return ending;
            }
            case EACCES: // a file this user may not even read: another user's, maybe in use
            case EPERM: return cannotTakeOver(userMayRemove(m_path, folder));
            default: return Outcome::Unavailable; // no room, no descriptors
            }
        }

        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK)
                return Outcome::Unavailable; // a file system without locks: none can be held
            if (sameFile(file.get(), m_path))
                return Outcome::HeldByAnother;
            continue; // its holder let it go meanwhile
        }
        // Removed by its holder (a copy closing), or replaced, before we held it.
        if (!sameFile(file.get(), m_path))
            continue;

        // Held by this lock alone from here: nobody else rewrites or removes the file now.
        struct stat held = {};
        const bool regular = ::fstat(file.get(), &held) == 0 && S_ISREG(held.st_mode);
        if (regular && takeOver != TakeOver::ElsewhereToo) {
            if (const std::optional<LockInfo> lock = readLock(file.get()); lock && !onThisComputer(*lock)) {
                m_holder = lock->host;
                return Outcome::HeldElsewhere;
            }
        }
        // Rewritten in place only when it is a file of its own: one with other names (a hard link
        // to another file) is unlinked from this name instead, and the other file left alone.
        if (!writable || !regular || held.st_nlink != 1) {
            if (::unlink(m_path.constData()) == 0)
                continue;
            return removalRefused(errno);
        }
        // The details are for people and other computers; a lock whose text could not be
        // written is still held.
        const QByteArray text = details();
        if (::ftruncate(file.get(), 0) == 0) {
            [[maybe_unused]] const ssize_t written = ::pwrite(file.get(), text.constData(), size_t(text.size()), 0);
        }
        m_fd = file.release();
        return Outcome::Held;
    }
    return Outcome::HeldByAnother;
}

bool FolderLock::removeUnlockable(const QByteArray &folder, Outcome &ending)
{
    // Removers of what cannot be flocked take turns on the folder's own flock and look again under
    // it, so that none removes a lock file another start has since made in its place.
    const Descriptor guard(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!guard.valid() || ::flock(guard.get(), LOCK_EX) != 0) {
        ending = cannotTakeOver(userMayRemove(m_path, folder));
        return false;
    }
    struct stat found = {};
    if (::lstat(m_path.constData(), &found) != 0 || S_ISREG(found.st_mode) || S_ISDIR(found.st_mode))
        return true; // gone, or a file or folder now: judged afresh
    if (::unlink(m_path.constData()) == 0)
        return true;
    ending = removalRefused(errno);
    return false;
}

} // namespace qm
