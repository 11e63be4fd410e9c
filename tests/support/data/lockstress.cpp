/*
 * Stresses the folder lock with many processes racing for it. runLockStress forks the requested
 * workers, and each worker forks one short-lived start after another until its time runs out. A
 * start takes the lock, holds it for a few hundred microseconds, then lets it go or leaves one of
 * the LeftOver states behind as a crash would. Each start's exit status encodes what it was told
 * and what it found before trying; count tallies these. Every worker sends its figures to the
 * parent over a pipe to be summed, and a marker file shows whether two starts ever held the lock
 * at once.
 */
#include "tests/support/data/lockstress.h"

#include "data/folderlock.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qm::test {

namespace {

const QString LockName = QStringLiteral("quillmark.lock");
constexpr std::chrono::milliseconds TryingFor(5);

// A start's exit status: what it was told, times eight, plus what it found.
enum class Told { Held, HeldAtOnce, Refused, Unexpected };

// found must stay below 8 for the status to decode. For example, Refused (2) with found 3 gives
// 19, which count reads back as 19 / 8 = 2 and 19 % 8 = 3.
int status(Told told, LeftOver found)
{
    return int(told) * 8 + int(found);
}

LeftOver whatStands(const QByteArray &path)
{
    // lstat does not follow a link, so a link to nothing is seen as a link rather than as no file.
    struct stat entry = {};
    if (::lstat(path.constData(), &entry) != 0)
        return LeftOver::Nothing;
    if (S_ISLNK(entry.st_mode))
        return LeftOver::DanglingLink;
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return LeftOver::Nothing; // gone meanwhile
    const QByteArray text = file.readAll();
    if (text.isEmpty())
        return LeftOver::Empty;
    // A last line without its newline counts as cut short.
    if (!text.endsWith('\n'))
        return LeftOver::CutShort;
    bool number = false;
    // Only the first line is parsed. A whole number there reads as the lock of a gone process, and
    // anything else as garbled.
    text.left(text.indexOf('\n')).toLongLong(&number);
    return number ? LeftOver::GoneProcess : LeftOver::Garbled;
}

// Rewrites the held lock file as a copy that ends now would leave it.
void leaveBehind(const QByteArray &path, LeftOver kind)
{
    if (kind == LeftOver::DanglingLink) { // put in the file's place at once, before any start can make one
        // The link is made under a name unique to this process and then renamed over the lock
        // file, so the path is never left without an entry.
        const QByteArray link = path + '.' + QByteArray::number(::getpid());
        if (::symlink("nowhere", link.constData()) == 0)
            ::rename(link.constData(), path.constData());
        return;
    }
    if (kind == LeftOver::GoneProcess)
        return; // the process's own lock, naming it
    // With no O_CREAT, a lock file that has vanished by now stays vanished.
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const QByteArray text = kind == LeftOver::Garbled    ? QByteArray("\x01 not a lock \xff\n")
                            : kind == LeftOver::CutShort ? QByteArray("12345\nquillm")
                                                         : QByteArray();
    // The file is emptied first, then the garbled or cut-short text is written; the empty kind
    // writes nothing.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, text.constData(), size_t(text.size()));
    }
    ::close(fd);
}

void spin(std::chrono::microseconds time)
{
    const auto until = std::chrono::steady_clock::now() + time;
    // Busy-waits on the steady clock for the whole hold.
    while (std::chrono::steady_clock::now() < until) {
    }
}

// One start, in a process of its own; never returns. A start that is refused tries again for a
// few milliseconds, so that every holder's end is met by starts trying at that moment.
[[noreturn]] void start(const QString &folder, LeftOver leave, std::chrono::microseconds hold)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(LockName));
    const QByteArray marker = QFile::encodeName(QDir(folder).filePath(QStringLiteral("holder")));
    // The retry window is fixed once, before the first try.
    const auto until = std::chrono::steady_clock::now() + TryingFor;
    for (;;) {
        // This is taken before each try, so the status tells what stood at the lock's path just
        // before the lock was won or refused.
        const LeftOver found = whatStands(path);
        // The lock is built in an optional so it can be let go by reset, or kept past _exit, which
        // runs no destructors. A lock refused within the window is destroyed as the loop goes
        // round.
        std::optional<FolderLock> lock(std::in_place, folder, LockName);
        if (lock->outcome() == FolderLock::Outcome::HeldByAnother) {
            if (std::chrono::steady_clock::now() < until)
                continue;
            ::_exit(status(Told::Refused, found));
        }
        if (lock->outcome() != FolderLock::Outcome::Held)
            ::_exit(status(Told::Unexpected, found));
        // O_EXCL fails while another holder's marker stands, so a failure here marks two holders
        // at once. The marker is removed before the lock is given up.
        const int mark = ::open(marker.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        spin(hold);
        if (mark >= 0) {
            ::close(mark);
            ::unlink(marker.constData());
        }
        const Told told = mark >= 0 ? Told::Held : Told::HeldAtOnce;
        if (leave == LeftOver::Nothing)
            lock.reset(); // let go normally: its lock file removed
        else
            leaveBehind(path, leave); // as a crash: the lock is never let go
        ::_exit(status(told, found));
    }
}

