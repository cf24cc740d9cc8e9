#pragma once

#include "Boards.h"
#include "DrawingIndex.h"
#include "FaceLibrary.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace picturegen {

// A file this generator produces, relative to the pictures folder.
struct OutputFile {
    QString path;
    QByteArray bytes;
};

// Everything the generator produces for one pictures folder: the card
// pictures, the menu's pictures, the icon, and the resource list that embeds
// them under the names the program looks up.
class PictureSet {
public:
    // Reads the drawings' resource list of the folder and draws every picture.
    explicit PictureSet(const QString& picturesFolder);

    const FaceLibrary& faces() const { return m_faces; }
    const QList<Board>& boards() const { return m_boards; }

    QList<OutputFile> files() const;

    // Writes every file that differs from what the folder holds, and says what it did.
    void writeAll() const;

private:
    QByteArray resourceList() const;

    QString m_folder;
    FaceLibrary m_faces;
    DrawingIndex m_drawings;
    QList<Board> m_boards;
};

} // namespace picturegen
