#pragma once

#include "boards/PictureName.h"
#include "boards/engine/BoardRules.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace kippamoo::boards {

// Everything that sets one board apart from the others.
struct BoardDefinition {
    QString instanceName;  // the window's name, also its object name
    QString previewName;   // the main menu's picture of the board in play
    QString title;         // shown in the title bar
    QString windowText;    // the window's own caption
    QColor windowColour;
    QColor textColour;     // title, Play button and status line
    int cardSize = 126;    // side of the square cards
    int scoreLabelLeft = 0;
    QList<PictureName> faces; // the picture shown for each face value
    QStringList spokenFaces; // what each face shows, in words, for screen readers
    BoardRules rules;
};

} // namespace kippamoo::boards
