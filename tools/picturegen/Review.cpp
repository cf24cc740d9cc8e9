#include "Review.h"

#include "BoardPreview.h"
#include "GeneratorFonts.h"
#include "Painting.h"
#include "PictureSet.h"

#include "platform/JpegDecoder.h"
#include "platform/Picture.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <array>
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

QImage drawingAtNaturalSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return kippamoo::platform::Picture::fromData(file.readAll()).toImage();
}

void save(const QImage& image, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    if (!image.save(path))
        throw std::runtime_error("Cannot write " + path.toStdString());
}

// Each board's faces on its own colour at card size, one board a block.
QImage faceSheet(const PictureSet& pictures, const QHash<QString, QImage>& decoded)
{
    constexpr int perRow = 13;
    constexpr int cell = 132;
    constexpr int labelHeight = 24;
    int height = 0;
    for (const Board& board : pictures.boards())
        height += labelHeight + ((board.faces.size() + 1 + perRow - 1) / perRow) * cell;
    QImage sheet = newPicture(QSize(perRow * cell, height), QColor(90, 90, 90));
    QPainter painter(&sheet);
    prepare(painter);
    int y = 0;
    for (const Board& board : pictures.boards()) {
        painter.setPen(Qt::white);
        painter.setFont(fonts::game(18, true));
        painter.drawText(QRect(6, y, sheet.width(), labelHeight), Qt::AlignVCenter, board.title);
        y += labelHeight;
        QList<QImage> images{decoded.value(pictures.faces().cover().file)};
        for (const CardFace& face : board.faces)
            images << (face.file.isEmpty() ? drawingAtNaturalSize(face.drawing) : decoded.value(face.file));
        for (qsizetype index = 0; index < images.size(); ++index) {
            const QRect card(int(index % perRow) * cell + 2, y + int(index / perRow) * cell + 2, board.cardSize,
                             board.cardSize);
            painter.fillRect(card, board.windowColour);
            const QImage& image = images[index];
            painter.drawImage(kippamoo::platform::centredFit(image.size(), card), image);
        }
        y += int((images.size() + perRow - 1) / perRow) * cell;
    }
    return sheet;
}

QImage previewSheet(const PictureSet& pictures, const QHash<QString, QImage>& decoded)
{
    constexpr int columns = 2;
    const QSize cell = PreviewSize + QSize(10, 10);
    const int rows = int((pictures.boards().size() + columns - 1) / columns);
    QImage sheet = newPicture(QSize(columns * cell.width(), rows * cell.height()), QColor(90, 90, 90));
    QPainter painter(&sheet);
    for (qsizetype index = 0; index < pictures.boards().size(); ++index) {
        const QString file = QStringLiteral("menu/%1.jpg").arg(pictures.boards()[index].previewName);
        painter.drawImage(QPoint(int(index % columns) * cell.width() + 5, int(index / columns) * cell.height() + 5),
                          decoded.value(file));
    }
    return sheet;
}

// The menu as the program draws it: the title picture, the preview area, the
// divider and the flat buttons' captions in their colours.
QImage menu(const QHash<QString, QImage>& decoded, const QImage& preview)
{
    struct Caption {
        const char* text;
        QColor colour;
        QRect area;
    };
    const std::array<Caption, 12> captions{{
        {"Pictures", QColor(199, 255, 196), {384, 4, 201, 33}},
        {"Picture - Words", QColor(255, 196, 196), {384, 44, 201, 33}},
        {"Shapes", QColor(255, 106, 181), {384, 84, 201, 33}},
        {"Numbers", QColor(255, 128, 255), {384, 124, 201, 33}},
        {"Letters 'A'", QColor(128, 128, 255), {384, 164, 201, 33}},
        {"Letters 'a'", QColor(255, 255, 255), {384, 204, 201, 33}},
        {"Letters 'A - a'", QColor(196, 255, 255), {384, 244, 201, 33}},
        {"Colours", QColor(242, 230, 255), {384, 284, 201, 33}},
        {"Music", QColor(255, 251, 240), {384, 324, 201, 33}},
        {"Funny Faces", QColor(255, 157, 206), {384, 364, 201, 33}},
        {"Options", QColor(255, 255, 255), {384, 408, 101, 37}},
        {"Close", QColor(255, 255, 255), {496, 408, 89, 37}},
    }};
    QImage window = newPicture(QSize(594, 450), QColor(255, 251, 240));
    QPainter painter(&window);
    prepare(painter);
    painter.drawImage(QPoint(0, 0), decoded.value(QStringLiteral("menu/rockroll.jpg")));
    if (!preview.isNull())
        painter.drawImage(QPoint(8, 116), preview);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(372, 8, 372, 440);
    painter.setPen(Qt::white);
    painter.drawLine(373, 8, 373, 440);

    const QFont font = fonts::game(21, true);
    painter.setFont(font);
    const QImage glyph = decoded.value(QStringLiteral("menu/CloseGlyph.bmp"));
    for (const Caption& caption : captions) {
        const QString text = QString::fromLatin1(caption.text);
        const QRect area = caption.area.adjusted(1, 1, -1, -1);
        const int textWidth = QFontMetrics(font).horizontalAdvance(text);
        const bool withGlyph = text == QLatin1String("Close");
        const int total = textWidth + (withGlyph ? glyph.width() + 4 : 0);
        int x = area.x() + (area.width() - total) / 2;
        if (withGlyph) {
            painter.drawImage(QPoint(x, area.y() + (area.height() - glyph.height()) / 2), glyph);
            x += glyph.width() + 4;
        }
        painter.setPen(caption.colour);
        painter.drawText(QRect(x, area.y(), textWidth + 1, area.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    return window;
}

} // namespace

void writeReviewSheets(const PictureSet& pictures, const QString& folderPath)
{
    QDir folder(folderPath);
    if (!folder.mkpath(QStringLiteral(".")))
        throw std::runtime_error("Cannot make the folder " + folderPath.toStdString());
    const QHash<QString, QImage> decoded = decodedPictures(pictures);

    save(faceSheet(pictures, decoded), folder, QStringLiteral("faces.png"));
    save(previewSheet(pictures, decoded), folder, QStringLiteral("previews.png"));
    save(menu(decoded, {}), folder, QStringLiteral("menu.png"));
    for (const Board& board : pictures.boards()) {
        save(boardInPlay(board, pictures.faces().cover().image), folder,
             QStringLiteral("board-%1.png").arg(board.previewName));
        save(menu(decoded, decoded.value(QStringLiteral("menu/%1.jpg").arg(board.previewName))), folder,
             QStringLiteral("menu-%1.png").arg(board.previewName));
    }
    QImage icon = decoded.value(QStringLiteral("icon/MAINICON.png"));
    save(icon.scaled(icon.size() * 8, Qt::KeepAspectRatio, Qt::FastTransformation), folder,
         QStringLiteral("icon-x8.png"));
    QImage glyph = decoded.value(QStringLiteral("menu/CloseGlyph.bmp"));
    save(glyph.scaled(glyph.size() * 8, Qt::KeepAspectRatio, Qt::FastTransformation), folder,
         QStringLiteral("closeglyph-x8.png"));
}

} // namespace picturegen
