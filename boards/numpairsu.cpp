#include "numpairsu.h"

#include "FaceNames.h"

namespace kippamoo::boards {

BoardDefinition TNumMAtchForm::definition()
{
    return {
        .instanceName = QStringLiteral("NumMAtchForm"),
        .resourceName = QStringLiteral("TNUMMATCHFORM"),
        .title = QStringLiteral("Number Pairs"),
        .windowText = QStringLiteral("NumMAtchForm"),
        .windowColour = QColor(255, 128, 255),
        .textColour = QColor(255, 255, 202),
        .cardSize = 126,
        .scoreLabelLeft = 0,
        .faceNames = faces::animals(),
        .rules = {.faceCount = 10, .partnerOffset = 0, .scoreLineInCountdown = true},
    };
}

TNumMAtchForm::TNumMAtchForm(const BoardContext& context, QWidget* parent) : BoardForm(definition(), context, parent) {}

} // namespace kippamoo::boards
