#pragma once

#include "platform/Picture.h"

#include <QLabel>
#include <QWidget>

namespace kippamoo::app {

// The menu's preview area: shows a picture centred, reduced to fit when larger.
// A screen reader hears it as a picture named after the board it shows.
class PreviewImage final : public QWidget {
    Q_OBJECT

public:
    explicit PreviewImage(QWidget* parent = nullptr);

    void setPicture(const platform::Picture& picture, const QString& boardTitle = {});
    void clear();
    const platform::Picture& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::Picture m_picture;
};

// A label that reports any mouse button pressed on it. A screen reader hears it
// as a link, whose press action is a press of the mouse.
class PressableLabel final : public QLabel {
    Q_OBJECT

public:
    explicit PressableLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A sunken vertical line along the left edge, dividing the menu in two.
class LeftLineBevel final : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kippamoo::app
