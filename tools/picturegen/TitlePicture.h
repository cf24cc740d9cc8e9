#pragma once

#include <QImage>
#include <QSize>

namespace picturegen {

class FaceLibrary;

inline constexpr QSize TitlePictureSize{600, 450};

// The main menu's background: the program's name across the top, a spread of
// cards where the preview area shows them while no preview is shown, and a
// dark column behind the light captions of the menu's buttons.
// Drawn at the resolution of the faces it shows.
QImage titlePicture(const FaceLibrary& faces);

} // namespace picturegen
