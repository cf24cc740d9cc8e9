#pragma once

#include <QApplication>

namespace kippamoo::platform {

// The application object. Its title is the caption of the standard error box;
// an error that escapes any event handler is shown in that box, the rest of the
// handler is skipped, and the program carries on with its event loop.
// A display that cannot be opened (none set, no server there, no platform
// plugin for it) ends the program with one line on standard error and status
// 1, rather than Qt's plugin message and an abort. Nothing of the game is on
// disk yet at that point.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv, const QString& title);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace kippamoo::platform
