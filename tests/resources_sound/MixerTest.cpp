// SDL2_mixer is what plays the sounds: it must decode every effect (the
// ADPCM one too) and accept every tune with the Debian General MIDI soundfont.
#include "EmbeddedEffects.h"

#include "platform/Resources.h"
#include "sound/Tunes.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using kippamoo::platform::resources::load;

constexpr int outputRate = 44100;

class Mixer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"); // no sound card needed
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(Mix_SetSoundFonts(KIPPAMOO_TEST_SOUNDFONT), 0) << Mix_GetError();
        Mix_Init(MIX_INIT_MID);
        ASSERT_EQ(Mix_OpenAudio(outputRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }

    static void TearDownTestSuite()
    {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

class MixerEffect : public Mixer, public ::testing::WithParamInterface<kippamoo::test::EffectCase> {};

TEST_P(MixerEffect, decodesTheWholeEffect)
{
    const kippamoo::test::EffectCase& effect = GetParam();
    const QByteArray bytes = load(QStringLiteral("WAVE"), QString::fromLatin1(effect.name));
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.constData(), int(bytes.size())), 1);
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    // Converted to 16-bit stereo at the output rate.
    const double expectedBytes = double(effect.samples) * outputRate / effect.sampleRate * 2 * 2;
    EXPECT_NEAR(double(chunk->alen), expectedBytes, expectedBytes * 0.01);
    Mix_FreeChunk(chunk);
}

INSTANTIATE_TEST_SUITE_P(Effects, MixerEffect, ::testing::ValuesIn(kippamoo::test::embeddedEffects),
                         [](const auto& tested) { return std::string(tested.param.name); });

class MixerTune : public Mixer, public ::testing::WithParamInterface<const char*> {};

TEST_P(MixerTune, loadsAsMidiMusic)
{
    const QByteArray bytes = load(QStringLiteral("RCDATA"), QString::fromLatin1(GetParam()));
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.constData(), int(bytes.size())), 1);
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MID);
    Mix_FreeMusic(music);
}

INSTANTIATE_TEST_SUITE_P(Tunes, MixerTune, ::testing::ValuesIn(kippamoo::sound::tuneNames),
                         [](const auto& tested) { return std::string(tested.param); });

} // namespace
