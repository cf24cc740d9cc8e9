#pragma once

#include "Repertoire.h"
#include "SoundServices.h"

#include <QStringList>

#include <memory>

namespace kippamoo::platform::audio {

// The sound lives in a module of its own, the one part of the program that
// stands on SDL2_mixer and FluidSynth. The program loads it when something
// first sounds, after the menu's first paint: loading those libraries, and
// the forty they bring with them, would otherwise come before it.
namespace soundModule {

// The module's file, found where the program's run path says.
inline constexpr char FileName[] = "libkippamoo-sound.so";
// Its one entry point: makes the sound, or returns null if that failed.
inline constexpr char EntryPoint[] = "kippamoo_open_sound";
using Entry = SoundServices* (*)(const QStringList& soundFontCandidates, const Repertoire& repertoire);

} // namespace soundModule

// The sound from the module; when the module cannot be loaded, a silence that
// says why when the music is opened, so the game goes on without sound.
std::unique_ptr<SoundServices> openSoundModule(const QStringList& soundFontCandidates, const Repertoire& repertoire,
                                               const char* fileName = soundModule::FileName);

} // namespace kippamoo::platform::audio
