// How the cards draw their pictures: the back and the 125-pixel faces at
// their own size on both card sizes, the large animal drawings shrunk to fit
// with their shape kept.
#include "platform/Picture.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace kippamoo::platform;

namespace {

struct CardPicture {
    QString type;
    QString name;
};

void PrintTo(const CardPicture& picture, std::ostream* out)
{
    *out << picture.type.toStdString() << "/" << picture.name.toStdString();
}

// The two card sizes of the boards.
const std::vector<int> cardSides{126, 130};

// A card's picture drawn as the card draws it, on a transparent card.
QImage drawnOnCard(const Picture& picture, int side)
{
    QImage card(side, side, QImage::Format_ARGB32);
    card.fill(Qt::transparent);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    picture.draw(painter, centredFit(picture.naturalSize(), card.rect()));
    return card;
}

QRect paintedArea(const QImage& card)
{
    QRect area;
    for (int y = 0; y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x)
            if (qAlpha(card.pixel(x, y)) != 0)
                area |= QRect(x, y, 1, 1);
    return area;
}

class FullSizeFace : public ::testing::TestWithParam<CardPicture> {};

// The card back and the 125-pixel faces are never scaled: every pixel of the
// picture lands on the card unchanged, 0 px in on a 126 card and 2 px in on a 130 card.
TEST_P(FullSizeFace, IsDrawnPixelForPixelOnEveryCardSize)
{
    const Picture picture = Picture::fromResource(GetParam().type, GetParam().name);
    const QImage pixels = picture.toImage();
    ASSERT_EQ(pixels.size(), QSize(125, 125));
    for (const int side : cardSides) {
        const int inset = (side - 125) / 2;
        const QImage card = drawnOnCard(picture, side);
        EXPECT_EQ(paintedArea(card), QRect(inset, inset, 125, 125)) << "card " << side;
        EXPECT_EQ(card.copy(inset, inset, 125, 125).convertToFormat(QImage::Format_RGB32),
                  pixels.convertToFormat(QImage::Format_RGB32))
            << "card " << side;
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, FullSizeFace,
                         ::testing::Values(CardPicture{"cover", "Cover"}, CardPicture{"shapes", "Duck"},
                                           CardPicture{"numbers", "Lion"}, CardPicture{"letters", "loA"},
                                           CardPicture{"letters", "UPW"}, CardPicture{"colours", "IMGYELLOW"},
                                           CardPicture{"faces", "Dog"}));

struct Placement {
    QSize natural;
    int side;
    QRect expected;
};

void PrintTo(const Placement& placement, std::ostream* out)
{
    *out << placement.natural.width() << "x" << placement.natural.height() << " on " << placement.side;
}

class PicturePlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(PicturePlacement, IsCentredAndShrunkOnlyWhenLarger)
{
    const Placement& placement = GetParam();
    EXPECT_EQ(centredFit(placement.natural, QRect(0, 0, placement.side, placement.side)), placement.expected);
}

INSTANTIATE_TEST_SUITE_P(
    CardSizes, PicturePlacement,
    ::testing::Values(
        // The back and the faces: at their own size; an odd spare pixel goes right and below.
        Placement{{125, 125}, 126, {0, 0, 125, 125}}, Placement{{125, 125}, 130, {2, 2, 125, 125}},
        // Wide drawings fill the card's width, tall ones its height.
        Placement{{328, 236}, 126, {0, 18, 126, 90}}, Placement{{918, 766}, 130, {0, 11, 130, 108}},
        Placement{{518, 669}, 126, {14, 0, 97, 126}}, Placement{{1022, 520}, 130, {0, 32, 130, 66}},
        // Exactly the card's size: neither shrunk nor moved.
        Placement{{126, 126}, 126, {0, 0, 126, 126}}));

class AnimalDrawing : public ::testing::TestWithParam<CardPicture> {};

// Every animal drawing is larger than either card, so it is shrunk until it
// just fits, keeping its shape, and drawn in the middle.
TEST_P(AnimalDrawing, IsShrunkToFitWithItsShapeKept)
{
    const Picture picture = Picture::fromResource(GetParam().type, GetParam().name);
    const QSize natural = picture.naturalSize();
    for (const int side : cardSides) {
        const QRect placed = centredFit(natural, QRect(0, 0, side, side));
        ASSERT_TRUE(natural.width() > side || natural.height() > side);
        EXPECT_TRUE(placed.width() == side || placed.height() == side) << "card " << side;
        EXPECT_TRUE(QRect(0, 0, side, side).contains(placed)) << "card " << side;
        const double naturalShape = double(natural.width()) / natural.height();
        // Cutting the short side to whole pixels changes the shape by less than a pixel's worth.
        const double tolerance = 1.0 / std::min(placed.width(), placed.height()) * naturalShape;
        EXPECT_NEAR(double(placed.width()) / placed.height(), naturalShape, tolerance) << "card " << side;
        EXPECT_LE(std::abs((side - placed.right() - 1) - placed.left()), 1) << "centred across, card " << side;
        EXPECT_LE(std::abs((side - placed.bottom() - 1) - placed.top()), 1) << "centred down, card " << side;
    }
}

INSTANTIATE_TEST_SUITE_P(Animals, AnimalDrawing,
                         ::testing::Values(CardPicture{"animals", "Duck"}, CardPicture{"animals", "Elephant"},
                                           CardPicture{"animals", "Horse"}, CardPicture{"animals", "unicorn"},
                                           CardPicture{"animals", "Cat"}, CardPicture{"animals", "Flamingo"},
                                           CardPicture{"animals", "PIG"}, CardPicture{"animals", "Lion"},
                                           CardPicture{"animals", "tortoise"}, CardPicture{"animals", "Dog"}));

} // namespace
