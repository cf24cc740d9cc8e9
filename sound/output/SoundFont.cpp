/*
 * Picks the sound font file: the candidates come from one environment variable or else from the
 * build's colon-separated list, and the first that is a readable regular file wins.
 */
#include "SoundFont.h"

#include <QFileInfo>

namespace kippamoo::sound::output {

// The build names the paths (KIPPAMOO_SOUNDFONT_PATHS, separated by colons).
QStringList debianSoundFontPaths()
{
    return QString::fromUtf8(KIPPAMOO_SOUNDFONT_PATHS).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QStringList soundFontCandidates()
{
    // An unset variable and an empty one both read as an empty string, so either falls back to the
    // built-in list.
    const QString chosen = qEnvironmentVariable("KIPPAMOO_SOUNDFONT");
    return chosen.isEmpty() ? debianSoundFontPaths() : QStringList{chosen};
}

QString findSoundFont(const QStringList& candidates)
{
    for (const QString& path : candidates) {
        const QFileInfo file(path);
        if (file.isFile() && file.isReadable())
            return path;
    }
    return {};
}

QString missingSoundFontMessage(const QStringList& candidates)
{
    return QStringLiteral("The music cannot be played: no General MIDI sound font was found (looked for %1). "
                          "Install the Debian package timgm6mb-soundfont.")
        .arg(candidates.join(QStringLiteral(", ")));
}

} // namespace kippamoo::sound::output
