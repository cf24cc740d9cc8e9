#pragma once

#include <QByteArray>
#include <QString>

#include <compare>
#include <memory>
#include <set>
#include <vector>

class QIODevice;

namespace kippamoo::sound::output {

// A preset of a sound font, as a MIDI channel selects it.
struct PresetNumber {
    int bank = 0;
    int program = 0;
    auto operator<=>(const PresetNumber&) const = default;
};

// A sound font file cut down to a few of its presets, with only the
// instruments and sample headers they use, seen as a file of its own.
//
// A synthesizer builds a structure for every instrument zone of a font it
// loads, whether or not a tune ever plays it: for a General MIDI font that is
// megabytes for the handful of instruments the music uses. The subset rewrites
// only the font's preset data; everything before it, the samples included, is
// read from the original file when asked for, so the sample offsets stay valid
// and no sample is copied.
class SoundFontSubset {
public:
    // Reads the structure of the SF2 file at `path`. Null, with the reason in
    // `whyNot`, when it cannot be read or is not laid out as a subset needs.
    static std::unique_ptr<SoundFontSubset> open(const QString& path, QString* whyNot = nullptr);

    // Every preset the whole font has.
    const std::set<PresetNumber>& presets() const { return m_available; }

    // Rewrites the preset data to hold `keep` alone (those of them the font
    // has). False, and nothing to read, when the font has none of them.
    bool keepOnly(const std::set<PresetNumber>& keep);
    // The presets the subset holds.
    const std::set<PresetNumber>& kept() const { return m_kept; }

    const QString& originalPath() const { return m_path; }
    // The size of the subset file.
    qint64 size() const { return m_passThroughEnd + m_presetData.size(); }
    // Copies `count` bytes from `offset` of the subset file into `into`,
    // reading what comes from the original file through `original`, opened on
    // originalPath(). False when the range runs past the end or the read fails.
    bool read(QIODevice& original, qint64 offset, char* into, qint64 count) const;

private:
    struct Records;

    SoundFontSubset() = default;

    QString m_path;
    std::set<PresetNumber> m_available;
    std::set<PresetNumber> m_kept;
    std::shared_ptr<Records> m_records; // the whole font's preset data, until keepOnly()
    QByteArray m_header; // the RIFF header, its size set for the subset
    qint64 m_passThroughEnd = 0; // where the original's preset data began
    QByteArray m_presetData; // the subset's own preset data, as a complete list chunk
};

} // namespace kippamoo::sound::output
