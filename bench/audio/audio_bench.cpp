// Measures the sound side: how long the sound font takes to load, the CPU the
// music costs per second of sound, whether memory grows over many tune
// changes, and the break between one tune and the next.
//   audio_bench            (uses the program's own tunes; about a minute)
#include "tests/audio/DiskAudioCapture.h"
#include "tests/audio/MidiFixtures.h"

#include "platform/RandomGenerator.h"
#include "platform/Resources.h"
#include "sound/music/BackgroundMusic.h"
#include "sound/music/MediaPlayer.h"
#include "sound/music/TuneFile.h"
#include "sound/output/AudioOutput.h"
#include "sound/output/FluidSynthSequencer.h"
#include "sound/output/MidiSynth.h"
#include "sound/output/SoundFont.h"
#include "sound/output/SoundSystem.h"
#include "sound/output/StereoVolume.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using namespace kippamoo;
using sound::output::AudioOutput;
using Clock = std::chrono::steady_clock;

// CPU time is counted for the whole process, so work done on other threads, such as loading or
// rendering, is included. Only the difference between two readings means anything.
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Both figures stay 0 when the status file cannot be opened. The peak is the highest since the
// process started, so it also covers the measurements that ran earlier.
struct Memory {
    long peakKilobytes = 0;
    long residentKilobytes = 0;
};

Memory memoryNow()
{
    Memory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The label is 6 characters long. Cutting it, trimming the padding and keeping what comes
        // before the next space turns "VmHWM:   51200 kB" into 51200.
        if (line.startsWith("VmHWM:"))
            memory.peakKilobytes = line.mid(6).trimmed().split(' ').first().toLong();
        else if (line.startsWith("VmRSS:"))
            memory.residentKilobytes = line.mid(6).trimmed().split(' ').first().toLong();
    }
    return memory;
}

// SDL reads this variable when its audio starts, so call this before the AudioOutput is made. The
// setting stays in force until it is next changed.
void setDriver(const char* driver)
{
    qputenv("SDL_AUDIODRIVER", driver);
}

QByteArray tune(const QString& name)
{
    return platform::resources::load(QStringLiteral("RCDATA"), name);
}

