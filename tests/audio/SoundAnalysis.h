#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

namespace kippamoo::test {

// Reading interleaved 16-bit stereo sound, by frame (one left and one right sample).
class StereoSound {
public:
    static constexpr int Loud = 64; // above the synthesizer's and resampler's dust

    StereoSound() = default;
    explicit StereoSound(std::vector<qint16> samples) : m_samples(std::move(samples)) {}

    qint64 frames() const { return qint64(m_samples.size() / 2); }
    qint16 left(qint64 frame) const { return m_samples[size_t(2 * frame)]; }
    qint16 right(qint64 frame) const { return m_samples[size_t(2 * frame + 1)]; }
    std::vector<qint16>& samples() { return m_samples; }

    // The first and last frames from `from` to `to` (exclusive) where either channel is loud.
    std::optional<qint64> firstLoud(qint64 from = 0, qint64 to = -1, int threshold = Loud) const;
    std::optional<qint64> lastLoud(qint64 from = 0, qint64 to = -1, int threshold = Loud) const;
    // The first frame from `from` whose left channel is within `tolerance` of `level`.
    std::optional<qint64> firstAtLevel(int level, int tolerance, qint64 from = 0) const;
    // The largest magnitude in either channel.
    int peak(qint64 from = 0, qint64 to = -1) const;
    // The mean of each channel over the frames.
    double meanLeft(qint64 from, qint64 to) const;
    double meanRight(qint64 from, qint64 to) const;
    // The root mean square of each channel over the frames.
    double rmsLeft(qint64 from = 0, qint64 to = -1) const;
    double rmsRight(qint64 from = 0, qint64 to = -1) const;

private:
    qint64 end(qint64 to) const { return to < 0 || to > frames() ? frames() : to; }
    bool loud(qint64 frame, int threshold) const;
    double rms(int channel, qint64 from, qint64 to) const;

    std::vector<qint16> m_samples;
};

} // namespace kippamoo::test
