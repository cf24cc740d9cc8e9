#include "pairsu.h"

#include "FaceNames.h"

namespace kippamoo::boards {

BoardDefinition TAnimalForm::definition()
{
    return {
        .instanceName = QStringLiteral("AnimalForm"),
        .resourceName = QStringLiteral("TANIMALFORM"),
        .title = QStringLiteral("Picture Pairs"),
        .windowText = QStringLiteral("Pairs"),
        .windowColour = QColor(198, 255, 218),
        .textColour = QColor(0, 128, 128),
        .cardSize = 126,
        .scoreLabelLeft = 0,
        .faceNames = faces::animals(),
        .rules = {.faceCount = 10, .partnerOffset = 0, .scoreLineInCountdown = false},
    };
}

TAnimalForm::TAnimalForm(const BoardContext& context, QWidget* parent) : BoardForm(definition(), context, parent) {}

} // namespace kippamoo::boards
