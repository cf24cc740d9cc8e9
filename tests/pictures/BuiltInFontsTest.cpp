// The fonts built into the program serve the families the windows ask for:
// where the system has them installed, and, run again with a font
// configuration that has no fonts at all, from the program's own copies.
#include "platform/Fonts.h"

#include <QFontInfo>

#include <gtest/gtest.h>

using namespace kippamoo::platform;

TEST(BuiltInFonts, serveTheFamiliesTheWindowsAskFor)
{
    EXPECT_EQ(fonts::registerEmbeddedFonts(), QStringList{"Comic Neue"});
    const QStringList remaining = fonts::registerRemainingFonts();
    EXPECT_EQ(remaining, (QStringList{"DejaVu Sans Condensed", "Lato Black"}));
    EXPECT_EQ(fonts::registerRemainingFonts(), remaining) << "registered once";

    EXPECT_EQ(QFontInfo(fonts::game(20)).family(), "Comic Neue");
    EXPECT_EQ(QFontInfo(fonts::game(20, true)).family(), "Comic Neue");
    EXPECT_TRUE(QFontInfo(fonts::game(20, true)).bold());
    EXPECT_EQ(QFontInfo(fonts::dialog(20)).family(), "DejaVu Sans Condensed");
    EXPECT_TRUE(QFontInfo(fonts::dialog(20, true)).bold());
    QFont heavy(QStringLiteral("Lato Black"));
    EXPECT_EQ(QFontInfo(heavy).family(), "Lato Black");
}
