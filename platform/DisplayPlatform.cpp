#include "DisplayPlatform.h"

#include "Error.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

#include <cstdio>

namespace kippamoo::platform {

// As Qt decides: its platform variable if set, else the session's type, which
// Qt does not follow on GNOME.
bool asksForWayland(const QByteArray& platformVariable, const QByteArray& sessionType, const QByteArray& desktops)
{
    if (!platformVariable.isEmpty())
        return platformVariable.startsWith("wayland");
    return sessionType == "wayland" && !desktops.toLower().contains("gnome");
}

bool waylandSupportInstalled()
{
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    for (const QString& folder : folders) {
        if (!QDir(folder + QStringLiteral("/platforms")).entryList({QStringLiteral("libqwayland-*.so")}).isEmpty())
            return true;
    }
    return false;
}

void fallBackFromMissingWayland()
{
    const QByteArray desktops = qgetenv("XDG_CURRENT_DESKTOP") + ':' + qgetenv("XDG_SESSION_DESKTOP");
    if (!asksForWayland(qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"), desktops) || waylandSupportInstalled())
        return;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        const char* line = "kippamoo: cannot open a window: Qt's Wayland support (the package qt6-wayland) "
                           "is not installed, and there is no X display to use instead.\n";
        std::fputs(line, stderr);
        throw Error(QString::fromLatin1(line).trimmed());
    }
    std::fputs("kippamoo: Qt's Wayland support (the package qt6-wayland) is not installed: "
               "using X11 through Xwayland.\n",
               stderr);
    qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace kippamoo::platform
