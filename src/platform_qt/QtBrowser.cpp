/*
 * Hands a URL to the desktop's default handler, refusing one that strict parsing finds invalid.
 */
#include "platform_qt/QtBrowser.h"

#include <QDesktopServices>
#include <QUrl>

namespace kel::qt {

bool QtBrowser::Open(const std::string& url) {
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid()) return false;
    return QDesktopServices::openUrl(address);
}

} // namespace kel::qt
