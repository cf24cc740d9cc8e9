#pragma once

#include "Performance.h"
#include "Song.h"

#include <cstdint>
#include <vector>

namespace kippamoo::tunegen {

// A Standard MIDI File of format 1 at 192 ticks a quarter note:
//   - the first track: the title as its name, the copyright notice, the time
//     and key signatures and the one tempo;
//   - one track per title line and per notice line, holding only its name;
//   - one track per part: its name, its channel's set-up (the first part on a
//     channel sets instrument, volume, pan, reverb and chorus; drums away from
//     channel 10 are switched to a rhythm part first), and its notes.
// Every track ends with End of Track; the first track and the parts end
// together, when the song does.
std::vector<std::uint8_t> midiFile(const Song& song, const Performance& performance);

} // namespace kippamoo::tunegen
