// Every face of a board leaves its edge to the ground and the frame that all
// its faces share: nothing of a picture is cut by the edge of the card.
#include "platform/Picture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

using namespace kippamoo::platform;

namespace {

// Compares the faces of each picture set with one another along the outermost two pixels of the
// card. The test runs once for each FaceSet: it decodes all its named faces first, then takes the
// median of each colour channel at each ring pixel as the shared ground and frame. A face fails
// when one channel lies further from that median than Tolerance. No reference picture is needed,
// but the check rests on most faces of a set agreeing at the edge.
struct FaceSet {
    const char* type;
    QStringList names;

    // GoogleTest finds this by argument-dependent lookup and prints the set's type when a case
    // fails.
    friend void PrintTo(const FaceSet& set, std::ostream* out) { *out << set.type; }
};

const QStringList ten{"Duck", "Elephant", "Horse", "unicorn", "Cat", "Flamingo", "PIG", "Lion", "tortoise", "Dog"};
// Objects at namespace scope are initialised in the order they stand, so this list must stay below
// the one it extends.
const QStringList twelve = ten + QStringList{"IMGRED", "IMGYELLOW"};

QStringList lettersFrom(const QString& prefix, char first, char last)
{
    QStringList names;
    for (char letter = first; letter <= last; ++letter)
        names << prefix + QLatin1Char(letter);
    return names;
}

constexpr int Margin = 2;      // the outer ring of the card, in pixels
constexpr int Tolerance = 48;  // per channel, for the JPEG faces' noise

bool onRing(int x, int y, int side)
{
    // With a side of 125 the ring is columns and rows 0, 1, 123 and 124.
    return x < Margin || y < Margin || x >= side - Margin || y >= side - Margin;
}

int median(std::vector<int> values)
{
    // The list is taken by value because nth_element reorders it, while the caller still needs
    // index n to mean face n. It must not be empty. For ten values this gives index 5, the sixth
    // smallest, with no averaging.
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

class BoardFaces : public ::testing::TestWithParam<FaceSet> {};

// The ring common to the faces is their pixel-by-pixel median; a face that
// reaches into the ring stands out from it.
TEST_P(BoardFaces, keepOffTheOuterTwoPixels)
{
    std::vector<QImage> faces;
    for (const QString& name : GetParam().names) {
        faces.push_back(Picture::fromResource(QString::fromLatin1(GetParam().type), name).toImage().convertToFormat(
            QImage::Format_RGB32));
        // The loops below read pixels up to 124 in both directions, so a face of another size has
        // to stop the test here.
        ASSERT_EQ(faces.back().size(), QSize(125, 125)) << name.toStdString();
    }
    const int side = 125;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (!onRing(x, y, side))
                continue;
            std::array<std::vector<int>, 3> channels;
            for (const QImage& face : faces) {
                const QRgb pixel = face.pixel(x, y);
                channels[0].push_back(qRed(pixel));
                channels[1].push_back(qGreen(pixel));
                channels[2].push_back(qBlue(pixel));
            }
            const std::array<int, 3> common{median(channels[0]), median(channels[1]), median(channels[2])};
            for (std::size_t index = 0; index < faces.size(); ++index) {
                for (std::size_t channel = 0; channel < 3; ++channel) {
                    // A difference of exactly 48 still passes; 49 fails.
                    if (std::abs(channels[channel][index] - common[channel]) > Tolerance) {
                        ADD_FAILURE() << GetParam().names[qsizetype(index)].toStdString() << " reaches the edge at ("
                                      << x << ", " << y << ")";
                        // Stops at the first stray pixel, as one bad face could otherwise report
                        // up to 984 ring pixels.
                        return;
                    }
                }
            }
        }
    }
}

// The letters set comes to 52 faces; loA is added by hand because its letter is a capital, unlike
// those from lob to loz.
INSTANTIATE_TEST_SUITE_P(Boards, BoardFaces,
                         ::testing::Values(FaceSet{"words",
                                                   {"Duck2", "Elephant2", "Horse2", "Unicorn2", "Cat2", "flamingo2",
                                                    "Pig2", "Lion2", "Tortoise2", "dog2"}},
                                           FaceSet{"shapes", ten}, FaceSet{"numbers", ten},
                                           FaceSet{"letters", lettersFrom("UP", 'A', 'Z') + QStringList{"loA"} +
                                                                  lettersFrom("lo", 'b', 'z')},
                                           FaceSet{"colours", twelve}, FaceSet{"music", twelve},
                                           FaceSet{"faces", twelve}),
                         [](const auto& tested) { return std::string(tested.param.type); });

} // namespace
