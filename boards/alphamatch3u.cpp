#include "alphamatch3u.h"

#include "FaceNames.h"

namespace kippamoo::boards {

BoardDefinition TUpLoForm::definition()
{
    return {
        .instanceName = QStringLiteral("UpLoForm"),
        .resourceName = QStringLiteral("TUPLOFORM"),
        .title = QStringLiteral("Upper - Lower Pairs"),
        .windowText = QStringLiteral("UpLoForm"),
        .windowColour = QColor(196, 255, 255),
        .textColour = QColor(0, 128, 128),
        .cardSize = 126,
        .scoreLabelLeft = 4,
        .faceNames = faces::smallLetters() + faces::capitals(),
        .rules = {.faceCount = 26, .partnerOffset = 26, .scoreLineInCountdown = true},
    };
}

TUpLoForm::TUpLoForm(const BoardContext& context, QWidget* parent) : BoardForm(definition(), context, parent) {}

} // namespace kippamoo::boards
