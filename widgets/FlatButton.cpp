#include "FlatButton.h"

#include "Assistive.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace kippamoo::widgets {
namespace {

const QColor frameLight(255, 255, 255);
const QColor frameShadow(128, 128, 128);
const QColor disabledText(128, 128, 128);

// A button for assistive technology: named by its caption unless it has a
// name of its own, focused while the keyboard's highlight is on it, and
// pressed only where a click would reach it.
class AccessibleFlatButton final : public QAccessibleWidget {
public:
    explicit AccessibleFlatButton(FlatButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text type) const override
    {
        const QString own = QAccessibleWidget::text(type);
        if (type == QAccessible::Name && own.isEmpty())
            return button()->text();
        return own;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.focused = hasAssistiveFocus(button());
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction() && button()->isEnabled() && !blockedByModalWindow(button()))
            QMetaObject::invokeMethod(button(), "click", Qt::QueuedConnection);
    }

private:
    FlatButton* button() const { return static_cast<FlatButton*>(widget()); }
};

QAccessibleInterface* flatButtonFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(FlatButton::staticMetaObject.className()) ||
        className == QLatin1String(CloseCrossButton::staticMetaObject.className()))
        return new AccessibleFlatButton(static_cast<FlatButton*>(object));
    return nullptr;
}

} // namespace

FlatButton::FlatButton(const QString& caption, QWidget* parent) : QAbstractButton(parent)
{
    // Before the caption, whose change already makes Qt ask for an interface.
    static std::once_flag registered;
    std::call_once(registered, [] { QAccessible::installFactory(flatButtonFactory); });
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
    if (m_keyboardHover.value_or(false) && isEnabled())
        keyboardRing.paint(painter, area);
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
        // Disabled captions are grey, outlined in black or white, whichever
        // stands out more from what the button lies on: readable on every
        // board's colour, and still plainly not the caption's own colour.
        const QColor backdrop = palette().color(QPalette::Window);
        const int outline = std::max(1, font().pixelSize() / 12);
        painter.setPen(disabledOutline(backdrop));
        for (int dy = -outline; dy <= outline; ++dy)
            for (int dx = -outline; dx <= outline; ++dx)
                if (dx != 0 || dy != 0)
                    painter.drawText(textRect.translated(dx, dy), Qt::AlignLeft | Qt::AlignVCenter, text());
        painter.setPen(disabledText);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
    }
}

QColor FlatButton::disabledOutline(const QColor& backdrop)
{
    // The WCAG relative luminance at which black and white stand equally far off.
    const auto linear = [](qreal channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const qreal luminance =
        0.2126 * linear(backdrop.redF()) + 0.7152 * linear(backdrop.greenF()) + 0.0722 * linear(backdrop.blueF());
    return luminance > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

CloseCrossButton::CloseCrossButton(QWidget* parent) : FlatButton(QString(), parent)
{
    setAccessibleName(QStringLiteral("Back to the menu"));
}

void CloseCrossButton::paintContent(QPainter& painter, const QRect& area)
{
    // A bold red cross, about half the height of the 32-pixel symbol font it stands in for.
    const qreal side = std::max(4.0, font().pixelSize() * 0.4);
    const qreal thickness = std::max(2.0, side / 4.5);
    const QPointF centre = QRectF(area).center();
    const qreal half = side / 2.0;
    QPainterPath lines;
    lines.moveTo(centre + QPointF(-half, -half));
    lines.lineTo(centre + QPointF(half, half));
    lines.moveTo(centre + QPointF(-half, half));
    lines.lineTo(centre + QPointF(half, -half));
    QPainterPathStroker stroker;
    stroker.setWidth(thickness);
    stroker.setCapStyle(Qt::FlatCap);
    const QPainterPath cross = stroker.createStroke(lines).simplified();
    painter.setRenderHint(QPainter::Antialiasing);
    // A black halo around the red: red alone is hard to see on the pink and
    // purple boards, black stands out on every one, and the red on black.
    painter.strokePath(cross, QPen(crossHalo, 2 * haloWidth(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.fillPath(cross, isEnabled() ? crossRed : disabledText);
}

qreal CloseCrossButton::haloWidth() const
{
    return std::max(2.0, font().pixelSize() / 16.0);
}

} // namespace kippamoo::widgets
