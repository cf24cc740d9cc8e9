#pragma once

class QWidget;

namespace kippamoo::platform {

// Makes the buffer a window is painted through, at the window's size, if it
// has none yet, and has the system map all of its memory at once. A
// screen-sized buffer is thousands of pages; touched one by one, as a first
// paint does, each costs a fault of its own, which on some machines adds
// tens of milliseconds to the first paint of a window made anew.
void prepareWindowBuffer(QWidget& window);

} // namespace kippamoo::platform
