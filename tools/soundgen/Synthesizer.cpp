#include "Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kippamoo::soundgen {
namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// A raised-cosine step from 0 to 1 over `length` seconds: no corner, so no click.
double fadeIn(double t, double length)
{
    if (t >= length)
        return 1.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

double frequencyAt(const Voice& voice, double t)
{
    double frequency = voice.pitch;
    if (voice.glideTo > 0 && voice.glideTime > 0) {
        // Eases out: the pitch moves fast at first and settles on the target.
        const double x = std::min(t / voice.glideTime, 1.0);
        const double progress = 1.0 - (1.0 - x) * (1.0 - x);
        frequency = voice.pitch * std::pow(voice.glideTo / voice.pitch, progress);
    }
    if (voice.vibratoDepth > 0 && t > voice.vibratoDelay) {
        const double since = t - voice.vibratoDelay;
        const double depth = voice.vibratoDepth * std::min(since / 0.15, 1.0);
        frequency *= std::pow(2.0, depth * std::sin(twoPi * voice.vibratoRate * since) / 1200.0);
    }
    return frequency;
}

void addVoice(const Voice& voice, int sampleRate, std::vector<double>& mix)
{
    const auto first = std::size_t(std::lround(voice.start * sampleRate));
    const auto last = std::min(mix.size(), std::size_t(std::lround((voice.start + voice.length) * sampleRate)));
    std::vector<double> phases(voice.partials.size(), 0.0);
    for (std::size_t index = first; index < last; ++index) {
        const double t = double(index - first) / sampleRate;
        const double envelope = fadeIn(t, voice.attack) * fadeIn(voice.length - t, voice.release);
        const double frequency = frequencyAt(voice, t);
        double sample = 0.0;
        for (std::size_t p = 0; p < voice.partials.size(); ++p) {
            const Partial& partial = voice.partials[p];
            double level = partial.level;
            if (partial.attack > 0)
                level *= fadeIn(t, partial.attack);
            if (partial.decay > 0)
                level *= std::exp(-t / partial.decay);
            sample += level * std::sin(phases[p]);
            phases[p] = std::fmod(phases[p] + twoPi * frequency * partial.ratio / sampleRate, twoPi);
        }
        mix[index] += envelope * sample;
    }
}

} // namespace

std::vector<std::int16_t> synthesize(const Recipe& recipe)
{
    std::vector<double> mix(std::size_t(recipe.sampleCount), 0.0);
    for (const Voice& voice : recipe.voices)
        addVoice(voice, recipe.sampleRate, mix);

    double loudest = 0.0;
    for (double sample : mix)
        loudest = std::max(loudest, std::abs(sample));
    const double scale = loudest > 0 ? std::pow(10.0, recipe.peakDecibels / 20.0) * 32767.0 / loudest : 0.0;

    std::vector<std::int16_t> samples;
    samples.reserve(mix.size());
    for (double sample : mix)
        samples.push_back(std::int16_t(std::lround(sample * scale)));
    return samples;
}

} // namespace kippamoo::soundgen
