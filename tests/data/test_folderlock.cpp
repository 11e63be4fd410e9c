// Starts at the same moment on one folder, each a process of its own, over every kind of lock
// file left behind: never two hold the folder at once, and every left-over is taken over.
#include "tests/support/data/lockstress.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qm::test {

TEST(FolderLockStress, NeverTwoHoldersAtOnce)
{
    QTemporaryDir folder;
    const LockStressFigures figures = runLockStress(folder.path(), 8, 3.0);
    EXPECT_EQ(figures.holdersAtOnce, 0);
    EXPECT_EQ(figures.unexpected, 0);
    EXPECT_GT(figures.refused, 0) << "the starts never met";
    for (int kind = 0; kind < LeftOverKinds; ++kind)
        EXPECT_GT(figures.heldOver[size_t(kind)], 0) << "never held over " << leftOverName(LeftOver(kind));
    std::cout << figures.attempts << " starts, " << figures.held << " held, " << figures.takeOvers() << " take-overs, "
              << figures.refused << " refused, " << figures.holdersAtOnce << " at once\n";
}

} // namespace qm::test
