#pragma once

#include "SoundFontSubset.h"

#include <QByteArray>
#include <QList>

#include <optional>
#include <set>

namespace kippamoo::sound::output {

// The presets of a sound font that the notes of `tunes` (Standard MIDI Files)
// sound with, followed channel by channel as FluidSynth's player and its
// default (GS) bank selection would: program changes and bank selects, the
// piano and drum kit a channel starts with, a part switched to drums, and the
// substitutes taken for a preset `available` lacks. A note that starts right
// at a change of its channel's preset on another track counts for both, since
// the player may take them in either order.
//
// Nothing when a tune cannot be followed (a damaged file, or a system
// exclusive message that could change how presets are chosen): then every
// preset may be needed.
std::optional<std::set<PresetNumber>> presetsPlayed(const QList<QByteArray>& tunes,
                                                    const std::set<PresetNumber>& available);

} // namespace kippamoo::sound::output
