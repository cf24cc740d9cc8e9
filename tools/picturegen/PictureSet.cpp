#include "PictureSet.h"

#include "DesktopIcons.h"
#include "IndexedFiles.h"
#include "JpegWriter.h"
#include "SmallPictures.h"
#include "TitlePicture.h"
#include "WindowShots.h"

#include "boards/BoardDefinition.h"
#include "platform/PictureResolution.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <stdexcept>

namespace picturegen {
namespace {

const QString mainWindow = QStringLiteral("TMAINFORM");
// The resource lists, one for each resolution the pictures are stored at.
constexpr int StoredResolutions[] = {1, 2, 3};

QString resourceListName(int resolution)
{
    return QStringLiteral("%1.qrc").arg(kippamoo::platform::resolutionName(QStringLiteral("pictures"), resolution));
}
constexpr QSize PreviewSize{350, 262};
// The menu keeps its size on every screen; its title picture and previews are
// also stored at this resolution, for screens of twice the pixel ratio.
constexpr int FinerMenuResolution = 2;
constexpr int FinerFaceResolutions[] = {2, 3};

// Where the faces drawn at a finer resolution are among the finer libraries.
qsizetype finerIndex(int resolution)
{
    return std::distance(std::begin(FinerFaceResolutions),
                         std::find(std::begin(FinerFaceResolutions), std::end(FinerFaceResolutions), resolution));
}

using kippamoo::platform::resolutionName;

QString previewFile(const BoardPictures& pictures, qreal resolution = 1)
{
    return QStringLiteral("menu/%1.jpg").arg(resolutionName(pictures.board->previewName, resolution));
}

QString titleFile(qreal resolution = 1)
{
    return QStringLiteral("menu/%1.jpg").arg(resolutionName(QStringLiteral("rockroll"), resolution));
}

QList<FaceLibrary> finerFaceLibraries()
{
    QList<FaceLibrary> libraries;
    for (const int resolution : FinerFaceResolutions)
        libraries.append(FaceLibrary(resolution));
    return libraries;
}

QList<QList<BoardPictures>> boardsOf(const QList<FaceLibrary>& libraries)
{
    QList<QList<BoardPictures>> boards;
    for (const FaceLibrary& library : libraries)
        boards.append(allBoards(library));
    return boards;
}

const FaceLibrary& libraryAt(const QList<FaceLibrary>& libraries, qreal resolution)
{
    for (const FaceLibrary& library : libraries) {
        if (qFuzzyCompare(library.resolution(), qreal(resolution)))
            return library;
    }
    throw std::logic_error("No faces are drawn at resolution " + std::to_string(resolution));
}

QString entry(const QString& name, const QString& file)
{
    return QStringLiteral("    <file alias=\"%1\">%2</file>\n").arg(name, file);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

PictureSet::PictureSet(const QString& picturesFolder)
    : m_folder(picturesFolder),
      m_finerFaces(finerFaceLibraries()),
      m_boards(allBoards(m_faces)),
      m_finerBoards(boardsOf(m_finerFaces)),
      m_files(drawFiles())
{
}

QList<OutputFile> PictureSet::drawFiles() const
{
    QList<OutputFile> files;
    for (const DrawnPicture& picture : m_faces.all())
        files << OutputFile{picture.file, encodeJpeg(picture.image, JpegKind::Baseline)};
    for (const FaceLibrary& library : m_finerFaces) {
        for (const DrawnPicture& picture : library.all())
            files << OutputFile{picture.file, encodeJpeg(picture.image, JpegKind::Baseline)};
    }

    files << OutputFile{titleFile(), encodeJpeg(titlePicture(m_faces), JpegKind::Progressive)};
    files << OutputFile{titleFile(FinerMenuResolution),
                        encodeJpeg(titlePicture(libraryAt(m_finerFaces, FinerMenuResolution)), JpegKind::Progressive)};
    files << OutputFile{QStringLiteral("menu/CloseGlyph.bmp"), encodeSixteenColourBitmap(closeGlyph())};
    files << OutputFile{QStringLiteral("icon/MAINICON.png"), encodeSixteenColourPng(applicationIcon(), iconGround)};

    // Each preview is its board's window in play, showing the pictures above.
    QList<OutputFile> previews;
    {
        const ResourceOverlay overlay(m_folder, files + resourceLists(false));
        for (const BoardPictures& pictures : m_boards) {
            for (const int resolution : {1, FinerMenuResolution}) {
                // The finer preview is the board laid out at that multiple of
                // its size, showing the finer faces, as a large screen shows it.
                const QImage window = boardInPlay(*pictures.board, resolution);
                const QImage preview =
                    window.scaled(PreviewSize * resolution, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                previews << OutputFile{previewFile(pictures, resolution),
                                       encodeJpeg(preview, previewKind(*pictures.board))};
            }
        }
    }
    files << previews;
    files << desktopIcons();
    files << resourceLists(true);
    return files;
}

QList<OutputFile> PictureSet::resourceLists(bool withPreviews) const
{
    QList<OutputFile> lists;
    for (const int resolution : StoredResolutions)
        lists << OutputFile{resourceListName(resolution), resourceList(withPreviews, resolution)};
    return lists;
}

// One list for each resolution, so that each is built into a block of its own
// in the executable. A screen reads the pictures of one resolution, and the
// system maps a file's pages in runs: with the resolutions mixed, every
// picture read would bring its neighbours of the other resolutions along.
QByteArray PictureSet::resourceList(bool withPreviews, int resolution) const
{
    QString text = QStringLiteral(
                       "<!DOCTYPE RCC>\n"
                       "<!-- Written by kippamoo-picturegen (target regenerate-pictures): the pictures drawn there at\n"
                       "     resolution %1, grouped by the window that carries them and named as the code looks them up. -->\n"
                       "<RCC version=\"1.0\">\n")
                       .arg(resolution);

    const bool menuResolution = resolution == 1 || resolution == FinerMenuResolution;
    if (menuResolution) {
        text += QStringLiteral("  <qresource prefix=\"/%1\">\n").arg(mainWindow);
        text += entry(resolutionName(QStringLiteral("rockroll"), resolution), titleFile(resolution));
        for (const BoardPictures& pictures : m_boards) {
            if (withPreviews)
                text += entry(resolutionName(pictures.board->previewName, resolution), previewFile(pictures, resolution));
        }
        if (resolution == 1)
            text += entry(QStringLiteral("CloseGlyph"), QStringLiteral("menu/CloseGlyph.bmp"));
        text += QStringLiteral("  </qresource>\n");
    }
    if (resolution == 1) {
        text += QStringLiteral("  <qresource prefix=\"/ICON\">\n");
        text += entry(QStringLiteral("MAINICON"), QStringLiteral("icon/MAINICON.png"));
        text += QStringLiteral("  </qresource>\n");
    }

    // Every board carries the one card back; the boards whose faces are
    // drawings find those in the drawings' resource list.
    const auto entryAt = [resolution](const DrawnPicture& picture) {
        return entry(resolutionName(picture.name, resolution), picture.file);
    };
    for (qsizetype board = 0; board < m_boards.size(); ++board) {
        const FaceLibrary& library = resolution == 1 ? m_faces : libraryAt(m_finerFaces, resolution);
        const BoardPictures& pictures = resolution == 1 ? m_boards[board] : m_finerBoards[finerIndex(resolution)][board];
        text += QStringLiteral("  <qresource prefix=\"/%1\">\n").arg(pictures.board->resourceName);
        text += entryAt(library.cover());
        for (const DrawnPicture& face : pictures.faces)
            text += entryAt(face);
        text += QStringLiteral("  </qresource>\n");
    }
    text += QStringLiteral("</RCC>\n");
    return text.toUtf8();
}

void PictureSet::writeAll() const
{
    int written = 0;
    int unchanged = 0;
    const QDir folder(m_folder);
    for (const OutputFile& file : files()) {
        const QString path = folder.filePath(file.path);
        if (readFile(path) == file.bytes) {
            ++unchanged;
            continue;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile output(path);
        if (!output.open(QIODevice::WriteOnly) || output.write(file.bytes) != file.bytes.size() || !output.commit())
            throw std::runtime_error("Cannot write " + path.toStdString() + ": " + output.errorString().toStdString());
        ++written;
    }
    std::printf("kippamoo-picturegen: %d files written, %d unchanged, in %s\n", written, unchanged,
                qPrintable(folder.absolutePath()));
}

} // namespace picturegen