void count(LockStressFigures &figures, int waitStatus)
{
    // Every start counts as an attempt, however it ended.
    ++figures.attempts;
    // A start ended by a signal has no exit code to decode.
    if (!WIFEXITED(waitStatus)) {
        ++figures.unexpected;
        return;
    }
    const int code = WEXITSTATUS(waitStatus);
    const auto found = size_t(code % 8);
    switch (Told(code / 8)) {
    // A holder at once is counted as held too.
    case Told::HeldAtOnce: ++figures.holdersAtOnce; [[fallthrough]];
    case Told::Held:
        ++figures.held;
        // The index comes from an exit code, so it is checked against the array's size.
        if (found < figures.heldOver.size())
            ++figures.heldOver[found];
        break;
    case Told::Refused: ++figures.refused; break;
    default: ++figures.unexpected; break;
    }
}

// One of the processes: starts one start after another until the time is up.
LockStressFigures startOneAfterAnother(const QString &folder, double seconds, unsigned seed)
{
    std::mt19937 random(seed);
    LockStressFigures figures;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        // Each start draws a left-over kind at random and holds for 100 to 899 microseconds.
        const auto leave = LeftOver(random() % LeftOverKinds);
        const std::chrono::microseconds hold(100 + random() % 800);
        const pid_t child = ::fork();
        // The forked child never returns from start.
        if (child == 0)
            start(folder, leave, hold);
        int waitStatus = 0;
        // A failed fork or wait counts as unexpected, and the loop goes on.
        if (child < 0 || ::waitpid(child, &waitStatus, 0) != child) {
            ++figures.unexpected;
            continue;
        }
        count(figures, waitStatus);
    }
    return figures;
}

} // namespace

const char *leftOverName(LeftOver kind)
{
    switch (kind) {
    case LeftOver::Nothing: return "nothing";
    case LeftOver::GoneProcess: return "a gone process's lock";
    case LeftOver::Empty: return "an empty file";
    case LeftOver::Garbled: return "a garbled file";
    case LeftOver::CutShort: return "a lock cut short";
    case LeftOver::DanglingLink: return "a link to nothing";
    case LeftOver::Count: break;
    }
    return "?";
}

std::int64_t LockStressFigures::takeOvers() const
{
    std::int64_t sum = 0;
    for (int kind = 1; kind < LeftOverKinds; ++kind)
        sum += heldOver[size_t(kind)];
    return sum;
}

LockStressFigures runLockStress(const QString &folder, int processes, double seconds)
{
    // Each worker's pid and the read end of its pipe.
    struct Worker
    {
        pid_t pid;
        int output;
    };
    std::vector<Worker> workers;
    LockStressFigures total;
    for (int i = 0; i < processes; ++i) {
        int channel[2];
        // A pipe that cannot be made counts as unexpected, and no worker is started for it.
        if (::pipe2(channel, O_CLOEXEC) != 0) {
            ++total.unexpected;
            continue;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(channel[0]);
            // The seed mixes the worker's index with its own pid, so workers draw different
            // sequences.
            const LockStressFigures figures
                = startOneAfterAnother(folder, seconds, unsigned(i) * 7919U + unsigned(::getpid()));
            // The figures go as raw bytes; parent and worker are the same forked program, so the
            // layout matches.
            [[maybe_unused]] const ssize_t written = ::write(channel[1], &figures, sizeof figures);
            ::_exit(0);
        }
        ::close(channel[1]);
        // The parent closes its write end in every case, so only the worker holds one.
        if (pid < 0) {
            ::close(channel[0]);
            ++total.unexpected;
            continue;
        }
        workers.push_back({pid, channel[0]});
    }
    for (const Worker &worker : workers) {
        LockStressFigures figures;
        // The whole struct is expected in one read. A short read, as when a worker died before
        // writing, marks the worker as failed.
        const bool whole = ::read(worker.output, &figures, sizeof figures) == ssize_t(sizeof figures);
        ::close(worker.output);
        int waitStatus = 0;
        ::waitpid(worker.pid, &waitStatus, 0);
        // A worker that exited abnormally or sent less than its figures adds one unexpected and
        // nothing else.
        if (!whole || !WIFEXITED(waitStatus) || WEXITSTATUS(waitStatus) != 0) {
            ++total.unexpected;
            continue;
        }
        total.attempts += figures.attempts;
        total.held += figures.held;
        total.refused += figures.refused;
        total.holdersAtOnce += figures.holdersAtOnce;
        total.unexpected += figures.unexpected;
        // heldOver is summed entry by entry.
        for (size_t kind = 0; kind < total.heldOver.size(); ++kind)
            total.heldOver[kind] += figures.heldOver[kind];
    }
    return total;
}

} // namespace qm::test
