#include "RecipeReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

namespace kippamoo::soundgen {
namespace {

const std::set<std::string> statementWords{"format", "rate", "samples", "peak", "voice", "partial"};

struct Statement {
    int line = 0;
    std::vector<std::string> words;
};

// Splits the text into statements: a statement starts with one of the words
// above, and any line that starts otherwise carries on the statement before it.
std::vector<Statement> statementsOf(const std::string& text, const std::string& sourceName)
{
    std::vector<Statement> statements;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const auto comment = line.find('%'); comment != std::string::npos)
            line.erase(comment);
        std::istringstream wordStream(line);
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;)
            words.push_back(word);
        if (words.empty())
            continue;
        if (statementWords.contains(words.front())) {
            statements.push_back({number, std::move(words)});
        } else if (statements.empty()) {
            throw RecipeError(sourceName + ":" + std::to_string(number) + ": unknown setting \""
                              + words.front() + "\"");
        } else {
            auto& previous = statements.back().words;
            previous.insert(previous.end(), words.begin(), words.end());
        }
    }
    return statements;
}

// Reads the words of one statement in order, with errors that say where.
class WordReader {
public:
    WordReader(const Statement& statement, const std::string& sourceName)
        : m_statement(statement), m_sourceName(sourceName) {}

    bool atEnd() const { return m_next >= m_statement.words.size(); }

    std::string word(const char* what)
    {
        if (atEnd())
            fail(std::string("expected ") + what + " after \"" + m_statement.words.back() + "\"");
        return m_statement.words[m_next++];
    }

    bool take(const std::string& expected)
    {
        if (atEnd() || m_statement.words[m_next] != expected)
            return false;
        ++m_next;
        return true;
    }

    double number(const char* what)
    {
        const std::string text = word(what);
        double value = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            fail(std::string("expected ") + what + ", found \"" + text + "\"");
        return value;
    }

    int whole(const char* what)
    {
        const double value = number(what);
        if (value != std::floor(value) || value < 1 || value > 10'000'000)
            fail(std::string(what) + " must be a positive whole number");
        return int(value);
    }

    [[noreturn]] void fail(const std::string& message) const
    {
        throw RecipeError(m_sourceName + ":" + std::to_string(m_statement.line) + ": " + message);
    }

private:
    const Statement& m_statement;
    const std::string& m_sourceName;
    std::size_t m_next = 1; // the first word names the statement
};

void readVoice(WordReader& words, Voice& voice)
{
    bool hasStart = false, hasLength = false;
    while (!words.atEnd()) {
        const std::string key = words.word("a voice setting");
        if (key == "at") {
            voice.start = words.number("a start time in seconds");
            hasStart = true;
        } else if (key == "for") {
            voice.length = words.number("a length in seconds");
            hasLength = true;
        } else if (key == "pitch") {
            voice.pitch = words.number("a pitch in Hz");
            if (words.take("->")) {
                voice.glideTo = words.number("the pitch to glide to, in Hz");
                if (!words.take("over"))
                    words.fail("a glide needs \"over <seconds>\"");
                voice.glideTime = words.number("a glide time in seconds");
            }
        } else if (key == "attack") {
            voice.attack = words.number("an attack time in seconds");
        } else if (key == "release") {
            voice.release = words.number("a release time in seconds");
        } else if (key == "vibrato") {
            voice.vibratoRate = words.number("a vibrato rate in Hz");
            voice.vibratoDepth = words.number("a vibrato depth in cents");
            if (words.take("after"))
                voice.vibratoDelay = words.number("a vibrato delay in seconds");
        } else {
            words.fail("unknown voice setting \"" + key + "\"");
        }
    }
    if (!hasStart || !hasLength || voice.pitch <= 0)
        words.fail("a voice needs \"at\", \"for\" and a positive \"pitch\"");
}

