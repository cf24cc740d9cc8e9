#include "pairs2u.h"

#include "FaceNames.h"

namespace kippamoo::boards {

BoardDefinition TAnimalWordForm::definition()
{
    return {
        .instanceName = QStringLiteral("AnimalWordForm"),
        .resourceName = QStringLiteral("TANIMALWORDFORM"),
        .title = QStringLiteral("Picture - Word Pairs"),
        .windowText = QStringLiteral("Picture - Word Pairs"),
        .windowColour = QColor(255, 196, 196),
        .textColour = QColor(0, 128, 128),
        .cardSize = 126,
        .scoreLabelLeft = 0,
        .faceNames = faces::animals() + faces::animalWords(),
        .rules = {.faceCount = 10, .partnerOffset = 10, .scoreLineInCountdown = true},
    };
}

TAnimalWordForm::TAnimalWordForm(const BoardContext& context, QWidget* parent) : BoardForm(definition(), context, parent) {}

} // namespace kippamoo::boards
