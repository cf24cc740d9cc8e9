// Every picture the windows look up: present under its picture set and
// name, in its format and size, and decodable.
#include "platform/Picture.h"
#include "platform/PictureResolution.h"
#include "platform/Resources.h"

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace kippamoo::platform;
using namespace Qt::StringLiterals;

namespace {

// Holds one table of expected pictures against the resources built into the program.
// allExpectedPictures builds the table from the name lists, and both WindowPicture tests run for
// each entry: one checks the stored format and size, the other the finer copies of photos. The
// small parsers read JPEG and bitmap fields straight from the bytes, so these facts do not depend
// on the decoder under test. A last test looks at the palette and transparency of the close glyph.
enum class Kind { BaselineJpeg, ProgressiveJpeg, Svg, SixteenColourBitmap, PalettePng };

struct ExpectedPicture {
    QString type;
    QString name;
    Kind kind;
    QSize size; // the natural size for drawings

    // Shows a failing entry as type/name, found by GoogleTest through argument-dependent lookup.
    friend void PrintTo(const ExpectedPicture& picture, std::ostream* out)
    {
        *out << picture.type.toStdString() << "/" << picture.name.toStdString();
    }
};

const QSize face(125, 125);
const QSize preview(350, 262);

const QStringList tenNames{"Duck", "Elephant", "Horse", "unicorn", "Cat", "Flamingo", "PIG", "Lion", "tortoise", "Dog"};
// Must follow tenNames, since objects at namespace scope in one file are initialised from top to
// bottom.
const QStringList twelveNames = tenNames + QStringList{"IMGRED", "IMGYELLOW"};
const QStringList wordNames{"Duck2", "Elephant2", "Horse2", "Unicorn2", "Cat2",
                            "flamingo2", "Pig2", "Lion2", "Tortoise2", "dog2"};

QStringList capitalNames()
{
    QStringList names;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        names << QStringLiteral("UP") + QLatin1Char(letter);
    return names;
}

QStringList smallLetterNames()
{
    // The first name ends in a capital, loA, so the loop can only make the other 25.
    QStringList names{"loA"};
    for (char letter = 'b'; letter <= 'z'; ++letter)
        names << QStringLiteral("lo") + QLatin1Char(letter);
    return names;
}

// Appends one entry for each name, all sharing the same format and size; pictures that differ in
// size are added singly or by addAnimals.
void addAll(std::vector<ExpectedPicture>& pictures, const QString& type, const QStringList& names, Kind kind,
            QSize size)
{
    for (const QString& name : names)
        pictures.push_back({type, name, kind, size});
}

void addAnimals(std::vector<ExpectedPicture>& pictures, const QString& type)
{
    // Each animal drawing has its own natural size, unlike the card faces, which are all 125 by
    // 125.
    const std::vector<std::pair<QString, QSize>> animals{
        {"Duck", {328, 236}},     {"Horse", {249, 267}},    {"Elephant", {269, 260}}, {"unicorn", {518, 669}},
        {"Cat", {586, 344}},      {"Flamingo", {617, 412}}, {"PIG", {634, 413}},      {"Lion", {918, 766}},
        {"tortoise", {1022, 520}}, {"Dog", {205, 171}}};
    for (const auto& [name, size] : animals)
        pictures.push_back({type, name, Kind::Svg, size});
}

// A picture added to the program is checked only once it is listed here. The same name may occur
// under several types, but a pair of type and name must occur once, because testName turns it into
// the test's name.
std::vector<ExpectedPicture> allExpectedPictures()
{
    std::vector<ExpectedPicture> pictures;
    pictures.push_back({"menu", "rockroll", Kind::ProgressiveJpeg, {600, 450}});
    addAll(pictures, "menu", {"pairs", "Pairs2", "shapes", "numbers", "upletters", "loletters", "uplo"},
           Kind::BaselineJpeg, preview);
    addAll(pictures, "menu", {"TheColours", "TheMusic", "TheFaces"}, Kind::ProgressiveJpeg, preview);
    pictures.push_back({"menu", "CloseGlyph", Kind::SixteenColourBitmap, {16, 16}});
    pictures.push_back({"icon", "MAINICON", Kind::PalettePng, {32, 32}});

    pictures.push_back({"cover", "Cover", Kind::BaselineJpeg, face});
    addAnimals(pictures, "animals");
    addAll(pictures, "words", wordNames, Kind::Svg, face);
    addAll(pictures, "shapes", tenNames, Kind::BaselineJpeg, face);
    addAll(pictures, "numbers", tenNames, Kind::BaselineJpeg, face);
    addAll(pictures, "letters", smallLetterNames() + capitalNames(), Kind::BaselineJpeg, face);
    addAll(pictures, "colours", twelveNames, Kind::BaselineJpeg, face);
    addAll(pictures, "music", twelveNames, Kind::Svg, face);
    addAll(pictures, "faces", twelveNames, Kind::BaselineJpeg, face);
    return pictures;
}

// What a JPEG file's frame header says: its size, its colour components and
// whether its scans are progressive.
struct JpegFrame {
    QSize size;
    int components = 0;
    bool progressive = false;
};

// Walks the segments from marker to marker until it meets a frame header. If it finds none it
// returns the default frame, whose invalid size and zero components fail the caller's checks.
JpegFrame frameOf(const QByteArray& jpeg)
{
    int at = 2; // after the start-of-image marker
    // The bound keeps the furthest read, byte(9), inside the data; a byte other than 0xFF where a
    // marker is due also ends the walk.
    while (at + 9 < jpeg.size() && static_cast<uchar>(jpeg[at]) == 0xFF) {
        const auto marker = static_cast<uchar>(jpeg[at + 1]);
        const auto byte = [&jpeg, at](int offset) { return static_cast<uchar>(jpeg[at + offset]); };
        // 0xC0 is a baseline frame and 0xC2 a progressive one. The height is stored before the
        // width, each with its high byte first, so a width of 350 is 0x01 0x5E, or 256 + 94.
        if (marker == 0xC0 || marker == 0xC2)
            return {QSize(byte(7) << 8 | byte(8), byte(5) << 8 | byte(6)), byte(9), marker == 0xC2};
        // The stored length counts its own two bytes but not the marker's two. A first segment of
        // length 16 at offset 2 therefore leads to offset 20.
        at += 2 + (byte(2) << 8 | byte(3));
    }
    return {};
}

quint16 littleEndian16(const QByteArray& bytes, int at)
{
    // Without the casts a byte of 0x80 or more could be sign-extended where char is signed, and
    // would spoil the upper bits. The caller must make sure that at + 1 is within the data.
    return static_cast<quint16>(static_cast<uchar>(bytes[at]) | static_cast<uchar>(bytes[at + 1]) << 8);
}

class WindowPicture : public ::testing::TestWithParam<ExpectedPicture> {};

TEST_P(WindowPicture, IsStoredInItsFormatAndSize)
{
    const ExpectedPicture& expected = GetParam();
    // Stops the case here, as loading a missing resource throws and would hide the plain reason.
    ASSERT_TRUE(resources::exists(expected.type, expected.name));
    const QByteArray bytes = resources::load(expected.type, expected.name);

    switch (expected.kind) {
    case Kind::BaselineJpeg:
    case Kind::ProgressiveJpeg: {
        const JpegFrame frame = frameOf(bytes);
        EXPECT_EQ(frame.size, expected.size);
        EXPECT_EQ(frame.components, 3);
        EXPECT_EQ(frame.progressive, expected.kind == Kind::ProgressiveJpeg);
        // The start marker, the segment's marker and its length take six bytes, so the identifier
        // starts at offset 6. Its closing zero is part of the five bytes compared, which the _ba
        // literal keeps.
        EXPECT_TRUE(bytes.mid(6, 5) == "JFIF\0"_ba) << "a JFIF file";
        const Picture picture = Picture::fromResource(expected.type, expected.name); // decodes it
        EXPECT_EQ(picture.format(), Picture::Format::Jpeg);
        EXPECT_EQ(picture.naturalSize(), expected.size);
        break;
    }
    case Kind::Svg: {
        const Picture picture = Picture::fromResource(expected.type, expected.name);
        EXPECT_EQ(picture.format(), Picture::Format::Svg);
        EXPECT_EQ(picture.naturalSize(), expected.size);
        break;
    }
    case Kind::SixteenColourBitmap: {
        // A bitmap opens with a file header of 14 bytes and an info header of 40; the bits per
        // pixel at offset 28 can be read only if these are there.
        ASSERT_GE(bytes.size(), 54);
        EXPECT_EQ(littleEndian16(bytes, 28), 4) << "bits per pixel";
        const Picture picture = Picture::fromResource(expected.type, expected.name);
        EXPECT_EQ(picture.format(), Picture::Format::Bitmap);
        EXPECT_EQ(picture.naturalSize(), expected.size);
        break;
    }
    case Kind::PalettePng: {
        // The icon is read with Qt's own reader rather than through Picture, because its palette
        // is what matters here. The reader opens the buffer itself.
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), "png");
        const QImage image = reader.read();
        EXPECT_EQ(image.size(), expected.size);
        // An indexed image proves that the file carries a palette, and the next check limits that
        // palette to 16 colours.
        EXPECT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_LE(image.colorCount(), 16);
        break;
    }
    }
}

