#pragma once

#include <QString>

namespace kippamoo::sound::output {

// The program's one sound output: SDL's audio with SDL2_mixer on top, at
// 44.1 kHz, 16-bit stereo, opened once for the whole run. A machine with no
// sound card leaves it closed, with SDL's reason, and the program runs silent.
class AudioOutput {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;

    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool isOpen() const { return m_open; }
    // Why the output could not be opened; empty while it is open.
    const QString& failureReason() const { return m_failureReason; }

private:
    bool m_open = false;
    bool m_subsystemStarted = false;
    QString m_failureReason;
};

} // namespace kippamoo::sound::output
