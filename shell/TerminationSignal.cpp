/*
 * Turns SIGTERM and SIGINT into an ordinary program end without any signal handler. Both signals
 * stay blocked and are collected by a signalfd. A QSocketNotifier calls received in the GUI
 * thread, which drains the descriptor and calls terminateApplication. arrived also reports a
 * signal still pending before the event loop could read it. The destructor undoes the steps in
 * reverse: notifier, then descriptor, then the signal mask.
 */
#include "shell/TerminationSignal.h"

#include "shell/Termination.h"

#include <QSocketNotifier>

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace {

bool signalRead = false;

sigset_t endingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

// Runs in a child between fork and exec: a program started from here (calculator,
// browser, launcher) must still end on SIGTERM.
void unblockInChild()
{
    const sigset_t set = endingSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

} // namespace

void TerminationSignal::blockInEveryThread()
{
    // The static makes the fork hook register once per process, although both main and the
    // constructor call this function.
    static const bool registered = pthread_atfork(nullptr, nullptr, unblockInChild) == 0;
    Q_UNUSED(registered);
    const sigset_t set = endingSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationSignal::TerminationSignal(QObject* parent)
    : QObject(parent)
{
    blockInEveryThread();
    const sigset_t set = endingSignals();
    // The descriptor is non-blocking, so draining it in received stops when it is empty instead of
    // waiting. It is closed on exec, so started programs do not inherit it.
    m_descriptor = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_descriptor < 0)
        throw std::runtime_error("no signal descriptor for SIGTERM");
    m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignal::received);
}

TerminationSignal::~TerminationSignal()
{
    delete m_notifier; // before the descriptor it watches is closed
    ::close(m_descriptor);
    const sigset_t set = endingSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

bool TerminationSignal::arrived()
{
    if (signalRead)
        return true;
    sigset_t pending;
    sigpending(&pending);
    // sigpending lists blocked signals waiting for this thread or the process, so a signal sent
    // during start-up shows here before any read.
    return sigismember(&pending, SIGTERM) == 1 || sigismember(&pending, SIGINT) == 1;
}

void TerminationSignal::received()
{
    signalfd_siginfo info{};
    // Each read takes one queued signal. A short or failed read, including the non-blocking empty
    // case, ends the loop.
    while (::read(m_descriptor, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
        signalRead = true;
    if (signalRead)
        terminateApplication();
}
