#pragma once

#include <QImage>
#include <QRgb>

namespace picturegen {

// The 16 × 16 glyph of the menu's Close button: a red square in a black frame
// with a grey shadow, on white (the colour drawn transparent).
QImage closeGlyph();

// The 32 × 32 application icon in the standard sixteen colours: a card face
// down with its question mark, and its partner face up with a heart. Its
// ground is iconGround, which the icon file makes transparent.
QImage applicationIcon();
inline const QRgb iconGround = qRgb(255, 0, 255);

} // namespace picturegen
