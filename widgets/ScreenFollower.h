#pragma once

#include <QMetaObject>

#include <functional>

class QScreen;
class QWindow;

namespace kippamoo::widgets {

// Follows the screen a window is on: tells its owner when the window moves to
// another screen, and when that screen changes size or its free area changes
// (a panel added, a rotation), so that a window can stay in view or fill it.
class ScreenFollower final {
public:
    explicit ScreenFollower(std::function<void(QScreen*)> screenChanged);
    ~ScreenFollower();
    ScreenFollower(const ScreenFollower&) = delete;
    ScreenFollower& operator=(const ScreenFollower&) = delete;

    // Starts following the window's moves to other screens; once is enough
    // for as long as the native window lives.
    void watch(QWindow* window);
    bool watching() const { return static_cast<bool>(m_windowWatch); }
    // Follows this screen's changes and reports it at once.
    void follow(QScreen* screen);
    // The native window goes: forget it and its screen.
    void stop();

private:
    std::function<void(QScreen*)> m_screenChanged;
    QMetaObject::Connection m_windowWatch;
    QMetaObject::Connection m_geometryWatch;
    QMetaObject::Connection m_availableWatch;
};

} // namespace kippamoo::widgets
