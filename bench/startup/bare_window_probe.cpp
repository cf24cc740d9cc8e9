// A bare Qt window of the menu's size, in a program that links Qt Widgets and
// nothing else, reporting its first paint as the game's probe does.
#include "FirstPaint.h"

#include "app/MenuLayout.h"

#include <QApplication>

// The game's boards, each a button in the menu's column; the probe links
// nothing of the game's, not even its catalogue.
constexpr int BoardCount = 10;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(kippamoo::app::MenuLayout(BoardCount).clientSize());
    startupProbe::FirstPaint probe(&window, [] { return true; });
    window.show();
    return QApplication::exec();
}
