#pragma once

#include <QByteArray>

namespace kippamoo::platform {

// On a Wayland desktop without Qt's Wayland support installed (Debian package
// qt6-wayland), Qt would abort with a message about plugins. Called before the
// application object is made, this says what is missing in one line and has
// Qt use X11 through Xwayland when there is an X display; without one it
// writes the line and throws an Error: the program cannot start.
void fallBackFromMissingWayland();

// The Qt platform a run with these settings would ask for, and whether Qt's
// Wayland support is there: the two facts the choice above rests on.
bool asksForWayland(const QByteArray& platformVariable, const QByteArray& sessionType, const QByteArray& desktops);
bool waylandSupportInstalled();

} // namespace kippamoo::platform
