// Prints how far apart the faces of each board look and how well the card
// back stands out from each board, as the boards draw them.
//   content_figures
//
// "% differ" of two faces: the share of a 125-pixel card's pixels whose colour
// differs by more than 64 in some channel, each face drawn on its board's card
// (its own size, on the window colour) as the card widget draws it. Each board
// reports its two closest different faces.
//
// Card back contrast: the WCAG contrast ratio between the board's window colour
// and each pixel of the back's outer edge ring (the outermost 2 pixels on every
// side of the 125 x 125 back); the board reports the least of them.
#include "boards/BoardCatalogue.h"

#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "tests/support/ContrastRatio.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using kippamoo::boards::BoardDefinition;
using kippamoo::platform::centredFit;
using kippamoo::platform::Picture;

std::vector<BoardDefinition> allBoards()
{
    const auto& catalogue = kippamoo::boards::boardCatalogue();
    return {catalogue.begin(), catalogue.end()};
}

// A card face up, painted the way the card widget paints it.
QImage cardShowing(const Picture& picture, const BoardDefinition& board)
{
    QImage card(board.cardSize, board.cardSize, QImage::Format_RGB32);
    card.fill(board.windowColour);
    const QRect target = centredFit(picture.naturalSize(), card.rect());
    QPixmap rendered(target.size());
    rendered.fill(Qt::transparent);
    {
        QPainter painter(&rendered);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        picture.draw(painter, QRectF(QPointF(0, 0), QSizeF(target.size())));
    }
    QPainter painter(&card);
    painter.drawPixmap(target.topLeft(), rendered);
    return card;
}

double percentDiffer(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64
                || std::abs(qBlue(p) - qBlue(q)) > 64)
                ++differing;
        }
    }
    return 100.0 * differing / (125.0 * 125.0);
}

void printClosestFaces(const BoardDefinition& board)
{
    QStringList names;
    std::vector<QImage> cards;
    for (const auto& face : board.faces) {
        names.append(face.name);
        cards.push_back(cardShowing(Picture::fromResource(face.set, face.name), board));
    }
    double closest = 101;
    QString first, second;
    std::vector<double> all;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        for (std::size_t j = i + 1; j < cards.size(); ++j) {
            const double differ = percentDiffer(cards[i], cards[j]);
            all.push_back(differ);
            if (differ < closest) {
                closest = differ;
                first = names[qsizetype(i)];
                second = names[qsizetype(j)];
            }
        }
    }
    std::sort(all.begin(), all.end());
    std::printf("  %-22s closest %-10s %-10s %5.1f %%   median pair %5.1f %%\n", qPrintable(board.title),
                qPrintable(first), qPrintable(second), closest, all[all.size() / 2]);
}

void printCardBackContrast(const BoardDefinition& board)
{
    const QImage back =
        Picture::fromResource(kippamoo::boards::cardBack().set, kippamoo::boards::cardBack().name).toImage();
    constexpr int ring = 2;
    double least = 100;
    for (int y = 0; y < back.height(); ++y) {
        for (int x = 0; x < back.width(); ++x) {
            const bool onRing = x < ring || y < ring || x >= back.width() - ring || y >= back.height() - ring;
            if (onRing)
                least = std::min(least, kippamoo::test::contrastRatio(back.pixel(x, y), board.windowColour.rgb()));
        }
    }
    std::printf("  %-22s window %3d,%3d,%3d   edge ring at least %5.2f:1\n", qPrintable(board.title),
                board.windowColour.red(), board.windowColour.green(), board.windowColour.blue(), least);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    kippamoo::platform::fonts::registerEmbeddedFonts();
    kippamoo::platform::fonts::registerRemainingFonts();

    std::printf("Closest two different faces of each board (%% of a 125 px card's pixels differing by > 64):\n");
    for (const BoardDefinition& board : allBoards())
        printClosestFaces(board);
    std::printf("Card back against each window colour (WCAG contrast ratio):\n");
    for (const BoardDefinition& board : allBoards())
        printCardBackContrast(board);
    return 0;
}
