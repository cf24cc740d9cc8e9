#include "ScreenFollower.h"

#include <QScreen>
#include <QWindow>

#include <utility>

namespace kippamoo::widgets {

ScreenFollower::ScreenFollower(std::function<void(QScreen*)> screenChanged) : m_screenChanged(std::move(screenChanged))
{
}

ScreenFollower::~ScreenFollower()
{
    stop();
}

void ScreenFollower::watch(QWindow* window)
{
    if (!window || m_windowWatch)
        return;
    m_windowWatch =
        QObject::connect(window, &QWindow::screenChanged, window, [this](QScreen* screen) { follow(screen); });
}

void ScreenFollower::follow(QScreen* screen)
{
    QObject::disconnect(m_geometryWatch);
    QObject::disconnect(m_availableWatch);
    if (!screen)
        return;
    const auto report = [this, screen] { m_screenChanged(screen); };
    m_geometryWatch = QObject::connect(screen, &QScreen::geometryChanged, screen, report);
    m_availableWatch = QObject::connect(screen, &QScreen::availableGeometryChanged, screen, report);
    m_screenChanged(screen);
}

void ScreenFollower::stop()
{
    QObject::disconnect(m_windowWatch);
    QObject::disconnect(m_geometryWatch);
    QObject::disconnect(m_availableWatch);
    m_windowWatch = {};
}

} // namespace kippamoo::widgets
