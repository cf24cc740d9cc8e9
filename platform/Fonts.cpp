#include "Fonts.h"

#include "Resources.h"

#include <QFontDatabase>

#include <algorithm>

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

// The fonts built into the program, by file, with the family and weight each
// gives. Debian has them all, in fonts-comic-neue, fonts-dejavu-extra and fonts-lato.
struct BuiltInFont {
    QLatin1StringView file;
    QString family;
    int weight;
};

const BuiltInFont builtInFonts[] = {
    {QLatin1StringView("ComicNeue-Regular.otf"), gameFamily, QFont::Normal},
    {QLatin1StringView("ComicNeue-Bold.otf"), gameFamily, QFont::Bold},
    {QLatin1StringView("DejaVuSansCondensed.ttf"), dialogFamily, QFont::Normal},
    {QLatin1StringView("DejaVuSansCondensed-Bold.ttf"), dialogFamily, QFont::Bold},
    {QLatin1StringView("Lato-Black.ttf"), QStringLiteral("Lato Black"), QFont::Black},
};

// Whether the system has the font: its family, upright, at its weight.
bool isInstalled(const BuiltInFont& font)
{
    const QStringList styles = QFontDatabase::styles(font.family);
    return std::any_of(styles.begin(), styles.end(), [&font](const QString& style) {
        const QFont installed = QFontDatabase::font(font.family, style, 12);
        return installed.weight() == font.weight && installed.style() == QFont::StyleNormal;
    });
}

// Registers the built-in fonts that are, or are not, the game font's, from
// their bytes where they lie in the executable: registering a file by its
// name would copy the whole of it, where a font only needs the tables and
// glyphs it reads. A font the system has installed already serves as it is:
// registering the same font again would parse and map a second copy.
QStringList registerFonts(bool gameFont)
{
    QStringList families;
    for (const BuiltInFont& font : builtInFonts) {
        if ((font.family == gameFamily) != gameFont)
            continue;
        if (isInstalled(font) ||
            QFontDatabase::addApplicationFontFromData(resources::load(fontType, font.file)) != -1)
            families << font.family;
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
