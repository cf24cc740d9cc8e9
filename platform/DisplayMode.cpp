#include "DisplayMode.h"

#include <QGuiApplication>
#include <QScreen>

namespace kippamoo::platform {
namespace {
DisplayModeRequest lastRequest;
}

void SetDisplayMode(int width, int height, int bitsPerPixel)
{
    lastRequest = {width, height, bitsPerPixel};
}

DisplayModeRequest requestedDisplayMode()
{
    return lastRequest;
}

QSize screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

int ScreenBitsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

} // namespace kippamoo::platform
