#include "Pitch.h"

#include <charconv>
#include <map>

namespace kippamoo::tunegen {

std::optional<int> pitchClassOf(const std::string& text)
{
    static const std::map<char, int> naturals{{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5}, {'g', 7}, {'a', 9}, {'b', 11}};
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    const auto natural = naturals.find(char(text[0] | 0x20)); // either case
    if (natural == naturals.end())
        return std::nullopt;
    int pitchClass = natural->second;
    if (text.size() == 2) {
        if (text[1] == '#')
            ++pitchClass;
        else if (text[1] == 'b')
            --pitchClass;
        else
            return std::nullopt;
    }
    return (pitchClass + 12) % 12;
}

std::optional<int> keyOfScientificName(const std::string& name)
{
    const std::size_t digits = name.find_first_of("0123456789");
    if (digits == std::string::npos || digits == 0)
        return std::nullopt;
    const auto pitchClass = pitchClassOf(name.substr(0, digits));
    int octave = 0;
    const auto [end, error] = std::from_chars(name.data() + digits, name.data() + name.size(), octave);
    if (!pitchClass || error != std::errc() || end != name.data() + name.size() || octave > 9)
        return std::nullopt;
    const int key = 12 * (octave + 1) + *pitchClass;
    if (key < 0 || key > 127)
        return std::nullopt;
    return key;
}

std::optional<int> Chord::intervalOfDegree(int degree) const
{
    switch (degree) {
    case 1: return 0;
    case 2: return 2;
    case 3: return intervals[1];
    case 4: return 5;
    case 5: return intervals[2];
    case 6: return 9;
    case 7: return intervals.size() > 3 ? intervals[3] : 12;
    case 8: return 12;
    default: return std::nullopt;
    }
}

std::optional<Chord> chordNamed(const std::string& symbol)
{
    if (symbol == "x")
        return Chord{0, {0, 4, 7}, true};
    static const std::map<std::string, std::vector<int>> qualities{
        {"", {0, 4, 7}},        {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},   {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},      {"dim7", {0, 3, 6, 9}}, {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},   {"aug", {0, 4, 8}},      {"sus4", {0, 5, 7}},    {"7sus4", {0, 5, 7, 10}},
    };
    if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'G')
        return std::nullopt;
    const std::size_t rootLength = symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b') ? 2 : 1;
    const auto root = pitchClassOf(symbol.substr(0, rootLength));
    const auto quality = qualities.find(symbol.substr(rootLength));
    if (!root || quality == qualities.end())
        return std::nullopt;
    return Chord{*root, quality->second, false};
}

} // namespace kippamoo::tunegen
