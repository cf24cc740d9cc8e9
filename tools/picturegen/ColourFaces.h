#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace picturegen {

struct NamedColour {
    QString name; // in capitals, as the card spells it
    QColor colour;
};

constexpr int ColourCount = 12;

// The colour each face value of the colours board shows.
NamedColour colourForValue(int value);

// A flower-shaped splash in the colour with its name across the lower part, on pale lilac.
QImage colourFace(const NamedColour& colour, qreal resolution = 1);

} // namespace picturegen
