#include "TuneFile.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kippamoo::sound {
namespace {

constexpr int RemoveAttempts = 10;
constexpr std::chrono::milliseconds RemoveRetryPause{5};
// Far above what a record holds: a bigger file is not one of ours.
constexpr off_t LargestRecord = 1 << 16;
constexpr char FolderPrefix[] = "kippamoo-";
constexpr size_t FolderRandomPart = 6; // mkdtemp's XXXXXX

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

std::string encoded(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// What a record says of the file a run made in its working directory: the
// very file, as the run last left it. No other file, not even a copy of it,
// has the same device, inode and change time, and the change time moves with
// every write, rename or new link, and cannot be set back.
struct Record {
    dev_t device = 0;
    ino_t inode = 0;
    struct timespec changed {};
    std::string path;

    std::string text() const
    {
        return std::to_string(device) + ' ' + std::to_string(inode) + ' ' + std::to_string(changed.tv_sec) + ' ' +
               std::to_string(changed.tv_nsec) + '\n' + path;
    }

    static bool read(const std::string& text, Record& record)
    {
        const size_t lineEnd = text.find('\n');
        if (lineEnd == std::string::npos)
            return false;
        unsigned long long device = 0, inode = 0;
        long long seconds = 0, nanoseconds = 0;
        char extra = 0;
        if (std::sscanf(text.substr(0, lineEnd).c_str(), "%llu %llu %lld %lld%c", &device, &inode, &seconds,
                        &nanoseconds, &extra) != 4)
            return false;
        record.device = dev_t(device);
        record.inode = ino_t(inode);
        record.changed.tv_sec = time_t(seconds);
        record.changed.tv_nsec = long(nanoseconds);
        record.path = text.substr(lineEnd + 1);
        return !record.path.empty() && record.path.front() == '/';
    }

    bool describes(const struct stat& status) const
    {
        return status.st_dev == device && status.st_ino == inode && status.st_ctim.tv_sec == changed.tv_sec &&
               status.st_ctim.tv_nsec == changed.tv_nsec;
    }
};

// The working directory's file of a killed run goes where it is still
// exactly as that run left it: one name, this user's, held by no running copy.
void removeLeftover(const Record& record)
{
    const int descriptor = ::open(record.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat status;
    struct stat atName;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
        status.st_nlink == 1 && record.describes(status) && lockExclusively(descriptor, false) &&
        ::lstat(record.path.c_str(), &atName) == 0 && atName.st_dev == status.st_dev && atName.st_ino == status.st_ino)
        ::unlink(record.path.c_str());
    ::close(descriptor);
}

bool readRecord(int folder, Record& record)
{
    const int descriptor =
        ::openat(folder, encoded(TuneFile::RecordName).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status;
    QByteArray contents;
    const bool read = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= LargestRecord &&
                      readAll(descriptor, status.st_size, contents);
    ::close(descriptor);
    return read && Record::read(contents.toStdString(), record);
}

// A stale folder, held locked: removed with what it holds, when that is
// nothing but a tune file and a record of this user's.
void removeStaleFolder(int folder, const std::string& path)
{
    const int listed = ::dup(folder);
    DIR* directory = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!directory) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    const std::string tuneName = encoded(TuneFile::FileName);
    const std::string recordName = encoded(TuneFile::RecordName);
    bool onlyOurs = true;
    bool hasRecord = false;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat status;
        onlyOurs = (name == tuneName || name == recordName) &&
                   ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
                   status.st_uid == ::geteuid();
        if (!onlyOurs)
            break;
        hasRecord = hasRecord || name == recordName;
    }
    ::closedir(directory);
    if (!onlyOurs)
        return;
    Record record;
    if (hasRecord && readRecord(folder, record))
        removeLeftover(record);
    ::unlinkat(folder, tuneName.c_str(), 0);
    ::unlinkat(folder, recordName.c_str(), 0);
    ::rmdir(path.c_str());
}

// The folders a private folder may have been made in.
QStringList privateParents(const QString& chosen)
{
    QStringList parents{privateParentFolder(chosen)};
    if (chosen.isEmpty() && !parents.contains(QDir::tempPath()))
        parents.append(QDir::tempPath());
    return parents;
}

} // namespace

void removeStalePrivateFolders(const QString& parent)
{
    const std::string parentPath = encoded(parent);
    DIR* directory = ::opendir(parentPath.c_str());
    if (!directory)
        return;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name.size() != std::strlen(FolderPrefix) + FolderRandomPart || name.rfind(FolderPrefix, 0) != 0)
            continue;
        const std::string path = parentPath + '/' + name;
        const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0)
            continue;
        // A running copy holds its folder locked; one removed a moment ago has no links.
        struct stat status;
        if (::fstat(folder, &status) == 0 && status.st_uid == ::geteuid() && (status.st_mode & 0777) == 0700 &&
            lockExclusively(folder, false) && ::fstat(folder, &status) == 0 && status.st_nlink > 0)
            removeStaleFolder(folder, path);
        ::close(folder);
    }
    ::closedir(directory);
}

