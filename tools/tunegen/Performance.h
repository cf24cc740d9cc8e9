#pragma once

#include "Song.h"

#include <string>
#include <vector>

namespace kippamoo::tunegen {

struct Note {
    int tick = 0;
    int length = 0; // sounding ticks
    int key = 0;
    int velocity = 0;
};

struct PlayedPart {
    const Part* part = nullptr;
    std::vector<Note> notes; // in time order
};

// A song played out: every part's notes in ticks from the start.
struct Performance {
    int endTick = 0;
    std::vector<PlayedPart> parts;
};

// Plays the form through: expands phrases and patterns, finds chord tones in
// the harmony of the moment, checks bar lines and that every part fills each
// section exactly. Throws NotationError, naming the line, when something does
// not add up.
Performance perform(const Song& song, const std::string& sourceName);

} // namespace kippamoo::tunegen
