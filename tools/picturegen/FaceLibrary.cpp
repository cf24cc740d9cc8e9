#include "FaceLibrary.h"

#include "CardBack.h"
#include "ColourFaces.h"
#include "FunnyFaces.h"
#include "GlyphFaces.h"
#include "ShapeFaces.h"

#include "boards/BoardCatalogue.h"
#include "platform/PictureResolution.h"

namespace picturegen {
namespace {

// A picture's file lies in the folder of its set.
DrawnPicture picture(const kippamoo::boards::PictureName& name, const QImage& image)
{
    const int resolution = qRound(image.devicePixelRatio());
    return {name, QStringLiteral("%1/%2.jpg").arg(name.set, kippamoo::platform::resolutionName(name.name, resolution)),
            image};
}

} // namespace

FaceLibrary::FaceLibrary(qreal resolution) : m_resolution(resolution)
{
    m_cover = picture(kippamoo::boards::cardBack(), cardBack(resolution));

    // The shapes and numbers boards have ten faces each; colours and funny faces twelve each.
    // Each picture takes the name and set its board gives its face value.
    using kippamoo::boards::boardDefinition;
    const auto& shapes = boardDefinition(u"ShapesForm").faces;
    const auto& numerals = boardDefinition(u"NumMAtchForm").faces;
    for (int value = 0; value < ShapeCount; ++value) {
        m_shapes << picture(shapes[value], shapeFace(value, resolution));
        m_numerals << picture(numerals[value], numeralFace(numeralForValue(value), resolution));
    }

    const auto& capitals = boardDefinition(u"AlphaMatchForm").faces;
    const auto& smalls = boardDefinition(u"loAlphaForm").faces;
    for (int letter = 0; letter < 26; ++letter) {
        m_capitals << picture(capitals[letter], letterFace(QChar(u'A' + letter), resolution));
        m_smallLetters << picture(smalls[letter], letterFace(QChar(u'a' + letter), resolution));
    }

    const auto& colours = boardDefinition(u"ColourMatchForm").faces;
    const auto& funnyFaces = boardDefinition(u"FacesForm").faces;
    for (int value = 0; value < ColourCount; ++value) {
        m_colours << picture(colours[value], colourFace(colourForValue(value), resolution));
        m_funnyFaces << picture(funnyFaces[value], funnyFace(value, resolution));
    }
}

QList<DrawnPicture> FaceLibrary::all() const
{
    QList<DrawnPicture> pictures{m_cover};
    for (const auto* list : {&m_shapes, &m_numerals, &m_capitals, &m_smallLetters, &m_colours, &m_funnyFaces})
        pictures << *list;
    return pictures;
}

} // namespace picturegen
