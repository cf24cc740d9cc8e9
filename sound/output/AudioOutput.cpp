#include "AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace kippamoo::sound::output {
namespace {

// About 23 ms a buffer: an effect starts without a noticeable delay, and the
// music's synthesizer is called often enough to keep its timing tight.
constexpr int BufferFrames = 1024;

} // namespace

AudioOutput::AudioOutput()
{
    // Without this SDL takes over Ctrl-C and SIGTERM and the program no longer ends on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_failureReason = QString::fromUtf8(SDL_GetError());
        return;
    }
    m_subsystemStarted = true;
    // No format changes allowed: SDL converts for the device, so the effects
    // and the music hook always see 44.1 kHz 16-bit stereo.
    if (Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, Channels, BufferFrames, nullptr, 0) != 0) {
        m_failureReason = QString::fromUtf8(Mix_GetError());
        if (m_failureReason.isEmpty())
            m_failureReason = QStringLiteral("the audio device could not be opened");
        return;
    }
    m_open = true;
}

AudioOutput::~AudioOutput()
{
    if (m_open)
        Mix_CloseAudio();
    if (m_subsystemStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace kippamoo::sound::output
