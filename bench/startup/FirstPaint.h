// What both start-up probes report: when their main window first painted
// (on the system-wide monotonic clock) and the process's peak memory then,
// and when the start had finished, with the peak memory then.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>

namespace startupProbe {

inline long long monotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The processor time the process has used so far, all its threads together.
inline long long cpuMicroseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec +
           usage.ru_stime.tv_usec;
}

inline long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Reports the first paint of a window, then, once `ready` holds, the end of
// the start, and ends the event loop.
class FirstPaint final : public QObject {
public:
    FirstPaint(QWidget* window, std::function<bool()> ready) : m_ready(std::move(ready))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            m_paintedAt = monotonicMicroseconds();
            m_paintCpu = cpuMicroseconds();
            QTimer::singleShot(0, this, [this] {
                m_paintPeak = peakKilobytes();
                waitUntilReady();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void waitUntilReady()
    {
        // A start that cannot finish (no sound output: no tune) is reported after a few seconds.
        constexpr long long GiveUpMicroseconds = 5000000;
        if (!m_ready() && monotonicMicroseconds() - m_paintedAt < GiveUpMicroseconds) {
            QTimer::singleShot(1, this, [this] { waitUntilReady(); });
            return;
        }
        std::printf("painted_us %lld peak_kb %ld ready_us %lld ready_peak_kb %ld cpu_us %lld\n", m_paintedAt,
                    m_paintPeak, monotonicMicroseconds(), peakKilobytes(), m_paintCpu);
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    std::function<bool()> m_ready;
    bool m_seen = false;
    long long m_paintedAt = 0;
    long long m_paintCpu = 0;
    long m_paintPeak = 0;
};

} // namespace startupProbe
