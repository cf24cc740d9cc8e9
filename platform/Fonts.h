#pragma once

#include <QFont>
#include <QStringList>

namespace kippamoo::platform::fonts {

// Registers the game's own font, which the main menu needs for its first
// paint, unless the system has it installed. Call once, after the
// application object exists and before any window is made. Returns the font
// families it makes sure of, installed or registered.
QStringList registerEmbeddedFonts();

// Registers the other fonts built into the program (the dialog font and the
// heavy font), once. They are large, and nothing on the main menu shows them,
// so they are registered when a board, a drawing or the options are first
// shown, those the system lacks. Returns the font families it makes sure of.
QStringList registerRemainingFonts();

// The rounded, friendly font of the game's buttons, titles and status lines.
QFont game(int pixelSize, bool bold = false);

// The plain sans-serif of the menu and the options dialog.
QFont dialog(int pixelSize, bool bold = false);

} // namespace kippamoo::platform::fonts
