#include "Application.h"

#include "Fonts.h"
#include "MessageBoxes.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kippamoo::platform {
namespace {

// Qt's display platform messages while the display is being opened are held
// back: on success they are passed on, on failure one line says it all.
struct HeldMessage {
    QtMsgType type;
    const char* category;
    QString text;
};
QtMessageHandler usualHandler = nullptr;
std::vector<HeldMessage> heldMessages;

std::string noDisplayReason()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return "the display platform \"" + platform.toStdString() + "\" could not be started";
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return "no display (DISPLAY is not set)";
    return "the display \"" + display.toStdString() + "\" cannot be opened";
}

void whileOpeningDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "kippamoo: cannot start: %s\n", noDisplayReason().c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (context.category && qstrncmp(context.category, "qt.qpa", 6) == 0) {
        heldMessages.push_back({type, context.category, text});
        return;
    }
    usualHandler(type, context, text);
}

// Holds back Qt's messages while the display is opened; returns `argc` so
// that it can run before the application object's base is made.
int& watchingTheDisplay(int& argc)
{
    usualHandler = qInstallMessageHandler(whileOpeningDisplay);
    return argc;
}

void displayOpened()
{
    qInstallMessageHandler(usualHandler);
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category);
        usualHandler(message.type, context, message.text);
    }
    heldMessages.clear();
}

} // namespace

Application::Application(int& argc, char** argv, const QString& title) : QApplication(watchingTheDisplay(argc), argv)
{
    displayOpened();
    // The name alone: a display name would be appended by Qt to every
    // window's title, and the windows' titles are exactly their captions.
    // The standard error box takes its caption from the name all the same.
    setApplicationName(title);
    // A board asks for its native window before it is shown; without this,
    // Qt would give every control of the menu (its parent) a native window
    // as well, which costs about 20 ms on the first board opened and makes
    // every repaint of the menu slower.
    setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    fonts::registerEmbeddedFonts();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    runHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace kippamoo::platform
