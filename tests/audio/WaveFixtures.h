#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

namespace kippamoo::test {

// Small RIFF WAVE files built in memory, in the formats the effects use.
QByteArray pcmWave(int sampleRate, int channels, const std::vector<qint16>& samples);

// A mono PCM WAVE that holds one level for a while: after the output's
// resampling it is still that level, which makes mixing easy to read.
QByteArray constantPcmWave(int sampleRate, qint16 level, double seconds);

// A mono Microsoft ADPCM WAVE (format 2, 4 bits) whose every sample decodes
// to `level`, with a fact chunk giving the true number of samples.
QByteArray constantAdpcmWave(int sampleRate, qint16 level, int blocks);

} // namespace kippamoo::test
