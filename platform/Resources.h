#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kippamoo::platform {

// Named resources built into the executable, looked up by type and name:
// effects under "WAVE", tunes under "RCDATA", pictures under their picture set
// ("menu", "cover", "letters", ...), the icon under "icon".
namespace resources {

bool exists(const QString& type, const QString& name);

// The names of the resources of a type, read without touching their bytes.
QStringList names(const QString& type);

// The resource's bytes, where they lie in the executable (valid for the
// program's life); throws platform::Error when there is no such resource.
QByteArray load(const QString& type, const QString& name);

// The resource path Qt uses for it, for code that wants a QIODevice or a file name.
QString path(const QString& type, const QString& name);

} // namespace resources
} // namespace kippamoo::platform
