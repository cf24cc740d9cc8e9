// Prints how sharp the boards draw their faces on large screens: for each
// board, each face as a card shows it against the same face drawn straight at
// that size from its source (the drawing rendered at that size, or the
// picture generator's code drawing at that size).
//   face_sharpness                      at the screen's own pixel ratio
//   QT_SCALE_FACTOR=2 face_sharpness    at 200 %
//
// "mean diff": the mean absolute difference of the colour channels (0-255)
// over the board's faces, and the largest of one face; "PSNR": the least
// peak signal-to-noise ratio of one face, in dB (higher is closer).
#include "boards/BoardCatalogue.h"
#include "platform/Application.h"

#include "tests/support/FaceSharpness.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    const QTemporaryDir runtimeDir;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    kippamoo::platform::Application application(argc, argv, QStringLiteral("Kippamoo"));
    kippamoo::test::loadPictureFonts();

    const struct {
        const char* name;
        QSize devicePixels;
    } screens[] = {{"1920 x 1080", {1920, 1080}}, {"1600 x 1200", {1600, 1200}}, {"2400 x 1800", {2400, 1800}}};

    std::printf("pixel ratio %.2f\n", application.devicePixelRatio());
    for (const auto& screen : screens) {
        std::printf("\nscreen %s (device pixels)\n", screen.name);
        std::printf("%-22s %8s %10s %10s %9s\n", "board", "face px", "mean diff", "worst", "PSNR min");
        double allDifference = 0;
        int allFaces = 0;
        for (const auto& board : kippamoo::boards::boardCatalogue()) {
            kippamoo::test::BoardOnScreen shown(board, screen.devicePixels);
            double sum = 0;
            double worst = 0;
            double leastPsnr = std::numeric_limits<double>::infinity();
            int side = 0;
            for (int faceValue = 0; faceValue < board.faces.size(); ++faceValue) {
                const QImage drawn = shown.faceAsDrawn(faceValue);
                const auto difference = kippamoo::test::difference(drawn, shown.faceFromSource(faceValue));
                sum += difference.meanAbsolute;
                worst = std::max(worst, difference.meanAbsolute);
                leastPsnr = std::min(leastPsnr, difference.psnr);
                side = std::max(side, std::max(drawn.width(), drawn.height()));
            }
            const int faces = int(board.faces.size());
            allDifference += sum;
            allFaces += faces;
            std::printf("%-22s %8d %10.2f %10.2f %9.1f\n", qPrintable(board.title), side, sum / faces, worst,
                        leastPsnr);
        }
        std::printf("%-22s %8s %10.2f\n", "all faces", "", allDifference / allFaces);
    }
    return 0;
}
