#pragma once

#include <QByteArray>
#include <QList>

#include <functional>

namespace kippamoo::sound::output {

// The tunes a synthesizer will be asked to play, read when its sound font
// loads: it then loads only the presets they sound with. Empty, or throwing,
// means any tune, and the whole sound font.
using Repertoire = std::function<QList<QByteArray>()>;

} // namespace kippamoo::sound::output
