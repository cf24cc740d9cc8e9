#pragma once

#include <QWidget>

namespace kippamoo::widgets {

// What assistive technology is told beyond what Qt tells it by itself.

// True when a modal window other than the control's own (a board, the options
// dialog, a message box) is blocking the control's window: a screen reader's
// press or value change on it must then do nothing, as a click would.
bool blockedByModalWindow(const QWidget* control);

// The control a screen reader is told has the focus, among controls that never
// take the keyboard focus; null when none. It says so in its accessible state
// while its window is active.
QWidget* assistiveFocus();
void setAssistiveFocus(QWidget* control);
bool hasAssistiveFocus(const QWidget* control);

// Says a line aloud through the screen reader without moving its focus: a
// notification that shows itself again with each line, the event screen
// readers speak on their own. It takes no room and draws nothing.
class Announcer final : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void say(const QString& line);
    const QString& lastLine() const { return m_lastLine; }

private:
    QString m_lastLine;
};

} // namespace kippamoo::widgets
