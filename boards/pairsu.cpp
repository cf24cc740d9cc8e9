#include "pairsu.h"

namespace kippamoo::boards {

BoardDefinition TAnimalForm::definition()
{
    BoardDefinition board;
    board.instanceName = QStringLiteral("AnimalForm");
    board.resourceName = QStringLiteral("TANIMALFORM");
    board.title = QStringLiteral("Picture Pairs");
    board.windowText = QStringLiteral("Pairs");
    board.windowColour = QColor(198, 255, 218);
    board.textColour = QColor(0, 128, 128);
    board.cardSize = 126;
    board.faceNames = {QStringLiteral("Duck"), QStringLiteral("Elephant"), QStringLiteral("Horse"),
                       QStringLiteral("unicorn"), QStringLiteral("Cat"), QStringLiteral("Flamingo"),
                       QStringLiteral("PIG"), QStringLiteral("Lion"), QStringLiteral("tortoise"),
                       QStringLiteral("Dog")};
    board.rules = {.faceCount = 10, .partnerOffset = 0, .scoreLineInCountdown = false};
    return board;
}

TAnimalForm::TAnimalForm(const BoardContext& context, QWidget* parent)
    : BoardForm(definition(), context, parent)
{
}

} // namespace kippamoo::boards
