#include "Resources.h"

#include "Error.h"

#include <QFile>

namespace kippamoo::platform::resources {

QString path(const QString& type, const QString& name)
{
    return QStringLiteral(":/%1/%2").arg(type, name);
}

bool exists(const QString& type, const QString& name)
{
    return QFile::exists(path(type, name));
}

QByteArray load(const QString& type, const QString& name)
{
    QFile file(path(type, name));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Resource %1 of type %2 not found").arg(name, type));
    return file.readAll();
}

} // namespace kippamoo::platform::resources
