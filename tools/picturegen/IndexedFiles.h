#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

namespace picturegen {

// The sixteen colours every 16-colour bitmap and icon of the program uses, in
// their classic order: black, the eight dark colours, light grey, grey, and
// the six bright colours and white.
const QList<QRgb>& standardPalette();

// Maps every pixel to the nearest standard colour.
QImage toStandardPalette(const QImage& image);

// A 16-colour (4 bits per pixel) Windows bitmap with the standard palette.
QByteArray encodeSixteenColourBitmap(const QImage& image);

// A palette PNG with the standard colours, where the pixels of
// `transparentColour` (one of them) are see-through, like an icon's mask.
QByteArray encodeSixteenColourPng(const QImage& image, QRgb transparentColour);

} // namespace picturegen
