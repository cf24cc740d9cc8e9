#include "MidiFile.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

namespace kippamoo::tunegen {
namespace {

// At one tick, set-up goes first, then notes end, then new notes begin.
enum class Order { Setup, NoteOff, NoteOn };

struct Event {
    int tick = 0;
    Order order = Order::Setup;
    std::vector<std::uint8_t> bytes; // a status byte and its data, or a whole meta event
};

class TrackBuilder {
public:
    void meta(int tick, std::uint8_t type, const std::vector<std::uint8_t>& data)
    {
        std::vector<std::uint8_t> bytes{0xFF, type};
        appendLength(bytes, data.size());
        bytes.insert(bytes.end(), data.begin(), data.end());
        m_events.push_back({tick, Order::Setup, std::move(bytes)});
    }

    void text(int tick, std::uint8_t type, const std::string& text)
    {
        meta(tick, type, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    void systemExclusive(int tick, const std::vector<std::uint8_t>& body) // without the leading F0
    {
        std::vector<std::uint8_t> bytes{0xF0};
        appendLength(bytes, body.size());
        bytes.insert(bytes.end(), body.begin(), body.end());
        m_events.push_back({tick, Order::Setup, std::move(bytes)});
    }

    void channelMessage(int tick, Order order, std::uint8_t status, std::uint8_t first, std::optional<std::uint8_t> second)
    {
        std::vector<std::uint8_t> bytes{status, first};
        if (second)
            bytes.push_back(*second);
        m_events.push_back({tick, order, std::move(bytes)});
    }

    // The track chunk, with End of Track at `endTick` and running status for
    // repeated channel messages (a note's end is a note-on at velocity 0).
    std::vector<std::uint8_t> chunk(int endTick)
    {
        std::stable_sort(m_events.begin(), m_events.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<std::uint8_t> body;
        int now = 0;
        std::uint8_t runningStatus = 0;
        for (const Event& event : m_events) {
            appendLength(body, std::size_t(event.tick - now));
            now = event.tick;
            const std::uint8_t status = event.bytes.front();
            const bool channel = status < 0xF0;
            const bool skipStatus = channel && status == runningStatus;
            body.insert(body.end(), event.bytes.begin() + (skipStatus ? 1 : 0), event.bytes.end());
            runningStatus = channel ? status : 0;
        }
        appendLength(body, std::size_t(std::max(0, endTick - now)));
        body.insert(body.end(), {0xFF, 0x2F, 0x00});

        std::vector<std::uint8_t> chunk{'M', 'T', 'r', 'k'};
        appendBigEndian(chunk, body.size(), 4);
        chunk.insert(chunk.end(), body.begin(), body.end());
        return chunk;
    }

    static void appendLength(std::vector<std::uint8_t>& out, std::size_t value)
    {
        std::uint8_t groups[5];
        int count = 0;
        do {
            groups[count++] = std::uint8_t(value & 0x7F);
            value >>= 7;
        } while (value > 0);
        while (count-- > 0)
            out.push_back(std::uint8_t(groups[count] | (count > 0 ? 0x80 : 0)));
    }

    static void appendBigEndian(std::vector<std::uint8_t>& out, std::size_t value, int bytes)
    {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            out.push_back(std::uint8_t(value >> shift & 0xFF));
    }

private:
    std::vector<Event> m_events;
};

std::vector<std::uint8_t> timeSignature(const Meter& meter)
{
    int power = 0;
    while ((1 << power) < meter.denominator)
        ++power;
    // Compound meters click on the dotted quarter, others on their beat.
    const bool compound = meter.denominator == 8 && meter.numerator % 3 == 0 && meter.numerator > 3;
    const int clocksPerClick = compound ? 36 : 96 / meter.denominator;
    return {std::uint8_t(meter.numerator), std::uint8_t(power), std::uint8_t(clocksPerClick), 8};
}

// Roland's "use for rhythm part" message: turns a channel other than 10 into
// a drum channel on synthesizers that follow GS (FluidSynth among them).
std::vector<std::uint8_t> rhythmPartMessage(int channel)
{
    const int block = channel == 10 ? 0 : channel < 10 ? channel : channel - 1;
    std::vector<std::uint8_t> body{0x41, 0x7F, 0x42, 0x12, 0x40, std::uint8_t(0x10 | block), 0x15, 0x01};
    int sum = 0;
    for (std::size_t i = 4; i < body.size(); ++i)
        sum += body[i];
    body.push_back(std::uint8_t((128 - sum % 128) % 128));
    body.push_back(0xF7);
    return body;
}

std::vector<std::uint8_t> conductorTrack(const Song& song, int endTick)
{
    TrackBuilder track;
    std::string name;
    for (const std::string& line : song.titleLines)
        name += (name.empty() ? "" : " ") + line;
    track.text(0, 0x03, name);
    if (!song.copyright.empty())
        track.text(0, 0x02, song.copyright);
    track.meta(0, 0x58, timeSignature(song.meter));
    track.meta(0, 0x59, {std::uint8_t(std::int8_t(song.keySharps)), std::uint8_t(song.minorKey ? 1 : 0)});
    const auto microseconds = std::size_t(std::lround(60'000'000.0 / song.tempo));
    std::vector<std::uint8_t> tempo;
    TrackBuilder::appendBigEndian(tempo, microseconds, 3);
    track.meta(0, 0x51, tempo);
    return track.chunk(endTick);
}

std::vector<std::uint8_t> nameTrack(const std::string& name)
{
    TrackBuilder track;
    track.text(0, 0x03, name);
    return track.chunk(0);
}

std::vector<std::uint8_t> partTrack(const PlayedPart& played, bool setsUpChannel, int endTick)
{
    const Part& part = *played.part;
    const auto channel = std::uint8_t(part.channel - 1);
    TrackBuilder track;
    track.text(0, 0x03, part.name);
    // Every drum track away from channel 10 makes sure its channel is a rhythm
    // part before its own first note, whatever order a player reads tracks in.
    if (part.drums && part.channel != 10)
        track.systemExclusive(0, rhythmPartMessage(part.channel));
    if (setsUpChannel) {
        if (part.program)
            track.channelMessage(0, Order::Setup, std::uint8_t(0xC0 | channel), std::uint8_t(*part.program), std::nullopt);
        const auto controller = [&](std::uint8_t number, const std::optional<int>& value) {
            if (value)
                track.channelMessage(0, Order::Setup, std::uint8_t(0xB0 | channel), number, std::uint8_t(*value));
        };
        controller(7, part.volume);
        controller(10, part.pan);
        controller(91, part.reverb);
        controller(93, part.chorus);
    }
    for (const Note& note : played.notes) {
        const auto key = std::uint8_t(note.key);
        track.channelMessage(note.tick, Order::NoteOn, std::uint8_t(0x90 | channel), key, std::uint8_t(note.velocity));
        track.channelMessage(std::min(note.tick + note.length, endTick), Order::NoteOff, std::uint8_t(0x90 | channel),
                             key, std::uint8_t(0));
    }
    return track.chunk(endTick);
}

} // namespace

std::vector<std::uint8_t> midiFile(const Song& song, const Performance& performance)
{
    std::vector<std::vector<std::uint8_t>> tracks;
    tracks.push_back(conductorTrack(song, performance.endTick));
    for (const std::string& line : song.titleLines)
        tracks.push_back(nameTrack(line));
    for (const std::string& line : song.noticeLines)
        tracks.push_back(nameTrack(line));
    std::set<int> channelsSetUp;
    for (const PlayedPart& played : performance.parts)
        tracks.push_back(partTrack(played, channelsSetUp.insert(played.part->channel).second, performance.endTick));

    std::vector<std::uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    TrackBuilder::appendBigEndian(file, tracks.size(), 2);
    TrackBuilder::appendBigEndian(file, ticksPerQuarter, 2);
    for (const auto& track : tracks)
        file.insert(file.end(), track.begin(), track.end());
    return file;
}

} // namespace kippamoo::tunegen
