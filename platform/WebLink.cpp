#include "WebLink.h"

#include <QDesktopServices>

namespace kippamoo::platform {
namespace {
WebAddressOpener replacement;
}

bool openWebAddress(const QUrl& address)
{
    if (replacement)
        return replacement(address);
    return QDesktopServices::openUrl(address);
}

void setWebAddressOpener(WebAddressOpener opener)
{
    replacement = std::move(opener);
}

} // namespace kippamoo::platform
