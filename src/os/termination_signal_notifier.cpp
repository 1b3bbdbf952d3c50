/*
 * Carries termination signals from signal context into the Qt event loop. The handler writes the
 * signal number as one byte into a socket pair, the socket notifier wakes on the other end, and
 * onReadable() emits a signal for each byte read. The pair lives in file-level variables because a
 * plain signal handler gets no object.
 */
#include "os/termination_signal_notifier.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only write: the pair carries the signal number to the
// event loop. -1 while no notifier exists.
volatile std::sig_atomic_t writeEnd = -1;
int readEnd = -1;
constexpr int handled[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onTerminationSignal(int signalNumber)
{
    // Read once, so the check and the write use the same descriptor.
    const int fd = writeEnd;
    if (fd < 0)
        return;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
}

} // namespace

TerminationSignalNotifier::TerminationSignalNotifier(QObject* parent) : QObject(parent)
{
    if (writeEnd >= 0)
        return; // another notifier has them
    int pair[2];
    // Non-blocking on both ends: the handler can't stall on a full buffer, and the read loop in
    // onReadable() ends once the pair is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pair) != 0)
        return;
    readEnd = pair[0];
    writeEnd = pair[1];
    m_notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignalNotifier::onReadable);
    // Handlers go in last, when the pair and the notifier are ready to take a byte.
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : handled)
        ::sigaction(number, &action, nullptr);
}

TerminationSignalNotifier::~TerminationSignalNotifier()
{
    if (!m_notifier)
        return;
    // Default actions come back first, so later signals no longer enter the handler while the pair
    // is taken down.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int number : handled)
        ::sigaction(number, &action, nullptr);
    // The notifier must go before the descriptor it watches is closed.
    delete m_notifier;
    m_notifier = nullptr;
    const int fd = writeEnd;
    writeEnd = -1;
    ::close(fd);
    ::close(readEnd);
    readEnd = -1;
}

void TerminationSignalNotifier::onReadable()
{
    unsigned char byte = 0;
    // One activation may stand for several waiting signals, so this drains them all.
    while (::read(readEnd, &byte, 1) == 1)
        emit terminationRequested(byte);
}
