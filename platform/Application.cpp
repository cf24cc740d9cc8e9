#include "Application.h"

#include "Fonts.h"
#include "MessageBoxes.h"

namespace kippamoo::platform {

Application::Application(int& argc, char** argv, const QString& title) : QApplication(argc, argv)
{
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
