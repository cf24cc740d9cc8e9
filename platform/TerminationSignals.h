#pragma once

#include <QObject>

class QSocketNotifier;

namespace kippamoo::platform {

// Turns every signal whose default action would end the program (SIGTERM,
// SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, the real-time signals ...) into
// an orderly end of the event loop, so that the program shuts down as if its
// main window had been closed and leaves nothing behind. Made before the
// application object: a signal that comes before the event loop runs is kept
// until watch() is called, and received() tells it at once.
//
// SIGPIPE and SIGXFSZ are ignored: a write to a closed stream, or past the
// file size limit, then fails with an error, and the game goes on.
// A signal that was ignored when the program started (nohup, a shell's
// background job) stays ignored, as whoever started it asked; SIGTERM always
// ends it. One instance at a time.
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    TerminationSignals();
    ~TerminationSignals() override;

    // Starts reporting signals through arrived(); needs the application object.
    void watch();

    // The first signal received, 0 while none has come.
    static int received();

    // The exit status after `signal`: 0 for the usual requests to end
    // (SIGTERM, SIGINT, SIGHUP), 128 + its number for the others.
    static int exitStatus(int signal);

signals:
    void arrived();

private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace kippamoo::platform
