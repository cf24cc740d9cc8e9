#pragma once

#include "boards/engine/BoardRules.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace kippamoo::boards {

// Everything that sets one board apart from the others.
struct BoardDefinition {
    QString instanceName;  // the window's name, also its object name
    QString resourceName;  // the resource group that holds its pictures
    QString previewName;   // the main menu's picture of the board in play
    QString title;         // shown in the title bar
    QString windowText;    // the window's own caption
    QColor windowColour;
    QColor textColour;     // title, Play button and status line
    int cardSize = 126;    // side of the square cards
    int scoreLabelLeft = 0;
    QStringList faceNames; // the picture shown for each face value
    QStringList spokenFaces; // what each face shows, in words, for screen readers
    BoardRules rules;
};

} // namespace kippamoo::boards
