#pragma once

#include <QSet>
#include <QString>

namespace kippamoo::platform {

// Modal message boxes. The application shows real ones; tests install a
// recorder so that nothing blocks waiting for a click.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // An error box: error icon, the caption, the text and a single "OK" button.
    // Returns when the user has dismissed it.
    virtual void showError(const QString& caption, const QString& text) = 0;
};

// The boxes in use; real Qt message boxes unless replaced.
MessageBoxes& messageBoxes();

// Replaces the boxes in use (nullptr puts the real ones back). The caller keeps ownership.
void setMessageBoxes(MessageBoxes* boxes);

// The application's standard error box: its caption is the application title.
void showStandardError(const QString& text);

// Runs a handler the way the application runs every event handler: an error
// that escapes it ends the handler and is shown in the standard error box.
template <typename Handler>
void runHandler(Handler&& handler);

// Says each fault once: a handler run through it shows its error in the
// standard error box only the first time that error comes in this run, so
// that a fault met again at every restart of the music (no sound device, no
// place for the tune file) is not reported again; a new fault is.
class ReportedErrors {
public:
    template <typename Handler> void runHandler(Handler&& handler);

private:
    void show(const QString& text);

    QSet<QString> m_shown;
};

} // namespace kippamoo::platform

#include "Error.h"

namespace kippamoo::platform {

// Runs a handler; an error that escapes it ends it, and its text goes to `show`.
template <typename Handler, typename Show> void runHandlerShowingErrors(Handler&& handler, Show&& show)
{
    try {
        handler();
    } catch (const Error& error) {
        show(error.message());
    } catch (const std::exception& error) {
        show(QString::fromLocal8Bit(error.what()));
    }
}

template <typename Handler> void runHandler(Handler&& handler)
{
    runHandlerShowingErrors(handler, showStandardError);
}

template <typename Handler> void ReportedErrors::runHandler(Handler&& handler)
{
    runHandlerShowingErrors(handler, [this](const QString& text) { show(text); });
}

} // namespace kippamoo::platform
