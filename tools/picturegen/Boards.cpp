#include "Boards.h"

#include "DrawingIndex.h"
#include "FaceLibrary.h"

namespace picturegen {
namespace {

const QColor teal(0, 128, 128);
const QColor paleYellow(255, 255, 202);
const QColor maroon(128, 0, 0);

QList<CardFace> drawnFaces(const QList<DrawnPicture>& pictures)
{
    QList<CardFace> faces;
    for (const DrawnPicture& picture : pictures)
        faces << CardFace{picture.name, picture.image, picture.file, {}};
    return faces;
}

QList<CardFace> vectorFaces(const DrawingIndex& drawings, const QString& type, const QStringList& names)
{
    QList<CardFace> faces;
    for (const QString& name : names)
        faces << CardFace{name, {}, {}, drawings.file(type, name)};
    return faces;
}

const QStringList wordNames{QStringLiteral("Duck2"),     QStringLiteral("Elephant2"), QStringLiteral("Horse2"),
                            QStringLiteral("Unicorn2"),  QStringLiteral("Cat2"),      QStringLiteral("flamingo2"),
                            QStringLiteral("Pig2"),      QStringLiteral("Lion2"),     QStringLiteral("Tortoise2"),
                            QStringLiteral("dog2")};

} // namespace

QList<Board> allBoards(const FaceLibrary& library, const DrawingIndex& drawings)
{
    QList<Board> boards;

    Board pictures;
    pictures.resourceName = QStringLiteral("TANIMALFORM");
    pictures.title = QStringLiteral("Picture Pairs");
    pictures.windowColour = QColor(198, 255, 218);
    pictures.textColour = teal;
    pictures.previewName = QStringLiteral("pairs");
    pictures.facesStoredHere = false;
    pictures.faces = vectorFaces(drawings, pictures.resourceName, faceNames(10));
    pictures.previewPairs = {0, 7, 6, 1};
    pictures.previewTry = 4;
    boards << pictures;

    Board words = pictures;
    words.resourceName = QStringLiteral("TANIMALWORDFORM");
    words.title = QStringLiteral("Picture - Word Pairs");
    words.windowColour = QColor(255, 196, 196);
    words.previewName = QStringLiteral("Pairs2");
    words.partnerOffset = 10;
    words.faces = vectorFaces(drawings, words.resourceName, faceNames(10) + wordNames);
    words.previewPairs = {2, 9, 5, 4};
    words.previewTry = 13;
    boards << words;

    Board shapes;
    shapes.resourceName = QStringLiteral("TSHAPESFORM");
    shapes.title = QStringLiteral("Shape Pairs");
    shapes.windowColour = QColor(255, 106, 181);
    shapes.textColour = QColor(0, 64, 0);
    shapes.previewName = QStringLiteral("shapes");
    shapes.faces = drawnFaces(library.shapes());
    shapes.previewPairs = {0, 7, 2, 3};
    shapes.previewTry = 8;
    boards << shapes;

    Board numbers = shapes;
    numbers.resourceName = QStringLiteral("TNUMMATCHFORM");
    numbers.title = QStringLiteral("Number Pairs");
    numbers.windowColour = QColor(255, 128, 255);
    numbers.textColour = paleYellow;
    numbers.previewName = QStringLiteral("numbers");
    numbers.faces = drawnFaces(library.numerals());
    numbers.previewPairs = {2, 3, 1, 8};
    numbers.previewTry = 5;
    boards << numbers;

    Board capitals = numbers;
    capitals.resourceName = QStringLiteral("TALPHAMATCHFORM");
    capitals.title = QStringLiteral("Uppercase Pairs");
    capitals.windowColour = QColor(128, 128, 255);
    capitals.previewName = QStringLiteral("upletters");
    capitals.faces = drawnFaces(library.capitals());
    capitals.previewPairs = {0, 1, 2, 10};
    capitals.previewTry = 12;
    boards << capitals;

    Board smalls = numbers;
    smalls.resourceName = QStringLiteral("TLOALPHAFORM");
    smalls.title = QStringLiteral("Lower Case Pairs");
    smalls.windowColour = teal;
    smalls.previewName = QStringLiteral("loletters");
    smalls.faces = drawnFaces(library.smallLetters());
    smalls.previewPairs = {0, 3, 6, 18};
    smalls.previewTry = 1;
    boards << smalls;

    Board upperLower;
    upperLower.resourceName = QStringLiteral("TUPLOFORM");
    upperLower.title = QStringLiteral("Upper - Lower Pairs");
    upperLower.windowColour = QColor(196, 255, 255);
    upperLower.textColour = teal;
    upperLower.scoreLabelLeft = 4;
    upperLower.previewName = QStringLiteral("uplo");
    upperLower.partnerOffset = 26;
    upperLower.faces = drawnFaces(library.smallLetters()) + drawnFaces(library.capitals());
    upperLower.previewPairs = {0, 12, 18, 19};
    upperLower.previewTry = 17;
    boards << upperLower;

    Board colours;
    colours.resourceName = QStringLiteral("TCOLOURMATCHFORM");
    colours.title = QStringLiteral("Colours");
    colours.windowColour = QColor(242, 230, 255);
    colours.textColour = QColor(0, 64, 128);
    colours.cardSize = 130;
    colours.previewName = QStringLiteral("TheColours");
    colours.previewKind = JpegKind::Progressive;
    colours.faces = drawnFaces(library.colours());
    colours.previewPairs = {10, 11, 3, 0};
    colours.previewTry = 5;
    boards << colours;

    Board music = colours;
    music.resourceName = QStringLiteral("TMUSICMATCHFORM");
    music.title = QStringLiteral("Music Match");
    music.windowColour = QColor(255, 251, 240);
    music.textColour = maroon;
    music.previewName = QStringLiteral("TheMusic");
    music.facesStoredHere = false;
    music.faces = vectorFaces(drawings, music.resourceName, faceNames(12));
    music.previewPairs = {6, 10, 5, 2};
    music.previewTry = 8;
    boards << music;

    Board funny = colours;
    funny.resourceName = QStringLiteral("TFACESFORM");
    funny.title = QStringLiteral("Funny Faces");
    funny.windowColour = QColor(255, 223, 223);
    funny.textColour = maroon;
    funny.previewName = QStringLiteral("TheFaces");
    funny.faces = drawnFaces(library.funnyFaces());
    funny.previewPairs = {0, 9, 4, 11};
    funny.previewTry = 5;
    boards << funny;

    return boards;
}

} // namespace picturegen
