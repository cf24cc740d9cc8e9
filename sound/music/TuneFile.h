#pragma once

#include <QByteArray>
#include <QString>

#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace kippamoo::sound {

// The file the music device plays. Normally "kippamoo.mid" in the current
// working directory, rewritten for every tune and removed at the end; but this
// run only ever rewrites or removes a file it made itself:
// - a file found at that name is never written, replaced or removed, whatever
//   it holds; the tune then goes into the run's private folder;
// - the run's private folder, "kippamoo-XXXXXX" (mode 0700) in
//   $XDG_RUNTIME_DIR, or in the temporary folder when that is not set, is held
//   with a lock for the whole run. It takes the tune where the working
//   directory cannot be used (read-only, gone, full, the name taken), and
//   otherwise a record of the file made in the working directory;
// - a run that was killed leaves its private folder unlocked. The first tune
//   of a later run removes such a folder, and the working directory's file its
//   record names where that file is still exactly the one the killed run last
//   wrote (same device, inode and change time, a single name, no one holding it);
// - before each rewrite and at removal the name must still lead to the very
//   file this run created (same device and inode); otherwise it is not touched.
// The files are also removed when the process ends through exit() without
// unwinding (for instance when the display connection breaks).
class TuneFile {
public:
    static inline const QString FileName = QStringLiteral("kippamoo.mid");
    // What the private folder may hold besides the tune: the record of the
    // file in the working directory.
    static inline const QString RecordName = QStringLiteral("tune-in-working-folder");

    // `privateParent`: where the private folder is made; empty means
    // $XDG_RUNTIME_DIR, or the temporary folder when that is not set.
    explicit TuneFile(QString privateParent = {});
    ~TuneFile(); // removes the file
    TuneFile(const TuneFile&) = delete;
    TuneFile& operator=(const TuneFile&) = delete;

    // Replaces the tune with `bytes`. Throws platform::Error naming the last
    // place tried and the system's reason when no file could be written:
    // "kippamoo.mid" in the working directory, then in a private folder.
    void write(const QByteArray& bytes);

    // The name the music player opens: "kippamoo.mid" in the working
    // directory, or the full path in the private folder; empty before the first write.
    QString path() const;

    // True when the file lies in the private folder rather than the working directory.
    bool isPrivate() const { return !m_name.empty() && m_name.front() == '/'; }

    // Removes the file this run wrote, and its private folder. Never throws;
    // false when something of ours had to be left behind.
    bool remove() noexcept;

    // The full path of "kippamoo.mid" in the working directory, for messages.
    static QString workingDirectoryPath();

private:
    bool createIn(const std::string& name, int& error);
    bool rewrite(const QByteArray& bytes, int& error);
    bool writeNew(const QByteArray& bytes, int& error);
    bool usePrivateFolder(const QByteArray& bytes, int& error);
    bool makeFolder(int& error);
    void keepRecord() noexcept;
    void hold(int descriptor, const std::string& name, const struct stat& status);
    bool stillOurs() const noexcept;
    void removeTune() noexcept;

    QString m_privateParent;
    bool m_staleFoldersRemoved = false;
    std::string m_name;   // the file's name as opened: relative in the working directory
    std::string m_folder; // the private folder, once made
    int m_folderLock = -1; // the private folder, held open with its flock for the whole run
    int m_lock = -1;       // the tune, held open with its flock for the whole run
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

// Removes the private folders in `parent` that a killed run left: folders
// "kippamoo-XXXXXX" of this user that no running copy holds, which hold only
// a tune file and a record, with the working directory's file the record
// names where it is provably the killed run's. Anything else is left alone.
void removeStalePrivateFolders(const QString& parent);

} // namespace kippamoo::sound
