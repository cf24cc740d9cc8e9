#include "MidiSynth.h"

#include "AudioOutput.h"
#include "SoundFontFiles.h"
#include "SoundFontSubset.h"
#include "StereoVolume.h"
#include "TunePresets.h"

#include "platform/MemoryUse.h"

#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace kippamoo::sound::output {
namespace {

struct DeleteSettings {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct DeleteSynth {
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};

// The sound font cut down to the presets the repertoire sounds with, or null
// when that cannot be worked out: then the whole font is loaded.
std::shared_ptr<SoundFontSubset> subsetFor(const QString& path, const Repertoire& repertoire)
{
    if (!repertoire)
        return nullptr;
    QList<QByteArray> tunes;
    try {
        tunes = repertoire();
    } catch (const std::exception&) {
        return nullptr;
    }
    if (tunes.isEmpty())
        return nullptr;
    std::shared_ptr<SoundFontSubset> subset = SoundFontSubset::open(path);
    if (!subset)
        return nullptr;
    const auto presets = presetsPlayed(tunes, subset->presets());
    if (!presets || !subset->keepOnly(*presets))
        return nullptr;
    return subset;
}

// FluidSynth fills its shared tables (default modulators, dither, conversions)
// while it makes its first synthesizer, but marks them as filled before it
// starts: a synthesizer made on another thread meanwhile would copy half-made
// defaults and sound different. Making them one at a time lets the first finish.
fluid_synth_t* newSynth(fluid_settings_t* settings)
{
    static std::mutex oneAtATime;
    std::lock_guard lock(oneAtATime);
    return new_fluid_synth(settings);
}

// Synthesizers let go while their sound font still loads.
std::atomic<int> loadsLetGo{0};

// Runs before anything else when the program ends, so whatever the program
// owned has been put away by then. Only our own streams are flushed, as a
// loader may hold the sound font's.
void endAtOnceWhileLoading(int status, void*)
{
    if (loadsLetGo.load() > 0) {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(status);
    }
}

} // namespace

MidiSynth::MidiSynth(const QString& soundFontPath, const StereoVolume& volume, Repertoire repertoire)
    : m_volume(volume),
      m_loader([this, soundFontPath, repertoire = std::move(repertoire)] { loadSoundFont(soundFontPath, repertoire); })
{
}

MidiSynth::~MidiSynth()
{
    if (m_loader.joinable())
        m_loader.join();
    dropPlayerLocked();
    delete_fluid_synth(m_synth);
    delete_fluid_settings(m_settings);
}

void MidiSynth::letGo(std::unique_ptr<MidiSynth> synth)
{
    if (!synth)
        return;
    std::unique_lock lock(synth->m_mutex);
    if (synth->m_loadDone) {
        lock.unlock();
        return; // freed here
    }
    static std::once_flag registered;
    std::call_once(registered, [] { on_exit(endAtOnceWhileLoading, nullptr); });
    synth->closeLocked();
    synth->m_letGo = true;
    synth->m_loader.detach();
    ++loadsLetGo;
    synth.release(); // the loader frees it
}

void MidiSynth::loadSoundFont(const QString& path, const Repertoire& repertoire)
{
    // Loading the sound font is a fifth of a second of work, which FluidSynth
    // spreads over every core; it must not hold up the first paint of the
    // menu, so this thread (and the helpers it starts) yield to the rest.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
    std::unique_ptr<fluid_settings_t, DeleteSettings> settings(new_fluid_settings());
    std::unique_ptr<fluid_synth_t, DeleteSynth> synth;
    bool loaded = false;
    if (settings) {
        fluid_settings_setnum(settings.get(), "synth.sample-rate", AudioOutput::SampleRate);
        fluid_settings_setnum(settings.get(), "synth.gain", Gain);
        // The player keeps time by the samples rendered, not by the wall clock,
        // so the tune follows the sound output exactly and its end is known.
        fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
        // Only the instruments a tune selects are read into memory, when it
        // selects them: the whole General MIDI set would hold 16 MB for the
        // handful of instruments the tunes use.
        fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
        // Every voice is allocated up front, about 10 KB each. The busiest tune
        // sounds at most 95 notes at once; beyond the limit FluidSynth would
        // end the quietest note early, not fail.
        fluid_settings_setint(settings.get(), "synth.polyphony", Polyphony);
        synth.reset(newSynth(settings.get()));
    }
    std::unique_ptr<soundFontFiles::SubsetName> subset;
    if (synth) {
        // Only the presets the tunes sound with are loaded, when they can be
        // told: every preset's structures take memory whether played or not.
        // It buys about 4 MB on the menu with music, which keeps it under 48 MB.
        soundFontFiles::install(settings.get(), synth.get());
        if (auto cut = subsetFor(path, repertoire)) {
            subset = std::make_unique<soundFontFiles::SubsetName>(std::move(cut));
            loaded = fluid_synth_sfload(synth.get(), QFile::encodeName(subset->name()).constData(), 1) != FLUID_FAILED;
        }
        if (!loaded) {
            subset.reset();
            loaded = fluid_synth_sfload(synth.get(), QFile::encodeName(path).constData(), 1) != FLUID_FAILED;
        }
    }
    platform::returnFreeMemory(); // what reading the sound font needed only for a while

    bool letGo = false;
    {
        std::lock_guard lock(m_mutex);
        m_loadDone = true;
        letGo = m_letGo;
        if (loaded) {
            m_settings = settings.release();
            m_synth = synth.release();
            m_subset = std::move(subset);
            if (m_state == State::Playing)
                startPlayerLocked();
        } else {
            m_loadError =
                QStringLiteral("The music cannot be played: the sound font \"%1\" could not be loaded.").arg(path);
        }
        m_loadEnded.notify_all();
    }
    if (letGo) {
        delete this;
        --loadsLetGo;
    }
}

QString MidiSynth::loadError() const
{
    std::lock_guard lock(m_mutex);
    return m_loadError;
}

bool MidiSynth::loadedPresetsInUseOnly() const
{
    std::lock_guard lock(m_mutex);
    return m_subset != nullptr;
}

QString MidiSynth::waitUntilLoaded()
{
    std::unique_lock lock(m_mutex);
    m_loadEnded.wait(lock, [this] { return m_loadDone; });
    return m_loadError;
}

void MidiSynth::startPlayerLocked()
{
    if (!m_synth || m_player || m_tune.isEmpty())
        return;
    m_player = new_fluid_player(m_synth);
    if (!m_player)
        return;
    fluid_player_add_mem(m_player, m_tune.constData(), size_t(m_tune.size()));
    fluid_player_play(m_player);
}

void MidiSynth::dropPlayerLocked()
{
    if (m_player) {
        delete_fluid_player(m_player);
        m_player = nullptr;
    }
    m_lastTick = 0;
}

bool MidiSynth::tuneHasEndedLocked()
{
    // FluidSynth's own end comes seconds late, after the voices have faded
    // and a grace period; the tune is over when its last event has been played.
    if (m_lastTick == 0)
        m_lastTick = fluid_player_get_total_ticks(m_player); // known once the player has read the file
    if (m_lastTick > 0 && fluid_player_get_current_tick(m_player) >= m_lastTick)
        return true;
    return fluid_player_get_status(m_player) == FLUID_PLAYER_DONE;
}

void MidiSynth::load(const QByteArray& tune)
{
    std::lock_guard lock(m_mutex);
    closeLocked();
    m_tune = tune;
    m_state = State::Loaded;
}

void MidiSynth::play(std::function<void()> finished)
{
    std::lock_guard lock(m_mutex);
    if (m_state == State::Closed)
        return;
    m_finished = std::move(finished);
    m_state = State::Playing;
    startPlayerLocked();
}

void MidiSynth::stop()
{
    std::lock_guard lock(m_mutex);
    if (m_state != State::Playing)
        return;
    m_state = State::Stopped;
    m_finished = nullptr;
    if (m_synth)
        fluid_synth_all_sounds_off(m_synth, -1);
}

void MidiSynth::close()
{
    std::lock_guard lock(m_mutex);
    closeLocked();
}

void MidiSynth::closeLocked()
{
    dropPlayerLocked();
    if (m_synth) {
        // The reset puts back every program and controller, but lets the
        // notes still sounding die away; cutting them off is a second step.
        fluid_synth_system_reset(m_synth);
        fluid_synth_all_sounds_off(m_synth, -1);
    }
    m_finished = nullptr;
    m_tune.clear();
    m_state = State::Closed;
}

void MidiSynth::render(qint16* stereoFrames, int frameCount)
{
    std::lock_guard lock(m_mutex);
    if (m_state != State::Playing || !m_player) {
        std::fill_n(stereoFrames, 2 * frameCount, qint16(0));
        return;
    }
    m_renderBuffer.resize(2 * size_t(frameCount));
    float* interleaved = m_renderBuffer.data();
    fluid_synth_write_float(m_synth, frameCount, interleaved, 0, 2, interleaved, 1, 2);
    m_volume.apply(interleaved, stereoFrames, frameCount);
    m_playedFrames.fetch_add(quint64(frameCount), std::memory_order_relaxed);

    if (m_finished && tuneHasEndedLocked()) {
        // Called under the lock, so a stop or close can never be overtaken by it.
        const auto finished = std::exchange(m_finished, nullptr);
        finished();
    }
}

} // namespace kippamoo::sound::output
