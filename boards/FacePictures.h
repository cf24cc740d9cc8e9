#pragma once

#include "RenderedPictures.h"
#include "platform/Picture.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace kippamoo::boards {

// A board's face pictures. Each is decoded the first time a card shows it, not
// when the board is made, so boards that are never played cost no memory; it
// is decoded from the stored resolution that suits the size the board draws it
// at, and kept drawn at that size, and only so: one copy, which cards copy to
// the screen as it is. A board opened again, or a face turned again, never
// decodes it twice; a face another board holds drawn at the same size is shared.
class FacePictures {
public:
    using Decoder = PictureDecoder;

    FacePictures(QString resourceType, QStringList names, Decoder decode = {});

    // How the faces are decoded, for the board's other pictures too.
    const Decoder& decoder() const { return m_decode; }

    // The picture of a face value, decoded now if it has not been yet. Throws
    // platform::Error for a picture that cannot be decoded, and tries again next time.
    const platform::Picture& at(int faceValue);
    // Keeps an empty picture for a face value (one that could not be decoded).
    const platform::Picture& keepBlank(int faceValue);
    // The faces are drawn at another size from now on: decoded ones are taken
    // again, when next shown, from the resolution that suits it. Blank ones stay blank.
    void drawAt(const DrawingSize& size);
    const DrawingSize& drawingSize() const { return m_size; }

    // The bytes the pixels of the faces held take.
    qint64 pixelBytes() const;

private:
    QString m_resourceType;
    QStringList m_names;
    Decoder m_decode;
    std::vector<SharedPicture> m_pictures;
    DrawingSize m_size;
};

} // namespace kippamoo::boards
