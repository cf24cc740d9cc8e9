#pragma once

#include <QString>
#include <QStringList>

namespace kippamoo::sound::output {

// Where Debian puts a General MIDI sound font, unless the build was told
// otherwise: the system's chosen default first, then the one the
// timgm6mb-soundfont package installs.
QStringList debianSoundFontPaths();

// The sound font named by $KIPPAMOO_SOUNDFONT alone when it is set (to try
// another font, or none), else Debian's.
QStringList soundFontCandidates();

// The first of the paths that names a readable file, or an empty string.
QString findSoundFont(const QStringList& candidates);

// The text shown when no sound font is installed.
QString missingSoundFontMessage(const QStringList& candidates);

} // namespace kippamoo::sound::output
