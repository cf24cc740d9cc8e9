// The eight tunes as the program carries them: Standard MIDI Files of format 1
// at 192 ticks a quarter, one tempo, their titles and notice in their own
// tracks, the dual-mode channel layout, and the length of each song.
#include "StandardMidiFile.h"

#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

using kippamoo::platform::resources::load;
using namespace kippamoo::test;

struct TuneCase {
    const char* name;
    std::vector<const char*> titleLines;
    int tracks;
    int numerator;
    int denominator;
    int beatsPerMinute;
    double seconds;
    std::set<int> channels;
};

const std::set<int> bothSets{2, 3, 4, 5, 10, 13, 14, 15, 16};

const TuneCase tunes[] = {
    {"SUZ", {"Oh! Susanna"}, 9, 4, 4, 122, 64.9, {2, 3, 4, 5, 10}},
    {"BRN", {"Little Brown Jug"}, 8, 4, 4, 120, 34.0, {13, 14, 15, 16}},
    {"FLYIN", {"The Man on the Flying Trapeze"}, 15, 3, 4, 160, 80.5, bothSets},
    {"WEASEL", {"Pop Goes the Weasel"}, 13, 6, 8, 170, 34.6, bothSets},
    {"SKIPLOO", {"Skip to My Lou"}, 10, 4, 4, 160, 23.5, {2, 4, 10, 13, 15, 16}},
    {"TWINKLE", {"Twinkle, Twinkle, Little Star"}, 11, 4, 4, 110, 26.2, {2, 3, 4, 5, 13, 14, 15}},
    {"MOUNTAIN", {"She'll Be Coming", "Round the Mountain"}, 15, 4, 4, 120, 33.8, bothSets},
    {"OLDMAN", {"This Old Man"}, 14, 4, 4, 170, 35.0, bothSets},
};

QByteArray bytesOf(const TuneCase& tune) { return load(QStringLiteral("RCDATA"), QString::fromLatin1(tune.name)); }

std::vector<const MidiEvent*> metaEvents(const MidiTrack& track, std::uint8_t type)
{
    std::vector<const MidiEvent*> found;
    for (const MidiEvent& event : track.events)
        if (event.isMeta(type))
            found.push_back(&event);
    return found;
}

std::set<int> channelsOf(const MidiTrack& track)
{
    std::set<int> channels;
    for (const MidiEvent& event : track.events)
        if (event.isChannelMessage())
            channels.insert(event.channel());
    return channels;
}

class EmbeddedTune : public ::testing::TestWithParam<TuneCase> {
protected:
    void SetUp() override
    {
        const auto read = readStandardMidiFile(bytesOf(GetParam()));
        ASSERT_TRUE(read) << GetParam().name << " is not a well-formed Standard MIDI File";
        file = *read;
        ASSERT_EQ(int(file.tracks.size()), GetParam().tracks);
    }

    // The title lines, then the two lines of the notice.
    int nameTrackCount() const { return int(GetParam().titleLines.size()) + 2; }
    const MidiTrack& conductor() const { return file.tracks.front(); }

    StandardMidiFile file;
};

TEST_P(EmbeddedTune, isFormatOneAt192TicksAQuarterAndUnder20KB)
{
    EXPECT_EQ(file.format, 1);
    EXPECT_EQ(file.division, 192);
    EXPECT_EQ(file.declaredTracks, GetParam().tracks);
    EXPECT_LT(bytesOf(GetParam()).size(), 20 * 1024);
}

TEST_P(EmbeddedTune, firstTrackHoldsMeterKeyTempoAndNotice)
{
    const TuneCase& tune = GetParam();
    const auto meters = metaEvents(conductor(), 0x58);
    ASSERT_EQ(meters.size(), 1u);
    EXPECT_EQ(int(std::uint8_t(meters[0]->data[0])), tune.numerator);
    EXPECT_EQ(1 << std::uint8_t(meters[0]->data[1]), tune.denominator);

    const auto keys = metaEvents(conductor(), 0x59);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0]->data, QByteArray(2, '\0')) << "C major: no sharps or flats, major";

    const auto tempos = metaEvents(conductor(), 0x51);
    ASSERT_EQ(tempos.size(), 1u);
    const QByteArray& tempo = tempos[0]->data;
    const int microseconds = std::uint8_t(tempo[0]) << 16 | std::uint8_t(tempo[1]) << 8 | std::uint8_t(tempo[2]);
    EXPECT_EQ(microseconds, int(std::lround(60e6 / tune.beatsPerMinute)));

    const auto notices = metaEvents(conductor(), 0x02);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_FALSE(notices[0]->data.isEmpty());
    EXPECT_TRUE(channelsOf(conductor()).empty()) << "the first track plays no notes";
}

TEST_P(EmbeddedTune, hasOneTempoOnly)
{
    std::size_t tempos = 0;
    for (const MidiTrack& track : file.tracks)
        tempos += metaEvents(track, 0x51).size();
    EXPECT_EQ(tempos, 1u);
}

