#pragma once

#include "ScopedEnvironment.h"
#include "SoundAnalysis.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace kippamoo::test {

// Points SDL's audio at its disk driver for as long as it lives: what would go
// to the sound card is written to a file, 16-bit stereo at 44.1 kHz, in real
// time. Make it before the AudioOutput, and read the file as it grows.
class DiskAudioCapture {
public:
    DiskAudioCapture();
    DiskAudioCapture(const DiskAudioCapture&) = delete;
    DiskAudioCapture& operator=(const DiskAudioCapture&) = delete;

    qint64 frames() const;
    StereoSound sound() const;

    // Handles events while the sound is produced until `done` holds for what
    // has been captured, or `audioSeconds` more of sound have come without it.
    // Fails only if the output stops producing sound altogether.
    bool waitUntil(const std::function<bool(const StereoSound&)>& done, double audioSeconds);
    // Waits until `audioSeconds` more of sound have been captured.
    void waitFor(double audioSeconds);

private:
    QTemporaryDir m_directory;
    QString m_file;
    ScopedEnvironment m_driver;
    ScopedEnvironment m_output;
    ScopedEnvironment m_delay;
};

} // namespace kippamoo::test
