#include "DrawingIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <stdexcept>

namespace picturegen {

DrawingIndex::DrawingIndex(const QString& resourceListPath)
{
    QFile list(resourceListPath);
    if (!list.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read the drawings' resource list " + resourceListPath.toStdString());
    const QDir folder = QFileInfo(resourceListPath).absoluteDir();

    QXmlStreamReader reader(&list);
    QString prefix;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("qresource")) {
            prefix = reader.attributes().value(QLatin1String("prefix")).toString();
            if (prefix.startsWith(QLatin1Char('/')))
                prefix.remove(0, 1);
        } else if (reader.name() == QLatin1String("file")) {
            const QString alias = reader.attributes().value(QLatin1String("alias")).toString();
            const QString file = reader.readElementText().trimmed();
            const QString name = alias.isEmpty() ? QFileInfo(file).completeBaseName() : alias;
            m_files.insert(prefix + QLatin1Char('/') + name, folder.absoluteFilePath(file));
        }
    }
    if (reader.hasError())
        throw std::runtime_error("The drawings' resource list " + resourceListPath.toStdString() +
                                 " is damaged: " + reader.errorString().toStdString());
}

QString DrawingIndex::file(const QString& type, const QString& name) const
{
    return m_files.value(type + QLatin1Char('/') + name);
}

} // namespace picturegen
