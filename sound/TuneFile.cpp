#include "TuneFile.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kippamoo::sound {
namespace {

constexpr int RemoveAttempts = 10;
constexpr std::chrono::milliseconds RemoveRetryPause{5};

QByteArray encodedName()
{
    return QFile::encodeName(TuneFile::FileName);
}

[[noreturn]] void failToCreate(int error)
{
    throw platform::Error(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(TuneFile::fullPath(), QString::fromLocal8Bit(std::strerror(error))));
}

// A new file beside the tune file, made by this call alone. Its permissions
// follow the umask, as any file the program creates.
int createSibling(QByteArray& siblingName)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        siblingName = encodedName() + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int descriptor = ::open(siblingName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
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

} // namespace

QString TuneFile::fullPath()
{
    const QString directory = QDir::currentPath();
    return directory.isEmpty() ? FileName : QDir(directory).absoluteFilePath(FileName);
}

void TuneFile::write(const QByteArray& bytes)
{
    QByteArray siblingName;
    const int descriptor = createSibling(siblingName);
    if (descriptor < 0)
        failToCreate(errno);

    bool written = writeAll(descriptor, bytes);
    int error = errno;
    if (::close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    // rename() replaces the name itself: a symbolic or hard link found there
    // is unlinked, and whatever it pointed at keeps its bytes.
    if (written && ::rename(siblingName.constData(), encodedName().constData()) == 0)
        return;
    if (written)
        error = errno;
    ::unlink(siblingName.constData());
    failToCreate(error);
}

bool TuneFile::remove()
{
    const QByteArray name = encodedName();
    for (int attempt = 1;; ++attempt) {
        ::unlink(name.constData());
        struct stat status;
        if (::lstat(name.constData(), &status) != 0 && errno == ENOENT)
            return true;
        if (attempt == RemoveAttempts)
            return false;
        std::this_thread::sleep_for(RemoveRetryPause);
    }
}

} // namespace kippamoo::sound
