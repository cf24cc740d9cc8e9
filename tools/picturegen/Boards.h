#pragma once

#include "FaceLibrary.h"
#include "JpegWriter.h"

#include <QList>

namespace kippamoo::boards {
struct BoardDefinition;
}

namespace picturegen {

// One board of the catalogue and the faces this generator draws into its
// resource group.
struct BoardPictures {
    const kippamoo::boards::BoardDefinition* board = nullptr;
    QList<DrawnPicture> faces; // empty when the drawings' resource list holds the board's faces
};

// The boards of the catalogue, in the order of the menu's buttons.
QList<BoardPictures> allBoards(const FaceLibrary& library);

// How the board's menu preview is stored.
JpegKind previewKind(const kippamoo::boards::BoardDefinition& board);

} // namespace picturegen
