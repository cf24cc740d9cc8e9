#pragma once

#include "boards/BoardDefinition.h"

#include <QList>
#include <QStringView>

namespace kippamoo::boards {

// The boards, in the order of the main menu's game buttons from the top: the
// one place that says how each board looks and plays, where the menu shows
// it, when it is made and which window class it is.
const QList<BoardDefinition>& boardCatalogue();

// The catalogue's places (the menu's game buttons from the top, 0 first) in
// the order the boards are made at start.
QList<int> menuSlotsInCreationOrder();

// The card back, the same picture on every board.
PictureName cardBack();

// The board with that instance name ("AnimalForm", ...); throws
// std::out_of_range for a name the catalogue does not hold.
const BoardDefinition& boardDefinition(QStringView instanceName);

} // namespace kippamoo::boards
