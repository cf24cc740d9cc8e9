#include "WaveFixtures.h"

#include <QDataStream>
#include <QIODevice>

namespace kippamoo::test {
namespace {

class LittleEndian {
public:
    LittleEndian() : m_stream(&m_bytes, QIODevice::WriteOnly) { m_stream.setByteOrder(QDataStream::LittleEndian); }
    LittleEndian& u16(quint16 value) { m_stream << value; return *this; }
    LittleEndian& s16(qint16 value) { m_stream << value; return *this; }
    LittleEndian& u32(quint32 value) { m_stream << value; return *this; }
    LittleEndian& byte(quint8 value) { m_stream << value; return *this; }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QDataStream m_stream;
};

QByteArray chunk(const char* id, const QByteArray& body)
{
    LittleEndian length;
    length.u32(quint32(body.size()));
    QByteArray bytes = QByteArray(id, 4) + length.bytes() + body;
    if (body.size() % 2)
        bytes += '\0';
    return bytes;
}

QByteArray riffWave(const QByteArray& chunks)
{
    return chunk("RIFF", QByteArray("WAVE") + chunks);
}

} // namespace

QByteArray pcmWave(int sampleRate, int channels, const std::vector<qint16>& samples)
{
    LittleEndian format;
    format.u16(1).u16(quint16(channels)).u32(quint32(sampleRate)).u32(quint32(sampleRate * channels * 2))
        .u16(quint16(channels * 2)).u16(16);
    LittleEndian data;
    for (const qint16 sample : samples)
        data.s16(sample);
    return riffWave(chunk("fmt ", format.bytes()) + chunk("data", data.bytes()));
}

QByteArray constantPcmWave(int sampleRate, qint16 level, double seconds)
{
    return pcmWave(sampleRate, 1, std::vector<qint16>(size_t(sampleRate * seconds), level));
}

QByteArray constantAdpcmWave(int sampleRate, qint16 level, int blocks)
{
    // One block: a 7-byte header (predictor, delta, two seed samples) and
    // nibbles of zero. With predictor 0 (coefficients 256, 0) every sample
    // repeats the one before, so the whole block decodes to the seed level.
    constexpr int BlockAlign = 256;
    constexpr int SamplesPerBlock = (BlockAlign - 7) * 2 + 2;
    static constexpr qint16 coefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64},
                                                  {240, 0}, {460, -208}, {392, -232}};
    LittleEndian format;
    format.u16(2).u16(1).u32(quint32(sampleRate)).u32(quint32(sampleRate * BlockAlign / SamplesPerBlock))
        .u16(BlockAlign).u16(4).u16(32).u16(SamplesPerBlock).u16(7);
    for (const auto& pair : coefficients)
        format.s16(pair[0]).s16(pair[1]);

    LittleEndian data;
    for (int block = 0; block < blocks; ++block) {
        data.byte(0).u16(16).s16(level).s16(level);
        for (int i = 7; i < BlockAlign; ++i)
            data.byte(0);
    }
    LittleEndian fact;
    fact.u32(quint32(blocks * SamplesPerBlock));
    return riffWave(chunk("fmt ", format.bytes()) + chunk("fact", fact.bytes()) + chunk("data", data.bytes()));
}

} // namespace kippamoo::test
