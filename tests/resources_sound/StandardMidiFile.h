#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace kippamoo::test {

// One event of a track: a channel message (status below 0xF0, with running
// status resolved), a meta event (status 0xFF and its type) or a system
// exclusive message (status 0xF0).
struct MidiEvent {
    std::uint32_t tick = 0; // from the start of the track
    std::uint8_t status = 0;
    std::uint8_t metaType = 0;
    QByteArray data; // data bytes of a channel message, or the body of a meta or system exclusive event

    bool isMeta(std::uint8_t type) const { return status == 0xFF && metaType == type; }
    bool isChannelMessage() const { return status < 0xF0; }
    int channel() const { return (status & 0x0F) + 1; } // 1 to 16, as musicians count
    bool isNoteOn() const { return (status & 0xF0) == 0x90 && std::uint8_t(data[1]) > 0; }
    bool isNoteOff() const { return (status & 0xF0) == 0x80 || ((status & 0xF0) == 0x90 && data[1] == 0); }
};

struct MidiTrack {
    std::vector<MidiEvent> events;
};

struct StandardMidiFile {
    int format = -1;
    int division = 0;
    int declaredTracks = 0;
    std::vector<MidiTrack> tracks;
};

// Nothing when the bytes are not a well-formed Standard MIDI File.
std::optional<StandardMidiFile> readStandardMidiFile(const QByteArray& bytes);

} // namespace kippamoo::test
