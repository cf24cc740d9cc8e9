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

DrawnPicture picture(const QString& folder, const QString& name, const QImage& image)
{
    const int resolution = qRound(image.devicePixelRatio());
    return {name, QStringLiteral("%1/%2.jpg").arg(folder, kippamoo::platform::resolutionName(name, resolution)), image};
}

} // namespace

FaceLibrary::FaceLibrary(qreal resolution) : m_resolution(resolution)
{
    m_cover = picture(QStringLiteral("cover"), QStringLiteral("Cover"), cardBack(resolution));

    // The shapes and numbers boards have ten faces each; colours and funny faces twelve each.
    // Each picture takes the name its board gives its face value.
    using kippamoo::boards::boardDefinition;
    const QStringList ten = boardDefinition(u"ShapesForm").faceNames;
    for (int value = 0; value < ShapeCount; ++value) {
        m_shapes << picture(QStringLiteral("shapes"), ten[value], shapeFace(value, resolution));
        m_numerals << picture(QStringLiteral("numbers"), ten[value], numeralFace(numeralForValue(value), resolution));
    }

    const QStringList capitals = boardDefinition(u"AlphaMatchForm").faceNames;
    const QStringList smalls = boardDefinition(u"loAlphaForm").faceNames;
    for (int letter = 0; letter < 26; ++letter) {
        m_capitals << picture(QStringLiteral("letters"), capitals[letter],
                              letterFace(QChar(u'A' + letter), resolution));
        m_smallLetters << picture(QStringLiteral("letters"), smalls[letter],
                                  letterFace(QChar(u'a' + letter), resolution));
    }

    const QStringList twelve = boardDefinition(u"ColourMatchForm").faceNames;
    for (int value = 0; value < ColourCount; ++value) {
        m_colours << picture(QStringLiteral("colours"), twelve[value], colourFace(colourForValue(value), resolution));
        m_funnyFaces << picture(QStringLiteral("faces"), twelve[value], funnyFace(value, resolution));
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
