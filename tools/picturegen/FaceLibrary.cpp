#include "FaceLibrary.h"

#include "CardBack.h"
#include "ColourFaces.h"
#include "FunnyFaces.h"
#include "GlyphFaces.h"
#include "ShapeFaces.h"

namespace picturegen {
namespace {

DrawnPicture picture(const QString& folder, const QString& name, const QImage& image)
{
    return {name, QStringLiteral("%1/%2.jpg").arg(folder, name), image};
}

} // namespace

QStringList faceNames(int count)
{
    const QStringList names{QStringLiteral("Duck"),     QStringLiteral("Elephant"), QStringLiteral("Horse"),
                            QStringLiteral("unicorn"),  QStringLiteral("Cat"),      QStringLiteral("Flamingo"),
                            QStringLiteral("PIG"),      QStringLiteral("Lion"),     QStringLiteral("tortoise"),
                            QStringLiteral("Dog"),      QStringLiteral("IMGRED"),   QStringLiteral("IMGYELLOW")};
    return names.first(count);
}

QStringList capitalNames()
{
    QStringList names;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        names << QStringLiteral("UP") + QLatin1Char(letter);
    return names;
}

QStringList smallLetterNames()
{
    // The first is spelled with a capital A; the rest with their own small letter.
    QStringList names{QStringLiteral("loA")};
    for (char letter = 'b'; letter <= 'z'; ++letter)
        names << QStringLiteral("lo") + QLatin1Char(letter);
    return names;
}

FaceLibrary::FaceLibrary()
{
    m_cover = picture(QStringLiteral("cover"), QStringLiteral("Cover"), cardBack());

    // The shapes and numbers boards have ten faces each; colours and funny faces twelve each.
    const QStringList ten = faceNames(ShapeCount);
    for (int value = 0; value < ShapeCount; ++value) {
        m_shapes << picture(QStringLiteral("shapes"), ten[value], shapeFace(value));
        m_numerals << picture(QStringLiteral("numbers"), ten[value], numeralFace(numeralForValue(value)));
    }

    const QStringList capitals = capitalNames();
    const QStringList smalls = smallLetterNames();
    for (int letter = 0; letter < 26; ++letter) {
        m_capitals << picture(QStringLiteral("letters"), capitals[letter], letterFace(QChar(u'A' + letter)));
        m_smallLetters << picture(QStringLiteral("letters"), smalls[letter], letterFace(QChar(u'a' + letter)));
    }

    const QStringList twelve = faceNames(ColourCount);
    for (int value = 0; value < ColourCount; ++value) {
        m_colours << picture(QStringLiteral("colours"), twelve[value], colourFace(colourForValue(value)));
        m_funnyFaces << picture(QStringLiteral("faces"), twelve[value], funnyFace(value));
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