Partial readPartial(WordReader& words)
{
    Partial partial;
    partial.ratio = words.number("the partial's ratio to the voice's pitch");
    while (!words.atEnd()) {
        const std::string key = words.word("a partial setting");
        if (key == "level")
            partial.level = words.number("a level between 0 and 1");
        else if (key == "decay")
            partial.decay = words.number("a decay time in seconds");
        else if (key == "attack")
            partial.attack = words.number("an attack time in seconds");
        else
            words.fail("unknown partial setting \"" + key + "\"");
    }
    if (partial.ratio <= 0 || partial.level < 0 || partial.level > 1 || partial.decay < 0)
        words.fail("a partial needs a positive ratio, a level from 0 to 1 and a decay of 0 or more");
    return partial;
}

// The checks that keep an effect from clicking, clipping or aliasing.
void checkVoice(const Voice& voice, const Recipe& recipe, WordReader& words)
{
    if (voice.partials.empty())
        words.fail("this voice has no partial");
    if (voice.start < 0 || voice.length <= 0 || voice.start + voice.length > recipe.seconds() + 1e-9)
        words.fail("the voice must start and end within the effect's "
                   + std::to_string(recipe.seconds()) + " seconds");
    if (voice.attack <= 0 || voice.release <= 0 || voice.attack + voice.release > voice.length)
        words.fail("attack and release must be positive and fit in the voice's length");
    double highestRatio = 0;
    for (const Partial& partial : voice.partials) {
        highestRatio = std::max(highestRatio, partial.ratio);
        if (partial.attack > voice.length - voice.release)
            words.fail("a partial's attack must end before the voice's release");
    }
    const double highestPitch = std::max(voice.pitch, voice.glideTo)
                                * std::pow(2.0, voice.vibratoDepth / 1200.0) * highestRatio;
    if (highestPitch >= recipe.sampleRate / 2.0)
        words.fail("a partial reaches " + std::to_string(int(highestPitch))
                   + " Hz, above half the sample rate");
}

} // namespace

Recipe readRecipe(const std::string& text, const std::string& sourceName)
{
    Recipe recipe;
    const std::vector<Statement> statements = statementsOf(text, sourceName);
    bool hasFormat = false;
    for (std::size_t index = 0; index < statements.size(); ++index) {
        const Statement& statement = statements[index];
        WordReader words(statement, sourceName);
        const std::string& name = statement.words.front();
        if (name == "format") {
            const std::string format = words.word("pcm16 or msadpcm");
            if (format == "pcm16")
                recipe.encoding = Encoding::Pcm16;
            else if (format == "msadpcm")
                recipe.encoding = Encoding::MsAdpcm;
            else
                words.fail("unknown format \"" + format + "\" (pcm16 or msadpcm)");
            hasFormat = true;
        } else if (name == "rate") {
            recipe.sampleRate = words.whole("a sample rate in Hz");
        } else if (name == "samples") {
            recipe.sampleCount = words.whole("a number of samples");
        } else if (name == "peak") {
            recipe.peakDecibels = words.number("a peak level in dB");
            if (recipe.peakDecibels >= 0 || recipe.peakDecibels < -40)
                words.fail("the peak must be below 0 dB (and above -40 dB), or the effect clips");
        } else if (name == "voice") {
            if (recipe.sampleRate == 0 || recipe.sampleCount == 0)
                words.fail("give \"rate\" and \"samples\" before the first voice");
            Voice voice;
            readVoice(words, voice);
            while (index + 1 < statements.size() && statements[index + 1].words.front() == "partial") {
                WordReader partialWords(statements[++index], sourceName);
                voice.partials.push_back(readPartial(partialWords));
            }
            checkVoice(voice, recipe, words);
            recipe.voices.push_back(std::move(voice));
        } else { // a partial with no voice before it
            words.fail("a partial must follow a voice");
        }
        if (name != "voice" && !words.atEnd())
            words.fail("unexpected \"" + words.word("") + "\"");
    }
    if (!hasFormat || recipe.sampleRate == 0 || recipe.sampleCount == 0 || recipe.voices.empty())
        throw RecipeError(sourceName + ": a recipe needs format, rate, samples and at least one voice");
    return recipe;
}

} // namespace kippamoo::soundgen
