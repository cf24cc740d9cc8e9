// The check that refuses, when a tune is opened, the MIDI files FluidSynth's
// player would drop on the audio thread, and lets through what it plays.
#include "MidiFixtures.h"
#include "tests/support/QtPrinting.h"

#include "sound/output/MidiFileCheck.h"

#include <gtest/gtest.h>

namespace kippamoo::test {
namespace {

using sound::output::problemWithMidiFile;
using namespace Qt::StringLiterals;

struct MidiCase {
    const char* name;
    QByteArray file;
    QString problem; // empty: the file plays
};

void PrintTo(const MidiCase& midiCase, std::ostream* out)
{
    *out << midiCase.name;
}

QByteArray track(const QByteArray& events)
{
    return QByteArray("MTrk") + QByteArray::fromHex(QByteArray::number(events.size(), 16).rightJustified(8, '0'))
        + events;
}

const QByteArray note = MidiTrack().noteOn(0, 0, 60).noteOff(480, 0, 60).events();
const QByteArray end = MidiTrack().endOfTrack().events();

std::vector<MidiCase> midiCases()
{
    return {
        {"OneTrack", heldNoteTune(0.5), {}},
        {"TwoTracksWithTempo",
         midiFile({MidiTrack().tempo(0, 400000).endOfTrack().chunk(), track(note + end)}), {}},
        {"RunningStatus", midiFile({track(QByteArray::fromHex("00903C64" "83603E64" "8360803C40" "003E40") + end)}), {}},
        {"SystemExclusive", midiFile({track(QByteArray::fromHex("00F005" "7E7F0901F7") + note + end)}), {}},
        {"UnknownChunkBeforeTrack", midiFile({"XFIL\0\0\0\2ab"_ba + track(note + end)}), {}},
        {"TrackEndsWithoutEndEvent", midiFile({track(note)}), {}},
        {"BytesAfterEndOfTrack", midiFile({track(note + end + "\x00\x90"_ba)}), {}},

        {"Empty", {}, "it is too short to be a MIDI file"},
        {"HeaderCutShort", midiHeader(0, 1, 480).left(10), "it is too short to be a MIDI file"},
        {"WaveFile", "RIFF\x24\0\0\0WAVEfmt "_ba, "it does not begin with a MIDI header"},
        {"HeaderOfWrongLength", "MThd\0\0\0\x08\0\0\0\x01\x01\xE0\0\0"_ba + track(note + end),
         "its MIDI header has the wrong length"},
        {"FormatThree", midiHeader(3, 1, 480) + track(note + end), "its MIDI format is unknown"},
        {"NoTracks", midiHeader(0, 0, 480), "it has no tracks"},
        {"TooManyTracks", midiHeader(1, 129, 480), "it has more than 128 tracks"},
        {"SmpteTime", midiHeader(0, 1, 0xE728) + track(note + end),
         "it counts time in SMPTE frames, which cannot be played"},
        {"ZeroDivision", midiHeader(0, 1, 0) + track(note + end), "its time division is zero"},
        {"TrackMissing", midiHeader(1, 2, 480) + track(note + end), "track 2 is missing"},
        {"TrackCutShort", midiFile({track(note + end).chopped(5)}), "track 1 ends in the middle of an event"},
        {"DataWithoutStatus", midiFile({track(QByteArray::fromHex("003C64") + end)}),
         "track 1 has a data byte with no status before it"},
        {"UnknownStatus", midiFile({track(QByteArray::fromHex("00F4") + end)}),
         "track 1 holds an unknown event (status F4)"},
        {"SysExContinuation", midiFile({track(QByteArray::fromHex("00F7020102") + end)}),
         "track 1 holds an unknown event (status F7)"},
        {"TempoOfWrongLength", midiFile({track(QByteArray::fromHex("00FF51020102") + end)}),
         "track 1 has a tempo event of the wrong length"},
        {"EndOfTrackWithData", midiFile({track(note + QByteArray::fromHex("00FF2F0100"))}),
         "track 1 has an end-of-track event of the wrong length"},
        {"ZeroTempo", midiFile({track(QByteArray::fromHex("00FF5103000000") + note + end)}),
         "track 1 sets a tempo of zero"},
        {"DeltaTimeOverFourBytes", midiFile({track(QByteArray::fromHex("8080808000") + QByteArray::fromHex("903C64") + end)}),
         "a length or time in it runs over four bytes"},
        {"DamagedChunkHeader", midiFile({"MT\xF2k\0\0\0\0"_ba}), "track 1 has a damaged chunk header"},
    };
}

class MidiFileCheck : public ::testing::TestWithParam<MidiCase> {};

TEST_P(MidiFileCheck, FindsWhatWouldStopThePlayer)
{
    const MidiCase& midiCase = GetParam();
    EXPECT_EQ(problemWithMidiFile(midiCase.file).value_or(QString()), midiCase.problem);
}

INSTANTIATE_TEST_SUITE_P(Files, MidiFileCheck, ::testing::ValuesIn(midiCases()),
                         [](const auto& testParam) { return std::string(testParam.param.name); });

} // namespace
} // namespace kippamoo::test
