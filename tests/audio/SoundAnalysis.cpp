#include "SoundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kippamoo::test {

bool StereoSound::loud(qint64 frame, int threshold) const
{
    return std::abs(left(frame)) > threshold || std::abs(right(frame)) > threshold;
}

std::optional<qint64> StereoSound::firstLoud(qint64 from, qint64 to, int threshold) const
{
    for (qint64 frame = from; frame < end(to); ++frame) {
        if (loud(frame, threshold))
            return frame;
    }
    return std::nullopt;
}

std::optional<qint64> StereoSound::lastLoud(qint64 from, qint64 to, int threshold) const
{
    for (qint64 frame = end(to) - 1; frame >= from; --frame) {
        if (loud(frame, threshold))
            return frame;
    }
    return std::nullopt;
}

std::optional<qint64> StereoSound::firstAtLevel(int level, int tolerance, qint64 from) const
{
    for (qint64 frame = from; frame < frames(); ++frame) {
        if (std::abs(left(frame) - level) <= tolerance)
            return frame;
    }
    return std::nullopt;
}

int StereoSound::peak(qint64 from, qint64 to) const
{
    int largest = 0;
    for (qint64 frame = from; frame < end(to); ++frame)
        largest = std::max({largest, std::abs(int(left(frame))), std::abs(int(right(frame)))});
    return largest;
}

double StereoSound::meanLeft(qint64 from, qint64 to) const
{
    double sum = 0;
    for (qint64 frame = from; frame < end(to); ++frame)
        sum += left(frame);
    return end(to) > from ? sum / double(end(to) - from) : 0.0;
}

double StereoSound::meanRight(qint64 from, qint64 to) const
{
    double sum = 0;
    for (qint64 frame = from; frame < end(to); ++frame)
        sum += right(frame);
    return end(to) > from ? sum / double(end(to) - from) : 0.0;
}

double StereoSound::rms(int channel, qint64 from, qint64 to) const
{
    double sum = 0;
    for (qint64 frame = from; frame < end(to); ++frame) {
        const double sample = m_samples[size_t(2 * frame + channel)];
        sum += sample * sample;
    }
    return end(to) > from ? std::sqrt(sum / double(end(to) - from)) : 0.0;
}

double StereoSound::rmsLeft(qint64 from, qint64 to) const
{
    return rms(0, from, to);
}

double StereoSound::rmsRight(qint64 from, qint64 to) const
{
    return rms(1, from, to);
}

} // namespace kippamoo::test
