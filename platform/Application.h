#pragma once

#include <QApplication>

namespace kippamoo::platform {

// The application object. Its title is the caption of the standard error box;
// an error that escapes any event handler is shown in that box, the rest of the
// handler is skipped, and the program carries on with its event loop.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv, const QString& title);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace kippamoo::platform
