#include "platform/endrequest.h"

#include "platform/control.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qm {

namespace {

// A signal handler may only write to a descriptor: the event loop reads the other end.
int requestPipe[2] = {-1, -1};

std::function<void()> &endAction()
{
    static std::function<void()> action;
    return action;
}

// Never blocks (a full socket already holds a request) and leaves errno as the code it
// interrupted had it.
void signalled(int)
{
    const int interrupted = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(requestPipe[0], &byte, 1);
    errno = interrupted;
}

void takeRequest()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(requestPipe[1], &byte, 1);
    if (endAction())
        runEvent(nullptr, endAction());
}

} // namespace

void onEndRequest(std::function<void()> end)
{
    endAction() = std::move(end);
    if (requestPipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, requestPipe) != 0)
        return; // the signals then end the process as they always do
    ::fcntl(requestPipe[0], F_SETFL, ::fcntl(requestPipe[0], F_GETFL) | O_NONBLOCK);
    auto *notifier = new QSocketNotifier(requestPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { takeRequest(); });
    struct sigaction action = {};
    action.sa_handler = signalled;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

} // namespace qm
