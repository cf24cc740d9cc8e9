// The tune file: written into the working directory when the name is free,
// never over, through or instead of anything that was there, and removed at
// every end; elsewhere, in a private folder, when the working directory
// cannot be used.
#include "tests/support/TemporaryWorkingDirectory.h"
#include "tests/support/QtPrinting.h"

#include "platform/Error.h"
#include "sound/music/TuneFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kippamoo::test {
namespace {

using sound::TuneFile;

const QByteArray Tune("MThd tune bytes");
const QByteArray OtherTune("MThd another tune");
const QByteArray OtherBytes("the user's own file, which must stay as it is");

bool isOneOfOurTunes(const QByteArray& contents)
{
    return contents == Tune || contents == OtherTune;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QStringList entries(const QString& directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                     QDir::Name);
}

struct stat statusOf(const QString& path)
{
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

bool isPlainFile(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// What lies in a directory, each entry with its kind and its bytes or target,
// so that "left alone" can be checked exactly.
QStringList snapshot(const QString& directory)
{
    QStringList found;
    for (const QString& name : entries(directory)) {
        const QFileInfo entry(QDir(directory).filePath(name));
        if (entry.isSymLink())
            found << name + QStringLiteral(" -> ") + entry.symLinkTarget();
        else if (entry.isDir())
            found << name + QStringLiteral("/ ") + snapshot(entry.filePath()).join(QLatin1Char(','));
        else
            found << name + QStringLiteral(": ") + QString::fromLatin1(contents(entry.filePath())) +
                         QStringLiteral(" mode ") + QString::number(entry.permissions(), 16);
    }
    return found;
}

void link(const char* target, const char* name, bool symbolic)
{
    const int result = symbolic ? ::symlink(target, name) : ::link(target, name);
    ASSERT_EQ(result, 0) << std::strerror(errno);
}

// A running copy of the program holds its tune file locked.
struct LockHeld {
    LockHeld() : descriptor(::open("kippamoo.mid", O_RDONLY)) { ::flock(descriptor, LOCK_EX); }
    ~LockHeld() { ::close(descriptor); }
    int descriptor;
};

struct PlantedCase {
    const char* name;
    // Puts something at the tune file's name before the program writes it.
    std::function<void(const TemporaryWorkingDirectory&)> plant;
    bool reclaimed; // a leftover of ours is taken over: the tune is written in its place
    bool heldByARunningCopy = false;
};

void PrintTo(const PlantedCase& planted, std::ostream* out)
{
    *out << planted.name;
}

class WhatWasThereBefore : public ::testing::TestWithParam<PlantedCase> {};

TEST_P(WhatWasThereBefore, IsNeverWrittenReplacedOrRemovedUnlessItIsALeftoverOfOurs)
{
    TemporaryWorkingDirectory directory;
    QTemporaryDir runtime;
    writeFile(directory.filePath(QStringLiteral("other.txt")), OtherBytes);
    GetParam().plant(directory);
    const QStringList before = snapshot(directory.path());
    std::unique_ptr<LockHeld> lock;
    if (GetParam().heldByARunningCopy)
        lock = std::make_unique<LockHeld>();

    TuneFile file(isOneOfOurTunes, runtime.path());
    file.write(Tune);
    file.write(OtherTune);

    if (GetParam().reclaimed) {
        EXPECT_FALSE(file.isPrivate());
        EXPECT_EQ(file.path(), QStringLiteral("kippamoo.mid"));
        EXPECT_EQ(contents(directory.filePath(TuneFile::FileName)), OtherTune);
    } else {
        EXPECT_EQ(snapshot(directory.path()), before) << "what was there is left exactly as it was";
        ASSERT_TRUE(file.isPrivate());
        const QFileInfo tune(file.path());
        EXPECT_EQ(tune.absolutePath().section(QLatin1Char('/'), 0, -2), runtime.path());
        EXPECT_EQ(tune.fileName(), TuneFile::FileName);
        EXPECT_EQ(statusOf(tune.absolutePath()).st_mode & 0777, 0700u) << "a folder of this run alone";
        EXPECT_TRUE(isPlainFile(file.path()));
        EXPECT_EQ(contents(file.path()), OtherTune);
    }

    EXPECT_TRUE(file.remove());
    EXPECT_EQ(entries(runtime.path()), QStringList()) << "the private folder goes with the file";
    QStringList expectedAfter = before;
    if (GetParam().reclaimed)
        expectedAfter.removeIf([](const QString& entry) { return entry.startsWith(QStringLiteral("kippamoo.mid")); });
    EXPECT_EQ(snapshot(directory.path()), expectedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Planted, WhatWasThereBefore,
    ::testing::Values(
        PlantedCase{"Nothing", [](const auto&) {}, true},
        PlantedCase{"TheUsersOwnFile",
                    [](const auto& directory) { writeFile(directory.filePath(TuneFile::FileName), OtherBytes); },
                    false},
        PlantedCase{"AReadOnlyFile",
                    [](const auto& directory) {
                        const QString path = directory.filePath(TuneFile::FileName);
                        writeFile(path, OtherBytes);
                        QFile::setPermissions(path, QFile::ReadOwner);
                    },
                    false},
        PlantedCase{"ASymbolicLinkToAnotherFile", [](const auto&) { link("other.txt", "kippamoo.mid", true); }, false},
        PlantedCase{"ASymbolicLinkToATuneOfOurs",
                    [](const auto& directory) {
                        writeFile(directory.filePath(QStringLiteral("tune.mid")), Tune);
                        link("tune.mid", "kippamoo.mid", true);
                    },
                    false},
        PlantedCase{"AHardLinkToAnotherFile", [](const auto&) { link("other.txt", "kippamoo.mid", false); }, false},
        PlantedCase{"ASymbolicLinkToNowhere",
                    [](const auto&) { link("/nonexistent-directory/planted.mid", "kippamoo.mid", true); }, false},
        PlantedCase{"ADirectoryOfThatName",
                    [](const auto& directory) {
                        QDir(directory.path()).mkdir(TuneFile::FileName);
                        writeFile(directory.filePath(QStringLiteral("kippamoo.mid/keep.txt")), OtherBytes);
                    },
                    false},
        PlantedCase{"ALeftoverOfAKilledRun",
                    [](const auto& directory) { writeFile(directory.filePath(TuneFile::FileName), OtherTune); },
                    true},
        PlantedCase{"ALeftoverLockedByARunningCopy",
                    [](const auto& directory) { writeFile(directory.filePath(TuneFile::FileName), OtherTune); },
                    false, true}),
    [](const auto& testParam) { return std::string(testParam.param.name); });

TEST(TuneFile, EachTuneReplacesTheLastOneInTheSameFile)
{
    TemporaryWorkingDirectory directory;
    TuneFile file;
    file.write(Tune);
    const ino_t first = statusOf(directory.filePath(TuneFile::FileName)).st_ino;
    file.write("a shorter tune");
    EXPECT_EQ(contents(directory.filePath(TuneFile::FileName)), QByteArray("a shorter tune"));
    EXPECT_EQ(statusOf(directory.filePath(TuneFile::FileName)).st_ino, first);
    EXPECT_EQ(entries(directory.path()), QStringList{TuneFile::FileName}) << "nothing else is made";
    EXPECT_TRUE(file.remove());
    EXPECT_EQ(entries(directory.path()), QStringList());
}

// Someone puts a file of their own at the name while the program runs: the
// program neither writes into it nor removes it.
TEST(TuneFile, AFileThatReplacedOursIsLeftAlone)
{
    TemporaryWorkingDirectory directory;
    QTemporaryDir runtime;
    TuneFile file(isOneOfOurTunes, runtime.path());
    file.write(Tune);
    const QString name = directory.filePath(TuneFile::FileName);
    QFile::remove(name);
    writeFile(name, OtherBytes);

    file.write(OtherTune);
    EXPECT_TRUE(file.isPrivate());
    EXPECT_EQ(contents(file.path()), OtherTune);
    EXPECT_TRUE(file.remove());
    EXPECT_EQ(contents(name), OtherBytes);
}

// Two copies of the program in one working directory: the second plays from
// a private folder, and each removes only its own file.
TEST(TuneFile, TwoCopiesInOneDirectoryEachKeepTheirOwnFile)
{
    TemporaryWorkingDirectory directory;
    QTemporaryDir runtime;
    TuneFile first(isOneOfOurTunes, runtime.path());
    TuneFile second(isOneOfOurTunes, runtime.path());
    first.write(Tune);
    second.write(OtherTune);
    EXPECT_FALSE(first.isPrivate());
    EXPECT_TRUE(second.isPrivate());

    EXPECT_TRUE(first.remove());
    EXPECT_EQ(contents(second.path()), OtherTune) << "the first copy's end leaves the second one's tune";
    second.write(Tune);
    EXPECT_EQ(contents(second.path()), Tune);
    EXPECT_TRUE(second.remove());
    EXPECT_EQ(entries(directory.path()), QStringList());
    EXPECT_EQ(entries(runtime.path()), QStringList());
}

// The working directory is deleted while the program runs.
TEST(TuneFile, AWorkingDirectoryThatWentAwaySendsTheTuneToThePrivateFolder)
{
    QTemporaryDir runtime;
    const QString previous = QDir::currentPath();
    {
        QTemporaryDir gone;
        QDir::setCurrent(gone.path());
        TuneFile file(isOneOfOurTunes, runtime.path());
        file.write(Tune);
        ASSERT_TRUE(gone.remove());

        file.write(OtherTune);
        EXPECT_TRUE(file.isPrivate());
        EXPECT_EQ(contents(file.path()), OtherTune);
        EXPECT_TRUE(file.remove());
        QDir::setCurrent(previous);
    }
    EXPECT_EQ(entries(runtime.path()), QStringList());
}

struct FailureCase {
    const char* name;
    bool needsPermissions; // root writes into any directory
    std::function<void(const TemporaryWorkingDirectory&)> prepare;
    const char* reason;
};

void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

class WhenNoFileCanBeMade : public ::testing::TestWithParam<FailureCase> {};

// Neither the working directory nor a private folder can take the tune.
TEST_P(WhenNoFileCanBeMade, TheErrorNamesTheFullPathAndTheReason)
{
    if (GetParam().needsPermissions && ::geteuid() == 0)
        GTEST_SKIP() << "root ignores directory permissions";
    TemporaryWorkingDirectory directory;
    GetParam().prepare(directory);
    const QStringList before = snapshot(directory.path());

    QString message;
    TuneFile file(isOneOfOurTunes, directory.filePath(QStringLiteral("no-such-folder")));
    try {
        file.write(Tune);
    } catch (const platform::Error& error) {
        message = error.message();
    }
    QFile::setPermissions(directory.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(message, QStringLiteral("Cannot create file \"%1\". %2")
                           .arg(directory.filePath(QStringLiteral("kippamoo.mid")), QLatin1String(GetParam().reason)));
    EXPECT_EQ(snapshot(directory.path()), before) << "nothing is left behind";
    EXPECT_EQ(file.path(), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, WhenNoFileCanBeMade,
    ::testing::Values(
        FailureCase{"ReadOnlyDirectory", true,
                    [](const auto& directory) {
                        QFile::setPermissions(directory.path(), QFile::ReadOwner | QFile::ExeOwner);
                    },
                    "Permission denied"},
        FailureCase{"TheNameTaken", false,
                    [](const auto& directory) { writeFile(directory.filePath(TuneFile::FileName), OtherBytes); },
                    "File exists"}),
    [](const auto& testParam) { return std::string(testParam.param.name); });

// A process that ends through exit() without unwinding (as Qt does when the
// display connection breaks) still removes its file and private folder.
TEST(TuneFileDeathTest, ExitRemovesTheFilesOfTheRun)
{
    TemporaryWorkingDirectory directory;
    QTemporaryDir runtime;
    writeFile(directory.filePath(QStringLiteral("other.txt")), OtherBytes);
    EXPECT_EXIT(
        {
            static TuneFile inWorkingDirectory;
            static TuneFile inPrivateFolder(isOneOfOurTunes, runtime.path());
            inWorkingDirectory.write(Tune);
            inPrivateFolder.write(Tune);
            std::exit(inPrivateFolder.isPrivate() ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(entries(directory.path()), QStringList{"other.txt"});
    EXPECT_EQ(entries(runtime.path()), QStringList());
}

} // namespace
} // namespace kippamoo::test
