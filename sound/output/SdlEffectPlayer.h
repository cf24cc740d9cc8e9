#pragma once

#include "platform/EffectPlayer.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct Mix_Chunk;

namespace kippamoo::sound::output {

class AudioOutput;
class StereoVolume;

// Plays the "WAVE" resources through SDL2_mixer on one channel of their own,
// so a new effect cuts off the one still sounding. Each effect is decoded once
// and kept. A name with no playable resource plays a short soft tone instead,
// as the desktop's own sound player does; with no output nothing sounds.
class SdlEffectPlayer final : public platform::EffectPlayer {
public:
    static constexpr int EffectsChannel = 0;

    // Where an effect's WAVE file comes from: the "WAVE" resources, unless a test says otherwise.
    using SoundSource = std::function<std::optional<QByteArray>(const QString& name)>;

    SdlEffectPlayer(const AudioOutput& output, const StereoVolume& volume, SoundSource source = {});
    ~SdlEffectPlayer() override;
    SdlEffectPlayer(const SdlEffectPlayer&) = delete;
    SdlEffectPlayer& operator=(const SdlEffectPlayer&) = delete;

    void play(platform::SoundEffect effect) override { play(platform::resourceName(effect)); }
    // Plays the "WAVE" resource of that name.
    void play(const QString& name);

private:
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPointer = std::unique_ptr<Mix_Chunk, FreeChunk>;

    Mix_Chunk* chunkFor(const QString& name);
    Mix_Chunk* defaultSound();

    const AudioOutput& m_output;
    const StereoVolume& m_volume;
    SoundSource m_source;
    std::map<QString, ChunkPointer> m_chunks; // null: the resource could not be played
    std::vector<qint16> m_defaultSamples;     // the default sound's chunk points into these
    ChunkPointer m_defaultSound;
};

} // namespace kippamoo::sound::output
