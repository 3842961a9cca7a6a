/*
 * Sorts a link by its scheme and either hands it to the desktop, passes it to the installed
 * handler or refuses it.
 */
#include "kit/link_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// Created on first use, so it exists however early a handler is installed.
std::function<void(const QString&)>& ApplicationHandler() {
    static std::function<void(const QString&)> handler;
    return handler;
}

}  // namespace

LinkKind ClassifyLink(const QString& url) {
    // Tested on the raw text before parsing, so even a malformed link of this scheme reaches the
    // handler. "Kovaldi:" fails here and ends up refused.
    if (url.startsWith(QStringLiteral("kovaldi:"))) return LinkKind::kApplication;
    QUrl parsed(url);
    if (!parsed.isValid()) return LinkKind::kRefused;
    QString scheme = parsed.scheme().toLower();
    if (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) {
        // A web link must name a host: "http:page" is refused.
        return parsed.host().isEmpty() ? LinkKind::kRefused : LinkKind::kOutside;
    }
    if (scheme == QStringLiteral("mailto")) return LinkKind::kOutside;
    return LinkKind::kRefused;
}

void SetApplicationLinkHandler(std::function<void(const QString&)> handler) {
    ApplicationHandler() = std::move(handler);
}

bool OpenLink(const QString& url) {
    switch (ClassifyLink(url)) {
        case LinkKind::kOutside:
            return QDesktopServices::openUrl(QUrl(url));
        case LinkKind::kApplication:
            if (!ApplicationHandler()) return false;
            ApplicationHandler()(url);
            return true;
        case LinkKind::kRefused:
            break;
    }
    return false;
}
