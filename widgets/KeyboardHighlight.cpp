#include "KeyboardHighlight.h"

#include "Assistive.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <utility>

namespace kippamoo::widgets {

KeyboardHighlight::KeyboardHighlight(Controls controls) : m_controls(std::move(controls)) {}

bool KeyboardHighlight::handleKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        showAt(m_shown ? m_controls.afterArrow(m_position, key) : m_position);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_shown)
            m_controls.press(m_position);
        else
            showAt(m_position);
        return true;
    default:
        return false;
    }
}

void KeyboardHighlight::showAt(int index)
{
    m_position = index;
    m_shown = true;
    m_controls.draw(index);
    tellAssistiveFocus();
}

void KeyboardHighlight::hide()
{
    if (!m_shown)
        return;
    m_shown = false;
    m_controls.draw(-1);
}

void KeyboardHighlight::tellAssistiveFocus() const
{
    setAssistiveFocus(m_controls.control(m_position));
    QAccessibleEvent focus(m_controls.control(m_position), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void HighlightRing::paint(QPainter& painter, const QRectF& area) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto band = [&painter](const QRectF& outer, qreal width, const QColor& colour) {
        const QRectF inner = outer.adjusted(width, width, -width, -width);
        QPainterPath path;
        path.addRect(outer);
        path.addRect(inner);
        painter.fillPath(path, colour); // odd-even fill: the frame between the two
        return inner;
    };
    const QRectF inside = band(area, outerBand, outerColour);
    if (innerBand > 0)
        band(inside, innerBand, innerColour);
    painter.restore();
}

} // namespace kippamoo::widgets
