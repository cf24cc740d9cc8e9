// A bare Qt window of the menu's size, in a program that links Qt Widgets and
// nothing else, reporting its first paint as the game's probe does.
#include "FirstPaint.h"

#include "app/memoryMatchu.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(kippamoo::app::TMainForm::ClientSize);
    startupProbe::FirstPaint probe(&window, [] { return true; });
    window.show();
    return QApplication::exec();
}
