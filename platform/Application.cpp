#include "Application.h"

#include "Fonts.h"
#include "MessageBoxes.h"

namespace kippamoo::platform {

Application::Application(int& argc, char** argv, const QString& title) : QApplication(argc, argv)
{
    setApplicationName(title);
    setApplicationDisplayName(title);
    fonts::registerEmbeddedFonts();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    runHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace kippamoo::platform
