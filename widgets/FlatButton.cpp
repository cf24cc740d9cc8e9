#include "FlatButton.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kippamoo::widgets {
namespace {

const QColor frameLight(255, 255, 255);
const QColor frameShadow(128, 128, 128);
const QColor disabledText(128, 128, 128);

} // namespace

FlatButton::FlatButton(const QString& caption, QWidget* parent) : QAbstractButton(parent)
{
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
}

void FlatButton::setTextColour(const QColor& colour)
{
    m_textColour = colour;
    update();
}

void FlatButton::setGlyph(const platform::Picture& glyph)
{
    m_glyph = glyph;
    update();
}

QSize FlatButton::sizeHint() const
{
    return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(8, 8);
}

void FlatButton::setKeyboardHover(bool on)
{
    if (m_keyboardHover == on)
        return;
    m_keyboardHover = on;
    update();
}

void FlatButton::releaseKeyboardHover()
{
    if (!m_keyboardHover)
        return;
    m_keyboardHover.reset();
    update();
}

bool FlatButton::showsHoverLook() const
{
    return isEnabled() && m_keyboardHover.value_or(m_hovered);
}

void FlatButton::mouseMoveEvent(QMouseEvent* event)
{
    releaseKeyboardHover();
    QAbstractButton::mouseMoveEvent(event);
    emit mouseMoved();
}

void FlatButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    m_keyboardHover.reset();
    update();
    QAbstractButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void FlatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    const bool sunken = isDown();
    if (isEnabled() && (showsHoverLook() || sunken)) {
        const QColor topLeft = sunken ? frameShadow : frameLight;
        const QColor bottomRight = sunken ? frameLight : frameShadow;
        painter.setPen(topLeft);
        painter.drawLine(area.topLeft(), area.topRight());
        painter.drawLine(area.topLeft(), area.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        painter.drawLine(area.topRight(), area.bottomRight());
    }
    QRect content = area.adjusted(1, 1, -1, -1);
    if (sunken)
        content.translate(1, 1);
    paintContent(painter, content);
}

void FlatButton::paintContent(QPainter& painter, const QRect& area)
{
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    const QSize glyphSize = m_glyph.naturalSize();
    const int gap = m_glyph.isEmpty() || text().isEmpty() ? 0 : 4;
    const int totalWidth = glyphSize.width() + gap + textWidth;
    int x = area.x() + (area.width() - totalWidth) / 2;
    if (!m_glyph.isEmpty()) {
        const QRect glyphRect(QPoint(x, area.y() + (area.height() - glyphSize.height()) / 2), glyphSize);
        m_glyph.draw(painter, glyphRect);
        x += glyphSize.width() + gap;
    }
    const QRect textRect(x, area.y(), textWidth + 1, area.height());
    if (isEnabled()) {
        painter.setPen(m_textColour);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
    } else {
        // Disabled captions are drawn engraved, as in the classic desktop look.
        painter.setPen(frameLight);
        painter.drawText(textRect.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, text());
        painter.setPen(disabledText);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
    }
}

CloseCrossButton::CloseCrossButton(QWidget* parent) : FlatButton(QString(), parent)
{
    setAccessibleName(QStringLiteral("Close"));
}

void CloseCrossButton::paintContent(QPainter& painter, const QRect& area)
{
    // A bold red cross, about half the height of the 32-pixel symbol font it stands in for.
    const qreal side = std::max(4.0, font().pixelSize() * 0.4);
    const qreal thickness = std::max(2.0, side / 4.5);
    const QPointF centre = QRectF(area).center();
    QPen pen(isEnabled() ? QColor(255, 0, 0) : disabledText, thickness, Qt::SolidLine, Qt::FlatCap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    const qreal half = side / 2.0;
    painter.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
    painter.drawLine(centre + QPointF(-half, half), centre + QPointF(half, -half));
}

} // namespace kippamoo::widgets
