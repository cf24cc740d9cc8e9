#include "musicpaiirsu.h"

#include "FaceNames.h"

namespace kippamoo::boards {

BoardDefinition TMusicMatchForm::definition()
{
    return {
        .instanceName = QStringLiteral("MusicMatchForm"),
        .resourceName = QStringLiteral("TMUSICMATCHFORM"),
        .title = QStringLiteral("Music Match"),
        .windowText = QStringLiteral("MusicMatchForm"),
        .windowColour = QColor(255, 251, 240),
        .textColour = QColor(128, 0, 0),
        .cardSize = 130,
        .scoreLabelLeft = 0,
        .faceNames = faces::twelve(),
        .rules = {.faceCount = 12, .partnerOffset = 0, .scoreLineInCountdown = true},
    };
}

TMusicMatchForm::TMusicMatchForm(const BoardContext& context, QWidget* parent) : BoardForm(definition(), context, parent) {}

} // namespace kippamoo::boards
