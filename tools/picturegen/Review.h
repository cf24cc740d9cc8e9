#pragma once

#include <QString>

namespace picturegen {

class PictureSet;

// Writes sheets for looking the pictures over as the program shows them
// (after JPEG encoding): every board's faces at card size, each board in
// play, the previews, and the menu with its buttons over the title picture.
void writeReviewSheets(const PictureSet& pictures, const QString& folder);

} // namespace picturegen
