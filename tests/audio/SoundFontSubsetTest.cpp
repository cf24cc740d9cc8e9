// The sound font cut down to the presets the tunes sound with: which presets
// the tunes choose, how the font's preset data is rewritten, and that music
// through the cut-down font is the same, sample for sample, as through the whole.
#include "MidiFixtures.h"
#include "SoundAnalysis.h"
#include "SynthRendering.h"
#include "tests/support/QtPrinting.h"

#include "platform/Resources.h"
#include "sound/music/BackgroundMusic.h"
#include "sound/output/MidiSynth.h"
#include "sound/output/SoundFont.h"
#include "sound/output/SoundFontSubset.h"
#include "sound/output/StereoVolume.h"
#include "sound/output/TunePresets.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace kippamoo::sound::output {
void PrintTo(const PresetNumber& preset, std::ostream* out)
{
    *out << preset.bank << ":" << preset.program;
}
} // namespace kippamoo::sound::output

namespace kippamoo::test {
namespace {

using sound::output::MidiSynth;
using sound::output::PresetNumber;
using sound::output::SoundFontSubset;
using sound::output::StereoVolume;
using Presets = std::set<PresetNumber>;
using namespace Qt::StringLiterals;

constexpr int Quarter = TicksPerQuarter;
constexpr int DrumChannel = 9;

QByteArray bank(int channel, int number)
{
    QByteArray event(3, '\0');
    event[0] = char(0xB0 | channel);
    event[2] = char(number);
    return event;
}

// The Roland GS message that makes the sixteenth channel play drums.
const QByteArray sixteenthChannelDrums = "\xF0\x0A\x41\x7F\x42\x12\x40\x1F\x15\x01\x0B\xF7"_ba;

QByteArray oneTrack(const MidiTrack& track)
{
    MidiTrack ended = track;
    return midiFile({ended.endOfTrack(Quarter).chunk()});
}

// ----- Which presets the tunes sound with

const Presets fontPresets = {{0, 0}, {0, 5}, {0, 40}, {8, 5}, {128, 0}, {128, 16}};

struct PresetCase {
    const char* name;
    QList<QByteArray> tunes;
    Presets played;
};

class PresetsPlayed : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetsPlayed, FollowsEachChannelAsThePlayerWould)
{
    EXPECT_EQ(sound::output::presetsPlayed(GetParam().tunes, fontPresets), GetParam().played);
}

INSTANTIATE_TEST_SUITE_P(
    Tunes, PresetsPlayed,
    ::testing::Values(
        PresetCase{"AProgramThenANote", {oneTrack(MidiTrack().program(0, 0, 40).noteOn(0, 0, 60))}, {{0, 40}}},
        PresetCase{"NotesWithNoProgramSoundThePianoAndTheDrumKit",
                   {oneTrack(MidiTrack().noteOn(0, 3, 60).noteOn(0, DrumChannel, 36))},
                   {{0, 0}, {128, 0}}},
        PresetCase{"AProgramNoNotePlaysIsLeftOut",
                   {oneTrack(MidiTrack().program(0, 0, 40).program(0, 1, 5).noteOn(0, 1, 60))},
                   {{0, 5}}},
        PresetCase{"AQuietNoteOnIsANoteOff",
                   {oneTrack(MidiTrack().program(0, 0, 40).noteOn(0, 0, 60, 0))},
                   {}},
        PresetCase{"ABankSelectTakesEffectAtTheNextProgram",
                   {oneTrack(MidiTrack().raw(0, bank(0, 8)).noteOn(0, 0, 60).program(Quarter, 0, 5).noteOn(0, 0, 62))},
                   {{0, 0}, {8, 5}}},
        PresetCase{"AMissingBankFallsBackToBankZero",
                   {oneTrack(MidiTrack().raw(0, bank(0, 3)).program(0, 0, 5).noteOn(0, 0, 60))},
                   {{0, 5}}},
        PresetCase{"AMissingProgramFallsBackToThePiano",
                   {oneTrack(MidiTrack().program(0, 0, 77).noteOn(0, 0, 60))},
                   {{0, 0}}},
        PresetCase{"TheDrumChannelIgnoresBanksAndFallsBackToTheStandardKit",
                   {oneTrack(MidiTrack().raw(0, bank(DrumChannel, 8)).program(0, DrumChannel, 16)
                                 .noteOn(0, DrumChannel, 36).program(Quarter, DrumChannel, 3)
                                 .noteOn(0, DrumChannel, 38))},
                   {{128, 16}, {128, 0}}},
        PresetCase{"ARhythmPartMessageTurnsAChannelToDrums",
                   {oneTrack(MidiTrack().raw(0, sixteenthChannelDrums).noteOn(Quarter, 15, 36))},
                   {{128, 0}}},
        PresetCase{"ANoteAtAProgramChangeOnAnotherTrackCountsForBoth",
                   {midiFile({MidiTrack().noteOn(Quarter, 0, 60).endOfTrack(Quarter).chunk(),
                              MidiTrack().program(Quarter + 10, 0, 40).endOfTrack(Quarter).chunk()})},
                   {{0, 0}, {0, 40}}},
        PresetCase{"EveryTuneCounts",
                   {oneTrack(MidiTrack().program(0, 0, 40).noteOn(0, 0, 60)),
                    oneTrack(MidiTrack().program(0, 2, 5).noteOn(0, 2, 60))},
                   {{0, 5}, {0, 40}}}),
    [](const auto& testParam) { return std::string(testParam.param.name); });

struct UnfollowableCase {
    const char* name;
    QByteArray tune;
};

class UnfollowableTune : public ::testing::TestWithParam<UnfollowableCase> {};

TEST_P(UnfollowableTune, LeavesThePresetsUnknown)
{
    const QByteArray good = oneTrack(MidiTrack().program(0, 0, 40).noteOn(0, 0, 60));
    EXPECT_EQ(sound::output::presetsPlayed({good, GetParam().tune}, fontPresets), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Tunes, UnfollowableTune,
    ::testing::Values(
        // General MIDI on makes bank selects ignored; other messages may switch drums or banks.
        UnfollowableCase{"GeneralMidiOn", oneTrack(MidiTrack().raw(0, "\xF0\x05\x7E\x7F\x09\x01\xF7"_ba))},
        UnfollowableCase{"RhythmPartWithABadChecksum",
                         oneTrack(MidiTrack().raw(0, "\xF0\x0A\x41\x7F\x42\x12\x40\x1F\x15\x01\x0C\xF7"_ba))},
        UnfollowableCase{"NotAMidiFile", "RIFF\0\0\0\0WAVE"_ba},
        UnfollowableCase{"CutInTheMiddleOfAnEvent",
                         oneTrack(MidiTrack().program(0, 0, 40).noteOn(0, 0, 60)).chopped(6)},
        UnfollowableCase{"DataWithNoStatus", oneTrack(MidiTrack().raw(0, "\x3C\x40"_ba))}),
    [](const auto& testParam) { return std::string(testParam.param.name); });

// ----- A small sound font built in memory

QByteArray littleEndian(quint32 value, int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

QByteArray riffChunk(const char* id, const QByteArray& data)
{
    return QByteArray(id, 4) + littleEndian(quint32(data.size()), 4) + data;
}

QByteArray name20(const QByteArray& name)
{
    return name.leftJustified(20, '\0', true);
}

struct FixturePreset {
    QByteArray name;
    int bank;
    int program;
};

constexpr int SampleFrames = 200;
constexpr int SampleGap = 46; // the silence an SF2 file keeps after each sample

// Presets of one instrument each, each instrument looping a square wave of
// its own loudness, so that a preset given the wrong sample sounds different.
const std::vector<FixturePreset> fixturePresets = {
    {"Piano", 0, 0}, {"Five", 0, 5}, {"Bank eight", 8, 5}, {"Kit", 128, 0},
};

struct FixtureParts {
    QByteArray phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;
};

FixtureParts fixtureParts()
{
    FixtureParts parts;
    const int count = int(fixturePresets.size());
    for (int i = 0; i < count; ++i) {
        const FixturePreset& preset = fixturePresets[size_t(i)];
        parts.phdr += name20(preset.name) + littleEndian(preset.program, 2) + littleEndian(preset.bank, 2)
            + littleEndian(i, 2) + QByteArray(12, '\0');
        parts.pbag += littleEndian(i, 2) + littleEndian(0, 2);
        parts.pgen += littleEndian(41, 2) + littleEndian(i, 2); // its instrument
        parts.inst += name20(preset.name) + littleEndian(i, 2);
        parts.ibag += littleEndian(2 * i, 2) + littleEndian(0, 2);
        parts.igen += littleEndian(54, 2) + littleEndian(1, 2); // looping
        parts.igen += littleEndian(53, 2) + littleEndian(i, 2); // its sample
        const quint32 start = i * (SampleFrames + SampleGap);
        parts.shdr += name20(preset.name) + littleEndian(start, 4) + littleEndian(start + SampleFrames, 4)
            + littleEndian(start + 20, 4) + littleEndian(start + 180, 4) + littleEndian(44100, 4)
            + littleEndian(60, 1) + littleEndian(0, 1) + littleEndian(0, 2) + littleEndian(1, 2);
    }
    parts.phdr += name20("EOP") + littleEndian(0, 4) + littleEndian(count, 2) + QByteArray(12, '\0');
    parts.pbag += littleEndian(count, 2) + littleEndian(0, 2);
    parts.pmod = QByteArray(10, '\0');
    parts.pgen += QByteArray(4, '\0');
    parts.inst += name20("EOI") + littleEndian(count, 2);
    parts.ibag += littleEndian(2 * count, 2) + littleEndian(0, 2);
    parts.imod = QByteArray(10, '\0');
    parts.igen += QByteArray(4, '\0');
    parts.shdr += name20("EOS") + QByteArray(26, '\0');
    return parts;
}

QByteArray fixtureSamples()
{
    QByteArray samples;
    for (int i = 0; i < int(fixturePresets.size()); ++i) {
        for (int frame = 0; frame < SampleFrames; ++frame)
            samples += littleEndian(quint16(qint16(((frame / 10) % 2 ? 1 : -1) * 2000 * (i + 1))), 2);
        samples += QByteArray(2 * SampleGap, '\0');
    }
    return samples;
}

QByteArray fixtureFont(const FixtureParts& parts = fixtureParts())
{
    const QByteArray info = "INFO" + riffChunk("ifil", littleEndian(2, 2) + littleEndian(1, 2))
        + riffChunk("isng", "EMU8000\0"_ba) + riffChunk("INAM", "Fixture\0"_ba);
    const QByteArray samples = "sdta" + riffChunk("smpl", fixtureSamples());
    const QByteArray presets = "pdta" + riffChunk("phdr", parts.phdr) + riffChunk("pbag", parts.pbag)
        + riffChunk("pmod", parts.pmod) + riffChunk("pgen", parts.pgen) + riffChunk("inst", parts.inst)
        + riffChunk("ibag", parts.ibag) + riffChunk("imod", parts.imod) + riffChunk("igen", parts.igen)
        + riffChunk("shdr", parts.shdr);
    return riffChunk("RIFF", "sfbk" + riffChunk("LIST", info) + riffChunk("LIST", samples)
                                 + riffChunk("LIST", presets));
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& contents)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return {};
    return path;
}

TEST(SoundFontSubset, ReadsThePresetsOfTheFont)
{
    QTemporaryDir dir;
    QString whyNot;
    const auto subset = SoundFontSubset::open(writeFile(dir, u"font.sf2"_s, fixtureFont()), &whyNot);
    ASSERT_TRUE(subset) << whyNot.toStdString();
    EXPECT_EQ(subset->presets(), (Presets{{0, 0}, {0, 5}, {8, 5}, {128, 0}}));
}

TEST(SoundFontSubset, KeepsOnlyPresetsTheFontHasAndNeedsOneOfThem)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, u"font.sf2"_s, fixtureFont());
    auto subset = SoundFontSubset::open(path);
    ASSERT_TRUE(subset);
    EXPECT_FALSE(subset->keepOnly({{0, 7}, {5, 5}}));

