// The folder lock under minutes of starts at once: `bench_lock_stress [processes] [seconds]`
// (8 and 300 by default). Each process starts one process after another on one folder; each
// start takes the lock, and one that holds it ends leaving a left-over of a kind chosen at random
// (or lets go normally). Prints the starts, those that held the folder, the take-overs by what
// they found, and the times two held it at once (always 0).
#include "tests/support/data/lockstress.h"

#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    using namespace qm::test;
    const int processes = argc > 1 ? std::atoi(argv[1]) : 8;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 300.0;
    QTemporaryDir folder;
    const auto began = std::chrono::steady_clock::now();
    const LockStressFigures figures = runLockStress(folder.path(), processes, seconds);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    std::printf("%d processes, %.0f s: %lld starts (%.0f a second)\n", processes, took,
                static_cast<long long>(figures.attempts), double(figures.attempts) / took);
    std::printf("held the folder: %lld; refused: %lld; other outcomes: %lld\n", static_cast<long long>(figures.held),
                static_cast<long long>(figures.refused), static_cast<long long>(figures.unexpected));
    std::printf("take-overs: %lld\n", static_cast<long long>(figures.takeOvers()));
    for (int kind = 0; kind < LeftOverKinds; ++kind)
        std::printf("  held over %s: %lld\n", leftOverName(LeftOver(kind)),
                    static_cast<long long>(figures.heldOver[size_t(kind)]));
    std::printf("two holders at once: %lld\n", static_cast<long long>(figures.holdersAtOnce));
    return figures.holdersAtOnce == 0 && figures.unexpected == 0 ? 0 : 1;
}
