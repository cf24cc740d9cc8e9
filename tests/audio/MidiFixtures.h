#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <initializer_list>

namespace kippamoo::test {

// Small Standard MIDI Files built in memory.

inline constexpr int TicksPerQuarter = 480;
// At the default tempo of 120 beats a minute.
inline constexpr int TicksPerSecond = 2 * TicksPerQuarter;

QByteArray variableLength(quint32 value);

// The events of one track, each after its delta time in ticks.
class MidiTrack {
public:
    MidiTrack& raw(quint32 delta, const QByteArray& event);
    MidiTrack& program(quint32 delta, int channel, int program);
    MidiTrack& noteOn(quint32 delta, int channel, int key, int velocity = 100);
    MidiTrack& noteOff(quint32 delta, int channel, int key);
    MidiTrack& tempo(quint32 delta, quint32 microsecondsPerQuarter);
    MidiTrack& endOfTrack(quint32 delta = 0);

    // The "MTrk" chunk.
    QByteArray chunk() const;
    const QByteArray& events() const { return m_events; }

private:
    QByteArray m_events;
};

QByteArray midiHeader(int format, int trackCount, int division);
QByteArray midiFile(std::initializer_list<QByteArray> trackChunks, int division = TicksPerQuarter);

// One note held for `seconds`, the tune ending as the note does, or after a
// rest of `restSeconds`.
QByteArray heldNoteTune(double seconds, int program = 0, int key = 60, double restSeconds = 0);

} // namespace kippamoo::test
