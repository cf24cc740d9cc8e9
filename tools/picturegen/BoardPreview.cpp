#include "BoardPreview.h"

#include "Boards.h"
#include "GeneratorFonts.h"
#include "Painting.h"

#include "platform/Picture.h"

#include <QSvgRenderer>

#include <array>
#include <cstdio>

namespace picturegen {
namespace {

constexpr int Columns = 6;
constexpr int Rows = 4;
constexpr int TitleBarHeight = 49;
constexpr int StatusBarHeight = 41;
constexpr QRect PlayButton{0, 0, 69, 49};
constexpr int CloseButtonSide = 49;
constexpr int CloseButtonRightGap = 2;

// The cards of the four pairs found (two by two) and of the try under way.
constexpr std::array<int, 8> pairCards{1, 16, 3, 8, 6, 22, 11, 19};
constexpr int tryCard = 14;
// 4 pairs in 7 tries, and the first card of the 8th turned.
const QString statusLine = QStringLiteral("Score: 4 in 7 Tries");

QRect cardRect(int index, int side)
{
    return {(index % Columns) * 129 + 15, (index / Columns) * 127 + 50, side, side};
}

// What a card shows: its face when it is turned up (a drawing shrunk to fit,
// or a picture at its own size), its back otherwise.
void drawCard(QPainter& painter, const QRect& card, const CardFace* face, const QImage& cardBack)
{
    if (face && !face->drawing.isEmpty()) {
        QSvgRenderer drawing(face->drawing);
        if (drawing.isValid()) {
            drawing.render(&painter, kippamoo::platform::centredFit(drawing.defaultSize(), card));
            return;
        }
    }
    if (face && face->image.isNull())
        std::fprintf(stderr, "kippamoo-picturegen: warning: no drawing of %s to show; its card shows its back\n",
                     qPrintable(face->name));
    const QImage& image = face && !face->image.isNull() ? face->image : cardBack;
    painter.drawImage(kippamoo::platform::centredFit(image.size(), card), image);
}

void drawTitleBar(QPainter& painter, const Board& board)
{
    const int width = BoardLayoutSize.width();
    painter.fillRect(QRect(0, 0, width, TitleBarHeight), board.windowColour);
    const QFont titleFont = fonts::game(27);
    painter.setFont(titleFont);
    painter.setPen(board.textColour);
    painter.drawText(QRect(0, 0, width, TitleBarHeight), Qt::AlignCenter, board.title);

    // Play is disabled while a game is under way: an engraved grey caption.
    const QRect caption = PlayButton.adjusted(1, 1, -1, -1);
    painter.setPen(Qt::white);
    painter.drawText(caption.translated(1, 1), Qt::AlignCenter, QStringLiteral("Play"));
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(caption, Qt::AlignCenter, QStringLiteral("Play"));

    const QRectF close(width - CloseButtonRightGap - CloseButtonSide + 1, 1, CloseButtonSide - 2,
                       CloseButtonSide - 2);
    const qreal half = 32 * 0.4 / 2;
    painter.setPen(QPen(QColor(255, 0, 0), 32 * 0.4 / 4.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(close.center() + QPointF(-half, -half), close.center() + QPointF(half, half));
    painter.drawLine(close.center() + QPointF(-half, half), close.center() + QPointF(half, -half));
}

void drawStatusBar(QPainter& painter, const Board& board)
{
    const QRect bar(0, BoardLayoutSize.height() - StatusBarHeight, BoardLayoutSize.width(), StatusBarHeight);
    painter.fillRect(bar, board.windowColour);
    painter.setFont(fonts::game(24));
    painter.setPen(board.textColour);
    painter.drawText(QRect(board.scoreLabelLeft, bar.top() + 4, 797, 33), Qt::AlignHCenter | Qt::AlignTop,
                     statusLine);
}

} // namespace

QImage boardInPlay(const Board& board, const QImage& cardBack)
{
    std::array<const CardFace*, Columns * Rows> shown{};
    for (size_t pair = 0; pair < 4; ++pair) {
        const int value = board.previewPairs.at(static_cast<qsizetype>(pair));
        shown[static_cast<size_t>(pairCards[pair * 2])] = &board.faces.at(value);
        shown[static_cast<size_t>(pairCards[pair * 2 + 1])] = &board.faces.at(value + board.partnerOffset);
    }
    shown[tryCard] = &board.faces.at(board.previewTry);

    QImage image = newPicture(BoardLayoutSize, board.windowColour);
    QPainter painter(&image);
    prepare(painter);
    for (int index = 0; index < Columns * Rows; ++index)
        drawCard(painter, cardRect(index, board.cardSize), shown[static_cast<size_t>(index)], cardBack);
    drawTitleBar(painter, board);
    drawStatusBar(painter, board);
    return image;
}

QImage boardPreview(const Board& board, const QImage& cardBack)
{
    return boardInPlay(board, cardBack).scaled(PreviewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace picturegen