    ASSERT_TRUE(subset->keepOnly({{0, 5}, {0, 7}}));
    EXPECT_EQ(subset->kept(), (Presets{{0, 5}}));
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray whole(int(subset->size()), '\0');
    ASSERT_TRUE(subset->read(original, 0, whole.data(), whole.size()));
    EXPECT_EQ(qFromLittleEndian<quint32>(whole.constData() + 4), quint32(whole.size() - 8)) << "the RIFF size";
    char past = 0;
    EXPECT_FALSE(subset->read(original, subset->size(), &past, 1));

    // The subset is a sound font of its own, holding the one preset.
    const QString copy = writeFile(dir, u"subset.sf2"_s, whole);
    const auto reread = SoundFontSubset::open(copy);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->presets(), (Presets{{0, 5}}));
}

struct DamageCase {
    const char* name;
    std::function<QByteArray()> font;
};

QByteArray withParts(const std::function<void(FixtureParts&)>& damage)
{
    FixtureParts parts = fixtureParts();
    damage(parts);
    return fixtureFont(parts);
}

QByteArray replaced(QByteArray font, const QByteArray& what, const QByteArray& with)
{
    return font.replace(what, with);
}

class DamagedSoundFont : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedSoundFont, MakesNoSubset)
{
    QTemporaryDir dir;
    QString whyNot;
    auto subset = SoundFontSubset::open(writeFile(dir, u"font.sf2"_s, GetParam().font()), &whyNot);
    if (subset)
        EXPECT_FALSE(subset->keepOnly(subset->presets()));
    else
        EXPECT_FALSE(whyNot.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, DamagedSoundFont,
    ::testing::Values(
        DamageCase{"Empty", [] { return QByteArray(); }},
        DamageCase{"NotRiff", [] { return replaced(fixtureFont(), "RIFF", "RIFX"); }},
        DamageCase{"NotASoundFont", [] { return replaced(fixtureFont(), "sfbk", "WAVE"); }},
        DamageCase{"NoPresetData", [] { return replaced(fixtureFont(), "pdta", "xdta"); }},
        DamageCase{"CutInItsPresetData", [] { return fixtureFont().chopped(30); }},
        DamageCase{"APartMisnamed", [] { return replaced(fixtureFont(), "igen", "igem"); }},
        DamageCase{"APartLongerThanThePresetData",
                   [] {
                       QByteArray font = fixtureFont();
                       const qsizetype at = font.indexOf("shdr");
                       qToLittleEndian(quint32(46u * 46'000'000u), font.data() + at + 4);
                       return font;
                   }},
        DamageCase{"APartOfUnevenRecords", [] { return withParts([](FixtureParts& p) { p.pbag += "xy"; }); }},
        DamageCase{"PresetZonesOutOfOrder",
                   [] { return withParts([](FixtureParts& p) { p.phdr[38 + 24] = char(3); }); }},
        DamageCase{"AZoneGeneratorPastTheList",
                   [] { return withParts([](FixtureParts& p) { p.ibag[4 * 4] = char(99); }); }},
        DamageCase{"AMissingInstrument",
                   [] { return withParts([](FixtureParts& p) { p.pgen[2] = char(42); }); }},
        DamageCase{"AMissingSample",
                   [] { return withParts([](FixtureParts& p) { p.igen[6] = char(42); }); }}),
    [](const auto& testParam) { return std::string(testParam.param.name); });

// ----- Music through the subset

// A synthesizer of its own: FluidSynth renders the same from a fresh one every time.
struct FreshSynth {
    FreshSynth(const QString& font, sound::output::Repertoire repertoire = {})
        : volume(true, 0xFFFFFFFF), synth(font, volume, std::move(repertoire))
    {
    }
    StereoVolume volume;
    MidiSynth synth;
};

TEST(SubsetMusic, APresetSoundsAsInTheWholeFontWithTheSampleItChose)
{
    QTemporaryDir dir;
    const QString font = writeFile(dir, u"font.sf2"_s, fixtureFont());
    // Bank 8's preset and the drum kit: the third and fourth samples, renumbered.
    const QByteArray tune = oneTrack(MidiTrack().raw(0, bank(0, 8)).program(0, 0, 5).noteOn(0, 0, 60)
                                         .noteOn(Quarter, DrumChannel, 60).noteOff(Quarter, 0, 60)
                                         .noteOff(0, DrumChannel, 60));
    FreshSynth whole(font);
    FreshSynth subset(font, [tune] { return QList<QByteArray>{tune}; });
    ASSERT_EQ(whole.synth.waitUntilLoaded(), QString());
    ASSERT_EQ(subset.synth.waitUntilLoaded(), QString());
    EXPECT_TRUE(subset.synth.loadedPresetsInUseOnly());

    const StereoSound expected = renderTune(whole.synth, tune, 5);
    const StereoSound sound = renderTune(subset.synth, tune, 5);
    EXPECT_GT(expected.rmsLeft(), 500.0);
    EXPECT_EQ(difference(sound, expected), "");
}

QString installedSoundFont()
{
    return sound::output::findSoundFont(sound::output::debianSoundFontPaths());
}

QList<QByteArray> gameTunes()
{
    QList<QByteArray> tunes;
    for (const QString& name : sound::BackgroundMusic::defaultTunes())
        tunes.append(platform::resources::load(u"RCDATA"_s, name));
    return tunes;
}

class GameTune : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override { ASSERT_FALSE(installedSoundFont().isEmpty()) << "Install timgm6mb-soundfont"; }
};

