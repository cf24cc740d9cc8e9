#pragma once

#include <QString>

namespace kippamoo::boards {

// How the cards of one board pair up.
struct BoardRules {
    // The deal draws each pair's face value from 0 to faceCount - 1.
    int faceCount = 10;
    // The second card of a pair shows the face value plus this offset (the word
    // for a picture, the capital for a small letter); 0 means both cards show
    // the same face.
    int partnerOffset = 0;
    // Whether the score line is also written while the countdown runs.
    bool scoreLineInCountdown = false;

    int partnerValue(int value) const { return value + partnerOffset; }

    // Two face-up cards, given by their hint texts, form a pair: the same face,
    // or on boards with a partner offset, faces that lie exactly that far apart
    // in either order. Equal faces never pair on such boards.
    bool isPair(const QString& firstHint, const QString& secondHint) const;
};

} // namespace kippamoo::boards