TuneFile::TuneFile(QString privateParent) : m_privateParent(std::move(privateParent))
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
    if (!m_staleFoldersRemoved) {
        m_staleFoldersRemoved = true;
        for (const QString& parent : privateParents(m_privateParent))
            removeStalePrivateFolders(parent);
    }
    int error = 0;
    if (m_lock >= 0) {
        if (rewrite(bytes, error)) {
            keepRecord();
            return;
        }
        // Our file went away, was replaced, or cannot take the tune: start afresh.
        removeTune();
    }
    if (writeNew(bytes, error) || usePrivateFolder(bytes, error)) {
        keepRecord();
        return;
    }
    // The private folder was the last place tried; its reason is the one that counts.
    const QString folder = m_folder.empty()
                               ? privateParentFolder(m_privateParent) + QLatin1Char('/') + QLatin1String(FolderPrefix) +
                                     QString(int(FolderRandomPart), QLatin1Char('X'))
                               : QFile::decodeName(QByteArray::fromStdString(m_folder));
    throw platform::Error(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(folder + QLatin1Char('/') + FileName, QString::fromLocal8Bit(std::strerror(error))));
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
    if (!createIn(encoded(FileName), error))
        return false;
    if (rewrite(bytes, error))
        return true;
    removeTune();
    return false;
}

// The run's private folder, made once and held locked until the end.
bool TuneFile::makeFolder(int& error)
{
    if (!m_folder.empty())
        return true;
    // A copy starting at the same moment may take a folder not yet locked for
    // a stale one and remove it: then another is made.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string folder = encoded(privateParentFolder(m_privateParent) + QLatin1Char('/') +
                                     QLatin1String(FolderPrefix) + QString(int(FolderRandomPart), QLatin1Char('X')));
        if (!::mkdtemp(folder.data())) { // made with mode 0700
            error = errno;
            return false;
        }
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat status;
        if (descriptor >= 0 && lockExclusively(descriptor, true) && ::fstat(descriptor, &status) == 0 &&
            status.st_nlink > 0) {
            m_folder = folder;
            m_folderLock = descriptor;
            return true;
        }
        error = descriptor < 0 ? errno : ENOENT;
        if (descriptor >= 0)
            ::close(descriptor);
        ::rmdir(folder.c_str());
    }
    return false;
}

bool TuneFile::usePrivateFolder(const QByteArray& bytes, int& error)
{
    if (makeFolder(error) && createIn(m_folder + '/' + encoded(FileName), error)) {
        if (rewrite(bytes, error))
            return true;
        removeTune();
    }
    return false;
}

// While the tune lies in the working directory, the private folder keeps a
// record of it, so that a later run can tell the file of this one, if it is
// killed, from anything else. Without a private folder there is no record, and
// such a file stays.
void TuneFile::keepRecord() noexcept
{
    int error = 0;
    if (isPrivate() || m_lock < 0) {
        if (!m_folder.empty())
            ::unlink((m_folder + '/' + encoded(RecordName)).c_str());
        return;
    }
    struct stat status;
    char* directory = ::getcwd(nullptr, 0);
    const bool known = directory && ::fstat(m_lock, &status) == 0;
    Record record;
    if (known) {
        record = Record{status.st_dev, status.st_ino, status.st_ctim, std::string(directory) + '/' + m_name};
        if (record.path.rfind("//", 0) == 0)
            record.path.erase(0, 1);
    }
    std::free(directory);
    if (!known || !makeFolder(error))
        return;
    const std::string path = m_folder + '/' + encoded(RecordName);
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return;
    const std::string text = record.text();
    const bool written = writeAll(descriptor, QByteArray::fromStdString(text));
    if (::close(descriptor) != 0 || !written)
        ::unlink(path.c_str());
}

void TuneFile::removeTune() noexcept
{
    if (m_lock >= 0) {
        for (int attempt = 1; stillOurs(); ++attempt) {
            if (attempt > RemoveAttempts)
                break; // it will not go: the program ends all the same
            if (attempt > 1)
                std::this_thread::sleep_for(RemoveRetryPause);
            ::unlink(m_name.c_str());
        }
        ::close(m_lock);
        m_lock = -1;
    }
    m_name.clear();
}

bool TuneFile::remove() noexcept
{
    bool removed = true;
    if (m_lock >= 0) {
        const std::string name = m_name;
        removeTune();
        struct stat status;
        removed = ::lstat(name.c_str(), &status) != 0 || status.st_dev != m_device || status.st_ino != m_inode;
    }
    if (!m_folder.empty()) {
        ::unlink((m_folder + '/' + encoded(RecordName)).c_str());
        if (::rmdir(m_folder.c_str()) != 0 && errno != ENOENT)
            removed = false;
        ::close(m_folderLock);
        m_folderLock = -1;
        m_folder.clear();
    }
    return removed;
}

} // namespace kippamoo::sound
