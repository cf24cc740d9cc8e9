// How sharp the boards draw their faces on a large screen: each face as a card
// shows it, against the same face drawn straight at that size from its source.
// The program runs once at the screen's own pixel ratio and once at 200 %
// (QT_SCALE_FACTOR=2), where a face made at its layout size and then doubled
// pixel for pixel, or a 125-pixel photo stretched, is visibly soft.
#include "boards/BoardCatalogue.h"
#include "platform/Picture.h"

#include "tests/support/FaceSharpness.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace kippamoo;

namespace {

struct Screen {
    const char* name;
    QSize devicePixels;
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

// A face drawn from the right pixels differs from its source by resampling
// and JPEG noise only: about 2 levels on average at worst, above 32 dB. A face
// made from its 125-pixel picture stretched, or doubled pixel for pixel at
// 200 %, differs along every edge: 19 to 29 dB.
constexpr double MostMeanDifference = 3.0;
constexpr double LeastPsnr = 30.0;

class FaceOnALargeScreen : public ::testing::TestWithParam<Screen> {
protected:
    static void SetUpTestSuite() { test::loadPictureFonts(); }
};

TEST_P(FaceOnALargeScreen, IsDrawnAsSharpAsItsSource)
{
    for (const boards::BoardDefinition& board : boards::boardCatalogue()) {
        test::BoardOnScreen screen(board, GetParam().devicePixels);
        for (int faceValue = 0; faceValue < board.faces.size(); ++faceValue) {
            const QImage drawn = screen.faceAsDrawn(faceValue);
            const QImage source = screen.faceFromSource(faceValue);
            ASSERT_EQ(drawn.size(), source.size()) << board.title.toStdString();
            const test::FaceDifference difference = test::difference(drawn, source);
            EXPECT_LE(difference.meanAbsolute, MostMeanDifference)
                << board.title.toStdString() << ", face " << faceValue << " at pixel ratio "
                << qApp->devicePixelRatio();
            EXPECT_GE(difference.psnr, LeastPsnr) << board.title.toStdString() << ", face " << faceValue
                                                  << " at pixel ratio " << qApp->devicePixelRatio();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FaceOnALargeScreen,
                         ::testing::Values(Screen{"1920 x 1080", {1920, 1080}},
                                           Screen{"twice the layout, 1600 x 1200", {1600, 1200}},
                                           Screen{"three times the layout, 2400 x 1800", {2400, 1800}}));

// Drawn at the layout's own size on a screen of pixel ratio 1, a card shows
// the 125-pixel picture itself, not a finer one reduced.
TEST(FaceAtLayoutSize, IsTheStoredPicturePixelForPixel)
{
    if (qApp->devicePixelRatio() != 1.0)
        GTEST_SKIP() << "the layout's own size in device pixels needs a pixel ratio of 1";
    const boards::BoardDefinition& board = boards::boardDefinition(u"FacesForm");
    test::BoardOnScreen screen(board, {800, 600});
    for (int faceValue = 0; faceValue < board.faces.size(); ++faceValue) {
        const boards::PictureName& face = board.faces[faceValue];
        const QImage stored = platform::Picture::fromResource(face.set, face.name).toImage();
        EXPECT_EQ(screen.faceAsDrawn(faceValue), stored.convertToFormat(QImage::Format_RGB32)) << faceValue;
    }
}

} // namespace
