// kippamoo-tunegen: writes the program's tunes as Standard MIDI Files from
// their notation.
//
//   kippamoo-tunegen TUNE OUTPUT.mid [TUNE OUTPUT.mid ...]
//
// Each tune (resources/tunes/*.tune) is a readable score: title, meter, tempo,
// the harmony of each section, and what every part plays in each section.
// The same notation always gives the same bytes.
#include "MidiFile.h"
#include "NotationReader.h"
#include "Performance.h"

#include "tools/GeneratorCommandLine.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

namespace {

using kippamoo::tools::readText;
using namespace kippamoo::tunegen;

void make(const std::filesystem::path& tunePath, const std::filesystem::path& outputPath)
{
    const std::string sourceName = tunePath.filename().string();
    const Song song = readNotation(readText(tunePath), sourceName);
    const Performance performance = perform(song, sourceName);
    const std::vector<std::uint8_t> bytes = midiFile(song, performance);

    std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + outputPath.string());

    std::set<int> channels;
    std::size_t notes = 0;
    for (const PlayedPart& part : performance.parts) {
        channels.insert(part.part->channel);
        notes += part.notes.size();
    }
    std::string channelList;
    for (int channel : channels)
        channelList += " " + std::to_string(channel);
    const double seconds = double(performance.endTick) / ticksPerQuarter * 60.0 / song.tempo;
    std::printf("%s: %zu tracks, %zu notes, %.2f s, %zu bytes, channels%s\n", outputPath.filename().string().c_str(),
                1 + song.titleLines.size() + song.noticeLines.size() + song.parts.size(), notes, seconds,
                bytes.size(), channelList.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    return kippamoo::tools::makeEachOutput(argc, argv, "kippamoo-tunegen", "TUNE OUTPUT.mid [TUNE OUTPUT.mid ...]",
                                           make);
}