TEST_P(GameTune, SoundsTheSameThroughThePresetsItUsesAsThroughTheWholeFont)
{
    const QByteArray tune = platform::resources::load(u"RCDATA"_s, GetParam());
    FreshSynth whole(installedSoundFont());
    FreshSynth subset(installedSoundFont(), gameTunes);
    ASSERT_EQ(whole.synth.waitUntilLoaded(), QString());
    ASSERT_EQ(subset.synth.waitUntilLoaded(), QString());
    ASSERT_TRUE(subset.synth.loadedPresetsInUseOnly());

    const StereoSound expected = renderTune(whole.synth, tune);
    const StereoSound sound = renderTune(subset.synth, tune);
    EXPECT_GT(expected.rmsLeft(), 500.0);
    EXPECT_EQ(difference(sound, expected), "");
}

INSTANTIATE_TEST_SUITE_P(Tunes, GameTune, ::testing::ValuesIn(sound::BackgroundMusic::defaultTunes()),
                         [](const auto& testParam) { return testParam.param.toStdString(); });

TEST(GameTunes, UseAFewOfTheFontsPresets)
{
    const auto subset = SoundFontSubset::open(installedSoundFont());
    ASSERT_TRUE(subset);
    const auto played = sound::output::presetsPlayed(gameTunes(), subset->presets());
    ASSERT_TRUE(played);
    EXPECT_TRUE(played->count({128, 0})) << "the drum kit";
    EXPECT_LT(played->size() * 3, subset->presets().size());
}

