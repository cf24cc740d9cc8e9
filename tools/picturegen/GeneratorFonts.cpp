#include "GeneratorFonts.h"

#include <QFile>
#include <QFontDatabase>

#include <stdexcept>

namespace picturegen::fonts {
namespace {

struct FontFile {
    const char* path;
    const char* package;
};

// The drawings of the other boards may name any of the program's own fonts,
// so the previews load those as well.
constexpr FontFile fontFiles[] = {
    {"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", "fonts-quicksand"},
    {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf", "fonts-comic-neue"},
    {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", "fonts-comic-neue"},
    {"/usr/share/fonts/truetype/lato/Lato-Black.ttf", "fonts-lato"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf", "fonts-dejavu-extra"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf", "fonts-dejavu-extra"},
};

QFont withPixelSize(const QString& family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace

void load()
{
    for (const FontFile& file : fontFiles) {
        const QString path = QString::fromLatin1(file.path);
        if (!QFile::exists(path) || QFontDatabase::addApplicationFont(path) < 0)
            throw std::runtime_error(std::string("Cannot load the font ") + file.path +
                                     ": install the Debian package " + file.package);
    }
}

QFont rounded(int pixelSize)
{
    return withPixelSize(QStringLiteral("Quicksand"), pixelSize, true);
}

QFont game(int pixelSize, bool bold)
{
    return withPixelSize(QStringLiteral("Comic Neue"), pixelSize, bold);
}

QFont heavy(int pixelSize)
{
    return withPixelSize(QStringLiteral("Lato Black"), pixelSize, false);
}

} // namespace picturegen::fonts
