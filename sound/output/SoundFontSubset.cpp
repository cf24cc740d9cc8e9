/*
 * Cuts an SF2 font down to chosen presets by rewriting its last list chunk, the preset data.
 * open() reads and checks the nine sub-chunks; keepOnly() follows the kept presets to their
 * instruments and those to their samples, renumbers both and builds a new list chunk. read() then
 * joins three pieces into one virtual file: the patched RIFF header, the untouched middle of the
 * original and the new list. The calls must come in that order, and a successful keepOnly() drops
 * the parsed records, so it works once per object.
 */
#include "SoundFontSubset.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

namespace kippamoo::sound::output {
namespace {

constexpr qint64 RiffHeaderSize = 12; // "RIFF", the size, "sfbk"
// The two generators whose amount is an index: of an instrument in a preset zone, of a sample in
// an instrument zone. These are the amounts that must be renumbered.
constexpr quint16 InstrumentGenerator = 41;
constexpr quint16 SampleGenerator = 53;

// The sub-chunks of the preset data, in the order the file holds them.
enum Part { Phdr, Pbag, Pmod, Pgen, Inst, Ibag, Imod, Igen, Shdr, PartCount };

struct PartLayout {
    const char* id;
    int recordSize;
};
constexpr std::array<PartLayout, PartCount> Layout = {{
    {"phdr", 38}, {"pbag", 4}, {"pmod", 10}, {"pgen", 4}, {"inst", 22},
    {"ibag", 4}, {"imod", 10}, {"igen", 4}, {"shdr", 46},
}};

// Where a record keeps the index of its first zone: presets after their name,
// number and bank; instruments after their name.
constexpr int PresetBagField = 24;
constexpr int InstrumentBagField = 20;
constexpr int SampleLinkField = 42;

// Thrown by the helpers here and caught inside open() and keepOnly(), so it does not reach their
// callers.
struct Failure {
    QString reason;
};

// Does no bounds check: callers rely on whole records and on ZoneTable::check() having passed.
quint16 word(const QByteArray& bytes, qint64 at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 doubleWord(const QByteArray& bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

void setWord(QByteArray& bytes, qint64 at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

QByteArray readExactly(QIODevice& file, qint64 count, const char* what)
{
    QByteArray bytes = file.read(count);
    if (bytes.size() != count)
        throw Failure{QStringLiteral("the file ends inside its %1").arg(QLatin1String(what))};
    return bytes;
}

// One zone list of the font: the records that own the zones (presets or
// instruments), the zones (bags), and their generators and modulators.
struct ZoneTable {
    // These refer to the byte arrays inside Records, so a table must not be used after its Records
    // is gone.
    const QByteArray& owners;
    int ownerSize;
    int bagField;
    const QByteArray& bags;
    const QByteArray& generators;
    const QByteArray& modulators;

    // The last record owns no zones and only marks where the previous owner's zones end, so real
    // owners run from 0 to ownerCount() - 2.
    qint64 ownerCount() const { return owners.size() / ownerSize; } // the terminal record included
    // For preset 2 the field lies at 2 * 38 + 24 = byte 100.
    int firstBag(qint64 owner) const { return word(owners, owner * ownerSize + bagField); }
    int firstGenerator(qint64 bag) const { return word(bags, bag * 4); }
    int firstModulator(qint64 bag) const { return word(bags, bag * 4 + 2); }

    // Zone and generator indices only grow and stay inside their lists, so
    // every range below can be copied as it stands.
    void check(const char* what) const
    {
        // The upper bounds are strict because an owner or zone ends where the next one starts:
        // that next record is itself read, so its index must name an existing record. Index 0
        // needs no test of its own, since it may not exceed index 1.
        const qint64 bagCount = bags.size() / 4;
        for (qint64 owner = 1; owner < ownerCount(); ++owner) {
            if (firstBag(owner) < firstBag(owner - 1) || firstBag(owner) >= bagCount)
                throw Failure{QStringLiteral("its %1 zones are out of order").arg(QLatin1String(what))};
        }
        for (qint64 bag = 1; bag < bagCount; ++bag) {
            if (firstGenerator(bag) < firstGenerator(bag - 1) || firstModulator(bag) < firstModulator(bag - 1)
                || firstGenerator(bag) >= generators.size() / 4 || firstModulator(bag) >= modulators.size() / 10)
                throw Failure{QStringLiteral("its %1 generators are out of order").arg(QLatin1String(what))};
        }
    }

    // Every generator `type` of the owner's zones.
    std::vector<quint16> generatorValues(qint64 owner, quint16 type) const
    {
        std::vector<quint16> values;
        // Both ranges are half open. If this owner's first zone is 3 and the next owner's is 5,
        // zones 3 and 4 are searched; equal values mean an owner without zones.
        for (int bag = firstBag(owner); bag < firstBag(owner + 1); ++bag) {
            for (int gen = firstGenerator(bag); gen < firstGenerator(bag + 1); ++gen) {
                if (word(generators, gen * 4) == type)
                    values.push_back(word(generators, gen * 4 + 2));
            }
        }
        return values;
    }
};

// The zone list rewritten to hold the chosen owners only, in their order,
// with the indices their generators of `reference` hold renumbered.
struct ZoneCopy {
    // The four lists grow side by side, and the current length of one serves as the start index
    // written into another. The order of the appends is therefore what makes the indices right.
    QByteArray owners, bags, generators, modulators;

    void copy(const ZoneTable& from, const std::vector<qint64>& keep, quint16 reference,
              const std::map<quint16, quint16>& renumber)
    {
        for (const qint64 owner : keep) {
            QByteArray record = from.owners.mid(owner * from.ownerSize, from.ownerSize);
            // The zones copied so far give the new first zone. Keeping two owners with 3 and 2
            // zones writes 0 and 3, and the terminal record gets 5.
            setWord(record, from.bagField, quint16(bags.size() / 4));
            owners += record;
            for (int bag = from.firstBag(owner); bag < from.firstBag(owner + 1); ++bag) {
                // Must come before the zone's generators and modulators are appended, as it
                // records the present ends of those lists as the zone's start.
                addBag();
                for (int gen = from.firstGenerator(bag); gen < from.firstGenerator(bag + 1); ++gen) {
                    QByteArray generator = from.generators.mid(gen * 4, 4);
                    // The lookup finds each index, because referencedBy() collected them from
                    // these same owners and zones. Other generators are copied unchanged.
                    if (word(generator, 0) == reference)
                        setWord(generator, 2, renumber.at(word(generator, 2)));
                    generators += generator;
                }
                // Modulators hold no index that is renumbered here, so a zone's whole run is
                // copied at once.
                const int modulatorCount = from.firstModulator(bag + 1) - from.firstModulator(bag);
                modulators += from.modulators.mid(qint64(from.firstModulator(bag)) * 10, qint64(modulatorCount) * 10);
            }
        }
        // The terminal records, as the file had them, pointing past the end.
        QByteArray last = from.owners.right(from.ownerSize);
        setWord(last, from.bagField, quint16(bags.size() / 4));
        owners += last;
        // This closing zone is the one the terminal owner points to. With 8 generators copied it
        // holds 8, the index of the terminal generator appended next.
        addBag();
        generators += from.generators.right(4);
        modulators += from.modulators.right(10);
    }

    void addBag()
    {
        QByteArray bag(4, '\0');
        setWord(bag, 0, quint16(generators.size() / 4));
        setWord(bag, 2, quint16(modulators.size() / 10));
        bags += bag;
    }
};

// The indices `owners` refer to through `reference`, renumbered in order.
std::map<quint16, quint16> referencedBy(const ZoneTable& table, const std::vector<qint64>& owners, quint16 reference,
                                        qint64 limit, const char* what)
{
    // The map sorts the indices and drops repeats, so an instrument shared by several presets is
    // kept once. Indices 7, 3, 7 become 3 to 0 and 7 to 1. The numbers can be given only after the
    // collecting is done, hence the placeholder 0.
    std::map<quint16, quint16> renumber;
    for (const qint64 owner : owners) {
        for (const quint16 index : table.generatorValues(owner, reference)) {
            if (index >= limit)
                throw Failure{QStringLiteral("a zone refers to a missing %1").arg(QLatin1String(what))};
            renumber.emplace(index, 0);
        }
    }
    quint16 next = 0;
    for (auto& entry : renumber)
        entry.second = next++;
    return renumber;
}

std::vector<qint64> keys(const std::map<quint16, quint16>& renumber)
{
    // Ascending order matches the order in which referencedBy() gave out numbers. ZoneCopy writes
    // owners in this order, so each lands at its new index.
    std::vector<qint64> indices;
    for (const auto& entry : renumber)
        indices.push_back(entry.first);
    return indices;
}

// Puts the four-letter id and the little-endian data size before the data; the size leaves out
// these 8 bytes. Three preset records give 3 * 38 = 114 bytes of data and a chunk of 122. No pad
// byte is needed, as every record size in Layout is even.
QByteArray chunk(const char* id, const QByteArray& data)
{
    QByteArray bytes(id, 4);
    bytes.resize(8);
    qToLittleEndian(quint32(data.size()), bytes.data() + 4);
    return bytes + data;
}

} // namespace

// The original preset data, sub-chunk by sub-chunk, terminal records included.
struct SoundFontSubset::Records {
    std::array<QByteArray, PartCount> parts;

    ZoneTable presets() const
    {
        return {parts[Phdr], Layout[Phdr].recordSize, PresetBagField, parts[Pbag], parts[Pgen], parts[Pmod]};
    }
    ZoneTable instruments() const
    {
        return {parts[Inst], Layout[Inst].recordSize, InstrumentBagField, parts[Ibag], parts[Igen], parts[Imod]};
    }
    // Includes the terminal record, so valid sample indices stop one short of it.
    qint64 sampleCount() const { return parts[Shdr].size() / Layout[Shdr].recordSize; }
};

std::unique_ptr<SoundFontSubset> SoundFontSubset::open(const QString& path, QString* whyNot)
{
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw Failure{file.errorString()};
        std::unique_ptr<SoundFontSubset> subset(new SoundFontSubset);
        subset->m_path = path;
        subset->m_header = readExactly(file, RiffHeaderSize, "header");
        if (!subset->m_header.startsWith("RIFF") || subset->m_header.mid(8, 4) != "sfbk")
            throw Failure{QStringLiteral("it is not an SF2 sound font")};

        // The list chunks INFO and sdta come first; the preset data is the last.
        const qint64 riffEnd = std::min<qint64>(8 + doubleWord(subset->m_header, 4), file.size());
        qint64 position = RiffHeaderSize;
        qint64 presetDataEnd = 0;
        for (;;) {
            // Each list needs 12 bytes: id, size and list type. A size that jumps past the end is
            // caught here on the next round.
            if (position + 12 > riffEnd || !file.seek(position))
                throw Failure{QStringLiteral("it has no preset data")};
            const QByteArray list = readExactly(file, 12, "chunk headers");
            const qint64 size = doubleWord(list, 4);
            if (list.startsWith("LIST") && list.mid(8, 4) == "pdta") {
                if (position + 8 + size > riffEnd)
                    throw Failure{QStringLiteral("its preset data runs past its end")};
                // Bytes before this point are later read from the original at unchanged offsets,
                // and the new list starts exactly here.
                subset->m_passThroughEnd = position;
                presetDataEnd = position + 8 + size;
                break;
            }
            position += 8 + size;
        }

        auto records = std::make_shared<Records>();
        for (int part = 0; part < PartCount; ++part) {
            const QByteArray head = readExactly(file, 8, "preset data");
            const qint64 size = doubleWord(head, 4);
            // The sub-chunks must come in the order of Part. Refusing an empty one guarantees at
            // least the terminal record, which the later "count - 1" limits and the copying of
            // last records depend on.
            if (head.left(4) != Layout[part].id || size % Layout[part].recordSize != 0 || size == 0
                || file.pos() + size > presetDataEnd)
                throw Failure{QStringLiteral("its preset data is not laid out as expected")};
            records->parts[part] = readExactly(file, size, "preset data");
        }
        const ZoneTable presets = records->presets();
        const ZoneTable instruments = records->instruments();
        // Must run before any zone range is followed, since the lookups do no checking themselves.
        presets.check("preset");
        instruments.check("instrument");

        // Stops before the terminal record, which is no preset. The bank is the word at 22 and the
        // program the word at 20.
        for (qint64 preset = 0; preset + 1 < presets.ownerCount(); ++preset) {
            const qint64 at = preset * Layout[Phdr].recordSize;
            subset->m_available.insert({word(records->parts[Phdr], at + 22), word(records->parts[Phdr], at + 20)});
        }
        subset->m_records = std::move(records);
        return subset;
    } catch (const Failure& failure) {
        if (whyNot)
            *whyNot = failure.reason;
        return nullptr;
    }
}

bool SoundFontSubset::keepOnly(const std::set<PresetNumber>& keep)
{
    // The records are gone after a successful call, so a second one changes nothing and returns
    // false. A failed call leaves them, and another set can be tried.
    if (!m_records)
        return false;
    const Records& records = *m_records;
    const ZoneTable presets = records.presets();
    const ZoneTable instruments = records.instruments();

    std::vector<qint64> keptPresets;
    std::set<PresetNumber> kept;
    for (qint64 preset = 0; preset + 1 < presets.ownerCount(); ++preset) {
        const qint64 at = preset * Layout[Phdr].recordSize;
        const PresetNumber number{word(records.parts[Phdr], at + 22), word(records.parts[Phdr], at + 20)};
        // The insertion is tried only for wanted numbers, so the kept set holds just the presets
        // that were both asked for and found.
        if (keep.count(number) && kept.insert(number).second) // a duplicate is hidden by the first anyway
            keptPresets.push_back(preset);
    }
    if (keptPresets.empty())
        return false;

    try {
        // The kept presets decide the instruments, and those instruments decide the samples, so
        // the two steps cannot be swapped. The limits leave out the terminal records.
        const auto instrumentNumbers = referencedBy(presets, keptPresets, InstrumentGenerator,
                                                    instruments.ownerCount() - 1, "instrument");
        const auto sampleNumbers = referencedBy(instruments, keys(instrumentNumbers), SampleGenerator,
                                                records.sampleCount() - 1, "sample");
        ZoneCopy presetCopy, instrumentCopy;
        presetCopy.copy(presets, keptPresets, InstrumentGenerator, instrumentNumbers);
        instrumentCopy.copy(instruments, keys(instrumentNumbers), SampleGenerator, sampleNumbers);

        // Headers are written in the order of their new numbers. Their offsets into the sample
        // data stay as they are, because that data is not moved. If samples 12 and 13 are kept as
        // 0 and 1, a link to 13 becomes 1.
        const int sampleSize = Layout[Shdr].recordSize;
        QByteArray samples;
        for (const auto& [original, renumbered] : sampleNumbers) {
            QByteArray header = records.parts[Shdr].mid(qint64(original) * sampleSize, sampleSize);
            // A stereo sample names its other half; a half left out is named as none.
            const auto link = sampleNumbers.find(word(header, SampleLinkField));
            setWord(header, SampleLinkField, link != sampleNumbers.end() ? link->second : 0);
            samples += header;
        }
        samples += records.parts[Shdr].right(sampleSize);

        // The order must match Part, where modulators come before generators, because each block
        // is labelled with the id at its position in Layout.
        const std::array<QByteArray, PartCount> parts = {
            presetCopy.owners,     presetCopy.bags,     presetCopy.modulators,     presetCopy.generators,
            instrumentCopy.owners, instrumentCopy.bags, instrumentCopy.modulators, instrumentCopy.generators,
            samples,
        };
        QByteArray body("pdta");
        for (int part = 0; part < PartCount; ++part)
            body += chunk(Layout[part].id, parts[part]);
        m_presetData = chunk("LIST", body);
    } catch (const Failure&) {
        return false;
    } catch (const std::out_of_range&) {
        return false;
    }
    // Must follow the assignment of the new list, since size() adds its length. With the list
    // starting at 1,000,000 and 5,000 bytes long, the file has 1,005,000 bytes and the header says
    // 1,004,992.
    qToLittleEndian(quint32(size() - 8), m_header.data() + 4);
    m_kept = std::move(kept);
    m_records.reset();
    return true;
}

bool SoundFontSubset::read(QIODevice& original, qint64 offset, char* into, qint64 count) const
{
    // An empty list means keepOnly() has not succeeded, so there is no subset file to read. A
    // range that ends exactly at size() is accepted.
    if (m_presetData.isEmpty() || offset < 0 || count < 0 || offset + count > size())
        return false;
    // One request may cross the pieces, and each round serves the part lying in one of them. If
    // the list starts at 1000, 20 bytes from 990 take 10 from the original and 10 from the list.
    // When the original fails midway, the buffer may already be partly filled.
    while (count > 0) {
        qint64 done = 0;
        if (offset < RiffHeaderSize) {
            done = std::min(count, RiffHeaderSize - offset);
            std::memcpy(into, m_header.constData() + offset, size_t(done));
        } else if (offset < m_passThroughEnd) {
            done = std::min(count, m_passThroughEnd - offset);
            if (!original.seek(offset) || original.read(into, done) != done)
                return false;
        } else {
            // The rest fits in the list, as the range was checked against size() at the start.
            done = count;
            std::memcpy(into, m_presetData.constData() + (offset - m_passThroughEnd), size_t(done));
        }
        into += done;
        offset += done;
        count -= done;
    }
    return true;
}

} // namespace kippamoo::sound::output
