#include "TunePresets.h"

#include "MidiReader.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kippamoo::sound::output {
namespace {

constexpr int DrumBank = 128;
constexpr int DrumChannel = 9;

struct CannotFollow {};

// An event that chooses or sounds a preset, with its time in ticks.
struct Event {
    quint32 tick = 0;
    int track = 0;
    quint8 status = 0;
    quint8 first = 0;
    quint8 second = 0;
    QByteArray sysex; // without F0 and the closing F7
};

using Reader = MidiReader;

void readTrack(Reader& reader, int track, quint32 length, std::vector<Event>& events)
{
    const qint64 end = reader.position() + length;
    quint32 tick = 0;
    int runningStatus = -1;
    while (reader.position() < end) {
        tick += reader.variableLength();
        int status = reader.byte();
        if (status < 0x80) {
            if (runningStatus < 0x80 || runningStatus >= 0xF0)
                throw CannotFollow{};
            reader.unread();
            status = runningStatus;
        }
        runningStatus = status;
        if (status == 0xFF) {
            const quint8 type = reader.byte();
            reader.bytes(reader.variableLength());
            if (type == 0x2F)
                break;
            continue;
        }
        if (status == 0xF0) {
            QByteArray sysex = reader.bytes(reader.variableLength());
            if (sysex.endsWith('\xF7'))
                sysex.chop(1);
            events.push_back({tick, track, quint8(status), 0, 0, sysex});
            continue;
        }
        if (status > 0xF0)
            throw CannotFollow{};
        const int kind = status & 0xF0;
        Event event{tick, track, quint8(status), reader.byte(), 0, {}};
        if (kind != 0xC0 && kind != 0xD0)
            event.second = reader.byte();
        if (kind == 0x90 || kind == 0xC0 || (kind == 0xB0 && event.first == 0))
            events.push_back(event);
    }
    if (reader.position() > end)
        throw CannotFollow{};
    reader.bytes(quint32(end - reader.position()));
}

// Every event of the tune in the order the player sends them: by time, and
// track by track at the same time.
std::vector<Event> readTune(const QByteArray& tune, quint32& ticksPerQuarter)
{
    Reader reader(tune);
    if (reader.bytes(4) != "MThd" || reader.bigEndian(4) != 6)
        throw CannotFollow{};
    reader.bigEndian(2); // the format
    const quint32 trackCount = reader.bigEndian(2);
    ticksPerQuarter = reader.bigEndian(2);
    if (ticksPerQuarter & 0x8000u)
        throw CannotFollow{};
    std::vector<Event> events;
    for (quint32 track = 0; track < trackCount;) {
        const QByteArray id = reader.bytes(4);
        const quint32 length = reader.bigEndian(4);
        if (id == "MTrk") {
            readTrack(reader, int(track), length, events);
            ++track;
        } else {
            reader.bytes(length);
        }
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.tick < b.tick; });
    return events;
}

// The one system exclusive message followed: a Roland GS "use for rhythm
// part", which makes a channel play drums (or melody again). Its channel and
// whether it plays drums, or nothing when the message is not one.
std::optional<std::pair<int, bool>> rhythmPart(const QByteArray& sysex)
{
    if (sysex.size() != 9 || quint8(sysex[0]) != 0x41 || quint8(sysex[1]) != 0x7F || sysex[2] != 0x42
        || sysex[3] != 0x12 || sysex[4] != 0x40 || (sysex[5] & 0xF0) != 0x10 || sysex[6] != 0x15 || sysex[7] > 2)
        return std::nullopt;
    int sum = 0;
    for (int i = 4; i < 8; ++i)
        sum += sysex[i];
    if (quint8(sysex[8]) != 0x80 - (sum & 0x7F))
        return std::nullopt;
    const int part = sysex[5] & 0x0F;
    const int channel = part >= 0x0A ? part : (part == 0 ? DrumChannel : part - 1);
    return std::pair{channel, sysex[7] != 0};
}

