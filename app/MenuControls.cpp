#include "MenuControls.h"

#include "memoryMatchu.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

#include <mutex>

namespace kippamoo::app {
namespace {

class AccessibleLink final : public QAccessibleWidget {
public:
    explicit AccessibleLink(QWidget* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            QMetaObject::invokeMethod(widget(), "pressed", Qt::QueuedConnection);
    }
};

QAccessibleInterface* menuControlsFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(PressableLabel::staticMetaObject.className()))
        return new AccessibleLink(widget);
    if (className == QLatin1String(PreviewImage::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String(TMainForm::staticMetaObject.className())) // a window, not a plain pane
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

void registerAccessibleMenuControls()
{
    static std::once_flag registered;
    std::call_once(registered, [] { QAccessible::installFactory(menuControlsFactory); });
}

} // namespace

PreviewImage::PreviewImage(QWidget* parent) : QWidget(parent)
{
    registerAccessibleMenuControls();
    setAccessibleName(QStringLiteral("Preview"));
    setAccessibleDescription(QStringLiteral("empty"));
}

void PreviewImage::setPicture(const platform::Picture& picture, const QString& boardTitle)
{
    m_picture = picture;
    const bool named = !picture.isEmpty() && !boardTitle.isEmpty();
    setAccessibleName(named ? QStringLiteral("Preview of ") + boardTitle : QStringLiteral("Preview"));
    setAccessibleDescription(named ? QStringLiteral("a picture of the board in play") : QStringLiteral("empty"));
    update();
}

void PreviewImage::clear()
{
    setPicture({});
}

void PreviewImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_picture.drawCentred(painter, rect());
}

PressableLabel::PressableLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    registerAccessibleMenuControls();
}

void PressableLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed();
}

void LeftLineBevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(Qt::white);
    painter.drawLine(1, 0, 1, height() - 1);
}

} // namespace kippamoo::app
