#pragma once

#include "widgets/KeyboardHighlight.h"

#include <QComboBox>
#include <QSlider>

namespace kippamoo::options {

// A volume slider that reports a change for every position the program sets
// (when it differs) and for every move the user makes with the mouse, the
// keyboard or the wheel, even one that leaves the thumb where it was, such as
// the end of a drag. A screen reader hears its loudness in percent, 100 at the
// top, and can set it. The arrow keys step the loudness by 5 percent, Page Up
// and Page Down by 25; the mouse keeps the slider's own steps.
class VolumeSlider final : public QSlider {
    Q_OBJECT

public:
    static constexpr int ArrowStepPercent = 5;
    static constexpr int PageStepPercent = 25;
    // The keyboard's highlight: one black band, on the dialog's blue outside and inside.
    static inline const widgets::HighlightRing focusRing{QColor(0, 0, 0), QColor(0, 0, 0), 3, 0};

    explicit VolumeSlider(QWidget* parent = nullptr);

    // The loudness the position stands for: 100 at the top (position 0), 0 at the bottom.
    int loudnessPercent() const;
    void setLoudnessPercent(int percent);

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // How far a key moves the loudness up, in percent; 0 for other keys.
    static int loudnessStepOf(int key);
};

// A drop-down list that opens as soon as a key is typed in it.
class DropDownList final : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kippamoo::options
