#include "UpAlphaU.h"

#include "FaceNames.h"

namespace kippamoo::boards {

BoardDefinition TAlphaMatchForm::definition()
{
    return {
        .instanceName = QStringLiteral("AlphaMatchForm"),
        .resourceName = QStringLiteral("TALPHAMATCHFORM"),
        .title = QStringLiteral("Uppercase Pairs"),
        .windowText = QStringLiteral("AlphaMatchForm"),
        .windowColour = QColor(128, 128, 255),
        .textColour = QColor(255, 255, 202),
        .cardSize = 126,
        .scoreLabelLeft = 0,
        .faceNames = faces::capitals(),
        .rules = {.faceCount = 26, .partnerOffset = 0, .scoreLineInCountdown = false},
    };
}

TAlphaMatchForm::TAlphaMatchForm(const BoardContext& context, QWidget* parent) : BoardForm(definition(), context, parent) {}

} // namespace kippamoo::boards
