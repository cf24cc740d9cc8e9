#include "Assistive.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>

#include <mutex>

namespace kippamoo::widgets {
namespace {

QPointer<QWidget>& focusedControl()
{
    static QPointer<QWidget> control;
    return control;
}

QAccessibleInterface* announcerFactory(const QString& className, QObject* object)
{
    if (object && object->isWidgetType() && className == QLatin1String(Announcer::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

bool blockedByModalWindow(const QWidget* control)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !control)
        return false;
    // The modal window takes input, and so do the windows it owns, such as a
    // message box over it.
    for (const QWidget* window = control->window(); window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (window == modal)
            return false;
    }
    return true;
}

QWidget* assistiveFocus()
{
    return focusedControl();
}

void setAssistiveFocus(QWidget* control)
{
    focusedControl() = control;
}

bool hasAssistiveFocus(const QWidget* control)
{
    return control && control == focusedControl() && control->isActiveWindow();
}

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    static std::once_flag registered;
    std::call_once(registered, [] { QAccessible::installFactory(announcerFactory); });
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

// Shown anew for each line: a screen reader speaks a notification when it
// shows, with its name.
void Announcer::say(const QString& line)
{
    m_lastLine = line;
    hide();
    setAccessibleName(line);
    show();
}

} // namespace kippamoo::widgets
