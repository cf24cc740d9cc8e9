#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "Repertoire.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;

namespace kippamoo::sound::output {

class StereoVolume;
namespace soundFontFiles {
class SubsetName;
}

// One FluidSynth synthesizer for the whole run, with the General MIDI sound
// font loaded once, playing one tune at a time and rendered on demand by
// whoever feeds the sound output (SDL's audio thread, or a test).
//
// The sound font loads on a worker thread started by the constructor, so
// nothing waits for it: a tune played before it is in starts sounding as soon
// as it is. All calls are thread-safe; one mutex guards the synthesizer and
// the player against the rendering thread.
class MidiSynth {
public:
    // The synthesizer's gain. FluidSynth's default (0.2) is far quieter than
    // other players; SDL2_mixer's own MIDI player uses 1.2 at full volume, and
    // so does this one.
    static constexpr double Gain = 1.2;
    static constexpr int Polyphony = 128; // notes sounding at once

    MidiSynth(const QString& soundFontPath, const StereoVolume& volume, Repertoire repertoire = {});
    // Waits for the sound font's loading to end.
    ~MidiSynth();
    // Lets the synthesizer go without waiting for its sound font, whose
    // loading cannot be cut short and on a busy machine can take seconds: the
    // loader frees it once done, and a program that ends before then ends at
    // once, with its status, and leaves the loading unfinished.
    static void letGo(std::unique_ptr<MidiSynth> synth);
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // Makes `tune`, the bytes of a checked MIDI file, the one to play, from
    // its start; a tune still open is closed first.
    void load(const QByteArray& tune);
    // Starts or resumes the tune. `finished` runs on the rendering thread when
    // its last event has sounded, unless stop(), close() or load() come first.
    void play(std::function<void()> finished);
    // Silences the tune at once and keeps its position.
    void stop();
    // Drops the tune and resets the synthesizer, so the next tune starts clean.
    void close();

    // Fills interleaved 16-bit stereo frames with the music at the current
    // volume, or with silence while no tune plays.
    void render(qint16* stereoFrames, int frameCount);

    // Why the sound font could not be loaded; empty while it loads and once it is in.
    QString loadError() const;
    // Waits until the sound font has loaded or failed, and returns loadError().
    QString waitUntilLoaded();
    // Whether only the presets of the repertoire were loaded, once loading has ended.
    bool loadedPresetsInUseOnly() const;
    // How many frames of music have been rendered while a tune played.
    quint64 playedFrames() const { return m_playedFrames.load(std::memory_order_relaxed); }

private:
    enum class State { Closed, Loaded, Playing, Stopped };

    void loadSoundFont(const QString& path, const Repertoire& repertoire);
    void startPlayerLocked();
    void closeLocked();
    void dropPlayerLocked();
    bool tuneHasEndedLocked();

    const StereoVolume& m_volume;

    mutable std::mutex m_mutex;
    std::condition_variable m_loadEnded;
    bool m_loadDone = false;
    QString m_loadError;
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr; // null until the sound font is in
    fluid_player_t* m_player = nullptr;
    std::unique_ptr<soundFontFiles::SubsetName> m_subset; // while the synthesizer may read it
    int m_lastTick = 0; // the tick of the tune's last event, once the player knows it
    QByteArray m_tune;
    State m_state = State::Closed;
    bool m_letGo = false; // the loader frees the synthesizer
    std::function<void()> m_finished;
    std::vector<float> m_renderBuffer;

    std::atomic<quint64> m_playedFrames{0};
    std::thread m_loader;
};

} // namespace kippamoo::sound::output
