/*
 * Plays named effects one at a time on one mixer channel, so a new effect cuts off the one before.
 * play() takes the decoded chunk from a cache filled at first use, or a synthesised tone when the
 * name has no usable sound, then halts the channel, attaches the volume callback and starts the
 * chunk. The callback runs on SDL's audio thread, so the volume has to exist for as long as an
 * effect can sound.
 */
#include "SdlEffectPlayer.h"

#include "AudioOutput.h"
#include "StereoVolume.h"

#include "platform/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <numbers>

namespace kippamoo::sound::output {
namespace {

const QString WaveType = QStringLiteral("WAVE");

// A short, soft bell-like tone: a sine with a quick rise and a gentle fall.
std::vector<qint16> synthesiseDefaultSound()
{
    constexpr double Seconds = 0.25;
    constexpr double Frequency = 880.0;
    constexpr double Peak = 0.25 * 32767.0;
    constexpr double RiseSeconds = 0.005;
    constexpr double FallPerSecond = 14.0;
    // A quarter of a second makes 11025 frames, or 22050 samples for both sides.
    const int frames = static_cast<int>(Seconds * AudioOutput::SampleRate);
    std::vector<qint16> samples(static_cast<size_t>(frames) * AudioOutput::Channels);
    for (int frame = 0; frame < frames; ++frame) {
        const double time = double(frame) / AudioOutput::SampleRate;
        // The rise reaches full level after 5 ms, about 220 frames. By the end the fall has
        // brought the tone down to exp(-3.5), some 3 percent, so stopping there makes no audible
        // click.
        const double envelope = std::min(1.0, time / RiseSeconds) * std::exp(-FallPerSecond * time);
        const auto value = static_cast<qint16>(Peak * envelope * std::sin(2.0 * std::numbers::pi * Frequency * time));
        samples[2 * size_t(frame)] = value;
        samples[2 * size_t(frame) + 1] = value;
    }
    return samples;
}

// Runs on SDL's audio thread for every block of the effects channel.
void SDLCALL applyEffectsVolume(int, void* stream, int length, void* volume)
{
    const int frames = length / int(sizeof(qint16) * AudioOutput::Channels);
    static_cast<const StereoVolume*>(volume)->apply(static_cast<qint16*>(stream), frames);
}

} // namespace

void SdlEffectPlayer::FreeChunk::operator()(Mix_Chunk* chunk) const
{
    Mix_FreeChunk(chunk);
}

SdlEffectPlayer::SdlEffectPlayer(const AudioOutput& output, const StereoVolume& volume, SoundSource source)
    : m_output(output), m_volume(volume), m_source(std::move(source))
{
    // Without a source of its own the player reads the program's resources. A source answers
    // nullopt for a name it does not have, which leads to the default tone.
    if (!m_source) {
        m_source = [](const QString& name) -> std::optional<QByteArray> {
            if (!platform::resources::exists(WaveType, name))
                return std::nullopt;
            return platform::resources::load(WaveType, name);
        };
    }
    // An ADPCM file's last block is padded; its fact chunk counts the real
    // samples, and only those are played.
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
}

SdlEffectPlayer::~SdlEffectPlayer()
{
    // The channel must be silent before the chunks it may be playing are freed.
    if (m_output.isOpen())
        Mix_HaltChannel(EffectsChannel);
}

void SdlEffectPlayer::play(const QString& name)
{
    if (!m_output.isOpen())
        return;
    // Fetched before the halt, so the previous effect sounds on while a new one is being decoded.
    Mix_Chunk* chunk = chunkFor(name);
    if (!chunk)
        return;
    // Halting drops the channel's volume effect, so it is put back for each play.
    Mix_HaltChannel(EffectsChannel);
    // Attached before the chunk starts, so its first block already has the volume applied.
    Mix_RegisterEffect(EffectsChannel, applyEffectsVolume, nullptr, const_cast<StereoVolume*>(&m_volume));
    Mix_PlayChannel(EffectsChannel, chunk, 0);
}

// A name that cannot be found or decoded is cached as a null chunk, so its source is asked once
// and later plays go straight to the default tone.
Mix_Chunk* SdlEffectPlayer::chunkFor(const QString& name)
{
    auto found = m_chunks.find(name);
    if (found == m_chunks.end()) {
        ChunkPointer chunk;
        // The final 1 has the mixer close the SDL_RWops. The wave's bytes are needed only during
        // this call, as the chunk gets its own decoded samples.
        if (const std::optional<QByteArray> wave = m_source(name))
            chunk.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(wave->constData(), int(wave->size())), 1));
        found = m_chunks.emplace(name, std::move(chunk)).first;
    }
    return found->second ? found->second.get() : defaultSound();
}

Mix_Chunk* SdlEffectPlayer::defaultSound()
{
    if (!m_defaultSound) {
        // Mix_QuickLoad_RAW does not copy the samples: the chunk points into m_defaultSamples,
        // which must stay unchanged while the chunk is in use.
        m_defaultSamples = synthesiseDefaultSound();
        m_defaultSound.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(m_defaultSamples.data()),
                                               Uint32(m_defaultSamples.size() * sizeof(qint16))));
    }
    return m_defaultSound.get();
}

} // namespace kippamoo::sound::output