class ChannelFollower {
public:
    ChannelFollower(int number, const std::set<PresetNumber>& available, quint32 slack,
                    std::set<PresetNumber>& played)
        : m_available(available), m_played(played), m_slack(slack), m_drums(number == DrumChannel),
          m_bank(m_drums ? DrumBank : 0)
    {
        // A channel starts with program 0 of its bank, if the font has it.
        if (has({m_bank, 0}))
            m_preset = PresetNumber{m_bank, 0};
    }

    void selectBank(int bank)
    {
        if (!m_drums)
            m_bank = bank;
    }
    void setDrums(bool drums, const Event& event)
    {
        m_drums = drums;
        changeProgram(0, event);
    }

    void changeProgram(int program, const Event& event)
    {
        m_previous = m_preset;
        m_change = Moment{event.tick, event.track};
        m_preset = substitute(m_drums ? DrumBank : m_bank, program);
        if (m_preset && close(m_note, event))
            m_played.insert(*m_preset);
    }

    void playNote(const Event& event)
    {
        m_note = Moment{event.tick, event.track};
        if (m_preset)
            m_played.insert(*m_preset);
        if (m_previous && close(m_change, event))
            m_played.insert(*m_previous);
    }

private:
    struct Moment {
        quint32 tick;
        int track;
    };

    // Whether the event may reach the synthesizer before the earlier one:
    // only events of two tracks a few ticks apart can.
    bool close(const std::optional<Moment>& earlier, const Event& event) const
    {
        return earlier && earlier->track != event.track && event.tick - earlier->tick <= m_slack;
    }

    bool has(PresetNumber preset) const { return m_available.count(preset) > 0; }

    // The preset asked for, or what stands in for it when the font lacks it.
    std::optional<PresetNumber> substitute(int bank, int program) const
    {
        const std::vector<PresetNumber> choices = m_drums
            ? std::vector<PresetNumber>{{bank, program}, {DrumBank, 0}}
            : std::vector<PresetNumber>{{bank, program}, {0, program}, {0, 0}};
        for (const PresetNumber& choice : choices) {
            if (has(choice))
                return choice;
        }
        return std::nullopt;
    }

    const std::set<PresetNumber>& m_available;
    std::set<PresetNumber>& m_played;
    const quint32 m_slack;
    bool m_drums;
    int m_bank;
    std::optional<PresetNumber> m_preset;
    std::optional<PresetNumber> m_previous;
    std::optional<Moment> m_change;
    std::optional<Moment> m_note;
};

void followTune(const QByteArray& tune, const std::set<PresetNumber>& available, std::set<PresetNumber>& played)
{
    quint32 ticksPerQuarter = 0;
    const std::vector<Event> events = readTune(tune, ticksPerQuarter);
    // The player sends what falls due in each block it renders, track by
    // track: events a few ticks apart on two tracks may come in either order.
    const quint32 slack = std::max<quint32>(ticksPerQuarter / 8, 1);
    std::vector<ChannelFollower> channels;
    for (int channel = 0; channel < 16; ++channel)
        channels.emplace_back(channel, available, slack, played);

    for (const Event& event : events) {
        if (event.status == 0xF0) {
            const auto part = rhythmPart(event.sysex);
            if (!part)
                throw CannotFollow{};
            channels[size_t(part->first)].setDrums(part->second, event);
            continue;
        }
        ChannelFollower& channel = channels[event.status & 0x0F];
        switch (event.status & 0xF0) {
        case 0x90:
            if (event.second > 0)
                channel.playNote(event);
            break;
        case 0xB0:
            channel.selectBank(event.second);
            break;
        case 0xC0:
            channel.changeProgram(event.first, event);
            break;
        }
    }
}

} // namespace

std::optional<std::set<PresetNumber>> presetsPlayed(const QList<QByteArray>& tunes,
                                                    const std::set<PresetNumber>& available)
{
    std::set<PresetNumber> played;
    try {
        for (const QByteArray& tune : tunes)
            followTune(tune, available, played);
    } catch (const CannotFollow&) {
        return std::nullopt;
    } catch (const MidiReader::Malformed&) {
        return std::nullopt;
    }
    return played;
}

} // namespace kippamoo::sound::output
