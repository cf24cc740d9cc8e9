#pragma once

#include <QStringList>

namespace kippamoo::boards::faces {

// The picture names the boards use for their faces, in face-value order.
// Several boards reuse the animal boards' names for pictures of other things.

// Duck, Elephant, Horse, unicorn, Cat, Flamingo, PIG, Lion, tortoise, Dog.
QStringList animals();
// The word pictures: Duck2, Elephant2 ... dog2, in the same order as the animals.
QStringList animalWords();
// The ten animal names, then IMGRED and IMGYELLOW.
QStringList twelve();
// UPA ... UPZ.
QStringList capitals();
// loA, lob ... loz.
QStringList smallLetters();

} // namespace kippamoo::boards::faces
