/*
 * Turns SIGTERM and SIGHUP into an ordinary callback from the event loop: the handler writes the
 * signal's number to a pipe, and a notifier on the other end has Drain read it. The pipe and the
 * saved handlers are shared by the whole process, so one object watches at a time.
 */
#include "platform_qt/QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace kel::qt {

namespace {

// The pipe's ends; -1 while no object watches.
volatile std::sig_atomic_t WriteEnd = -1;
int ReadEnd = -1;
constexpr int Watched[] = {SIGTERM, SIGHUP};
struct sigaction Before[2];

extern "C" void OnQuitSignal(int signal) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // Nothing to do when the pipe is full: a byte already waits.
    if (WriteEnd >= 0 && ::write(WriteEnd, &byte, 1) < 0) errno = saved;
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(std::function<void(int)> arrived, QObject* parent)
    : QObject(parent), Arrived(std::move(arrived)) {
    if (ReadEnd >= 0) return;  // another object watches already
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    ReadEnd = ends[0];
    // Set before the handlers are installed, so that the first signal already finds the pipe.
    WriteEnd = ends[1];
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 2; ++i) sigaction(Watched[i], &action, &Before[i]);
    Notifier = new QSocketNotifier(ReadEnd, QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &QuitSignals::Drain);
}

QuitSignals::~QuitSignals() {
    // Without a notifier this object never took over the signals, and the pipe may belong to
    // another.
    if (!Notifier) return;
    for (int i = 0; i < 2; ++i) sigaction(Watched[i], &Before[i], nullptr);
    delete Notifier;
    const int writeEnd = WriteEnd;
    WriteEnd = -1;
    ::close(writeEnd);
    ::close(ReadEnd);
    ReadEnd = -1;
}

void QuitSignals::Drain() {
    unsigned char bytes[16];
    int last = 0;
    // Waiting signals merge into one call with the latest: bytes 15 and 1 give Arrived(1). The
    // empty non-blocking pipe ends the loop.
    for (ssize_t n; (n = ::read(ReadEnd, bytes, sizeof bytes)) > 0;) last = bytes[n - 1];
    if (last != 0 && Arrived) Arrived(last);
}

} // namespace kel::qt
