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
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <stdexcept>

namespace picturegen {
namespace {

// The picture sets of the menu and the icon; the card pictures' sets are the
// folders their files lie in.
const QString menuSet = QStringLiteral("menu");
const QString iconSet = QStringLiteral("icon");
const QString drawingListName = QStringLiteral("drawings.qrc");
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

QString group(const QString& set, const QString& entries)
{
    return QStringLiteral("  <qresource prefix=\"/%1\">\n%2  </qresource>\n").arg(set, entries);
}

// The entries of each picture set, the sets in the order first met.
class SetEntries {
public:
    void add(const QString& set, const QString& entry)
    {
        if (!m_order.contains(set))
            m_order.append(set);
        m_entries[set] += entry;
    }
    QString groups() const
    {
        QString text;
        for (const QString& set : m_order)
            text += group(set, m_entries.value(set));
        return text;
    }

private:
    QStringList m_order;
    QHash<QString, QString> m_entries;
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

PictureSet::PictureSet(const QString& picturesFolder)
    : m_folder(picturesFolder), m_finerFaces(finerFaceLibraries()), m_boards(allBoards(m_faces)), m_files(drawFiles())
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
        const ResourceOverlay overlay(forOverlay(files + resourceLists(false)));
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
    lists << OutputFile{drawingListName, drawingList(QString())};
    return lists;
}

QList<OutputFile> PictureSet::forOverlay(QList<OutputFile> files) const
{
    for (OutputFile& file : files) {
        if (file.path == drawingListName)
            file.bytes = drawingList(QDir(m_folder).absolutePath() + QLatin1Char('/'));
    }
    return files;
}

// The drawings are not drawn here: the boards whose faces are drawings name
// them, and each is listed once, in its set, as the file of its name.
QByteArray PictureSet::drawingList(const QString& filesFolder) const
{
    QString text = QStringLiteral(
        "<!DOCTYPE RCC>\n"
        "<!-- Written by kippamoo-picturegen (target regenerate-pictures): the drawings the boards name,\n"
        "     each once, grouped by picture set. -->\n"
        "<RCC version=\"1.0\">\n");
    SetEntries sets;
    QList<kippamoo::boards::PictureName> listed;
    for (const BoardPictures& pictures : m_boards) {
        if (!pictures.faces.isEmpty())
            continue;
        for (const kippamoo::boards::PictureName& face : pictures.board->faces) {
            if (listed.contains(face))
                continue;
            listed.append(face);
            sets.add(face.set, entry(face.name, QStringLiteral("%1%2/%3.svg").arg(filesFolder, face.set, face.name)));
        }
    }
    text += sets.groups();
    text += QStringLiteral("</RCC>\n");
    return text.toUtf8();
}

// One list for each resolution, so that each is built into a block of its own
// in the executable. A screen reads the pictures of one resolution, and the
// system maps a file's pages in runs: with the resolutions mixed, every
// picture read would bring its neighbours of the other resolutions along.
// Each picture is listed once, in its set, whichever boards show it.
QByteArray PictureSet::resourceList(bool withPreviews, int resolution) const
{
    QString text =
        QStringLiteral("<!DOCTYPE RCC>\n"
                       "<!-- Written by kippamoo-picturegen (target regenerate-pictures): the pictures drawn there at\n"
                       "     resolution %1, grouped by picture set and named as the code looks them up. -->\n"
                       "<RCC version=\"1.0\">\n")
            .arg(resolution);

    const bool menuResolution = resolution == 1 || resolution == FinerMenuResolution;
    if (menuResolution) {
        QString menu = entry(resolutionName(QStringLiteral("rockroll"), resolution), titleFile(resolution));
        for (const BoardPictures& pictures : m_boards) {
            if (withPreviews)
                menu +=
                    entry(resolutionName(pictures.board->previewName, resolution), previewFile(pictures, resolution));
        }
        if (resolution == 1)
            menu += entry(QStringLiteral("CloseGlyph"), QStringLiteral("menu/CloseGlyph.bmp"));
        text += group(menuSet, menu);
    }
    if (resolution == 1)
        text += group(iconSet, entry(QStringLiteral("MAINICON"), QStringLiteral("icon/MAINICON.png")));

    SetEntries sets;
    const FaceLibrary& library = resolution == 1 ? m_faces : libraryAt(m_finerFaces, resolution);
    for (const DrawnPicture& picture : library.all())
        sets.add(picture.name.set, entry(resolutionName(picture.name.name, resolution), picture.file));
    text += sets.groups();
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
