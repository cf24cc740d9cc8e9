#include "MsAdpcm.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace kippamoo::soundgen::msadpcm {
namespace {

int clampSample(int value)
{
    return std::clamp(value, int(std::numeric_limits<std::int16_t>::min()),
                      int(std::numeric_limits<std::int16_t>::max()));
}

// The decoder's state between nibbles; the encoder runs the same steps so
// that it predicts from exactly what a decoder will have reconstructed.
struct Channel {
    CoefficientPair coefficients;
    int delta;
    int sample1; // the newest sample
    int sample2;

    int predict() const { return (sample1 * coefficients.first + sample2 * coefficients.second) / 256; }

    int apply(int nibble)
    {
        const int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
        const int sample = clampSample(predict() + signedNibble * delta);
        sample2 = sample1;
        sample1 = sample;
        delta = std::max(16, adaptationTable[std::size_t(nibble)] * delta / 256);
        return sample;
    }

    int bestNibble(int target) const
    {
        const int error = target - predict();
        const int steps = int(std::lround(double(error) / delta));
        return std::clamp(steps, -8, 7) & 0x0F;
    }
};

struct BlockChoice {
    std::size_t predictor = 0;
    int delta = 16;
    double squaredError = std::numeric_limits<double>::infinity();
};

double squaredErrorOf(std::span<const std::int16_t> block, std::size_t predictor, int delta)
{
    Channel channel{standardCoefficients[predictor], delta, block[1], block[0]};
    double total = 0.0;
    for (std::size_t i = 2; i < block.size(); ++i) {
        const double error = double(block[i]) - channel.apply(channel.bestNibble(block[i]));
        total += error * error;
    }
    return total;
}

// Tries every predictor with a ladder of initial step sizes and keeps the pair
// that reconstructs the block most faithfully.
BlockChoice chooseFor(std::span<const std::int16_t> block)
{
    BlockChoice best;
    for (std::size_t predictor = 0; predictor < standardCoefficients.size(); ++predictor) {
        for (double delta = 16; delta <= 16384; delta *= 1.15) {
            const double error = squaredErrorOf(block, predictor, int(delta));
            if (error < best.squaredError)
                best = {predictor, int(delta), error};
        }
    }
    return best;
}

void putWord(std::vector<std::uint8_t>& out, int value)
{
    const auto word = std::uint16_t(std::int16_t(value));
    out.push_back(std::uint8_t(word & 0xFF));
    out.push_back(std::uint8_t(word >> 8));
}

void encodeBlock(std::span<const std::int16_t> block, std::vector<std::uint8_t>& out)
{
    const BlockChoice choice = chooseFor(block);
    out.push_back(std::uint8_t(choice.predictor));
    putWord(out, choice.delta);
    putWord(out, block[1]);
    putWord(out, block[0]); // the first sample goes last: decoders output sample2 first

    Channel channel{standardCoefficients[choice.predictor], choice.delta, block[1], block[0]};
    for (std::size_t i = 2; i < block.size(); i += 2) { // two nibbles a byte, the first one high
        const int high = channel.bestNibble(block[i]);
        channel.apply(high);
        const int low = channel.bestNibble(block[i + 1]);
        channel.apply(low);
        out.push_back(std::uint8_t(high << 4 | low));
    }
}

int readWord(const std::vector<std::uint8_t>& data, std::size_t at)
{
    return std::int16_t(std::uint16_t(data[at] | data[at + 1] << 8));
}

} // namespace

std::vector<std::uint8_t> encode(const std::vector<std::int16_t>& samples)
{
    std::vector<std::int16_t> padded = samples;
    padded.resize((samples.size() + samplesPerBlock - 1) / samplesPerBlock * samplesPerBlock, 0);
    std::vector<std::uint8_t> out;
    for (std::size_t start = 0; start < padded.size(); start += samplesPerBlock)
        encodeBlock(std::span(padded).subspan(start, samplesPerBlock), out);
    return out;
}

std::vector<std::int16_t> decode(const std::vector<std::uint8_t>& data, std::size_t sampleCount)
{
    std::vector<std::int16_t> samples;
    for (std::size_t at = 0; at + headerBytes <= data.size() && samples.size() < sampleCount; at += blockAlign) {
        const std::size_t predictor = std::min<std::size_t>(data[at], standardCoefficients.size() - 1);
        Channel channel{standardCoefficients[predictor], readWord(data, at + 1), readWord(data, at + 3),
                        readWord(data, at + 5)};
        samples.push_back(std::int16_t(channel.sample2));
        samples.push_back(std::int16_t(channel.sample1));
        const std::size_t end = std::min(data.size(), at + blockAlign);
        for (std::size_t byte = at + headerBytes; byte < end; ++byte) {
            samples.push_back(std::int16_t(channel.apply(data[byte] >> 4)));
            samples.push_back(std::int16_t(channel.apply(data[byte] & 0x0F)));
        }
    }
    samples.resize(std::min(samples.size(), sampleCount));
    return samples;
}

} // namespace kippamoo::soundgen::msadpcm
