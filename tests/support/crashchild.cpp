/*
 * Runs single tests of this program in child processes and watches them from the parent test.
 * startChild relaunches the program's own executable with a gtest filter, the folder variable and
 * any extra variables. StoppedChild then reads the child's merged output until the marker that
 * stopAndAwaitKill prints appears, and kills the child with SIGKILL. runChildrenTogether starts
 * several children and only then waits for each to exit.
 */
#include "tests/support/crashchild.h"

#include <QCoreApplication>
#include <QProcess>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>

namespace qm::test {

namespace {
const char *const StoppedMarker = "QM-CHILD-STOPPED";
// The limit in milliseconds for each wait for more output or for an exit.
constexpr int WaitMs = 60000;

void startChild(QProcess &child, const QString &folder, const QString &filter, const ChildVariables &variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(ChildFolderVariable), folder);
    // These are inserted after the folder variable, so an entry with the same name replaces it.
    for (const auto &[name, value] : variables)
        environment.insert(name, value);
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(folder);
    // Stderr joins stdout, so the marker search and the failure messages see everything the child
    // printed.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // A child never outlives the test that started it, whatever way that test ends.
    child.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
}

} // namespace

void ChildTest::SetUp()
{
    m_folder = qEnvironmentVariable(ChildFolderVariable);
    // An unset or empty variable means no parent started this run.
    if (m_folder.isEmpty())
        GTEST_SKIP() << "started by its parent test only";
}

StoppedChild::StoppedChild(const QString &folder, const QString &filter, const ChildVariables &variables)
    : m_process(std::make_unique<QProcess>())
{
    startChild(*m_process, folder, filter, variables);
    awaitStop();
}

void StoppedChild::awaitStop()
{
    ASSERT_TRUE(m_process->waitForStarted());
    QByteArray output;
    // Output is accumulated because the marker may arrive split across reads. The loop ends on the
    // marker, or when 60 seconds pass with nothing to read.
    while (!output.contains(StoppedMarker) && m_process->waitForReadyRead(WaitMs))
        output += m_process->readAll();
    ASSERT_TRUE(output.contains(StoppedMarker)) << output.toStdString();
}

StoppedChild::~StoppedChild()
{
    // A child that has already exited, for instance after kill(), is not signalled again.
    if (m_process->state() != QProcess::NotRunning)
        kill();
}

void StoppedChild::kill()
{
    ASSERT_EQ(::kill(pid_t(m_process->processId()), SIGKILL), 0);
    ASSERT_TRUE(m_process->waitForFinished(WaitMs));
    // Qt reports a death by signal as CrashExit.
    EXPECT_EQ(m_process->exitStatus(), QProcess::CrashExit);
}

void killChildWhenStopped(const QString &folder, const QString &filter, const ChildVariables &variables)
{
    StoppedChild(folder, filter, variables).kill();
}

void runChildrenTogether(const QString &folder, const QString &filter, const std::vector<ChildVariables> &variables,
                         int exitCode)
{
    // Every child is started before any is waited on, so they all run side by side.
    std::vector<std::unique_ptr<QProcess>> children;
    for (const ChildVariables &each : variables) {
        children.push_back(std::make_unique<QProcess>());
        startChild(*children.back(), folder, filter, each);
    }
    for (const auto &child : children) {
        ASSERT_TRUE(child->waitForFinished(WaitMs));
        const QByteArray output = child->readAll();
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(child->exitCode(), exitCode) << output.toStdString();
    }
}

void stopAndAwaitKill()
{
    // The leading newline puts the marker on a line of its own. The flush gets it to the parent
    // before the process blocks.
    std::printf("\n%s\n", StoppedMarker);
    std::fflush(stdout);
    // pause returns after any handled signal, hence the endless loop.
    for (;;)
        ::pause(); // until the test kills this process
}

} // namespace qm::test
