#include "StandardMidiFile.h"

namespace kippamoo::test {
namespace {

std::uint32_t bigEndian(const QByteArray& bytes, int at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
}

// A variable-length quantity; nothing if it runs past `end` or is too long.
std::optional<std::uint32_t> readLength(const QByteArray& bytes, int& at, int end)
{
    std::uint32_t value = 0;
    for (int count = 0; count < 4 && at < end; ++count) {
        const auto byte = std::uint8_t(bytes[at++]);
        value = value << 7 | (byte & 0x7F);
        if ((byte & 0x80) == 0)
            return value;
    }
    return std::nullopt;
}

std::optional<MidiTrack> readTrack(const QByteArray& bytes, int at, int end)
{
    MidiTrack track;
    std::uint32_t tick = 0;
    std::uint8_t runningStatus = 0;
    while (at < end) {
        const auto delta = readLength(bytes, at, end);
        if (!delta || at >= end)
            return std::nullopt;
        tick += *delta;
        MidiEvent event;
        event.tick = tick;
        auto status = std::uint8_t(bytes[at]);
        if (status == 0xFF) {
            if (at + 2 > end)
                return std::nullopt;
            event.status = status;
            event.metaType = std::uint8_t(bytes[at + 1]);
            at += 2;
            const auto length = readLength(bytes, at, end);
            if (!length || at + int(*length) > end)
                return std::nullopt;
            event.data = bytes.mid(at, int(*length));
            at += int(*length);
            runningStatus = 0;
        } else if (status == 0xF0 || status == 0xF7) {
            event.status = status;
            ++at;
            const auto length = readLength(bytes, at, end);
            if (!length || at + int(*length) > end)
                return std::nullopt;
            event.data = bytes.mid(at, int(*length));
            at += int(*length);
            runningStatus = 0;
        } else {
            if (status & 0x80)
                ++at;
            else if (runningStatus == 0)
                return std::nullopt;
            else
                status = runningStatus;
            const int dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            if (at + dataBytes > end)
                return std::nullopt;
            event.status = status;
            event.data = bytes.mid(at, dataBytes);
            at += dataBytes;
            runningStatus = status;
        }
        track.events.push_back(event);
    }
    return track;
}

} // namespace

std::optional<StandardMidiFile> readStandardMidiFile(const QByteArray& bytes)
{
    if (bytes.size() < 14 || !bytes.startsWith("MThd") || bigEndian(bytes, 4, 4) != 6)
        return std::nullopt;
    StandardMidiFile file;
    file.format = int(bigEndian(bytes, 8, 2));
    file.declaredTracks = int(bigEndian(bytes, 10, 2));
    file.division = int(bigEndian(bytes, 12, 2));
    for (int at = 14; at < bytes.size();) {
        if (at + 8 > bytes.size() || bytes.mid(at, 4) != "MTrk")
            return std::nullopt;
        const auto length = int(bigEndian(bytes, at + 4, 4));
        const int end = at + 8 + length;
        if (length < 0 || end > bytes.size())
            return std::nullopt;
        const auto track = readTrack(bytes, at + 8, end);
        if (!track)
            return std::nullopt;
        file.tracks.push_back(*track);
        at = end;
    }
    return file;
}

} // namespace kippamoo::test
