#include "LoAlphaU.h"

#include "FaceNames.h"

namespace kippamoo::boards {

BoardDefinition TloAlphaForm::definition()
{
    return {
        .instanceName = QStringLiteral("loAlphaForm"),
        .resourceName = QStringLiteral("TLOALPHAFORM"),
        .title = QStringLiteral("Lower Case Pairs"),
        .windowText = QStringLiteral("loAlphaForm"),
        .windowColour = QColor(0, 128, 128),
        .textColour = QColor(255, 255, 202),
        .cardSize = 126,
        .scoreLabelLeft = 0,
        .faceNames = faces::smallLetters(),
        .rules = {.faceCount = 26, .partnerOffset = 0, .scoreLineInCountdown = true},
    };
}

TloAlphaForm::TloAlphaForm(const BoardContext& context, QWidget* parent) : BoardForm(definition(), context, parent) {}

} // namespace kippamoo::boards
