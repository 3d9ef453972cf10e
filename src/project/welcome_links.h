#pragma once

#include <QUrl>
#include <functional>

namespace storyloom {

// Opens an address (a web site, "mailto:" + an e-mail address) with the
// desktop's own handler for it. False when nothing could open it; callers
// stay silent about that.
bool OpenLink(const QUrl& url);

// Who opens links instead of the desktop (tests record them); an empty
// function brings the desktop back. Gives back the one it replaces.
using LinkOpener = std::function<bool(const QUrl& url)>;
LinkOpener SetLinkOpener(LinkOpener opener);

// The address an author typed for a web site, as a link: "www.example.org"
// without a scheme is taken as a web address.
QUrl WebSiteLink(const QString& site);

// The web site of the product, behind the logo: the player's setting
// "ProductSite" (application "Storyloom", section "Player"); empty by
// default, and then the logo opens nothing.
QString ProductSite();

} // namespace storyloom
