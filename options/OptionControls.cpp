#include "OptionControls.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>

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
    void setCurrentValue(const QVariant& value) override { slider()->setLoudnessPercent(value.toInt()); }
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

void VolumeSlider::keyPressEvent(QKeyEvent* event)
{
    const int before = value();
    QSlider::keyPressEvent(event);
    if (event->isAccepted() && value() == before)
        emit changed();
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
