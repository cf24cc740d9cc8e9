#include "TuneFile.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kippamoo::sound {
namespace {

constexpr int RemoveAttempts = 10;
constexpr std::chrono::milliseconds RemoveRetryPause{5};
// Far above any of our tunes: a bigger file cannot be a leftover of ours.
constexpr off_t LargestLeftover = 1 << 20;

// The files alive in this process, removed by exit() as well: Qt ends the
// process with exit() when the display connection breaks, which unwinds no stack.
std::array<TuneFile*, 8> liveFiles{};

void removeLiveFiles()
{
    for (TuneFile* file : liveFiles) {
        if (file)
            file->remove();
    }
}

void registerLive(TuneFile* file)
{
    static const bool registered = [] {
        std::atexit(removeLiveFiles);
        std::at_quick_exit(removeLiveFiles);
        return true;
    }();
    (void)registered;
    for (TuneFile*& slot : liveFiles) {
        if (!slot) {
            slot = file;
            return;
        }
    }
}

void unregisterLive(TuneFile* file)
{
    for (TuneFile*& slot : liveFiles) {
        if (slot == file)
            slot = nullptr;
    }
}

bool writeAll(int descriptor, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

bool readAll(int descriptor, off_t size, QByteArray& contents)
{
    contents.resize(qsizetype(size));
    off_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(descriptor, contents.data() + done, size_t(size - done), done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

bool lockExclusively(int descriptor, bool wait)
{
    while (::flock(descriptor, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

QString privateParentFolder(const QString& chosen)
{
    if (!chosen.isEmpty())
        return chosen;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

} // namespace

TuneFile::TuneFile(Recogniser isOurs, QString privateParent)
    : m_isOurs(std::move(isOurs)), m_privateParent(std::move(privateParent))
{
    registerLive(this);
}

TuneFile::~TuneFile()
{
    remove();
    unregisterLive(this);
}

QString TuneFile::workingDirectoryPath()
{
    const QString directory = QDir::currentPath();
    return directory.isEmpty() ? FileName : QDir(directory).absoluteFilePath(FileName);
}

QString TuneFile::path() const
{
    if (m_name.empty())
        return {};
    return QFile::decodeName(QByteArray::fromStdString(m_name));
}

void TuneFile::write(const QByteArray& bytes)
{
    int error = 0;
    if (m_lock >= 0) {
        if (rewrite(bytes, error))
            return;
        // Our file went away, was replaced, or cannot take the tune: start afresh.
        remove();
    }
    int workingDirectoryError = 0;
    if (writeNew(bytes, workingDirectoryError))
        return;
    if (usePrivateFolder(bytes, error))
        return;
    throw platform::Error(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(workingDirectoryPath(),
                                   QString::fromLocal8Bit(std::strerror(workingDirectoryError))));
}

// A new file of our own at `name`; never opens anything that is already there.
bool TuneFile::createIn(const std::string& name, int& error)
{
    const int descriptor = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        error = errno;
        return false;
    }
    struct stat status;
    // Another copy may be looking at it for a moment; it lets go at once.
    if (::fstat(descriptor, &status) != 0 || !lockExclusively(descriptor, true)) {
        error = errno;
        ::unlink(name.c_str());
        ::close(descriptor);
        return false;
    }
    hold(descriptor, name, status);
    return true;
}

// A file found at the name is taken over only when it is provably a leftover
// of ours: a plain file of this user with a single name, that no running copy
// holds locked, and that holds exactly one of our tunes.
bool TuneFile::reclaim(const std::string& name)
{
    if (!m_isOurs)
        return false;
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status;
    struct stat atName;
    QByteArray contents;
    const bool leftover = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                          status.st_uid == ::geteuid() && status.st_nlink == 1 && status.st_size <= LargestLeftover &&
                          lockExclusively(descriptor, false) && readAll(descriptor, status.st_size, contents) &&
                          m_isOurs(contents) && ::lstat(name.c_str(), &atName) == 0 &&
                          atName.st_dev == status.st_dev && atName.st_ino == status.st_ino;
    if (!leftover) {
        ::close(descriptor);
        return false;
    }
    hold(descriptor, name, status);
    return true;
}

// From here on the file at `name` is this run's: kept open and locked, and
// known by its device and inode so that a file put in its place is never taken for it.
void TuneFile::hold(int descriptor, const std::string& name, const struct stat& status)
{
    m_lock = descriptor;
    m_name = name;
    m_device = status.st_dev;
    m_inode = status.st_ino;
}

bool TuneFile::stillOurs() const noexcept
{
    struct stat status;
    return m_lock >= 0 && ::lstat(m_name.c_str(), &status) == 0 && status.st_dev == m_device &&
           status.st_ino == m_inode;
}

// Writes the tune into our own file, opened afresh by its name and checked to
// be the same file before anything is written.
bool TuneFile::rewrite(const QByteArray& bytes, int& error)
{
    const int descriptor = ::open(m_name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error = errno;
        return false;
    }
    struct stat status;
    bool written = ::fstat(descriptor, &status) == 0 && status.st_dev == m_device && status.st_ino == m_inode;
    error = written ? 0 : EEXIST;
    if (written) {
        written = ::ftruncate(descriptor, 0) == 0 && writeAll(descriptor, bytes);
        if (!written)
            error = errno;
    }
    if (::close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    return written;
}

bool TuneFile::writeNew(const QByteArray& bytes, int& error)
{
    const std::string name = QFile::encodeName(FileName).toStdString();
    if (!createIn(name, error)) {
        if (error != EEXIST || !reclaim(name))
            return false;
    }
    if (rewrite(bytes, error))
        return true;
    remove();
    return false;
}

bool TuneFile::usePrivateFolder(const QByteArray& bytes, int& error)
{
    std::string folder = QFile::encodeName(privateParentFolder(m_privateParent) + QStringLiteral("/kippamoo-XXXXXX"))
                             .toStdString();
    if (!::mkdtemp(folder.data())) { // made with mode 0700
        error = errno;
        return false;
    }
    m_folder = folder;
    if (createIn(folder + '/' + QFile::encodeName(FileName).toStdString(), error) && rewrite(bytes, error))
        return true;
    remove();
    return false;
}

bool TuneFile::remove() noexcept
{
    bool removed = true;
    if (m_lock >= 0) {
        for (int attempt = 1; stillOurs(); ++attempt) {
            if (attempt > RemoveAttempts) {
                removed = false; // it will not go: the program ends all the same
                break;
            }
            if (attempt > 1)
                std::this_thread::sleep_for(RemoveRetryPause);
            ::unlink(m_name.c_str());
        }
        ::close(m_lock);
        m_lock = -1;
    }
    if (!m_folder.empty()) {
        if (::rmdir(m_folder.c_str()) != 0 && errno != ENOENT)
            removed = false;
        m_folder.clear();
    }
    m_name.clear();
    return removed;
}

} // namespace kippamoo::sound
