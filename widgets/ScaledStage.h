#pragma once

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace kippamoo::widgets {

// A surface laid out for a fixed logical size (a board's 800 x 600) and scaled
// uniformly to fill whatever size it is given, centred, with the margin left in
// the background colour. At exactly the logical size every child sits at its
// logical position, pixel for pixel.
class ScaledStage : public QWidget {
    Q_OBJECT

public:
    explicit ScaledStage(QSize logicalSize, QWidget* parent = nullptr);

    // Places a child (of the stage, or of a child already placed) at a logical
    // rectangle given in stage coordinates; its font, if a pixel size is given,
    // is scaled with the stage.
    void place(QWidget* widget, const QRect& logicalRect, int logicalFontPixelSize = 0);

    qreal scale() const { return m_scale; }

    // A logical rectangle in the stage's own pixels.
    QRect mapToStage(const QRect& logicalRect) const;

signals:
    void scaleChanged(qreal scale);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placement {
        QPointer<QWidget> widget;
        QRect logicalRect;
        int logicalFontPixelSize = 0;
    };

    void applyPlacement(const Placement& placement);

    QSize m_logicalSize;
    qreal m_scale = 1.0;
    QPoint m_offset;
    QHash<const QWidget*, Placement> m_placements;
};

} // namespace kippamoo::widgets
