#pragma once

#include <QHash>
#include <QString>

namespace picturegen {

// Where the vector drawings of the other boards live: read from the resource
// list that embeds them, so the previews show exactly what the program shows.
class DrawingIndex {
public:
    // Reads a Qt resource list; throws std::runtime_error when it cannot be read.
    explicit DrawingIndex(const QString& resourceListPath);

    // The file of the drawing that resource group `type` holds as `name`, or
    // an empty string when there is none.
    QString file(const QString& type, const QString& name) const;

private:
    QHash<QString, QString> m_files; // "type/name" -> absolute file path
};

} // namespace picturegen
