#include "SynthRendering.h"

#include "sound/output/AudioOutput.h"
#include "sound/output/MidiSynth.h"

#include <vector>

namespace kippamoo::test {

StereoSound renderTune(sound::output::MidiSynth& synth, const QByteArray& tune, double limit)
{
    constexpr int Block = 512;
    bool finished = false;
    synth.load(tune);
    synth.play([&finished] { finished = true; });
    StereoSound sound;
    std::vector<qint16>& samples = sound.samples();
    while (!finished && sound.frames() < qint64(limit * sound::output::AudioOutput::SampleRate)) {
        const size_t start = samples.size();
        samples.resize(start + 2 * Block);
        synth.render(samples.data() + start, Block);
    }
    synth.close();
    return sound;
}

std::string difference(const StereoSound& one, const StereoSound& other)
{
    if (one.frames() != other.frames())
        return "lengths " + std::to_string(one.frames()) + " and " + std::to_string(other.frames());
    for (qint64 frame = 0; frame < one.frames(); ++frame) {
        if (one.left(frame) != other.left(frame) || one.right(frame) != other.right(frame))
            return "first difference at frame " + std::to_string(frame);
    }
    return {};
}

} // namespace kippamoo::test
