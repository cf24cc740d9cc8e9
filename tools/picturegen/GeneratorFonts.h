#pragma once

#include <QFont>

namespace picturegen::fonts {

// Loads the fonts the pictures are drawn with from their installed Debian
// packages. Throws std::runtime_error naming the package when a file is missing.
void load();

// Bold, rounded letters and numerals for the cards.
QFont rounded(int pixelSize);
// The game's own font, for the board titles and status lines of the previews.
QFont game(int pixelSize, bool bold = false);
// A heavy sans-serif, for the names on the colour cards.
QFont heavy(int pixelSize);

} // namespace picturegen::fonts
