#pragma once

#include "boards/PictureName.h"

#include <QImage>
#include <QList>
#include <QString>

namespace picturegen {

// One drawn picture and the file it is stored in, relative to the pictures folder.
struct DrawnPicture {
    kippamoo::boards::PictureName name; // as its boards name it, the same at every resolution
    QString file;
    QImage image;
};

// Every card picture this generator draws, each drawn once: the card back
// and the faces of the shapes, numbers, letters, colours and funny-faces boards.
class FaceLibrary {
public:
    // The pictures at `resolution` times their 125-pixel size; above 1, each
    // file's name says the resolution ("Duck@2x.jpg").
    explicit FaceLibrary(qreal resolution = 1);

    qreal resolution() const { return m_resolution; }

    const DrawnPicture& cover() const { return m_cover; }
    // Each list is in face-value order.
    const QList<DrawnPicture>& shapes() const { return m_shapes; }
    const QList<DrawnPicture>& numerals() const { return m_numerals; }
    const QList<DrawnPicture>& capitals() const { return m_capitals; }
    const QList<DrawnPicture>& smallLetters() const { return m_smallLetters; }
    const QList<DrawnPicture>& colours() const { return m_colours; }
    const QList<DrawnPicture>& funnyFaces() const { return m_funnyFaces; }

    // All of the above, the card back first.
    QList<DrawnPicture> all() const;

private:
    qreal m_resolution;
    DrawnPicture m_cover;
    QList<DrawnPicture> m_shapes;
    QList<DrawnPicture> m_numerals;
    QList<DrawnPicture> m_capitals;
    QList<DrawnPicture> m_smallLetters;
    QList<DrawnPicture> m_colours;
    QList<DrawnPicture> m_funnyFaces;
};

} // namespace picturegen
