#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace kippamoo::boards {
struct BoardDefinition;
}

namespace picturegen {

struct OutputFile;

// Lays freshly drawn pictures over the program's resources, so that the real
// windows show them: the files and their resource lists go into a folder of
// their own, Qt's resource compiler packs them, and the pack is registered for
// as long as the overlay lives.
class ResourceOverlay {
public:
    // `files` holds the pictures and the resource lists (".qrc") that name
    // them. Throws std::runtime_error when the pack cannot be made.
    explicit ResourceOverlay(const QList<OutputFile>& files);
    ~ResourceOverlay();
    ResourceOverlay(const ResourceOverlay&) = delete;
    ResourceOverlay& operator=(const ResourceOverlay&) = delete;

private:
    QTemporaryDir m_folder;
    QString m_pack;
};

// The real board window at `scale` times 800 x 600, dealt and played to the
// game its menu preview shows.
QImage boardInPlay(const kippamoo::boards::BoardDefinition& board, int scale = 1);

// The real main menu: first as it opens, then with the pointer resting on
// each game button in turn, previewing its board.
QList<QImage> mainMenuShots();

} // namespace picturegen
