#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace kippamoo::platform {
namespace {

// Signals that stop a process by default but report a fault of its own
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT) are left alone:
// after one of those the program cannot carry on to an orderly end.
std::vector<int> endingSignals()
{
    std::vector<int> ending{SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,  SIGALRM,
                            SIGVTALRM, SIGPROF, SIGIO,   SIGXCPU, SIGPWR,  SIGSTKFLT};
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        ending.push_back(signal);
    return ending;
}

constexpr int IgnoredSignals[] = {SIGPIPE, SIGXFSZ};

volatile std::sig_atomic_t firstSignal = 0;
std::vector<int> handledSignals;

// The signal handler may only write to a file descriptor; the event loop reads the other end.
int signalPipe[2] = {-1, -1};

void onSignal(int signal)
{
    const int savedErrno = errno;
    if (firstSignal == 0)
        firstSignal = signal;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals()
{
    for (const int signal : IgnoredSignals)
        std::signal(signal, SIG_IGN);
    // Without the pipe the signals keep their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    // A handler never waits on a full pipe: one byte in it is news enough.
    ::fcntl(signalPipe[0], F_SETFL, O_NONBLOCK);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : endingSignals()) {
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) != 0)
            continue;
        if (signal != SIGTERM && previous.sa_handler == SIG_IGN)
            continue;
        if (sigaction(signal, &action, nullptr) == 0)
            handledSignals.push_back(signal);
    }
}

TerminationSignals::~TerminationSignals()
{
    for (const int signal : handledSignals)
        std::signal(signal, SIG_DFL);
    handledSignals.clear();
    delete m_notifier;
    for (int& end : signalPipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
    firstSignal = 0;
}

void TerminationSignals::watch()
{
    if (m_notifier || signalPipe[1] < 0)
        return;
    m_notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const auto read = ::read(signalPipe[1], &byte, 1);
        emit arrived();
    });
}

int TerminationSignals::received()
{
    return firstSignal;
}

int TerminationSignals::exitStatus(int signal)
{
    switch (signal) {
    case 0:
    case SIGTERM:
    case SIGINT:
    case SIGHUP:
        return 0;
    default:
        return 128 + signal;
    }
}

} // namespace kippamoo::platform
