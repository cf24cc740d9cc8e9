#include "CardWidget.h"

#include "boards/engine/BoardEngine.h"
#include "widgets/Assistive.h"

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

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.focused = widgets::hasAssistiveFocus(widget());
        return state;
    }

    int childCount() const override { return 0; } // the highlight ring is no part of what it says
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction() && !widgets::blockedByModalWindow(widget()))
            QMetaObject::invokeMethod(widget(), "pressed", Qt::QueuedConnection,
                                      Q_ARG(int, static_cast<CardWidget*>(widget())->index()));
    }
};

// The keyboard's highlight over a card, drawn in a widget of its own so that
// the card's face is drawn exactly as it is without it.
class RingOverlay final : public QWidget {
public:
    explicit RingOverlay(CardWidget* card) : QWidget(card), m_card(card)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("highlight"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        widgets::HighlightRing ring = CardWidget::highlightRing;
        ring.outerBand *= m_card->scale();
        ring.innerBand *= m_card->scale();
        QPainter painter(this);
        ring.paint(painter, rect());
    }

private:
    CardWidget* m_card;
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
    const QString name = QStringLiteral("card %1 of %2, %3")
                             .arg(m_index + 1)
                             .arg(CardCount)
                             .arg(whatItShows.isEmpty() ? QStringLiteral("face down") : whatItShows);
    // Every new name is an event a screen reader handles: a board shown again
    // would otherwise send 24 of them for names that did not change.
    if (name != accessibleName())
        setAccessibleName(name);
}

// The highlight lies over the card as a widget of its own, so the card's face
// is drawn exactly as it is without it.
void CardWidget::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    if (!m_highlightRing) {
        m_highlightRing = new RingOverlay(this);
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
