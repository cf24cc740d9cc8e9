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
#include <ctime>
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
    bool inWorkingDirectory; // the name was free: the tune is written there
    bool heldByARunningCopy = false;
};

void PrintTo(const PlantedCase& planted, std::ostream* out)
{
    *out << planted.name;
}

class WhatWasThereBefore : public ::testing::TestWithParam<PlantedCase> {};

TEST_P(WhatWasThereBefore, IsNeverWrittenReplacedOrRemovedWhateverItHolds)
{
    TemporaryWorkingDirectory directory;
    QTemporaryDir runtime;
    writeFile(directory.filePath(QStringLiteral("other.txt")), OtherBytes);
    GetParam().plant(directory);
    const QStringList before = snapshot(directory.path());
    std::unique_ptr<LockHeld> lock;
    if (GetParam().heldByARunningCopy)
        lock = std::make_unique<LockHeld>();

    TuneFile file(runtime.path());
    file.write(Tune);
    file.write(OtherTune);

    if (GetParam().inWorkingDirectory) {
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
    if (GetParam().inWorkingDirectory)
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
        // Bytes cannot say who made a file: a tune the user saved is theirs.
        PlantedCase{"TheUsersCopyOfATune",
                    [](const auto& directory) { writeFile(directory.filePath(TuneFile::FileName), OtherTune); }, false},
        PlantedCase{"ATuneLockedByARunningCopy",
                    [](const auto& directory) { writeFile(directory.filePath(TuneFile::FileName), OtherTune); }, false,
                    true}),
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
    TuneFile file(runtime.path());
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
    TuneFile first(runtime.path());
    TuneFile second(runtime.path());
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
        TuneFile file(runtime.path());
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
    // Takes the name in the working directory or makes it read-only, and
    // makes the private folder's parent unusable.
    std::function<void(const TemporaryWorkingDirectory&, const QString& privateParent)> prepare;
    const char* reason;
};

void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

class WhenNoFileCanBeMade : public ::testing::TestWithParam<FailureCase> {};

