/*
 * Keeps one packed left and right level in an atomic and scales blocks of interleaved samples by
 * it. One thread can change the level while another applies it, without a lock.
 */
#include "StereoVolume.h"

#include <algorithm>
#include <cmath>

namespace kippamoo::sound::output {
namespace {

struct Gains {
    float left;
    float right;
};

Gains gainsOf(quint32 volume)
{
    return {platform::stereo::left(volume) / 65535.0f, platform::stereo::right(volume) / 65535.0f};
}

qint16 toSample(float value)
{
    // Clamping comes before the conversion, so a sample that is too loud flattens at the limit
    // instead of wrapping round: 39320 becomes 32767.
    return static_cast<qint16>(std::lround(std::clamp(value, -32768.0f, 32767.0f)));
}

} // namespace

std::optional<quint32> StereoVolume::volume() const
{
    if (!m_available)
        return std::nullopt;
    return m_volume.load(std::memory_order_relaxed);
}

bool StereoVolume::setVolume(quint32 value)
{
    if (!m_available)
        return false;
    // Relaxed order is enough because both channels travel in one value and no other data depends
    // on it.
    m_volume.store(value, std::memory_order_relaxed);
    return true;
}

void StereoVolume::apply(qint16* stereoSamples, int frameCount) const
{
    // Loaded once, so a change made meanwhile takes effect from the next block.
    const Gains gains = gainsOf(m_volume.load(std::memory_order_relaxed));
    for (int frame = 0; frame < frameCount; ++frame) {
        qint16* sample = stereoSamples + 2 * frame;
        sample[0] = toSample(sample[0] * gains.left);
        sample[1] = toSample(sample[1] * gains.right);
    }
}

void StereoVolume::apply(const float* stereoSamples, qint16* out, int frameCount) const
{
    const Gains gains = gainsOf(m_volume.load(std::memory_order_relaxed));
    for (int frame = 0; frame < frameCount; ++frame) {
        out[2 * frame] = toSample(stereoSamples[2 * frame] * gains.left * 32767.0f);
        out[2 * frame + 1] = toSample(stereoSamples[2 * frame + 1] * gains.right * 32767.0f);
    }
}

} // namespace kippamoo::sound::output