// The quantization tables of a JPEG file (its DQT segments), which its quality sets.
QByteArray quantizationTables(const QByteArray& jpeg)
{
    // All tables are joined in file order, so two files compare equal only if their tables also
    // come in the same order and grouping.
    QByteArray tables;
    int at = 2; // after the start-of-image marker
    while (at + 4 <= jpeg.size() && static_cast<uchar>(jpeg[at]) == 0xFF) {
        const auto marker = static_cast<uchar>(jpeg[at + 1]);
        // The length includes its own two bytes, so a segment of length 67 gives 65 bytes of
        // tables, starting at offset 4.
        const int length = static_cast<uchar>(jpeg[at + 2]) << 8 | static_cast<uchar>(jpeg[at + 3]);
        if (marker == 0xDB)
            tables += jpeg.mid(at + 4, length - 2);
        if (marker == 0xDA) // the scans begin: no table comes after
            break;
        at += 2 + length;
    }
    return tables;
}

// The generated photos (card pictures, title picture, previews) are stored
// again at finer resolutions, for large screens: exactly that multiple of
// their size, in the same format and at the same quality. Drawings need none.
TEST_P(WindowPicture, IsStoredAtFinerResolutionsWhenItIsAPhoto)
{
    const ExpectedPicture& expected = GetParam();
    const bool photo = expected.kind == Kind::BaselineJpeg || expected.kind == Kind::ProgressiveJpeg;
    // Photos of the menu have only a double, other photos a double and a triple, and everything
    // else an empty list, which skips the loop below.
    const QList<int> finer = !photo ? QList<int>{} : expected.type == "menu"_L1 ? QList<int>{2} : QList<int>{2, 3};
    // The whole list is compared, so a surplus resolution fails just as a lacking one does, and
    // the natural size must come first.
    EXPECT_EQ(storedResolutions(expected.type, expected.name), QList<int>{1} + finer);
    const QByteArray natural = resources::load(expected.type, expected.name);
    for (const int resolution : finer) {
        const QByteArray bytes = resources::load(expected.type, resolutionName(expected.name, resolution));
        const JpegFrame frame = frameOf(bytes);
        // The title picture, 600 by 450, must be 1200 by 900 in its double.
        EXPECT_EQ(frame.size, expected.size * resolution) << resolution << "x";
        EXPECT_EQ(frame.components, 3) << resolution << "x";
        EXPECT_EQ(frame.progressive, expected.kind == Kind::ProgressiveJpeg) << resolution << "x";
        // Two empty results would count as equal in the next check, so tables must have been found
        // first.
        EXPECT_FALSE(quantizationTables(bytes).isEmpty());
        EXPECT_EQ(quantizationTables(bytes), quantizationTables(natural)) << resolution << "x: the same quality";
    }
}