// Neither the working directory nor a private folder can take the tune: the
// error names the last place tried, the private folder, and why it failed there.
TEST_P(WhenNoFileCanBeMade, TheErrorNamesThePrivateFolderAndItsReason)
{
    if (GetParam().needsPermissions && ::geteuid() == 0)
        GTEST_SKIP() << "root ignores directory permissions";
    TemporaryWorkingDirectory directory;
    const QString privateParent = directory.filePath(QStringLiteral("private"));
    GetParam().prepare(directory, privateParent);
    const QStringList before = snapshot(directory.path());

    QString message;
    TuneFile file(privateParent);
    try {
        file.write(Tune);
    } catch (const platform::Error& error) {
        message = error.message();
    }
    QFile::setPermissions(directory.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(message, QStringLiteral("Cannot create file \"%1/kippamoo-XXXXXX/kippamoo.mid\". %2")
                           .arg(privateParent, QLatin1String(GetParam().reason)));
    EXPECT_EQ(snapshot(directory.path()), before) << "nothing is left behind";
    EXPECT_EQ(file.path(), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, WhenNoFileCanBeMade,
    ::testing::Values(FailureCase{"ReadOnlyEverywhere", true,
                                  [](const auto& directory, const QString& privateParent) {
                                      QDir().mkdir(privateParent);
                                      QFile::setPermissions(privateParent, QFile::ReadOwner | QFile::ExeOwner);
                                      QFile::setPermissions(directory.path(), QFile::ReadOwner | QFile::ExeOwner);
                                  },
                                  "Permission denied"},
                      FailureCase{"TheNameTakenAndNoPrivateParent", false,
                                  [](const auto& directory, const QString&) {
                                      writeFile(directory.filePath(TuneFile::FileName), OtherBytes);
                                  },
                                  "No such file or directory"}),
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
            static TuneFile inPrivateFolder(runtime.path());
            inWorkingDirectory.write(Tune);
            inPrivateFolder.write(Tune);
            std::exit(inPrivateFolder.isPrivate() ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(entries(directory.path()), QStringList{"other.txt"});
    EXPECT_EQ(entries(runtime.path()), QStringList());
}

// File change times move with the kernel's coarse clock: after its next
// tick a change to a file shows in its change time.
void waitForTheNextClockTick()
{
    struct timespec start {};
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &start);
    do {
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    } while (now.tv_sec == start.tv_sec && now.tv_nsec == start.tv_nsec);
}

// The private folders of earlier runs in `runtime`.
QStringList privateFolders(const QString& runtime)
{
    return QDir(runtime).entryList({QStringLiteral("kippamoo-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

struct KilledRunCase {
    const char* name;
    bool tuneWasPrivate; // the user's own file held the name, so the killed run played from its folder
    // What happened between the kill and the next start, given the killed run's private folder.
    std::function<void(const TemporaryWorkingDirectory&, const QString& staleFolder)> afterwards;
    bool leftoverTakenBack; // the killed run's file in the working directory is removed
    bool staleFolderRemoved;
};

void PrintTo(const KilledRunCase& killed, std::ostream* out)
{
    *out << killed.name;
}

class AfterAKilledRun : public ::testing::TestWithParam<KilledRunCase> {};

// A run killed outright leaves its tune file and its private folder. The next
// run removes them where they are provably the killed run's, and leaves
// everything else exactly as it is.
TEST_P(AfterAKilledRun, OnlyWhatIsProvablyItsIsRemoved)
{
    TemporaryWorkingDirectory directory;
    QTemporaryDir runtime;
    if (GetParam().tuneWasPrivate)
        writeFile(directory.filePath(TuneFile::FileName), OtherBytes);
    EXPECT_EXIT(
        {
            auto* killed = new TuneFile(runtime.path());
            killed->write(Tune);
            std::_Exit(0); // nothing unwinds, nothing is removed
        },
        ::testing::ExitedWithCode(0), "");
    const QStringList staleFolders = privateFolders(runtime.path());
    ASSERT_EQ(staleFolders.size(), 1);
    const QString staleFolder = QDir(runtime.path()).filePath(staleFolders.front());
    GetParam().afterwards(directory, staleFolder);
    const QStringList before = snapshot(directory.path());
    const QStringList staleBefore = snapshot(staleFolder);

    TuneFile file(runtime.path());
    file.write(OtherTune);

    if (GetParam().leftoverTakenBack) {
        EXPECT_FALSE(file.isPrivate()) << "the name is free again";
        EXPECT_EQ(contents(directory.filePath(TuneFile::FileName)), OtherTune);
        const auto isTheTune = [](const QString& entry) { return entry.startsWith(QStringLiteral("kippamoo.mid")); };
        QStringList after = snapshot(directory.path());
        after.removeIf(isTheTune);
        QStringList expected = before;
        expected.removeIf(isTheTune);
        EXPECT_EQ(after, expected);
    } else {
        EXPECT_TRUE(file.isPrivate());
        EXPECT_EQ(snapshot(directory.path()), before);
    }
    if (GetParam().staleFolderRemoved)
        EXPECT_FALSE(QFileInfo::exists(staleFolder));
    else
        EXPECT_EQ(snapshot(staleFolder), staleBefore) << "a folder with anything else in it is left alone";

    EXPECT_TRUE(file.remove());
    EXPECT_EQ(privateFolders(runtime.path()),
              GetParam().staleFolderRemoved ? QStringList() : QStringList{QFileInfo(staleFolder).fileName()});
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, AfterAKilledRun,
    ::testing::Values(
        KilledRunCase{"NothingTouchedThem", false, [](const auto&, const QString&) {}, true, true},
        KilledRunCase{"TheUserWroteIntoTheFile", false,
                      [](const auto& directory, const QString&) {
                          waitForTheNextClockTick();
                          writeFile(directory.filePath(TuneFile::FileName), OtherBytes);
                      },
                      false, true},
        KilledRunCase{"TheUserPutACopyOfTheTuneInItsPlace", false,
                      [](const auto& directory, const QString&) {
                          const QString name = directory.filePath(TuneFile::FileName);
                          writeFile(directory.filePath(QStringLiteral("copy.mid")), Tune);
                          QFile::remove(name);
                          QFile::rename(directory.filePath(QStringLiteral("copy.mid")), name);
                      },
                      false, true},
        KilledRunCase{"TheUserLinkedTheFileUnderASecondName", false,
                      [](const auto&, const QString&) { link("kippamoo.mid", "saved.mid", false); }, false, true},
        KilledRunCase{"TheUserRenamedTheFile", false,
                      [](const auto& directory, const QString&) {
                          QFile::rename(directory.filePath(TuneFile::FileName),
                                        directory.filePath(QStringLiteral("saved.mid")));
                      },
                      true, true},
        KilledRunCase{"TheTuneWasInThePrivateFolder", true, [](const auto&, const QString&) {}, false, true},
        KilledRunCase{"SomethingElseIsInThePrivateFolder", false,
                      [](const auto&, const QString& staleFolder) {
                          writeFile(QDir(staleFolder).filePath(QStringLiteral("notes.txt")), OtherBytes);
                      },
                      false, false}),
    [](const auto& testParam) { return std::string(testParam.param.name); });

// A running copy holds its private folder: a copy started beside it leaves
// the folder, and the tune the first one plays from it, alone.
TEST(TuneFile, APrivateFolderOfARunningCopyIsLeftAlone)
{
    TemporaryWorkingDirectory directory;
    QTemporaryDir runtime;
    writeFile(directory.filePath(TuneFile::FileName), OtherBytes);
    TuneFile first(runtime.path());
    first.write(Tune);
    ASSERT_TRUE(first.isPrivate());

    TuneFile second(runtime.path());
    second.write(OtherTune);
    EXPECT_EQ(contents(first.path()), Tune);
    EXPECT_EQ(privateFolders(runtime.path()).size(), 2);
    EXPECT_TRUE(second.remove());
    EXPECT_TRUE(first.remove());
    EXPECT_EQ(entries(runtime.path()), QStringList());
    EXPECT_EQ(contents(directory.filePath(TuneFile::FileName)), OtherBytes);
}

} // namespace
} // namespace kippamoo::test
