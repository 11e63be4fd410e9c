#pragma once

#include <QString>
#include <array>
#include <cstdint>

// Many starts on one folder at once, each a process of its own that takes the folder's lock: the
// test that no two ever hold it together, and the benchmark that runs it for minutes. Needs no
// GUI and no test framework.
namespace qm::test {

// What stands in the lock file's place: what a start found there, and what a start that held the
// folder leaves when it ends (Nothing: it let go normally, its lock file removed; the others as a
// copy killed or cut off while writing leaves them).
enum class LeftOver { Nothing, GoneProcess, Empty, Garbled, CutShort, DanglingLink, Count };
inline constexpr int LeftOverKinds = int(LeftOver::Count);
const char *leftOverName(LeftOver kind);

struct LockStressFigures
{
    std::int64_t attempts = 0;
    std::int64_t held = 0;
    std::int64_t refused = 0;       // told that another copy holds the folder
    std::int64_t holdersAtOnce = 0; // a holder found another holding it at the same moment
    std::int64_t unexpected = 0;    // any other outcome, or a start that did not end normally
    // Starts that held the folder, by what they found in the lock file's place.
    std::array<std::int64_t, LeftOverKinds> heldOver{};

    std::int64_t takeOvers() const;
};

// `processes` processes on `folder`, each starting one process after another for `seconds`. A
// start that holds the folder marks it with a file made only if none is there (O_EXCL), keeps
// the mark a few hundred microseconds, removes it, and ends leaving one kind of left-over, chosen
// at random. Returns the sums of every start.
LockStressFigures runLockStress(const QString &folder, int processes, double seconds);

} // namespace qm::test
