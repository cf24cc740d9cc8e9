#pragma once

#include <QRect>
#include <QSize>

#include <algorithm>

namespace kippamoo::app {

// Where the main menu puts the controls whose place depends on how many
// boards there are: the game buttons 40 pixels apart down the right side,
// "Options" and "Close" below them and the divider beside them. The window is
// as tall as its title picture, or taller when the column needs it.
class MenuLayout {
public:
    explicit constexpr MenuLayout(int gameButtons) : m_gameButtons(gameButtons) {}

    constexpr QRect gameButton(int index) const
    {
        return QRect(QPoint(ColumnLeft, ColumnTop + index * GameButtonStep), GameButtonSize);
    }
    constexpr QRect optionsButton() const { return QRect(ColumnLeft, bottomRowTop(), 101, 37); }
    constexpr QRect closeButton() const { return QRect(496, bottomRowTop(), 89, 37); }
    constexpr QRect divider() const { return QRect(372, 8, 5, clientSize().height() - 17); }
    constexpr QSize clientSize() const
    {
        return QSize(594, std::max(TitlePictureHeight, optionsButton().bottom() + 1 + BottomMargin));
    }

private:
    static constexpr int ColumnLeft = 384;
    static constexpr int ColumnTop = 4;
    static constexpr QSize GameButtonSize{201, 33};
    static constexpr int GameButtonStep = 40;
    static constexpr int BottomMargin = 5;
    static constexpr int TitlePictureHeight = 450;

    // "Options" and "Close" take the place of one more game button, 4 pixels lower.
    constexpr int bottomRowTop() const { return ColumnTop + m_gameButtons * GameButtonStep + 4; }

    int m_gameButtons;
};

} // namespace kippamoo::app
