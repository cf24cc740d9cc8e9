#include "OptionControls.h"

#include "widgets/Assistive.h"
#include "widgets/KeyboardHighlight.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace kippamoo::options {
namespace {

// The slider's position runs from full volume at 0 to silence at its maximum,
// which would read backwards: assistive technology gets the loudness instead,
// read from the slider whenever it asks.
class AccessibleVolumeSlider final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleVolumeSlider(VolumeSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return QStringLiteral("%1 percent").arg(slider()->loudnessPercent());
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return slider()->loudnessPercent(); }
    void setCurrentValue(const QVariant& value) override
    {
        if (!widgets::blockedByModalWindow(slider()))
            slider()->setLoudnessPercent(value.toInt());
    }
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    VolumeSlider* slider() const { return static_cast<VolumeSlider*>(widget()); }
};

QAccessibleInterface* volumeSliderFactory(const QString& className, QObject* object)
{
    if (object && object->isWidgetType() && className == QLatin1String(VolumeSlider::staticMetaObject.className()))
        return new AccessibleVolumeSlider(static_cast<VolumeSlider*>(object));
    return nullptr;
}

} // namespace

VolumeSlider::VolumeSlider(QWidget* parent) : QSlider(Qt::Vertical, parent)
{
    static std::once_flag registered;
    std::call_once(registered, [] { QAccessible::installFactory(volumeSliderFactory); });
    connect(this, &QSlider::valueChanged, this, &VolumeSlider::changed);
    connect(this, &QSlider::sliderReleased, this, &VolumeSlider::changed);
}

int VolumeSlider::loudnessPercent() const
{
    if (maximum() <= minimum())
        return 100;
    return static_cast<int>(std::lround(100.0 * (maximum() - value()) / (maximum() - minimum())));
}

void VolumeSlider::setLoudnessPercent(int percent)
{
    const int bounded = std::clamp(percent, 0, 100);
    setValue(maximum() - static_cast<int>(std::lround((maximum() - minimum()) * bounded / 100.0)));
}

int VolumeSlider::loudnessStepOf(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        return ArrowStepPercent;
    case Qt::Key_Down:
    case Qt::Key_Left:
        return -ArrowStepPercent;
    case Qt::Key_PageUp:
        return PageStepPercent;
    case Qt::Key_PageDown:
        return -PageStepPercent;
    default:
        return 0;
    }
}

void VolumeSlider::keyPressEvent(QKeyEvent* event)
{
    const int before = value();
    const int step = loudnessStepOf(event->key());
    if (step != 0 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Louder is towards position 0, the top.
        const int positions = static_cast<int>(std::lround((maximum() - minimum()) * step / 100.0));
        setValue(std::clamp(value() - positions, minimum(), maximum()));
        event->accept();
    } else {
        QSlider::keyPressEvent(event);
    }
    if (event->isAccepted() && value() == before)
        emit changed();
}

// The groove is filled on the loud side, from the thumb up to full volume at
// the top, where Qt would fill the silent side below it; the thumb stays
// where the position puts it. With the keyboard on it, a black ring around
// the whole slider stands out on the dialog's blue.
void VolumeSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);

    QStyleOptionSlider groove = option;
    groove.subControls = QStyle::SC_SliderGroove;
    groove.upsideDown = !option.upsideDown;
    groove.sliderPosition = maximum() - (option.sliderPosition - minimum());
    groove.sliderValue = maximum() - (option.sliderValue - minimum());
    style()->drawComplexControl(QStyle::CC_Slider, &groove, &painter, this);

    option.subControls &= ~QStyle::SC_SliderGroove;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);

    if (hasFocus())
        focusRing.paint(painter, rect());
}

void VolumeSlider::wheelEvent(QWheelEvent* event)
{
    const int before = value();
    QSlider::wheelEvent(event);
    if (event->isAccepted() && value() == before)
        emit changed();
}

void DropDownList::keyPressEvent(QKeyEvent* event)
{
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        showPopup();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace kippamoo::options
