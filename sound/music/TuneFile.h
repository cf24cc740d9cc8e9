#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace kippamoo::sound {

// The file the music device plays. Normally "kippamoo.mid" in the current
// working directory, rewritten for every tune and removed at the end; but this
// run only ever rewrites or removes a file it made itself:
// - a file found at that name is left alone, unless it is a leftover of an
//   earlier run that was killed: one of our own tunes, owned by this user, that
//   no running copy holds locked;
// - while it runs, the program holds an advisory lock (flock) on its file, so
//   that another copy never takes it over;
// - where the working directory cannot be used (read-only, gone, full, the name
//   taken), the file goes into a private folder of this run (mode 0700) in
//   $XDG_RUNTIME_DIR, or in the temporary folder when that is not set.
// Before each rewrite and at removal the name must still lead to the very file
// this run created (same device and inode); otherwise it is not touched.
// The file is also removed when the process ends through exit() without
// unwinding (for instance when the display connection breaks).
class TuneFile {
public:
    static inline const QString FileName = QStringLiteral("kippamoo.mid");

    // Tells a leftover of an earlier run (its whole contents) from someone else's file.
    using Recogniser = std::function<bool(const QByteArray& contents)>;

    // `privateParent`: where a private folder is made when the working
    // directory cannot be used; empty means $XDG_RUNTIME_DIR or the temporary folder.
    explicit TuneFile(Recogniser isOurs = {}, QString privateParent = {});
    ~TuneFile(); // removes the file
    TuneFile(const TuneFile&) = delete;
    TuneFile& operator=(const TuneFile&) = delete;

    // Replaces the tune with `bytes`. Throws platform::Error naming the file in
    // the working directory and the system's reason when neither there nor in
    // a private folder a file could be written.
    void write(const QByteArray& bytes);

    // The name the music player opens: "kippamoo.mid" in the working
    // directory, or the full path in the private folder; empty before the first write.
    QString path() const;

    // True when the file lies in the private folder rather than the working directory.
    bool isPrivate() const { return !m_folder.empty(); }

    // Removes the file this run wrote, and its private folder. Never throws;
    // false when something of ours had to be left behind.
    bool remove() noexcept;

    // The full path of "kippamoo.mid" in the working directory, for messages.
    static QString workingDirectoryPath();

private:
    bool createIn(const std::string& name, int& error);
    bool reclaim(const std::string& name);
    bool rewrite(const QByteArray& bytes, int& error);
    bool writeNew(const QByteArray& bytes, int& error);
    bool usePrivateFolder(const QByteArray& bytes, int& error);
    void hold(int descriptor, const std::string& name, const struct stat& status);
    bool stillOurs() const noexcept;

    Recogniser m_isOurs;
    QString m_privateParent;
    std::string m_name;   // the file's name as opened: relative in the working directory
    std::string m_folder; // the private folder, when in use
    int m_lock = -1;      // held open, with its flock, for the whole run
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

} // namespace kippamoo::sound
