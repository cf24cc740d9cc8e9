#pragma once

#include <QByteArray>
#include <QString>

namespace kippamoo::sound {

// The file the music device plays: "kippamoo.mid" in the current working
// directory, rewritten for every tune and removed at exit.
class TuneFile {
public:
    static inline const QString FileName = QStringLiteral("kippamoo.mid");

    // Replaces the file with `bytes`. The bytes go to a new file beside it,
    // renamed over the name, so a link planted at the name is replaced rather
    // than followed, and the file it points at is never touched. Throws
    // platform::Error naming the full path and the system's reason.
    static void write(const QByteArray& bytes);

    // Deletes the file, trying again a few times while it is still there.
    // Never throws; returns false when the file had to be left behind.
    static bool remove();

    // Where the file lies now, for messages.
    static QString fullPath();
};

} // namespace kippamoo::sound
