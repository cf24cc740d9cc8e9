#include "Resources.h"

#include "Error.h"

#include <QFile>
#include <QResource>

namespace kippamoo::platform::resources {
namespace {

// A resource, which says whether it is a file rather than a group of files.
class ResourceEntry final : public QResource {
public:
    using QResource::QResource;
    using QResource::children;
    using QResource::isFile;
};

} // namespace

QString path(const QString& type, const QString& name)
{
    return QStringLiteral(":/%1/%2").arg(type, name);
}

bool exists(const QString& type, const QString& name)
{
    return names(type).contains(name);
}

QStringList names(const QString& type)
{
    // The type's listing holds the names alone. A file looked up by its own
    // name has the first bytes of its data read, and the system maps the
    // pages around them with them, pictures that may never be shown.
    return ResourceEntry(QStringLiteral(":/") + type).children();
}

QByteArray load(const QString& type, const QString& name)
{
    // Resources are stored uncompressed in the executable: their bytes are
    // used where they lie, so that nothing is copied and only the pages read are touched.
    const ResourceEntry resource(path(type, name));
    if (resource.isValid() && resource.isFile() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
    QFile file(path(type, name));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Resource %1 of type %2 not found").arg(name, type));
    return file.readAll();
}

} // namespace kippamoo::platform::resources
