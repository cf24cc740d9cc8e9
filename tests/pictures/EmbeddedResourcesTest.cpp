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
    } resources[] = {{"menu", "rockroll"}, {"FONT", "ComicNeue-Regular.otf"}, {"words", "Duck2"}};
    for (const auto& resource : resources) {
        SCOPED_TRACE(resource.name);
        QFile file(resources::path(resource.type, resource.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = resources::load(resource.type, resource.name);
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_EQ(bytes, file.readAll());
    }
    EXPECT_THROW(resources::load("menu", "no such picture"), Error);
}

// A picture set is built in from several lists, one for each stored
// resolution: its listing holds them all.
TEST(EmbeddedResources, aSetListsItsResourcesFromEveryListThatHoldsThem)
{
    const QStringList cover = resources::names("cover");
    const QStringList menu = resources::names("menu");
    const QStringList animals = resources::names("animals");
    const struct {
        const QStringList& listing;
        const char* type;
        const char* name;
        bool listed;
    } cases[] = {
        {cover, "cover", "Cover", true},     {cover, "cover", "Cover@2x", true}, {cover, "cover", "Cover@3x", true},
        {cover, "cover", "Cover@4x", false}, {animals, "animals", "Duck", true}, {animals, "animals", "Cover", false},
        {menu, "menu", "rockroll@2x", true}, {menu, "menu", "CloseGlyph", true}, {menu, "menu", "Cover", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.listing.contains(c.name), c.listed);
        EXPECT_EQ(resources::exists(c.type, c.name), c.listed);
    }
    EXPECT_TRUE(resources::names("NO SUCH TYPE").isEmpty());
}
