#include "coloursu.h"

#include "FaceNames.h"

namespace kippamoo::boards {

BoardDefinition TColourMatchForm::definition()
{
    return {
        .instanceName = QStringLiteral("ColourMatchForm"),
        .resourceName = QStringLiteral("TCOLOURMATCHFORM"),
        .title = QStringLiteral("Colours"),
        .windowText = QStringLiteral("ColourMatchForm"),
        .windowColour = QColor(242, 230, 255),
        .textColour = QColor(0, 64, 128),
        .cardSize = 130,
        .scoreLabelLeft = 0,
        .faceNames = faces::twelve(),
        .rules = {.faceCount = 12, .partnerOffset = 0, .scoreLineInCountdown = true},
    };
}

TColourMatchForm::TColourMatchForm(const BoardContext& context, QWidget* parent) : BoardForm(definition(), context, parent) {}

} // namespace kippamoo::boards
