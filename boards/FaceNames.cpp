#include "FaceNames.h"

namespace kippamoo::boards::faces {
namespace {

QStringList letters(const QString& prefix, bool smallLetters)
{
    QStringList names;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        names.append(prefix + QChar::fromLatin1(smallLetters && letter != 'A' ? letter - 'A' + 'a' : letter));
    return names;
}

} // namespace

QStringList animals()
{
    return {QStringLiteral("Duck"), QStringLiteral("Elephant"), QStringLiteral("Horse"), QStringLiteral("unicorn"),
            QStringLiteral("Cat"),  QStringLiteral("Flamingo"), QStringLiteral("PIG"),   QStringLiteral("Lion"),
            QStringLiteral("tortoise"), QStringLiteral("Dog")};
}

QStringList animalWords()
{
    return {QStringLiteral("Duck2"), QStringLiteral("Elephant2"), QStringLiteral("Horse2"),
            QStringLiteral("Unicorn2"), QStringLiteral("Cat2"), QStringLiteral("flamingo2"),
            QStringLiteral("Pig2"), QStringLiteral("Lion2"), QStringLiteral("Tortoise2"), QStringLiteral("dog2")};
}

QStringList twelve()
{
    return animals() + QStringList{QStringLiteral("IMGRED"), QStringLiteral("IMGYELLOW")};
}

QStringList capitals()
{
    return letters(QStringLiteral("UP"), false);
}

// The first small letter's picture is spelled with a capital: loA.
QStringList smallLetters()
{
    return letters(QStringLiteral("lo"), true);
}

} // namespace kippamoo::boards::faces