TEST_P(EmbeddedTune, titleAndNoticeTracksHoldOnlyTheirNames)
{
    const TuneCase& tune = GetParam();
    for (int index = 1; index <= nameTrackCount(); ++index) {
        const MidiTrack& track = file.tracks[std::size_t(index)];
        for (const MidiEvent& event : track.events)
            EXPECT_TRUE(event.isMeta(0x03) || event.isMeta(0x2F)) << "track " << index + 1 << " holds more than a name";
        const auto names = metaEvents(track, 0x03);
        ASSERT_EQ(names.size(), 1u) << "track " << index + 1;
        if (index <= int(tune.titleLines.size()))
            EXPECT_EQ(names[0]->data, QByteArray(tune.titleLines[std::size_t(index - 1)]));
        else
            EXPECT_FALSE(names[0]->data.isEmpty()) << "a line of the notice";
    }
}

TEST_P(EmbeddedTune, everyTrackIsNamedAndEndsWithEndOfTrack)
{
    for (std::size_t index = 0; index < file.tracks.size(); ++index) {
        const MidiTrack& track = file.tracks[index];
        EXPECT_EQ(metaEvents(track, 0x03).size(), 1u) << "track " << index + 1 << " needs one name";
        ASSERT_FALSE(track.events.empty());
        EXPECT_TRUE(track.events.back().isMeta(0x2F)) << "track " << index + 1;
        EXPECT_EQ(metaEvents(track, 0x2F).size(), 1u) << "track " << index + 1;
    }
}

// Extended parts on channels 2 to 5 with drums on 10, base-level parts on
// 13 to 16 with drums on 16; every part track plays on one channel.
TEST_P(EmbeddedTune, partsUseTheDualModeChannels)
{
    std::set<int> used;
    for (std::size_t index = std::size_t(nameTrackCount()) + 1; index < file.tracks.size(); ++index) {
        const std::set<int> channels = channelsOf(file.tracks[index]);
        EXPECT_EQ(channels.size(), 1u) << "track " << index + 1 << " is one instrument part on one channel";
        used.insert(channels.begin(), channels.end());
    }
    EXPECT_EQ(used, GetParam().channels);
}

// On a General MIDI synthesizer channel 16 is melodic: the base-level drums
// must switch it to a rhythm part (Roland's GS message) before they play, or
// they come out as low piano notes.
TEST_P(EmbeddedTune, drumsOnChannel16SwitchItToARhythmPartFirst)
{
    for (const MidiTrack& track : file.tracks) {
        if (channelsOf(track) != std::set<int>{16})
            continue;
        const auto firstNote = std::find_if(track.events.begin(), track.events.end(),
                                            [](const MidiEvent& event) { return event.isNoteOn(); });
        const auto rhythmPart = std::find_if(track.events.begin(), firstNote, [](const MidiEvent& event) {
            return event.status == 0xF0 && event.data.startsWith(QByteArray::fromHex("41")) && event.data.size() >= 10
                   && event.data.mid(2, 6) == QByteArray::fromHex("4212401f1501");
        });
        EXPECT_NE(rhythmPart, firstNote) << "no rhythm-part message before the drums on channel 16";
    }
}

TEST_P(EmbeddedTune, everyNoteThatStartsAlsoEnds)
{
    for (std::size_t index = 0; index < file.tracks.size(); ++index) {
        std::map<std::pair<int, int>, int> sounding; // (channel, key) -> notes on
        for (const MidiEvent& event : file.tracks[index].events) {
            if (!event.isChannelMessage())
                continue;
            const auto note = std::pair(event.channel(), int(std::uint8_t(event.data[0])));
            if (event.isNoteOn())
                ++sounding[note];
            else if (event.isNoteOff())
                --sounding[note];
        }
        for (const auto& [note, count] : sounding)
            EXPECT_EQ(count, 0) << "track " << index + 1 << ", channel " << note.first << ", key " << note.second;
    }
}

// Ticks to seconds at the file's one tempo, through its last event.
TEST_P(EmbeddedTune, lastsAsLongAsTheSongWithinHalfASecond)
{
    const auto tempos = metaEvents(conductor(), 0x51);
    ASSERT_EQ(tempos.size(), 1u);
    const QByteArray& tempo = tempos[0]->data;
    const double microsecondsPerQuarter =
        std::uint8_t(tempo[0]) << 16 | std::uint8_t(tempo[1]) << 8 | std::uint8_t(tempo[2]);
    std::uint32_t lastTick = 0;
    for (const MidiTrack& track : file.tracks)
        lastTick = std::max(lastTick, track.events.back().tick);
    const double seconds = double(lastTick) / file.division * microsecondsPerQuarter / 1e6;
    EXPECT_NEAR(seconds, GetParam().seconds, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Tunes, EmbeddedTune, ::testing::ValuesIn(tunes),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
