// Which stored resolution a picture is drawn from, and what a finer one
// changes (its pixels) and keeps (its natural size).
#include "platform/PictureResolution.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

using namespace kippamoo::platform;

namespace {

// Checks the choice of a stored resolution in three steps: the bare rule on lists of numbers, the
// names of the finer pictures, and real pictures loaded at a given scale. The first step calls
// bestResolution directly; the last goes through Picture::fromResource and compares the chosen
// resolution, the natural size and the pixel count.
struct ResolutionCase {
    const char* what;
    QList<int> stored;
    // How many screen pixels one natural pixel covers; below 1 the board is drawn reduced.
    double devicePixelsPerPixel;
    int expected;
};

void PrintTo(const ResolutionCase& resolutionCase, std::ostream* out)
{
    *out << resolutionCase.what;
}

class BestResolution : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(BestResolution, IsTheSmallestFineEnoughElseTheFinest)
{
    // With 1, 2 and 3 stored, a scale of 1.8 takes 2, the smallest that is not below it, and 3.6
    // takes 3 because nothing finer exists.
    EXPECT_EQ(bestResolution(GetParam().stored, GetParam().devicePixelsPerPixel), GetParam().expected);
}

// The case of 2.0 + 1e-9 needs a small tolerance in the comparison: a strict one would take the
// triple. The tolerance must stay well under 0.05, since 1.05 has to move on to the double.
INSTANTIATE_TEST_SUITE_P(
    Scales, BestResolution,
    ::testing::Values(ResolutionCase{"a 1:1 board draws the natural picture", {1, 2, 3}, 1.0, 1},
                      ResolutionCase{"a board drawn smaller still draws the natural one", {1, 2, 3}, 0.75, 1},
                      ResolutionCase{"just above 1 needs the double", {1, 2, 3}, 1.05, 2},
                      ResolutionCase{"1920 x 1080 (1.8) draws the double, reduced", {1, 2, 3}, 1.8, 2},
                      ResolutionCase{"200 % draws the double itself", {1, 2, 3}, 2.0, 2},
                      ResolutionCase{"a rounding error above 2 is still 2", {1, 2, 3}, 2.0 + 1e-9, 2},
                      ResolutionCase{"2.4 needs the triple", {1, 2, 3}, 2.4, 3},
                      ResolutionCase{"beyond the finest draws the finest", {1, 2, 3}, 3.6, 3},
                      ResolutionCase{"a picture stored once draws that one", {1}, 2.0, 1},
                      ResolutionCase{"a missing triple falls back to the double", {1, 2}, 2.7, 2}));

TEST(ResolutionName, NamesTheFinerPicturesAfterTheNaturalOne)
{
    // The natural picture carries no suffix, so its name is the plain resource name.
    EXPECT_EQ(resolutionName("Duck", 1), "Duck");
    EXPECT_EQ(resolutionName("Duck", 2), "Duck@2x");
    EXPECT_EQ(resolutionName("rockroll", 3), "rockroll@3x");
}

struct StoredCase {
    const char* type;
    const char* name;
    double devicePixelsPerPixel;
    int resolution;
    QSize natural;
};

// Names the failing case by set, picture and scale, as GoogleTest would otherwise know it only by
// its number.
void PrintTo(const StoredCase& stored, std::ostream* out)
{
    *out << stored.type << "/" << stored.name << " at " << stored.devicePixelsPerPixel;
}

class FinerPicture : public ::testing::TestWithParam<StoredCase> {};

// Only the chosen resolution is decoded, and the picture keeps its own
// natural size, so that a card places it exactly as before.
TEST_P(FinerPicture, KeepsItsNaturalSizeWithMorePixels)
{
    const StoredCase& stored = GetParam();
    const Picture picture = Picture::fromResource(stored.type, stored.name, stored.devicePixelsPerPixel);
    EXPECT_EQ(picture.resolution(), stored.resolution);
    // The natural size must not grow with the resolution, or a card would lay out the finer
    // picture larger.
    EXPECT_EQ(picture.naturalSize(), stored.natural);
    if (picture.format() != Picture::Format::Svg) {
        // Dog at 1.8 takes the double, so the image must be 250 by 250 while the natural size
        // stays 125 by 125. Drawings are left out: they report resolution 1 even at scale 3.
        EXPECT_EQ(picture.toImage(double(stored.resolution)).size(), stored.natural * stored.resolution);
    }
}

// TheMusic is asked for at 3.0 but expects 2, as the previews are stored no finer than double.
INSTANTIATE_TEST_SUITE_P(Pictures, FinerPicture,
                         ::testing::Values(StoredCase{"faces", "Dog", 1.0, 1, {125, 125}},
                                           StoredCase{"faces", "Dog", 1.8, 2, {125, 125}},
                                           StoredCase{"letters", "loA", 2.5, 3, {125, 125}},
                                           StoredCase{"cover", "Cover", 2.0, 2, {125, 125}},
                                           StoredCase{"menu", "rockroll", 2.0, 2, {600, 450}},
                                           StoredCase{"menu", "TheMusic", 3.0, 2, {350, 262}},
                                           // Drawings are drawn at any size from the one source.
                                           StoredCase{"animals", "Lion", 2.0, 1, {918, 766}},
                                           StoredCase{"music", "Duck", 3.0, 1, {125, 125}}));

} // namespace
