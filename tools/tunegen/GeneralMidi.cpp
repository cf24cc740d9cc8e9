#include "GeneralMidi.h"

#include <array>
#include <cctype>
#include <map>
#include <string_view>

namespace kippamoo::tunegen {
namespace {

constexpr std::array<std::string_view, 128> programNames{
    "Acoustic Grand Piano", "Bright Acoustic Piano", "Electric Grand Piano", "Honky-tonk Piano",
    "Electric Piano 1", "Electric Piano 2", "Harpsichord", "Clavinet",
    "Celesta", "Glockenspiel", "Music Box", "Vibraphone", "Marimba", "Xylophone", "Tubular Bells", "Dulcimer",
    "Drawbar Organ", "Percussive Organ", "Rock Organ", "Church Organ", "Reed Organ", "Accordion", "Harmonica",
    "Tango Accordion",
    "Acoustic Guitar (nylon)", "Acoustic Guitar (steel)", "Electric Guitar (jazz)", "Electric Guitar (clean)",
    "Electric Guitar (muted)", "Overdriven Guitar", "Distortion Guitar", "Guitar Harmonics",
    "Acoustic Bass", "Electric Bass (finger)", "Electric Bass (pick)", "Fretless Bass", "Slap Bass 1",
    "Slap Bass 2", "Synth Bass 1", "Synth Bass 2",
    "Violin", "Viola", "Cello", "Contrabass", "Tremolo Strings", "Pizzicato Strings", "Orchestral Harp", "Timpani",
    "String Ensemble 1", "String Ensemble 2", "Synth Strings 1", "Synth Strings 2", "Choir Aahs", "Voice Oohs",
    "Synth Voice", "Orchestra Hit",
    "Trumpet", "Trombone", "Tuba", "Muted Trumpet", "French Horn", "Brass Section", "Synth Brass 1", "Synth Brass 2",
    "Soprano Sax", "Alto Sax", "Tenor Sax", "Baritone Sax", "Oboe", "English Horn", "Bassoon", "Clarinet",
    "Piccolo", "Flute", "Recorder", "Pan Flute", "Blown Bottle", "Shakuhachi", "Whistle", "Ocarina",
    "Lead 1 (square)", "Lead 2 (sawtooth)", "Lead 3 (calliope)", "Lead 4 (chiff)", "Lead 5 (charang)",
    "Lead 6 (voice)", "Lead 7 (fifths)", "Lead 8 (bass + lead)",
    "Pad 1 (new age)", "Pad 2 (warm)", "Pad 3 (polysynth)", "Pad 4 (choir)", "Pad 5 (bowed)", "Pad 6 (metallic)",
    "Pad 7 (halo)", "Pad 8 (sweep)",
    "FX 1 (rain)", "FX 2 (soundtrack)", "FX 3 (crystal)", "FX 4 (atmosphere)", "FX 5 (brightness)",
    "FX 6 (goblins)", "FX 7 (echoes)", "FX 8 (sci-fi)",
    "Sitar", "Banjo", "Shamisen", "Koto", "Kalimba", "Bagpipe", "Fiddle", "Shanai",
    "Tinkle Bell", "Agogo", "Steel Drums", "Woodblock", "Taiko Drum", "Melodic Tom", "Synth Drum", "Reverse Cymbal",
    "Guitar Fret Noise", "Breath Noise", "Seashore", "Bird Tweet", "Telephone Ring", "Helicopter", "Applause",
    "Gunshot",
};

// The percussion keys of General MIDI's channel 10, by names short enough to
// write in a pattern. No name has a digit in it, so "kick4" reads as a kick
// lasting a quarter note.
const std::map<std::string, int, std::less<>> drumKeys{
    {"lowkick", 35}, {"kick", 36}, {"rim", 37}, {"snare", 38}, {"clap", 39}, {"esnare", 40},
    {"floortom", 41}, {"hat", 42}, {"highfloortom", 43}, {"pedal", 44}, {"lowtom", 45}, {"open", 46},
    {"lowmidtom", 47}, {"midtom", 48}, {"crash", 49}, {"hightom", 50}, {"ride", 51}, {"china", 52},
    {"ridebell", 53}, {"tamb", 54}, {"splash", 55}, {"cowbell", 56}, {"crashb", 57}, {"vibraslap", 58},
    {"rideb", 59}, {"bongo", 60}, {"lowbongo", 61}, {"muteconga", 62}, {"conga", 63}, {"lowconga", 64},
    {"timbale", 65}, {"lowtimbale", 66}, {"agogo", 67}, {"lowagogo", 68}, {"cabasa", 69}, {"maracas", 70},
    {"whistle", 71}, {"longwhistle", 72}, {"guiro", 73}, {"longguiro", 74}, {"claves", 75}, {"block", 76},
    {"lowblock", 77}, {"cuica", 78}, {"opencuica", 79}, {"mutetriangle", 80}, {"triangle", 81},
};

std::string folded(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::optional<int> programNamed(const std::string& name)
{
    const std::string wanted = folded(name);
    for (std::size_t program = 0; program < programNames.size(); ++program)
        if (folded(programNames[program]) == wanted)
            return int(program);
    return std::nullopt;
}

std::optional<int> drumNamed(const std::string& name)
{
    if (const auto found = drumKeys.find(name); found != drumKeys.end())
        return found->second;
    return std::nullopt;
}

std::optional<KeySignature> keyNamed(const std::string& name)
{
    static const std::map<std::string, int, std::less<>> majorKeys{
        {"Cb", -7}, {"Gb", -6}, {"Db", -5}, {"Ab", -4}, {"Eb", -3}, {"Bb", -2}, {"F", -1}, {"C", 0},
        {"G", 1}, {"D", 2}, {"A", 3}, {"E", 4}, {"B", 5}, {"F#", 6}, {"C#", 7},
    };
    const bool minor = name.size() > 1 && name.back() == 'm';
    const std::string tonic = minor ? name.substr(0, name.size() - 1) : name;
    const auto found = majorKeys.find(tonic);
    if (found == majorKeys.end())
        return std::nullopt;
    // A minor key shares the signature of the major key a minor third above it.
    const int sharps = minor ? found->second - 3 : found->second;
    if (sharps < -7 || sharps > 7)
        return std::nullopt;
    return KeySignature{sharps, minor};
}

} // namespace kippamoo::tunegen