// Handles events while the output plays, until `done` holds.
void runUntil(const std::function<bool()>& done)
{
    // There is no time limit: a condition that never comes true keeps this loop running. The 5 ms
    // sleep keeps the polling itself from adding much to the CPU time being measured.
    while (!done()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}

void measureSoundFontLoad()
{
    sound::output::StereoVolume volume(true, 0xFFFFFFFF);
    const auto started = Clock::now();
    sound::output::MidiSynth synth(sound::output::findSoundFont(sound::output::debianSoundFontPaths()), volume);
    const auto constructed = Clock::now();
    synth.waitUntilLoaded();
    const auto loaded = Clock::now();
    using std::chrono::duration;
    // Both times count from the same start, so the loading time includes the time taken to make
    // the synthesizer.
    std::printf("sound font: the synthesizer is made in %.2f ms; the sound font loads on its own thread in %.0f ms\n",
                duration<double, std::milli>(constructed - started).count(),
                duration<double, std::milli>(loaded - started).count());
}

// The cost of the music alone: the synthesizer rendered as fast as it will go.
void measureRenderCost()
{
    sound::output::StereoVolume volume(true, 0xFFFFFFFF);
    sound::output::MidiSynth synth(sound::output::findSoundFont(sound::output::debianSoundFontPaths()), volume);
    // Waiting here keeps the CPU spent on loading the sound font out of the rendering figure.
    synth.waitUntilLoaded();
    constexpr int Block = 1024;
    constexpr double Seconds = 120;
    // Two samples, left and right, for each frame: 2048 values for a block of 1024 frames.
    std::vector<qint16> buffer(2 * Block);
    const auto& tunes = sound::BackgroundMusic::defaultTunes();
    size_t next = 0;
    // Starts as true so that the first pass loads a tune before anything is rendered.
    bool ended = true;
    const double cpuBefore = processCpuSeconds();
    // Counts frames of sound, not elapsed time. The length is 120 seconds, rounded up to a whole
    // block.
    for (qint64 frames = 0; frames < qint64(Seconds * AudioOutput::SampleRate); frames += Block) {
        if (ended) {
            ended = false;
            synth.close();
            // The index wraps round, so the list repeats when its tunes run out before the 120
            // seconds do. The same counter is printed at the end as the number of tunes started.
            synth.load(tune(tunes[next++ % tunes.size()]));
            // The callback only sets a flag. Closing this tune and loading the next wait until the
            // top of the loop, between two blocks.
            synth.play([&ended] { ended = true; });
        }
        synth.render(buffer.data(), Block);
    }
    // Reading and loading the tunes is part of this figure. As a share, 1.2 s of CPU for 120 s of
    // sound prints as 1.00%.
    const double cpu = processCpuSeconds() - cpuBefore;
    std::printf("music rendering alone: %.2f%% of one core (%.1f s of the tunes in %.2f s of CPU, %zu tunes)\n",
                100.0 * cpu / Seconds, Seconds, cpu, next);
}

// The whole program's sound while the tunes play through SDL's dummy driver, in real time.
void measurePlayingCost()
{
    setDriver("dummy");
    QTemporaryDir directory;
    const QString previous = QDir::currentPath();
    // Files written under a relative name now land in the temporary directory and go with it. The
    // inner block ends the audio objects before the old directory is restored.
    QDir::setCurrent(directory.path());
    {
        AudioOutput output;
        sound::output::StereoVolume volume(true, sound::output::SoundSystem::InitialMusicVolume);
        auto sequencer = std::make_unique<sound::output::FluidSynthSequencer>(output, volume);
        // Moving the unique_ptr into the player later does not move the sequencer itself, so this
        // reference can still be used after that.
        sound::output::MidiSynth& synth = *sequencer->synth();
        synth.waitUntilLoaded();
        const auto idleStart = Clock::now();
        double cpuBefore = processCpuSeconds();
        // Three seconds with the output open and no tune give the baseline that is printed beside
        // the cost of playing.
        runUntil([&] { return Clock::now() - idleStart > std::chrono::seconds(3); });
        const double idle = (processCpuSeconds() - cpuBefore) / 3.0;

        sound::MediaPlayer player(std::move(sequencer));
        platform::RandomGenerator random;
        random.reseedFromClock();
        sound::BackgroundMusic music(player, random, sound::BackgroundMusic::defaultTunes(), [] { return true; });
        // Passes the end of a tune on to the music, so that it can follow up when one finishes
        // within the 20 seconds.
        QObject::connect(&player, &sound::MediaPlayer::Notify, [&music] { music.MediaPlayer1Notify(); });
        constexpr double Seconds = 20;
        const quint64 playedBefore = synth.playedFrames();
        cpuBefore = processCpuSeconds();
        music.PlayTune(music.chooseTune());
        // The end is judged by the frames the synthesizer has played, so the CPU time is divided
        // by seconds of music and not by seconds of waiting.
        runUntil([&] { return synth.playedFrames() - playedBefore >= quint64(Seconds * AudioOutput::SampleRate); });
        const double cpu = processCpuSeconds() - cpuBefore;
        // The player closes the tune before its file is removed.
        player.close();
        music.removeTuneFile();
        std::printf("playing through SDL (dummy driver): %.2f%% of one core per second of music; "
                    "%.2f%% with the output open and no music\n",
                    100.0 * cpu / Seconds, 100.0 * idle);
    }
    QDir::setCurrent(previous);
}

void measureMemoryOverTuneChanges()
{
    // The disk driver with no delay renders as fast as it can, so each tune
    // really is read and played a little before it is closed.
    setDriver("disk");
    // The rendered sound is thrown away, so a thousand tunes do not fill the disk.
    qputenv("SDL_DISKAUDIOFILE", "/dev/null");
    qputenv("SDL_DISKAUDIODELAY", "0");
    QTemporaryDir directory;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(directory.path());
    {
        AudioOutput output;
        sound::output::StereoVolume volume(true, sound::output::SoundSystem::InitialMusicVolume);
        sound::output::FluidSynthSequencer sequencer(output, volume);
        sound::output::MidiSynth& synth = *sequencer.synth();
        synth.waitUntilLoaded();
        platform::SequencerDevice* const device = &sequencer;
        const auto& tunes = sound::BackgroundMusic::defaultTunes();
        sound::TuneFile tuneFile;
        // One full change: write the file, open it, play at least 8192 frames, close. The number
        // wraps round the list, so with eight tunes number 10 plays the one at index 2.
        auto change = [&](int number) {
            tuneFile.write(tune(tunes[size_t(number) % tunes.size()]));
            device->open(tuneFile.path());
            const quint64 before = synth.playedFrames();
            device->play([] {});
            // The count is raised by the audio output while this thread waits. No events are
            // handled here, and the empty callback means nothing depends on the tune reaching its
            // end.
            while (synth.playedFrames() < before + 8192)
                QThread::yieldCurrentThread();
            device->close();
        };
        // The first change is made before the baseline is read, so that memory taken once, on
        // first use, does not look like growth. The loop then makes the other 999.
        change(0);
        const Memory afterOne = memoryNow();
        for (int number = 1; number < 1000; ++number)
            change(number);
        const Memory afterThousand = memoryNow();
        tuneFile.remove();
        std::printf("memory after 1 tune change: peak %.1f MB, resident %.1f MB\n", afterOne.peakKilobytes / 1024.0,
                    afterOne.residentKilobytes / 1024.0);
        std::printf("memory after 1000 tune changes: peak %.1f MB, resident %.1f MB (%+.1f MB resident)\n",
                    afterThousand.peakKilobytes / 1024.0, afterThousand.residentKilobytes / 1024.0,
                    (afterThousand.residentKilobytes - afterOne.residentKilobytes) / 1024.0);
    }
    // The zero delay must not carry over to measureBreakBetweenTunes, which needs the disk driver
    // to run in real time.
    qunsetenv("SDL_DISKAUDIODELAY");
    QDir::setCurrent(previous);
}

// Tunes of one short note and a rest, chained as the program chains them; the
// break is read from the sound written by SDL's disk driver in real time.
void measureBreakBetweenTunes()
{
    constexpr double NoteSeconds = 0.15;
    constexpr double TuneSeconds = 0.4;
    constexpr int Changes = 10;
    constexpr int Window = 256;
    constexpr int NoteLevel = 1000;
    QTemporaryDir directory;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(directory.path());
    std::vector<double> breaks;
    {
        test::DiskAudioCapture capture;
        AudioOutput output;
        sound::output::StereoVolume volume(true, 0xFFFFFFFF);
        auto sequencer = std::make_unique<sound::output::FluidSynthSequencer>(output, volume);
        sequencer->synth()->waitUntilLoaded();
        sound::MediaPlayer player(std::move(sequencer));
        platform::RandomGenerator random;
        const auto& tunes = sound::BackgroundMusic::defaultTunes();
        // Replaces the real tunes with made ones of equal length, a note of 0.15 s and a rest of
        // 0.25 s. The tune's place in the list is added to 60, so neighbouring tunes differ.
        sound::BackgroundMusic music(player, random, tunes, [] { return true; }, [&tunes](const QString& name) {
            const auto index = std::find(tunes.begin(), tunes.end(), name) - tunes.begin();
            return test::heldNoteTune(NoteSeconds, 19, 60 + int(index), TuneSeconds - NoteSeconds);
        });
        QObject::connect(&player, &sound::MediaPlayer::Notify, [&music] { music.MediaPlayer1Notify(); });

        auto starts = [](const test::StereoSound& sound) {
            std::vector<qint64> found;
            // Starting at 2 lets a note at the very beginning of the sound count as a start.
            int quiet = 2;
            // Only whole windows are examined; a shorter piece at the end is left for a later
            // call, when more sound has been captured.
            for (qint64 from = 0; from + Window <= sound.frames(); from += Window) {
                // A loud window after two that are not, the last note's tail included.
                if (sound.peak(from, from + Window) > NoteLevel) {
                    // A single quiet window inside a note does not make a new start: loud, quiet,
                    // loud is one note, while loud, quiet, quiet, loud is two. The peak has just
                    // passed NoteLevel, which is why the result of firstLoud is used without a
                    // test.
                    if (quiet >= 2)
                        found.push_back(*sound.firstLoud(from, from + Window, NoteLevel));
                    quiet = 0;
                } else {
                    ++quiet;
                }
            }
            return found;
        };
        music.PlayTune(QStringLiteral("SUZ"));
        // Ten changes need eleven starts, hence "more than". The limit is (10 + 2) * 0.4 + 2 = 6.8
        // s; if it runs out, the starts found so far are used.
        capture.waitUntil([&](const test::StereoSound& sound) { return starts(sound).size() > Changes; },
                          (Changes + 2) * TuneSeconds + 2);
        player.close();
        const std::vector<qint64> found = starts(capture.sound());
        for (size_t next = 1; next < found.size(); ++next) {
            // The distance between two starts is one whole tune plus the break. Starts 0.43 s
            // apart, less the 0.4 s tune, give a break of 30 ms.
            const double gap = double(found[next] - found[next - 1]) / AudioOutput::SampleRate - TuneSeconds;
            breaks.push_back(1000.0 * gap);
        }
    }
    QDir::setCurrent(previous);
    // With fewer than two starts there is no gap, and the first, middle and last elements read
    // below would not exist.
    if (breaks.empty()) {
        std::printf("break between tunes: no tune change was heard\n");
        return;
    }
    // Sorting puts the least first and the greatest last. For an even count the median is the
    // upper of the two middle values: the sixth of ten.
    std::sort(breaks.begin(), breaks.end());
    std::printf("break between tunes (%zu changes, disk driver in real time, 23 ms buffers): "
                "min %.1f ms, median %.1f ms, max %.1f ms\n",
                breaks.size(), breaks.front(), breaks[breaks.size() / 2], breaks.back());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // One tune stands for all of them here; it is also the one measureBreakBetweenTunes starts
    // with.
    if (!platform::resources::exists(QStringLiteral("RCDATA"), QStringLiteral("SUZ"))) {
        std::fprintf(stderr, "the program's tunes are not built in\n");
        return 1;
    }
    if (sound::output::findSoundFont(sound::output::debianSoundFontPaths()).isEmpty()) {
        std::fprintf(stderr, "no sound font: install the Debian package timgm6mb-soundfont\n");
        return 1;
    }
    // The order matters for the memory figures, whose peak includes whatever the measurements
    // before them used.
    measureSoundFontLoad();
    measureRenderCost();
    measurePlayingCost();
    measureMemoryOverTuneChanges();
    measureBreakBetweenTunes();
    return 0;
}
