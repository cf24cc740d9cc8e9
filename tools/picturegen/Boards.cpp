#include "Boards.h"

#include "boards/BoardCatalogue.h"

#include <stdexcept>

namespace picturegen {

QList<BoardPictures> allBoards(const FaceLibrary& library)
{
    using kippamoo::boards::boardDefinition;
    const auto board = [](const char16_t* instanceName) { return &boardDefinition(instanceName); };
    QList<BoardPictures> boards{
        {board(u"AnimalForm"), {}, JpegKind::Baseline, {{0, 7, 6, 1}, 4}},
        {board(u"AnimalWordForm"), {}, JpegKind::Baseline, {{2, 9, 5, 4}, 13}},
        {board(u"ShapesForm"), library.shapes(), JpegKind::Baseline, {{0, 7, 2, 3}, 8}},
        {board(u"NumMAtchForm"), library.numerals(), JpegKind::Baseline, {{2, 3, 1, 8}, 5}},
        {board(u"AlphaMatchForm"), library.capitals(), JpegKind::Baseline, {{0, 1, 2, 10}, 12}},
        {board(u"loAlphaForm"), library.smallLetters(), JpegKind::Baseline, {{0, 3, 6, 18}, 1}},
        {board(u"UpLoForm"), library.smallLetters() + library.capitals(), JpegKind::Baseline, {{0, 12, 18, 19}, 17}},
        {board(u"ColourMatchForm"), library.colours(), JpegKind::Progressive, {{10, 11, 3, 0}, 5}},
        {board(u"MusicMatchForm"), {}, JpegKind::Progressive, {{6, 10, 5, 2}, 8}},
        {board(u"FacesForm"), library.funnyFaces(), JpegKind::Progressive, {{0, 9, 4, 11}, 5}},
    };
    // The pictures drawn here must be the ones the catalogue names, value for value.
    for (const BoardPictures& pictures : boards) {
        for (qsizetype value = 0; value < pictures.faces.size(); ++value) {
            if (pictures.faces[value].name != pictures.board->faces.value(value))
                throw std::runtime_error("The faces drawn for " + pictures.board->instanceName.toStdString() +
                                         " are not the ones its board names");
        }
    }
    return boards;
}

} // namespace picturegen
