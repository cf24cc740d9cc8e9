#include "shapepairs3u.h"

#include "FaceNames.h"

namespace kippamoo::boards {

BoardDefinition TShapesForm::definition()
{
    return {
        .instanceName = QStringLiteral("ShapesForm"),
        .resourceName = QStringLiteral("TSHAPESFORM"),
        .title = QStringLiteral("Shape Pairs"),
        .windowText = QStringLiteral("Shape Pairs"),
        .windowColour = QColor(255, 106, 181),
        .textColour = QColor(0, 64, 0),
        .cardSize = 126,
        .scoreLabelLeft = 0,
        .faceNames = faces::animals(),
        .rules = {.faceCount = 10, .partnerOffset = 0, .scoreLineInCountdown = true},
    };
}

TShapesForm::TShapesForm(const BoardContext& context, QWidget* parent) : BoardForm(definition(), context, parent) {}

} // namespace kippamoo::boards
