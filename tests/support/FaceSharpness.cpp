#include "FaceSharpness.h"

#include "boards/CardWidget.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/Resources.h"
#include "tools/picturegen/Boards.h"
#include "tools/picturegen/FaceLibrary.h"
#include "tools/picturegen/GeneratorFonts.h"
#include "tools/picturegen/Painting.h"
#include "widgets/ScaledStage.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace kippamoo::test {
namespace {

// The generator's pictures drawn at a resolution, made once for each.
const picturegen::FaceLibrary& facesAt(qreal resolution)
{
    static std::map<qreal, std::unique_ptr<picturegen::FaceLibrary>> libraries;
    auto& library = libraries[resolution];
    if (!library)
        library = std::make_unique<picturegen::FaceLibrary>(resolution);
    return *library;
}

QImage generatedFace(const boards::BoardDefinition& board, int faceValue, qreal resolution)
{
    for (const picturegen::BoardPictures& pictures : picturegen::allBoards(facesAt(resolution))) {
        if (pictures.board->instanceName == board.instanceName && faceValue < pictures.faces.size()) {
            QImage image = pictures.faces[faceValue].image;
            image.setDevicePixelRatio(1);
            return image;
        }
    }
    return {};
}

} // namespace

FaceDifference difference(const QImage& drawn, const QImage& reference)
{
    if (drawn.size() != reference.size() || drawn.isNull())
        return {255, 0};
    const QImage a = drawn.convertToFormat(QImage::Format_RGB32);
    const QImage b = reference.convertToFormat(QImage::Format_RGB32);
    double absolute = 0;
    double squared = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            for (const int shift : {16, 8, 0}) {
                const int channel = int((lineA[x] >> shift) & 0xFF) - int((lineB[x] >> shift) & 0xFF);
                absolute += std::abs(channel);
                squared += double(channel) * channel;
            }
        }
    }
    const double samples = 3.0 * a.width() * a.height();
    const double meanSquared = squared / samples;
    return {absolute / samples,
            meanSquared == 0 ? std::numeric_limits<double>::infinity() : 10 * std::log10(255.0 * 255.0 / meanSquared)};
}

BoardOnScreen::BoardOnScreen(const boards::BoardDefinition& board, QSize screenDevicePixels)
    : m_form(board, {m_host, m_time, m_random, m_pictures})
{
    m_form.resize((QSizeF(screenDevicePixels) / m_form.devicePixelRatioF()).toSize());
    m_form.show();
    (void)QTest::qWaitForWindowExposed(&m_form);
}

BoardOnScreen::~BoardOnScreen() = default;

QRect BoardOnScreen::faceArea(int faceValue)
{
    const boards::CardWidget* card = m_form.card(0);
    const qreal scale = m_form.findChild<widgets::ScaledStage*>()->scale();
    const QSize natural = m_form.facePicture(faceValue).naturalSize();
    const QRect target = platform::centredFit((QSizeF(natural) * scale).toSize(), card->rect());
    return QRect(card->mapTo(&m_form, target.topLeft()), target.size());
}

QImage BoardOnScreen::faceAsDrawn(int faceValue)
{
    m_form.card(0)->setPicture(m_form.facePicture(faceValue));
    return m_form.grab(faceArea(faceValue)).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage BoardOnScreen::faceFromSource(int faceValue)
{
    const boards::BoardDefinition& board = m_form.definition();
    const QSize pixels = (QSizeF(faceArea(faceValue).size()) * m_form.devicePixelRatioF()).toSize();
    const boards::PictureName& face = board.faces.at(faceValue);
    const QByteArray data = platform::resources::load(face.set, face.name);
    if (data.startsWith("\xFF\xD8"))
        return generatedFace(board, faceValue, pixels.width() / double(picturegen::FaceSide))
            .convertToFormat(QImage::Format_RGB32);

    // A drawing, over the board's colour as the card shows it.
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(board.windowColour);
    QSvgRenderer drawing(data);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawing.render(&painter, QRectF(image.rect()));
    return image;
}

void loadPictureFonts()
{
    picturegen::fonts::load();
}

} // namespace kippamoo::test
