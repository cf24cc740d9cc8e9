#pragma once

#include <QFont>

namespace kippamoo::platform::fonts {

// Registers the fonts built into the program. Call once, after the application
// object exists and before any window is made.
void registerEmbeddedFonts();

// The rounded, friendly font of the game's buttons, titles and status lines.
QFont game(int pixelSize, bool bold = false);

// The plain sans-serif of the menu and the options dialog.
QFont dialog(int pixelSize, bool bold = false);

// A heavy sans-serif, for the letters on the music cards.
QFont heavy(int pixelSize);

} // namespace kippamoo::platform::fonts
