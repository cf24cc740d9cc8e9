// The resources built into the program, read where they lie: the same bytes
// as the files they were built from, and the fonts among them registered
// under the families the windows ask for.
#include "platform/Error.h"
#include "platform/Fonts.h"
#include "platform/Resources.h"

#include <QFile>
#include <QFontInfo>

#include <gtest/gtest.h>

using namespace kippamoo::platform;

TEST(EmbeddedResources, aResourceReadsAsTheBytesItWasBuiltFrom)
{
    const struct {
        const char* type;
        const char* name;
    } resources[] = {{"TMAINFORM", "rockroll"}, {"FONT", "ComicNeue-Regular.otf"}, {"TANIMALWORDFORM", "Duck2"}};
    for (const auto& resource : resources) {
        SCOPED_TRACE(resource.name);
        QFile file(resources::path(resource.type, resource.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = resources::load(resource.type, resource.name);
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_EQ(bytes, file.readAll());
    }
    EXPECT_THROW(resources::load("TMAINFORM", "no such picture"), Error);
}

TEST(EmbeddedResources, theBuiltInFontsServeTheFamiliesTheWindowsAskFor)
{
    EXPECT_EQ(fonts::registerEmbeddedFonts(), QStringList{"Comic Neue"});
    const QStringList remaining = fonts::registerRemainingFonts();
    EXPECT_TRUE(remaining.contains("DejaVu Sans Condensed")) << remaining.join(", ").toStdString();
    EXPECT_TRUE(remaining.contains("Lato Black") || remaining.contains("Lato")) << remaining.join(", ").toStdString();
    EXPECT_EQ(fonts::registerRemainingFonts(), remaining) << "registered once";

    EXPECT_EQ(QFontInfo(fonts::game(20)).family(), "Comic Neue");
    EXPECT_EQ(QFontInfo(fonts::game(20, true)).family(), "Comic Neue");
    EXPECT_EQ(QFontInfo(fonts::dialog(20)).family(), "DejaVu Sans Condensed");
}
