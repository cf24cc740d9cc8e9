#include "CardWidget.h"

#include "boards/engine/BoardEngine.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <mutex>

namespace kippamoo::boards {
namespace {

// A card for assistive technology: a button whose press turns it, through the
// same handler as a mouse press.
class AccessibleCard final : public QAccessibleWidget {
public:
    explicit AccessibleCard(CardWidget* card) : QAccessibleWidget(card, QAccessible::Button) {}

    int childCount() const override { return 0; } // the highlight ring is no part of what it says
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            QMetaObject::invokeMethod(widget(), "pressed", Qt::QueuedConnection,
                                      Q_ARG(int, static_cast<CardWidget*>(widget())->index()));
    }
};

// A ring as thick as a twentieth of the card, black outside and yellow inside,
// which stands out on every board's colours and on every face.
class HighlightRing final : public QWidget {
public:
    explicit HighlightRing(QWidget* card) : QWidget(card)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("highlight"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const qreal thickness = std::max(3.0, width() / 20.0);
        const QRectF outer = QRectF(rect()).adjusted(thickness / 2, thickness / 2, -thickness / 2, -thickness / 2);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, thickness));
        painter.drawRoundedRect(outer, thickness, thickness);
        const qreal inset = thickness * 0.75;
        painter.setPen(QPen(QColor(255, 215, 0), thickness / 2));
        painter.drawRoundedRect(outer.adjusted(inset, inset, -inset, -inset), thickness / 2, thickness / 2);
    }
};

QAccessibleInterface* accessibleCardFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(CardWidget::staticMetaObject.className()) && object->isWidgetType())
        return new AccessibleCard(static_cast<CardWidget*>(object));
    return nullptr;
}

void registerAccessibleCards()
{
    static std::once_flag registered;
    std::call_once(registered, [] { QAccessible::installFactory(accessibleCardFactory); });
}

} // namespace

CardWidget::CardWidget(int index, QWidget* parent) : QWidget(parent), m_index(index)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    registerAccessibleCards();
    setSpokenFace({});
}

void CardWidget::setSpokenFace(const QString& whatItShows)
{
    setAccessibleName(QStringLiteral("card %1 of %2, %3")
                          .arg(m_index + 1)
                          .arg(CardCount)
                          .arg(whatItShows.isEmpty() ? QStringLiteral("face down") : whatItShows));
}

// The highlight lies over the card as a widget of its own, so the card's face
// is drawn exactly as it is without it.
void CardWidget::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    if (!m_highlightRing) {
        m_highlightRing = new HighlightRing(this);
        m_highlightRing->setGeometry(rect());
    }
    m_highlightRing->setVisible(highlighted);
}

void CardWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_highlightRing)
        m_highlightRing->setGeometry(rect());
}

void CardWidget::setPicture(const platform::Picture& picture)
{
    if (picture.sharesDataWith(m_picture) && !m_picture.isEmpty())
        return;
    m_picture = picture;
    update();
}

void CardWidget::setScale(qreal scale)
{
    if (qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    update();
}

void CardWidget::paintEvent(QPaintEvent*)
{
    if (m_picture.isEmpty())
        return;
    const QRect target =
        platform::centredFit((QSizeF(m_picture.naturalSize()) * m_scale).toSize(), rect());
    QPainter painter(this);
    const QSize devicePixels = (QSizeF(target.size()) * devicePixelRatioF()).toSize();
    if (m_picture.drawPixelsAt(painter, target.topLeft(), devicePixels)) // a board's pictures are drawn at size
        return;
    // A picture drawn for another size (the card's or the screen's changed
    // just now): resampled from its own pixels for this paint only.
    QImage image = m_picture.toImage(devicePixels);
    image.setDevicePixelRatio(devicePixelRatioF());
    painter.drawImage(target.topLeft(), image);
}

void CardWidget::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed(m_index);
}

// The second press of a double click turns the card as well (and, the card
// being face up by then, is refused like any press on a face-up card).
void CardWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

} // namespace kippamoo::boards
