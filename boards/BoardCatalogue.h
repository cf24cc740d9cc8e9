#pragma once

#include "boards/BoardDefinition.h"

#include <QList>
#include <QStringView>

namespace kippamoo::boards {

// The ten boards, in the order of the main menu's game buttons: the one place
// that says how each board looks and plays.
const QList<BoardDefinition>& boardCatalogue();

// The card back, the same picture on every board.
PictureName cardBack();

// The board with that instance name ("AnimalForm", ...); throws
// std::out_of_range for a name the catalogue does not hold.
const BoardDefinition& boardDefinition(QStringView instanceName);

} // namespace kippamoo::boards
