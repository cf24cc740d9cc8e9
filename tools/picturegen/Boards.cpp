#include "Boards.h"

#include "boards/BoardCatalogue.h"

#include <map>
#include <stdexcept>

namespace picturegen {
namespace {

// Every face this generator draws, by the name the catalogue gives it; the
// other boards' faces are drawings.
std::map<kippamoo::boards::PictureName, DrawnPicture> drawnFaces(const FaceLibrary& library)
{
    std::map<kippamoo::boards::PictureName, DrawnPicture> faces;
    for (const auto* set : {&library.shapes(), &library.numerals(), &library.capitals(), &library.smallLetters(),
                            &library.colours(), &library.funnyFaces()})
        for (const DrawnPicture& face : *set)
            faces.emplace(face.name, face);
    return faces;
}

} // namespace

QList<BoardPictures> allBoards(const FaceLibrary& library)
{
    const std::map<kippamoo::boards::PictureName, DrawnPicture> drawn = drawnFaces(library);
    QList<BoardPictures> boards;
    for (const kippamoo::boards::BoardDefinition& board : kippamoo::boards::boardCatalogue()) {
        BoardPictures pictures{&board, {}};
        for (const kippamoo::boards::PictureName& face : board.faces)
            if (const auto found = drawn.find(face); found != drawn.end())
                pictures.faces.append(found->second);
        // A board's faces are all drawn here, or all drawings.
        if (!pictures.faces.isEmpty() && pictures.faces.size() != board.faces.size())
            throw std::runtime_error("Only some of the faces of " + board.instanceName.toStdString() +
                                     " are drawn by the generator");
        boards.append(pictures);
    }
    return boards;
}

JpegKind previewKind(const kippamoo::boards::BoardDefinition& board)
{
    return board.preview.progressive ? JpegKind::Progressive : JpegKind::Baseline;
}

} // namespace picturegen
