#pragma once

#include <QColor>
#include <QRectF>

#include <functional>

class QPainter;
class QWidget;

namespace kippamoo::widgets {

// The keyboard's highlight over controls that never take the keyboard focus
// (the menu's buttons, a board's cards): where it is, whether it shows, and
// which control a screen reader is told has the focus. The arrows move it,
// Space or Enter presses the control it is on, and the first key only shows it
// where it was, so that nothing moves or is pressed unseen. The pointer hides
// it again.
class KeyboardHighlight final {
public:
    struct Controls {
        std::function<QWidget*(int index)> control;
        // Where an arrow key leads from a control; the same index at an edge.
        std::function<int(int index, int key)> afterArrow;
        // Space or Enter on the highlighted control.
        std::function<void(int index)> press;
        // Draws the highlight on the control shown, or takes it away (-1).
        std::function<void(int shownIndex)> draw;
    };

    explicit KeyboardHighlight(Controls controls);

    // Arrows, Space, Return and the keypad's Enter; false for any other key.
    bool handleKey(int key);
    void showAt(int index);
    void hide();
    // The control the highlight is on, or -1 while it is not shown.
    int shown() const { return m_shown ? m_position : -1; }
    // Where it is, or shows up again.
    int position() const { return m_position; }
    // Tells assistive technology that the control at the highlight's position
    // has the focus, without showing the highlight or taking the keyboard focus.
    void tellAssistiveFocus() const;

private:
    Controls m_controls;
    int m_position = 0;
    bool m_shown = false;
};

// The look of a highlight: a band of one colour along the inside of the
// control's edge, facing what lies around the control, and a band of another
// inside it, facing the control's own middle. A band of no width is left out.
struct HighlightRing {
    QColor outerColour;
    QColor innerColour;
    qreal outerBand = 2; // in the control's own pixels
    qreal innerBand = 2;

    // Draws the ring along the inside of `area`.
    void paint(QPainter& painter, const QRectF& area) const;
};

} // namespace kippamoo::widgets
