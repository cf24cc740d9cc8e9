#pragma once

#include "SoundServices.h"

#include <QString>

#include <memory>

namespace kippamoo::sound {

// The sound lives in a module of its own, the one part of the program that
// stands on SDL2_mixer and FluidSynth. It is loaded when something first
// sounds, after the menu's first paint: loading those libraries, and the forty
// they bring with them, would otherwise come before it.
namespace soundModule {

// Its one entry point: makes the sound, or returns null if that failed.
inline constexpr char EntryPoint[] = "kippamoo_open_sound";
using Entry = SoundServices* (*)();

// The module's file: the path from the running program's folder to it is
// fixed at build time, and the same in the build tree as once installed, so
// it is found alike under a debugger, the sanitizers or a preloaded library.
QString path();

} // namespace soundModule

// The sound from the module; when the module cannot be loaded, a silence that
// says why when the music is opened, so the game goes on without sound.
std::unique_ptr<SoundServices> openSoundModule(const QString& path = soundModule::path());

} // namespace kippamoo::sound
