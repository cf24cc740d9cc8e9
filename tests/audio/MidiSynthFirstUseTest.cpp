// Synthesizers made at the same moment, in a process that has made none
// before. FluidSynth sets up its shared tables the first time a synthesizer is
// made, and a second one made meanwhile must not start from half-made tables.
// Only the first synthesizers of a process can show it, so this test has a
// program of its own.
#include "MidiFixtures.h"
#include "SoundAnalysis.h"
#include "SynthRendering.h"

#include "sound/output/MidiSynth.h"
#include "sound/output/SoundFont.h"
#include "sound/output/StereoVolume.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// FluidSynth fills its dither table with rand() while it sets up its shared
// tables. Slowing the first call holds that setup open until the other
// synthesizers' threads have arrived, as a busy machine does now and then.
extern "C" int rand()
{
    using namespace std::chrono_literals;
    static std::once_flag slowFirstCall;
    std::call_once(slowFirstCall, [] { std::this_thread::sleep_for(100ms); });
    static const auto next = reinterpret_cast<int (*)()>(dlsym(RTLD_NEXT, "rand"));
    return next();
}

namespace kippamoo::test {
namespace {

using sound::output::MidiSynth;
using sound::output::StereoVolume;

constexpr int SynthsAtOnce = 4;

// Makes the synthesizers at once and plays the same note on each: what the
// first difference is, or empty when they all sound the same.
std::string synthesizersMadeAtOnceDiffer(const QString& font)
{
    StereoVolume volume(true, 0xFFFFFFFF);
    // Each starts loading on a thread of its own as it is made.
    std::vector<std::unique_ptr<MidiSynth>> synths;
    for (int made = 0; made < SynthsAtOnce; ++made)
        synths.push_back(std::make_unique<MidiSynth>(font, volume));
    for (auto& synth : synths) {
        if (!synth->waitUntilLoaded().isEmpty())
            return "a synthesizer did not load the sound font";
    }
    const QByteArray tune = heldNoteTune(0.3);
    const StereoSound first = renderTune(*synths.front(), tune, 0.5);
    if (first.rmsLeft() < 500.0)
        return "the first synthesizer is silent";
    for (size_t other = 1; other < synths.size(); ++other) {
        const std::string found = difference(renderTune(*synths[other], tune, 0.5), first);
        if (!found.empty())
            return "synthesizer " + std::to_string(other) + ": " + found;
    }
    return {};
}

TEST(FirstSynthesizers, MadeAtOnceAllSoundTheSame)
{
    const QString font = sound::output::findSoundFont(sound::output::debianSoundFontPaths());
    ASSERT_FALSE(font.isEmpty()) << "Install the Debian package timgm6mb-soundfont";
    EXPECT_EQ(synthesizersMadeAtOnceDiffer(font), "");
}

} // namespace
} // namespace kippamoo::test
