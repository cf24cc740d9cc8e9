#pragma once

#include "platform/OutputVolume.h"

#include <QtGlobal>

#include <atomic>

namespace kippamoo::sound::output {

// A volume that the program sets on the GUI thread and the mixer applies on
// SDL's audio thread, to one stream of sound (the effects, or the music).
class StereoVolume final : public platform::OutputVolume {
public:
    // A device with no working output has no volume control.
    StereoVolume(bool available, quint32 initial) : m_available(available), m_volume(initial) {}

    bool hasVolumeControl() const override { return m_available; }
    std::optional<quint32> volume() const override;
    bool setVolume(quint32 value) override;

    // Scales interleaved stereo samples by the current volume, left and right apart.
    void apply(qint16* stereoSamples, int frameCount) const;
    void apply(const float* stereoSamples, qint16* out, int frameCount) const;

private:
    const bool m_available;
    std::atomic<quint32> m_volume;
};

} // namespace kippamoo::sound::output
