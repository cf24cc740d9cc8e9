#include "Fonts.h"

#include "Resources.h"

#include <QDirIterator>
#include <QFontDatabase>

namespace kippamoo::platform::fonts {
namespace {

const QString gameFamily = QStringLiteral("Comic Neue");
const QString dialogFamily = QStringLiteral("DejaVu Sans Condensed");

QFont withPixelSize(const QString& family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

const QString fontType = QStringLiteral("FONT");

// Registers the built-in font files that are, or are not, the game font's,
// from their bytes where they lie in the executable: registering a file by
// its name would copy the whole of it, where the fonts only need the tables
// and glyphs they read.
QStringList registerFonts(bool gameFont)
{
    QStringList families;
    QDirIterator fontFiles(QStringLiteral(":/") + fontType);
    while (fontFiles.hasNext()) {
        fontFiles.next();
        const QString name = fontFiles.fileName();
        if (name.contains(QLatin1String("ComicNeue")) == gameFont)
            families << QFontDatabase::applicationFontFamilies(
                QFontDatabase::addApplicationFontFromData(resources::load(fontType, name)));
    }
    families.removeDuplicates();
    return families;
}

} // namespace

QStringList registerEmbeddedFonts()
{
    return registerFonts(true);
}

QStringList registerRemainingFonts()
{
    static const QStringList families = registerFonts(false);
    return families;
}

QFont game(int pixelSize, bool bold)
{
    return withPixelSize(gameFamily, pixelSize, bold);
}

QFont dialog(int pixelSize, bool bold)
{
    return withPixelSize(dialogFamily, pixelSize, bold);
}

} // namespace kippamoo::platform::fonts
