// kippamoo-soundgen: makes the program's sound effects from their recipes.
//
//   kippamoo-soundgen RECIPE OUTPUT.wav [RECIPE OUTPUT.wav ...]
//
// Each recipe (resources/sounds/*.sound) lists the effect's format and the
// voices it is made of; the output is a complete RIFF WAVE file. The same
// recipe always gives the same bytes.
#include "RecipeReader.h"
#include "Synthesizer.h"
#include "WaveFile.h"

#include "tools/GeneratorCommandLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {

using kippamoo::tools::readText;
using namespace kippamoo::soundgen;

double decibels(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9) / 32767.0); }

// How closely the written file, decoded again, follows the samples it was made from.
double signalToNoise(const std::vector<std::int16_t>& samples, const std::filesystem::path& written)
{
    const auto decoded = readWave(written);
    if (decoded.size() < samples.size())
        throw std::runtime_error(written.string() + " decodes to fewer samples than were written");
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        signal += double(samples[i]) * samples[i];
        noise += (double(samples[i]) - decoded[i]) * (double(samples[i]) - decoded[i]);
    }
    return 10.0 * std::log10(signal / std::max(noise, 1.0));
}

void make(const std::filesystem::path& recipePath, const std::filesystem::path& outputPath)
{
    const Recipe recipe = readRecipe(readText(recipePath), recipePath.filename().string());
    const std::vector<std::int16_t> samples = synthesize(recipe);
    const bool adpcm = recipe.encoding == Encoding::MsAdpcm;
    writeWave(outputPath, samples, recipe.sampleRate, recipe.encoding);

    int peak = 0;
    for (std::int16_t sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    std::printf("%s: %d samples at %d Hz (%.3f s), peak %.1f dB, first %d, last %d",
                outputPath.filename().string().c_str(), recipe.sampleCount, recipe.sampleRate,
                recipe.seconds(), decibels(peak), samples.front(), samples.back());
    if (adpcm)
        std::printf(", ADPCM signal-to-noise %.1f dB", signalToNoise(samples, outputPath));
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    return kippamoo::tools::makeEachOutput(argc, argv, "kippamoo-soundgen", "RECIPE OUTPUT.wav [RECIPE OUTPUT.wav ...]",
                                           make);
}
