#include "Review.h"

#include "GeneratorFonts.h"
#include "Painting.h"
#include "PictureSet.h"
#include "WindowShots.h"

#include "boards/BoardCatalogue.h"

#include "platform/JpegDecoder.h"
#include "platform/Picture.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <stdexcept>

namespace picturegen {
namespace {

// The pictures as the program decodes them.
QHash<QString, QImage> decodedPictures(const PictureSet& pictures)
{
    QHash<QString, QImage> decoded;
    for (const OutputFile& file : pictures.files()) {
        if (file.path.endsWith(QLatin1String(".jpg")))
            decoded.insert(file.path, kippamoo::platform::decodeJpeg(file.bytes));
        else if (file.path.endsWith(QLatin1String(".bmp")))
            decoded.insert(file.path, kippamoo::platform::Picture::fromData(file.bytes).toImage());
        else if (file.path.endsWith(QLatin1String(".png")))
            decoded.insert(file.path, QImage::fromData(file.bytes, "png"));
    }
    return decoded;
}

void save(const QImage& image, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    if (!image.save(path))
        throw std::runtime_error("Cannot write " + path.toStdString());
}

// Each board's faces as the program finds them, on its own colour at card
// size, one board a block, the card back first.
QImage faceSheet(const PictureSet& pictures)
{
    constexpr int perRow = 13;
    constexpr int cell = 132;
    constexpr int labelHeight = 24;
    int height = 0;
    for (const BoardPictures& board : pictures.boards())
        height += labelHeight + ((board.board->faces.size() + 1 + perRow - 1) / perRow) * cell;
    QImage sheet = newPicture(QSize(perRow * cell, height), QColor(90, 90, 90));
    QPainter painter(&sheet);
    prepare(painter);
    int y = 0;
    for (const BoardPictures& drawn : pictures.boards()) {
        const kippamoo::boards::BoardDefinition& board = *drawn.board;
        painter.setPen(Qt::white);
        painter.setFont(fonts::game(18, true));
        painter.drawText(QRect(6, y, sheet.width(), labelHeight), Qt::AlignVCenter, board.title);
        y += labelHeight;
        const QList<kippamoo::boards::PictureName> names =
            QList<kippamoo::boards::PictureName>{kippamoo::boards::cardBack()} + board.faces;
        for (qsizetype index = 0; index < names.size(); ++index) {
            const QRect card(int(index % perRow) * cell + 2, y + int(index / perRow) * cell + 2, board.cardSize,
                             board.cardSize);
            painter.fillRect(card, board.windowColour);
            const QImage image =
                kippamoo::platform::Picture::fromResource(names[index].set, names[index].name).toImage();
            painter.drawImage(kippamoo::platform::centredFit(image.size(), card), image);
        }
        y += int((names.size() + perRow - 1) / perRow) * cell;
    }
    return sheet;
}

QImage previewSheet(const PictureSet& pictures, const QHash<QString, QImage>& decoded)
{
    constexpr int columns = 2;
    constexpr QSize cell(360, 272);
    const int rows = int((pictures.boards().size() + columns - 1) / columns);
    QImage sheet = newPicture(QSize(columns * cell.width(), rows * cell.height()), QColor(90, 90, 90));
    QPainter painter(&sheet);
    for (qsizetype index = 0; index < pictures.boards().size(); ++index) {
        const QString file = QStringLiteral("menu/%1.jpg").arg(pictures.boards()[index].board->previewName);
        painter.drawImage(QPoint(int(index % columns) * cell.width() + 5, int(index / columns) * cell.height() + 5),
                          decoded.value(file));
    }
    return sheet;
}

} // namespace

void writeReviewSheets(const PictureSet& pictures, const QString& folderPath)
{
    QDir folder(folderPath);
    if (!folder.mkpath(QStringLiteral(".")))
        throw std::runtime_error("Cannot make the folder " + folderPath.toStdString());
    const QHash<QString, QImage> decoded = decodedPictures(pictures);

    // The real windows, showing the pictures just drawn.
    const ResourceOverlay overlay(pictures.forOverlay(pictures.files()));
    save(faceSheet(pictures), folder, QStringLiteral("faces.png"));
    save(previewSheet(pictures, decoded), folder, QStringLiteral("previews.png"));
    const QList<QImage> menus = mainMenuShots(); // as it opens, then previewing each board
    save(menus.first(), folder, QStringLiteral("menu.png"));
    for (qsizetype index = 0; index < pictures.boards().size(); ++index) {
        const BoardPictures& board = pictures.boards()[index];
        const QString name = board.board->previewName;
        save(boardInPlay(*board.board), folder, QStringLiteral("board-%1.png").arg(name));
        save(menus.value(index + 1), folder, QStringLiteral("menu-%1.png").arg(name));
    }
    QImage icon = decoded.value(QStringLiteral("icon/MAINICON.png"));
    save(icon.scaled(icon.size() * 8, Qt::KeepAspectRatio, Qt::FastTransformation), folder,
         QStringLiteral("icon-x8.png"));
    QImage glyph = decoded.value(QStringLiteral("menu/CloseGlyph.bmp"));
    save(glyph.scaled(glyph.size() * 8, Qt::KeepAspectRatio, Qt::FastTransformation), folder,
         QStringLiteral("closeglyph-x8.png"));
}

} // namespace picturegen
