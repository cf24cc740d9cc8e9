#pragma once

#include "JpegWriter.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

namespace picturegen {

class DrawingIndex;
class FaceLibrary;

// What a card shows for one face value: a picture drawn here (stored in
// `file`), or a vector drawing from the drawings' resource list.
struct CardFace {
    QString name;
    QImage image;       // set for the faces drawn here
    QString file;       // relative to the pictures folder, for the faces drawn here
    QString drawing;    // absolute path of a vector drawing; empty when there is none
};

// One board as the menu previews it and as its resource group stores it.
struct Board {
    QString resourceName;  // the board's resource group
    QString title;
    QColor windowColour;
    QColor textColour;
    int cardSize = 126;
    int scoreLabelLeft = 0;
    QString previewName;
    JpegKind previewKind = JpegKind::Baseline;
    int partnerOffset = 0;         // what the second card of a pair adds to the value
    bool facesStoredHere = true;   // false when the drawings' resource list holds the faces
    QList<CardFace> faces;         // by face value
    QList<int> previewPairs;       // the values of the pairs found in the preview
    int previewTry = 0;            // the value of the card turned in the try under way
};

// The ten boards in the order of the menu's buttons.
QList<Board> allBoards(const FaceLibrary& library, const DrawingIndex& drawings);

} // namespace picturegen