std::string testName(const ::testing::TestParamInfo<ExpectedPicture>& info)
{
    // GoogleTest wants unique names made of letters, digits and underscores. The type in front
    // keeps shapes_Duck apart from numbers_Duck.
    return (info.param.type + QLatin1Char('_') + info.param.name).toStdString();
}

INSTANTIATE_TEST_SUITE_P(AllSets, WindowPicture, ::testing::ValuesIn(allExpectedPictures()), testName);

// The palette is read from the raw bytes, since the decoded picture shows only the colours it
// uses; transparency is checked on the decoded picture.
TEST(CloseGlyph, UsesTheStandardSixteenColoursAndDrawsItsWhiteGroundTransparent)
{
    const QByteArray bytes = resources::load("menu", "CloseGlyph");
    const QList<QRgb> standard{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                               0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    // The palette follows directly after the two headers, at byte 54.
    constexpr int paletteStart = 14 + 40;
    for (int index = 0; index < standard.size(); ++index) {
        // Entry 9 starts at 54 + 36 = 90; its bytes 0, 0 and 255 must read as 0xFF0000.
        const int at = paletteStart + index * 4; // blue, green, red, unused
        const QRgb colour = qRgb(static_cast<uchar>(bytes[at + 2]), static_cast<uchar>(bytes[at + 1]),
                                 static_cast<uchar>(bytes[at]));
        // qRgb sets the alpha bits to 255 while the list leaves them at zero, so they are masked
        // off before comparing.
        EXPECT_EQ(colour & 0xFFFFFF, standard[index]) << "palette entry " << index;
    }

    const QImage glyph = Picture::fromResource("menu", "CloseGlyph").toImage();
    // Rows count from the top in QImage, so row 15 is the lowest of the 16.
    EXPECT_EQ(qAlpha(glyph.pixel(0, 15)), 0) << "the lower-left white is transparent";
    // Here the alpha bits are compared too, so the red must also be fully opaque.
    EXPECT_EQ(glyph.pixel(7, 7), qRgb(255, 0, 0)) << "a red square";
}

} // namespace
