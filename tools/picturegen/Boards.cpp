#include "Boards.h"

#include "boards/BoardCatalogue.h"

#include <QHash>

#include <stdexcept>

namespace picturegen {
namespace {

// The faces this generator draws, by the board that shows them; the other
// boards' faces are drawings.
QHash<QString, QList<DrawnPicture>> drawnFacesOfBoards(const FaceLibrary& library)
{
    return {
        {QStringLiteral("ShapesForm"), library.shapes()},
        {QStringLiteral("NumMAtchForm"), library.numerals()},
        {QStringLiteral("AlphaMatchForm"), library.capitals()},
        {QStringLiteral("loAlphaForm"), library.smallLetters()},
        {QStringLiteral("UpLoForm"), library.smallLetters() + library.capitals()},
        {QStringLiteral("ColourMatchForm"), library.colours()},
        {QStringLiteral("FacesForm"), library.funnyFaces()},
    };
}

} // namespace

QList<BoardPictures> allBoards(const FaceLibrary& library)
{
    const QHash<QString, QList<DrawnPicture>> drawnFaces = drawnFacesOfBoards(library);
    QList<BoardPictures> boards;
    for (const kippamoo::boards::BoardDefinition& board : kippamoo::boards::boardCatalogue()) {
        const BoardPictures pictures{&board, drawnFaces.value(board.instanceName)};
        // The pictures drawn here must be the ones the catalogue names, value for value.
        for (qsizetype value = 0; value < pictures.faces.size(); ++value) {
            if (pictures.faces[value].name != board.faces.value(value))
                throw std::runtime_error("The faces drawn for " + board.instanceName.toStdString() +
                                         " are not the ones its board names");
        }
        boards.append(pictures);
    }
    return boards;
}

JpegKind previewKind(const kippamoo::boards::BoardDefinition& board)
{
    return board.preview.progressive ? JpegKind::Progressive : JpegKind::Baseline;
}

} // namespace picturegen
