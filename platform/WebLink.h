#pragma once

#include <QUrl>

#include <functional>

namespace kippamoo::platform {

// Asks the desktop to open a web address in the user's browser; false when
// nothing could open it. Tests replace the opener.
bool openWebAddress(const QUrl& address);

using WebAddressOpener = std::function<bool(const QUrl&)>;
void setWebAddressOpener(WebAddressOpener opener); // an empty opener restores the desktop's

} // namespace kippamoo::platform
