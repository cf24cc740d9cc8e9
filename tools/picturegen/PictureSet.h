#pragma once

#include "Boards.h"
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
// pictures, the menu's pictures, the icon, and the resource lists that embed
// them, and the drawings the boards name, under the names the program looks up.
class PictureSet {
public:
    // Draws every picture. The menu's previews are the real board windows,
    // showing these pictures and the drawings the folder's resource list names.
    explicit PictureSet(const QString& picturesFolder);

    const QString& folder() const { return m_folder; }
    const FaceLibrary& faces() const { return m_faces; }
    // The same card pictures at twice and three times their size, for boards
    // drawn larger than their layout and screens of a higher pixel ratio.
    const QList<FaceLibrary>& finerFaces() const { return m_finerFaces; }
    const QList<BoardPictures>& boards() const { return m_boards; }

    const QList<OutputFile>& files() const { return m_files; }
    // The files again, with the drawings' resource list naming the drawings
    // where they lie in the pictures folder, for packing them elsewhere.
    QList<OutputFile> forOverlay(QList<OutputFile> files) const;

    // Writes every file that differs from what the folder holds, and says what it did.
    void writeAll() const;

private:
    QList<OutputFile> drawFiles() const;
    QList<OutputFile> resourceLists(bool withPreviews) const;
    QByteArray resourceList(bool withPreviews, int resolution) const;
    QByteArray drawingList(const QString& filesFolder) const;

    QString m_folder;
    FaceLibrary m_faces;
    QList<FaceLibrary> m_finerFaces;
    QList<BoardPictures> m_boards;
    QList<OutputFile> m_files;
};

} // namespace picturegen
