/*
 * Opens links through a replaceable opener kept in a function-local static, with QDesktopServices
 * as the fallback. It also builds links from typed site text and from the ProductSite setting.
 */
#include "project/welcome_links.h"

#include "platform/settings_store.h"

#include <QDesktopServices>
#include <utility>

namespace storyloom {

namespace {

LinkOpener& Opener() {
    static LinkOpener opener;
    return opener;
}

} // namespace

bool OpenLink(const QUrl& url) {
    // Invalid or empty URLs return false before any opener is asked.
    if (!url.isValid() || url.isEmpty()) return false;
    if (Opener()) return Opener()(url);
    return QDesktopServices::openUrl(url);
}

LinkOpener SetLinkOpener(LinkOpener opener) { return std::exchange(Opener(), std::move(opener)); }

QUrl WebSiteLink(const QString& site) { return QUrl::fromUserInput(site.trimmed()); }

QString ProductSite() {
    return SettingsStore::Current()
        .Get(QStringLiteral("Storyloom"), QStringLiteral("Player"), QStringLiteral("ProductSite"), QString())
        .trimmed();
}

} // namespace storyloom
