#include "Fonts.h"

#include <QDirIterator>
#include <QFontDatabase>

namespace kippamoo::platform::fonts {
namespace {

const QString gameFamily = QStringLiteral("Comic Neue");
const QString dialogFamily = QStringLiteral("DejaVu Sans Condensed");
const QString heavyFamily = QStringLiteral("Lato Black");

QFont withPixelSize(const QString& family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

void registerEmbeddedFonts()
{
    QDirIterator fontFiles(QStringLiteral(":/FONT"));
    while (fontFiles.hasNext())
        QFontDatabase::addApplicationFont(fontFiles.next());
}

QFont game(int pixelSize, bool bold)
{
    return withPixelSize(gameFamily, pixelSize, bold);
}

QFont dialog(int pixelSize, bool bold)
{
    return withPixelSize(dialogFamily, pixelSize, bold);
}

QFont heavy(int pixelSize)
{
    return withPixelSize(heavyFamily, pixelSize, false);
}

} // namespace kippamoo::platform::fonts
