#include "WaveFile.h"

#include "MsAdpcm.h"

#include <string_view>

namespace kippamoo::soundgen {
namespace {

class RiffWriter {
public:
    void tag(std::string_view fourCharacters) { m_bytes.insert(m_bytes.end(), fourCharacters.begin(), fourCharacters.end()); }
    void u16(unsigned value)
    {
        m_bytes.push_back(std::uint8_t(value & 0xFF));
        m_bytes.push_back(std::uint8_t(value >> 8 & 0xFF));
    }
    void u32(std::uint32_t value)
    {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }
    void bytes(const std::vector<std::uint8_t>& more) { m_bytes.insert(m_bytes.end(), more.begin(), more.end()); }

    // A chunk's size counts its own bytes; an odd chunk is followed by a pad byte.
    void chunk(std::string_view id, const std::vector<std::uint8_t>& body)
    {
        tag(id);
        u32(std::uint32_t(body.size()));
        bytes(body);
        if (body.size() % 2 != 0)
            m_bytes.push_back(0);
    }

    std::vector<std::uint8_t> riffWave() const
    {
        RiffWriter file;
        file.tag("RIFF");
        file.u32(std::uint32_t(4 + m_bytes.size()));
        file.tag("WAVE");
        file.bytes(m_bytes);
        return file.m_bytes;
    }

    const std::vector<std::uint8_t>& data() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace

std::vector<std::uint8_t> pcm16Wave(const std::vector<std::int16_t>& samples, int sampleRate)
{
    RiffWriter format;
    format.u16(1); // PCM
    format.u16(1); // mono
    format.u32(std::uint32_t(sampleRate));
    format.u32(std::uint32_t(sampleRate) * 2);
    format.u16(2);  // block align
    format.u16(16); // bits per sample

    RiffWriter data;
    for (std::int16_t sample : samples)
        data.u16(std::uint16_t(sample));

    RiffWriter chunks;
    chunks.chunk("fmt ", format.data());
    chunks.chunk("data", data.data());
    return chunks.riffWave();
}

std::vector<std::uint8_t> msAdpcmWave(const std::vector<std::int16_t>& samples, int sampleRate)
{
    RiffWriter format;
    format.u16(2); // Microsoft ADPCM
    format.u16(1); // mono
    format.u32(std::uint32_t(sampleRate));
    format.u32(std::uint32_t(sampleRate) * msadpcm::blockAlign / msadpcm::samplesPerBlock);
    format.u16(msadpcm::blockAlign);
    format.u16(4); // bits per sample
    format.u16(4 + 4 * msadpcm::standardCoefficients.size()); // extra bytes that follow
    format.u16(msadpcm::samplesPerBlock);
    format.u16(msadpcm::standardCoefficients.size());
    for (const auto& pair : msadpcm::standardCoefficients) {
        format.u16(std::uint16_t(pair.first));
        format.u16(std::uint16_t(pair.second));
    }

    RiffWriter fact;
    fact.u32(std::uint32_t(samples.size()));

    RiffWriter chunks;
    chunks.chunk("fmt ", format.data());
    chunks.chunk("fact", fact.data());
    chunks.chunk("data", msadpcm::encode(samples));
    return chunks.riffWave();
}

} // namespace kippamoo::soundgen
