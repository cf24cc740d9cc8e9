#pragma once

#include <QSize>

namespace kippamoo::platform {

// The display mode. Linux desktops must not have their mode changed, so a
// request is only recorded: boards fill the screen and scale their 800 x 600
// layout instead, and the mode in force at start stays in force throughout.
struct DisplayModeRequest {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};

void SetDisplayMode(int width, int height, int bitsPerPixel);

// The last mode asked for; all zero before the first request.
DisplayModeRequest requestedDisplayMode();

// The screen's current size and colour depth.
QSize screenSize();
int ScreenBitsPerPixel();

} // namespace kippamoo::platform
