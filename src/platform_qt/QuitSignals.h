#pragma once
// The end of the session from outside: SIGTERM (kill, a shutdown) and SIGHUP (a logout, a
// closed terminal). The signal handler only writes one byte to a pipe, which is all a
// handler may safely do; the pipe's read end is watched in the event loop, where Arrived
// runs with the signal's number, so that whatever the game then does (keeping the game in
// progress, quitting) runs as ordinary code.
//
// One object at a time: while it lives, the two signals come to it; when it goes, the
// handlers that were there before come back.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace kel::qt {

class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(std::function<void(int signal)> arrived, QObject* parent = nullptr);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // False when the pipe or the handlers could not be set up (the signals then end the
    // program as they would without it).
    bool Watching() const { return Notifier != nullptr; }

private:
    void Drain();

    std::function<void(int)> Arrived;
    QSocketNotifier* Notifier = nullptr;
};

} // namespace kel::qt
