#include "facepairsu.h"

#include "FaceNames.h"

namespace kippamoo::boards {

BoardDefinition TFacesForm::definition()
{
    return {
        .instanceName = QStringLiteral("FacesForm"),
        .resourceName = QStringLiteral("TFACESFORM"),
        .title = QStringLiteral("Funny Faces"),
        .windowText = QStringLiteral("FacesForm"),
        .windowColour = QColor(255, 223, 223),
        .textColour = QColor(128, 0, 0),
        .cardSize = 130,
        .scoreLabelLeft = 0,
        .faceNames = faces::twelve(),
        .rules = {.faceCount = 12, .partnerOffset = 0, .scoreLineInCountdown = true},
    };
}

TFacesForm::TFacesForm(const BoardContext& context, QWidget* parent) : BoardForm(definition(), context, parent) {}

} // namespace kippamoo::boards
