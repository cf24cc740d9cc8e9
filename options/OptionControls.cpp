#include "OptionControls.h"

#include <QKeyEvent>

namespace kippamoo::options {

VolumeSlider::VolumeSlider(QWidget* parent) : QSlider(Qt::Vertical, parent)
{
    connect(this, &QSlider::valueChanged, this, &VolumeSlider::changed);
    connect(this, &QSlider::sliderReleased, this, &VolumeSlider::changed);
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
