#pragma once

#include "platform/Timers.h"

#include <QtGlobal>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace kippamoo::test {

// Runs timers in virtual time: nothing waits on the clock. A pause that waits
// for its timer jumps straight to the next thing due, in the order a real
// clock would bring them, so a countdown tick inside a pause is exact.
class VirtualTime final : public platform::MessageLoop {
public:
    VirtualTime();
    ~VirtualTime() override;

    std::unique_ptr<platform::Timer> createTimer() override;

    // Handles posted events, then moves on to the next timer tick or scheduled
    // action and runs it.
    void processMessages() override;

    qint64 now() const { return m_now; }

    // Runs everything due within the next `milliseconds`, in order.
    void advanceBy(qint64 milliseconds);

    // Runs an action once at a virtual time (for instance, a click that
    // arrives in the middle of a pause).
    void at(qint64 time, std::function<void()> action);

private:
    class VirtualTimer;
    friend class VirtualTimer;

    using DueKey = std::pair<qint64, quint64>; // time, then the order of scheduling

    DueKey nextKey(qint64 time) { return {time, m_sequence++}; }
    void schedule(VirtualTimer* timer);
    void unschedule(VirtualTimer* timer);
    bool runNextDue(qint64 limit);

    qint64 m_now = 0;
    quint64 m_sequence = 0;
    std::map<DueKey, std::function<void()>> m_actions;
    std::map<DueKey, VirtualTimer*> m_timers;
};

} // namespace kippamoo::test
