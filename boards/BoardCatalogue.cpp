/*
 * Builds one table of memory boards, from which the rest of the program takes a board's pictures,
 * spoken names, colours, rules, menu button and window maker. Lists of picture names are joined
 * with a picture set to make the faces, and lists of spoken names run beside them, so the same
 * index must mean the same face in both. The table is made once, on the first call of
 * boardCatalogue, and gets its face counts just before it is stored. The other lookups read that
 * stored table and change nothing. A board's place in the table is its menu slot, while
 * creationOrder gives a separate order for making the windows.
 */
#include "BoardCatalogue.h"

#include "LoAlphaU.h"
#include "UpAlphaU.h"
#include "alphamatch3u.h"
#include "coloursu.h"
#include "facepairsu.h"
#include "musicpaiirsu.h"
#include "numpairsu.h"
#include "pairs2u.h"
#include "pairsu.h"
#include "shapepairs3u.h"

#include <algorithm>
#include <stdexcept>

namespace kippamoo::boards {
namespace {

using namespace Qt::StringLiterals;

// Several boards reuse the animal boards' picture names for pictures of other things.
const QStringList animals{u"Duck"_s, u"Elephant"_s, u"Horse"_s, u"unicorn"_s, u"Cat"_s,
                          u"Flamingo"_s, u"PIG"_s, u"Lion"_s, u"tortoise"_s, u"Dog"_s};
// The word for each animal, in the same order.
const QStringList animalWords{u"Duck2"_s, u"Elephant2"_s, u"Horse2"_s, u"Unicorn2"_s, u"Cat2"_s,
                              u"flamingo2"_s, u"Pig2"_s, u"Lion2"_s, u"Tortoise2"_s, u"dog2"_s};
// IMGRED and IMGYELLOW take indexes 10 and 11, after the ten animals. The colour, music and funny
// face boards use this list. It must stay below animals, because objects at this level are
// constructed in the order they are written.
const QStringList twelve = animals + QStringList{u"IMGRED"_s, u"IMGYELLOW"_s};

// The 26 letters from `first`, each after `prefix`.
QStringList letters(const QString& prefix, char first)
{
    QStringList names;
    // The sum is worked out as an int and narrowed back to char. The last step gives 'A' + 25 =
    // 90, 'Z', or 'a' + 25 = 122, 'z', so both alphabets stay within the range of a signed char.
    for (char letter = 0; letter < 26; ++letter)
        names.append(prefix + QChar::fromLatin1(char(first + letter)));
    return names;
}

// UPA to UPZ, in alphabet order. The upper and lower case board counts on capitals and
// smallLetters having equal length and the same order, since that is how a letter finds its
// partner.
const QStringList capitals = letters(u"UP"_s, 'A');
// The first small letter's picture is spelled with a capital: loA, lob ... loz.
const QStringList smallLetters = QStringList{u"loA"_s} + letters(u"lo"_s, 'a').mid(1);

// What each face shows, as a screen reader says it, in the order of the
// pictures above. Two faces that do not pair never sound alike.
const QStringList spokenAnimals{u"Duck"_s, u"Elephant"_s, u"Horse"_s, u"Unicorn"_s, u"Cat"_s,
                                u"Flamingo"_s, u"Pig"_s, u"Lion"_s, u"Tortoise"_s, u"Dog"_s};
// Built from the spoken animals rather than animalWords, whose picture names carry a 2 that should
// not be read out. The added words keep the picture "Duck" and its partner "the word Duck" apart
// for a listener.
QStringList spokenWords()
{
    QStringList words;
    for (const QString& animal : spokenAnimals)
        words.append(u"the word "_s + animal);
    return words;
}
// The shape pictures are stored under the animal names, so Duck in the shapes set is the heart and
// Dog the shield.
const QStringList spokenShapes{u"heart"_s, u"diamond"_s, u"circle"_s, u"cross"_s, u"parallelogram"_s,
                               u"ring"_s, u"square"_s, u"triangle"_s, u"pentagon"_s, u"shield"_s};
// The order follows the picture names, not the numbers: Duck is at index 0 and shows 4, Lion is at
// index 7 and shows 0. Sorting this list would make the cards say the wrong number.
const QStringList spokenNumbers{u"the number 4"_s, u"the number 3"_s, u"the number 1"_s, u"the number 2"_s,
                                u"the number 7"_s, u"the number 8"_s, u"the number 9"_s, u"the number 0"_s,
                                u"the number 5"_s, u"the number 6"_s};
// The space in the prefix separates the words: index 2 gives "capital C", beside the picture UPC.
const QStringList spokenCapitals = letters(u"capital "_s, 'A');
const QStringList spokenSmallLetters = letters(u"small "_s, 'a');
// One colour for each name in twelve, so the last two, red and yellow, go with IMGRED and
// IMGYELLOW.
const QStringList spokenColours{u"green"_s, u"brown"_s, u"black"_s, u"blue"_s, u"lime green"_s, u"orange"_s,
                                u"pink"_s, u"purple"_s, u"grey"_s, u"navy blue"_s, u"red"_s, u"yellow"_s};
// The notes from middle C up are "the note ...", the octave above "the high note ...".
const QStringList spokenNotes{u"the high note D"_s, u"the high note C"_s, u"the note A"_s, u"the note B"_s,
                              u"the note F"_s, u"the note G"_s, u"the note C"_s, u"the note D"_s,
                              u"the high note E"_s, u"the high note F"_s, u"the note E"_s, u"the high note G"_s};
// One description for each name in twelve, in that order; a new picture there needs a new entry
// here and in the lists of colours and notes.
const QStringList spokenFunnyFaces{
    u"a laughing egg with yellow hair"_s, u"a red ball with glasses"_s, u"a yellow egg with big ears"_s,
    u"a purple ball with spiky hair"_s, u"a pale green ghost"_s, u"an orange face with its tongue out"_s,
    u"a shaggy green monster"_s, u"a pink face with yellow pigtails"_s, u"a blue drop with red lips"_s,
    u"a robot on wheels"_s, u"a grey head with straw hair"_s, u"a green alien with goggle eyes"_s};

// The pictures of these names in one picture set.
QList<PictureName> inSet(const QString& set, const QStringList& names)
{
    QList<PictureName> pictures;
    // The set tells equal names apart: Duck in "animals" and Duck in "numbers" are different
    // pictures. The order of names is kept, as the spoken lists depend on it.
    for (const QString& name : names)
        pictures.append({set, name});
    return pictures;
}

// Colours shared by the boards below. The music board's button uses cream, while its window colour
// is the same value written out in numbers, so changing one leaves the other as it was.
const QColor teal(0, 128, 128);
const QColor paleYellow(255, 255, 202);
const QColor maroon(128, 0, 0);
const QColor cream(255, 251, 240);

// Gives each window class a function of the same signature, so the table can hold a maker for
// every board without making a window. Window must derive from BoardForm and take a context and a
// parent. The caller owns the result.
template <typename Window>
std::unique_ptr<BoardForm> makeWindow(const BoardContext& context, QWidget* parent)
{
    return std::make_unique<Window>(context, parent);
}

// The deal draws from every face but the partners.
QList<BoardDefinition> withFaceCounts(QList<BoardDefinition> boards)
{
    // Picture - Word Pairs has 20 faces and an offset of 10, giving 10; Upper - Lower Pairs has 52
    // and 26, giving 26. With an offset of 0 every face counts, as with the 12 colours. The offset
    // must not exceed the number of faces, or the count turns negative.
    for (BoardDefinition& board : boards)
        board.rules.faceCount = int(board.faces.size()) - board.rules.partnerOffset;
    return boards;
}

} // namespace

// The returned reference is to the one shared table, so callers can keep references to its entries
// while the program runs. The first call must come after the lists above are constructed, so not
// from a static initialiser in another source file.
const QList<BoardDefinition>& boardCatalogue()
{
    // Where partnerOffset is not 0, the partners follow in the same order: unicorn is face 3 and
    // its word face 13. Faces and spokenFaces must be joined in the same order too. The bare
    // window probe keeps its own count of 10 boards, which has to follow any row added or removed
    // here.
    static const QList<BoardDefinition> boards = withFaceCounts({
        {.instanceName = u"AnimalForm"_s, .previewName = u"pairs"_s,
         .title = u"Picture Pairs"_s, .windowText = u"Pairs"_s,
         .windowColour = {198, 255, 218}, .textColour = teal, .cardSize = 126, .scoreLabelLeft = 0,
         .faces = inSet(u"animals"_s, animals),
         .spokenFaces = spokenAnimals,
         .rules = {.partnerOffset = 0, .scoreLineInCountdown = false},
         .menuButton = {u"Pictures"_s, {199, 255, 196}, u"SpeedButton1"_s},
         .creationOrder = 7, .makeWindow = makeWindow<TAnimalForm>,
         .preview = {{0, 7, 6, 1}, 4, false}},
        {.instanceName = u"AnimalWordForm"_s, .previewName = u"Pairs2"_s,
         .title = u"Picture - Word Pairs"_s, .windowText = u"Picture - Word Pairs"_s,
         .windowColour = {255, 196, 196}, .textColour = teal, .cardSize = 126, .scoreLabelLeft = 0,
         .faces = inSet(u"animals"_s, animals) + inSet(u"words"_s, animalWords),
         .spokenFaces = spokenAnimals + spokenWords(),
         .rules = {.partnerOffset = 10, .scoreLineInCountdown = true},
         .menuButton = {u"Picture - Words"_s, {255, 196, 196}, u"SpeedButton2"_s},
         .creationOrder = 1, .makeWindow = makeWindow<TAnimalWordForm>,
         .preview = {{2, 9, 5, 4}, 13, false}},
        {.instanceName = u"ShapesForm"_s, .previewName = u"shapes"_s,
         .title = u"Shape Pairs"_s, .windowText = u"Shape Pairs"_s,
         .windowColour = {255, 106, 181}, .textColour = {0, 64, 0}, .cardSize = 126, .scoreLabelLeft = 0,
         .faces = inSet(u"shapes"_s, animals),
         .spokenFaces = spokenShapes,
         .rules = {.partnerOffset = 0, .scoreLineInCountdown = true},
         .menuButton = {u"Shapes"_s, {255, 106, 181}, u"SpeedButton3"_s},
         .creationOrder = 2, .makeWindow = makeWindow<TShapesForm>,
         .preview = {{0, 7, 2, 3}, 8, false}},
        {.instanceName = u"NumMAtchForm"_s, .previewName = u"numbers"_s,
         .title = u"Number Pairs"_s, .windowText = u"NumMAtchForm"_s,
         .windowColour = {255, 128, 255}, .textColour = paleYellow, .cardSize = 126, .scoreLabelLeft = 0,
         .faces = inSet(u"numbers"_s, animals),
         .spokenFaces = spokenNumbers,
         .rules = {.partnerOffset = 0, .scoreLineInCountdown = true},
         .menuButton = {u"Numbers"_s, {255, 128, 255}, u"SpeedButton4"_s},
         .creationOrder = 3, .makeWindow = makeWindow<TNumMAtchForm>,
         .preview = {{2, 3, 1, 8}, 5, false}},
        {.instanceName = u"AlphaMatchForm"_s, .previewName = u"upletters"_s,
         .title = u"Uppercase Pairs"_s, .windowText = u"AlphaMatchForm"_s,
         .windowColour = {128, 128, 255}, .textColour = paleYellow, .cardSize = 126, .scoreLabelLeft = 0,
         .faces = inSet(u"letters"_s, capitals),
         .spokenFaces = spokenCapitals,
         .rules = {.partnerOffset = 0, .scoreLineInCountdown = false},
         .menuButton = {u"Letters 'A'"_s, {128, 128, 255}, u"SpeedButton5"_s},
         .creationOrder = 4, .makeWindow = makeWindow<TAlphaMatchForm>,
         .preview = {{0, 1, 2, 10}, 12, false}},
        {.instanceName = u"loAlphaForm"_s, .previewName = u"loletters"_s,
         .title = u"Lower Case Pairs"_s, .windowText = u"loAlphaForm"_s,
         .windowColour = teal, .textColour = paleYellow, .cardSize = 126, .scoreLabelLeft = 0,
         .faces = inSet(u"letters"_s, smallLetters),
         .spokenFaces = spokenSmallLetters,
         .rules = {.partnerOffset = 0, .scoreLineInCountdown = true},
         .menuButton = {u"Letters 'a'"_s, Qt::white, u"SpeedButton6"_s},
         .creationOrder = 5, .makeWindow = makeWindow<TloAlphaForm>,
         .preview = {{0, 3, 6, 18}, 1, false}},
        {.instanceName = u"UpLoForm"_s, .previewName = u"uplo"_s,
         .title = u"Upper - Lower Pairs"_s, .windowText = u"UpLoForm"_s,
         .windowColour = {196, 255, 255}, .textColour = teal, .cardSize = 126, .scoreLabelLeft = 4,
         .faces = inSet(u"letters"_s, smallLetters + capitals),
         .spokenFaces = spokenSmallLetters + spokenCapitals,
         .rules = {.partnerOffset = 26, .scoreLineInCountdown = true},
         .menuButton = {u"Letters 'A - a'"_s, {196, 255, 255}, u"SpeedButton7"_s},
         .creationOrder = 6, .makeWindow = makeWindow<TUpLoForm>,
         .preview = {{0, 12, 18, 19}, 17, false}},
        {.instanceName = u"ColourMatchForm"_s, .previewName = u"TheColours"_s,
         .title = u"Colours"_s, .windowText = u"ColourMatchForm"_s,
         .windowColour = {242, 230, 255}, .textColour = {0, 64, 128}, .cardSize = 130, .scoreLabelLeft = 0,
         .faces = inSet(u"colours"_s, twelve),
         .spokenFaces = spokenColours,
         .rules = {.partnerOffset = 0, .scoreLineInCountdown = true},
         .menuButton = {u"Colours"_s, {242, 230, 255}, u"SpeedButton9"_s},
         .creationOrder = 9, .makeWindow = makeWindow<TColourMatchForm>,
         .preview = {{10, 11, 3, 0}, 5, true}},
        {.instanceName = u"MusicMatchForm"_s, .previewName = u"TheMusic"_s,
         .title = u"Music Match"_s, .windowText = u"MusicMatchForm"_s,
         .windowColour = {255, 251, 240}, .textColour = maroon, .cardSize = 130, .scoreLabelLeft = 0,
         .faces = inSet(u"music"_s, twelve),
         .spokenFaces = spokenNotes,
         .rules = {.partnerOffset = 0, .scoreLineInCountdown = true},
         .menuButton = {u"Music"_s, cream, u"SpeedButton10"_s},
         .creationOrder = 8, .makeWindow = makeWindow<TMusicMatchForm>,
         .preview = {{6, 10, 5, 2}, 8, true}},
        {.instanceName = u"FacesForm"_s, .previewName = u"TheFaces"_s,
         .title = u"Funny Faces"_s, .windowText = u"FacesForm"_s,
         .windowColour = {255, 223, 223}, .textColour = maroon, .cardSize = 130, .scoreLabelLeft = 0,
         .faces = inSet(u"faces"_s, twelve),
         .spokenFaces = spokenFunnyFaces,
         .rules = {.partnerOffset = 0, .scoreLineInCountdown = true},
         .menuButton = {u"Funny Faces"_s, {255, 157, 206}, u"SpeedButton11"_s},
         .creationOrder = 10, .makeWindow = makeWindow<TFacesForm>,
         .preview = {{0, 9, 4, 11}, 5, true}},
    });
    return boards;
}

// Returns indexes into the catalogue, not the creationOrder values themselves. With the present
// table the result is 1, 2, 3, 4, 5, 6, 0, 8, 7, 9.
QList<int> menuSlotsInCreationOrder()
{
    QList<int> menuSlots;
    for (int slot = 0; slot < boardCatalogue().size(); ++slot)
        menuSlots.append(slot);
    // Sorts the slots by the creationOrder each one leads to. The values must be distinct, because
    // this sort does not promise to keep equal ones in menu order.
    std::ranges::sort(menuSlots, {}, [](int slot) { return boardCatalogue().at(slot).creationOrder; });
    return menuSlots;
}

// The set comes first and the picture's name second, and the two differ in their capital letter.
PictureName cardBack()
{
    return {u"cover"_s, u"Cover"_s};
}

// The match is exact, capitals included: "loAlphaForm" is found, "LoAlphaForm" is not. The result
// refers to the entry in the shared table, not to a copy.
const BoardDefinition& boardDefinition(QStringView instanceName)
{
    for (const BoardDefinition& board : boardCatalogue()) {
        if (board.instanceName == instanceName)
            return board;
    }
    throw std::out_of_range("No board is called " + instanceName.toString().toStdString());
}

} // namespace kippamoo::boards
