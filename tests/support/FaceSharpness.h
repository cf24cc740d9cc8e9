#pragma once

#include "boards/BoardDefinition.h"
#include "boards/BoardForm.h"

#include "tests/support/FakeGameHost.h"
#include "tests/support/SeededRandom.h"
#include "tests/support/VirtualTime.h"

#include <QImage>
#include <QSize>

#include <map>
#include <memory>

namespace picturegen {
class FaceLibrary;
}

namespace kippamoo::test {

// How close a face as a board draws it comes to the same face drawn straight
// at that size from its source: the mean absolute difference of the colour
// channels (0 to 255) and the peak signal-to-noise ratio in dB (infinite
// when they are equal).
struct FaceDifference {
    double meanAbsolute = 0;
    double psnr = 0;
};

FaceDifference difference(const QImage& drawn, const QImage& reference);

// One board filling a screen of the given size in device pixels, at the
// application's pixel ratio, with the faces turned up one by one on a card.
class BoardOnScreen {
public:
    BoardOnScreen(const boards::BoardDefinition& board, QSize screenDevicePixels);
    ~BoardOnScreen();

    // The face of `faceValue` as a card of this board shows it, in device pixels.
    QImage faceAsDrawn(int faceValue);

    // The same face drawn straight at the size the card shows it, in device
    // pixels, from its source: the vector drawing rendered at that size, or the
    // picture generator's drawing made at that size.
    QImage faceFromSource(int faceValue);

    boards::BoardForm& form() { return m_form; }

private:
    QRect faceArea(int faceValue); // in the form's logical pixels

    FakeGameHost m_host;
    VirtualTime m_time;
    SeededRandom m_random;
    boards::CardPictures m_pictures;
    boards::BoardForm m_form;
};

// Loads the fonts the picture generator draws with; call once before faceFromSource.
void loadPictureFonts();

} // namespace kippamoo::test