struct FallbackCase {
    const char* name;
    sound::output::Repertoire repertoire;
};

class WholeFontFallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(WholeFontFallback, LoadsEveryPresetAndPlays)
{
    ASSERT_FALSE(installedSoundFont().isEmpty());
    FreshSynth fallback(installedSoundFont(), GetParam().repertoire);
    ASSERT_EQ(fallback.synth.waitUntilLoaded(), QString());
    EXPECT_FALSE(fallback.synth.loadedPresetsInUseOnly());
    const StereoSound sound = renderTune(fallback.synth, heldNoteTune(0.5, 40), 2);
    EXPECT_GT(sound.rmsLeft(), 100.0);
}

INSTANTIATE_TEST_SUITE_P(
    Repertoires, WholeFontFallback,
    ::testing::Values(
        FallbackCase{"None", {}}, FallbackCase{"NoTunes", [] { return QList<QByteArray>{}; }},
        FallbackCase{"TunesThatCannotBeRead",
                     []() -> QList<QByteArray> { throw std::runtime_error("no tunes"); }},
        FallbackCase{"ATuneThatCannotBeFollowed",
                     [] { return QList<QByteArray>{heldNoteTune(1), "MThd"_ba}; }},
        FallbackCase{"TunesWithNoNotes",
                     [] { return QList<QByteArray>{oneTrack(MidiTrack().program(0, 0, 40))}; }}),
    [](const auto& testParam) { return std::string(testParam.param.name); });

} // namespace
} // namespace kippamoo::test
