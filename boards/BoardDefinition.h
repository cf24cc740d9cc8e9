#pragma once

#include "boards/PictureName.h"
#include "boards/engine/BoardRules.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace kippamoo::boards {

class BoardForm;
struct BoardContext;

// The board's game button on the main menu.
struct MenuButton {
    QString caption;
    QColor colour;      // of the caption
    QString objectName; // the button's component name ("SpeedButton1")
};

// The game the menu's preview of the board shows: four pairs found and the
// first card of the next try turned. The picture generator deals it to the
// real board window and stores what it draws.
struct PreviewGame {
    QList<int> pairs;         // the face value of each pair found (its first card's)
    int turned = 0;           // the face value of the card turned
    bool progressive = false; // stored as a progressive JPEG rather than a baseline one
};

// Makes the board's own window class.
using MakeBoardWindow = std::unique_ptr<BoardForm> (*)(const BoardContext& context, QWidget* parent);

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
    BoardRules rules;        // its face count follows from the face names and the partner offset
    MenuButton menuButton;
    int creationOrder = 0; // the boards are made at start in this order, 1 first
    MakeBoardWindow makeWindow = nullptr;
    PreviewGame preview;
};

} // namespace kippamoo::boards
