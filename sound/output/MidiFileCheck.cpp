/*
 * Reads the header and then as many tracks as it announces, event by event, through one MidiReader
 * whose position carries over from step to step. The first fault, found by the reader or by a
 * check here, is thrown as Malformed and ends the walk; problemWithMidiFile() turns it into the
 * returned reason. Each stage sets the reader's end reason first, so that running out of bytes is
 * reported for the right place. Bytes after the last announced track are not looked at.
 */
#include "MidiFileCheck.h"

#include "MidiReader.h"

namespace kippamoo::sound::output {
namespace {

constexpr int MaxTracks = 128; // the most FluidSynth's player can hold

using Malformed = MidiReader::Malformed;
using Reader = MidiReader;

// Tells readTrack() whether to go on; the events are otherwise checked and dropped.
enum class Event { Other, EndOfTrack };

// Tracks count from 0 in the code and from 1 in messages, so track 0 is reported as "track 1".
QString trackText(int track)
{
    return QStringLiteral("track %1").arg(track + 1);
}

// Only the types in the table have a fixed length: a tempo of two bytes is refused, while a type
// not listed, such as a text, passes with any length.
void checkMetaLength(int type, quint32 length, int track)
{
    struct Fixed {
        int type;
        quint32 length;
        const char* name;
    };
    static constexpr Fixed fixedLengths[] = {
        {0x2F, 0, "an end-of-track"}, {0x51, 3, "a tempo"}, {0x54, 5, "an SMPTE offset"},
        {0x58, 4, "a time signature"}, {0x59, 2, "a key signature"},
    };
    for (const Fixed& fixed : fixedLengths) {
        if (fixed.type == type && fixed.length != length)
            throw Malformed{QStringLiteral("%1 has %2 event of the wrong length")
                                .arg(trackText(track), QLatin1String(fixed.name))};
    }
}

// Reads one delta time and event. After 00 90 3C 40, the bytes 10 3C 00 are a second event: 10 is
// its delta time, 3C is below 0x80 and is put back, and the status 90 serves again for the data 3C
// 00.
Event readEvent(Reader& reader, int& runningStatus, int track)
{
    reader.variableLength(); // the delta time
    int status = reader.byte();
    if (status < 0x80) {
        // readTrack() starts each track with -1, so a first event without a status ends here too.
        if (runningStatus < 0x80)
            throw Malformed{QStringLiteral("%1 has a data byte with no status before it").arg(trackText(track))};
        reader.unread(); // the byte was the event's first data byte
        status = runningStatus;
    }
    // FluidSynth keeps any status as running status, meta and system exclusive too.
    runningStatus = status;

    if (status == 0xF0) { // system exclusive
        reader.bytes(reader.variableLength());
        return Event::Other;
    }
    if (status == 0xFF) { // meta event
        const int type = reader.byte();
        const quint32 length = reader.variableLength();
        const QByteArray data = reader.bytes(length);
        checkMetaLength(type, length, track);
        // The length has been checked by now, so a tempo always has three bytes to compare.
        if (type == 0x51 && data == QByteArray(3, '\0'))
            throw Malformed{QStringLiteral("%1 sets a tempo of zero").arg(trackText(track))};
        return type == 0x2F ? Event::EndOfTrack : Event::Other;
    }
    // F0 and FF were dealt with above, which leaves F1 to FE.
    if (status >= 0xF0)
        throw Malformed{QStringLiteral("%1 holds an unknown event (status %2)")
                            .arg(trackText(track), QString::number(status, 16).toUpper())};
    const int kind = status & 0xF0;
    // The low four bits are the channel: C3 gives the kind C0, a program change, which like
    // channel pressure (D0) has one data byte.
    const int dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
    reader.bytes(dataBytes);
    return Event::Other;
}

bool isAscii(const QByteArray& id)
{
    for (const char c : id) {
        if (static_cast<unsigned char>(c) > 0x7F)
            return false;
    }
    return true;
}

// Reads up to and including the next MTrk chunk. Chunks of other kinds on the way do not count as
// tracks.
void readTrack(Reader& reader, int track)
{
    for (;;) {
        reader.setEndReason(QStringLiteral("%1 is missing").arg(trackText(track)));
        const QByteArray id = reader.bytes(4);
        if (!isAscii(id))
            throw Malformed{QStringLiteral("%1 has a damaged chunk header").arg(trackText(track))};
        const quint32 length = reader.bigEndian(4);
        if (id != "MTrk") {
            reader.skip(length); // a chunk of another kind, which players ignore
            continue;
        }
        reader.setEndReason(QStringLiteral("%1 ends in the middle of an event").arg(trackText(track)));
        // The end is not compared with the file's size here; a read past the last byte fails in
        // the reader instead.
        const qint64 end = reader.position() + length;
        int runningStatus = -1;
        while (reader.position() < end) {
            if (readEvent(reader, runningStatus, track) == Event::EndOfTrack)
                break;
        }
        // Bytes left after an end-of-track event are passed over, so the next read starts where
        // the chunk ends: from position 100 with the end at 120, it skips 20.
        if (reader.position() < end)
            reader.skip(end - reader.position());
        return;
    }
}

void readHeader(Reader& reader, int& trackCount)
{
    reader.setEndReason(QStringLiteral("it is too short to be a MIDI file"));
    if (reader.bytes(4) != "MThd")
        throw Malformed{QStringLiteral("it does not begin with a MIDI header")};
    if (reader.bigEndian(4) != 6)
        throw Malformed{QStringLiteral("its MIDI header has the wrong length")};
    if (reader.bigEndian(2) > 2)
        throw Malformed{QStringLiteral("its MIDI format is unknown")};
    trackCount = int(reader.bigEndian(2));
    const quint32 division = reader.bigEndian(2);
    if (trackCount == 0)
        throw Malformed{QStringLiteral("it has no tracks")};
    if (trackCount > MaxTracks)
        throw Malformed{QStringLiteral("it has more than %1 tracks").arg(MaxTracks)};
    // The top bit marks SMPTE time; without it the value is ticks per quarter note, so 480
    // (0x01E0) passes.
    if (division & 0x8000u)
        throw Malformed{QStringLiteral("it counts time in SMPTE frames, which cannot be played")};
    if (division == 0)
        throw Malformed{QStringLiteral("its time division is zero")};
}

} // namespace

std::optional<QString> problemWithMidiFile(const QByteArray& file)
{
    try {
        Reader reader(file);
        int trackCount = 0;
        readHeader(reader, trackCount);
        for (int track = 0; track < trackCount; ++track)
            readTrack(reader, track);
        return std::nullopt;
    } catch (const Malformed& malformed) {
        return malformed.reason;
    }
}

} // namespace kippamoo::sound::output
