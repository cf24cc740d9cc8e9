// The resources built into the program, read where they lie: the same bytes
// as the files they were built from.
#include "platform/Error.h"
#include "platform/Resources.h"

#include <QFile>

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

// A window's pictures are built in from several lists, one for each stored
// resolution and one for the drawings: its listing holds them all.
TEST(EmbeddedResources, aTypeListsItsResourcesFromEveryListThatHoldsThem)
{
    const QStringList animals = resources::names("TANIMALFORM");
    const QStringList menu = resources::names("TMAINFORM");
    const struct {
        const QStringList& listing;
        const char* type;
        const char* name;
        bool listed;
    } cases[] = {
        {animals, "TANIMALFORM", "Cover", true},     {animals, "TANIMALFORM", "Cover@2x", true},
        {animals, "TANIMALFORM", "Cover@3x", true},  {animals, "TANIMALFORM", "Duck", true},
        {animals, "TANIMALFORM", "Cover@4x", false}, {menu, "TMAINFORM", "rockroll@2x", true},
        {menu, "TMAINFORM", "CloseGlyph", true},     {menu, "TMAINFORM", "Cover", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.listing.contains(c.name), c.listed);
        EXPECT_EQ(resources::exists(c.type, c.name), c.listed);
    }
    EXPECT_TRUE(resources::names("NO SUCH TYPE").isEmpty());
}
