// The song search's hidden browser: the result links of the search engines decode
// their media address in script, so the song search opens each one in WebBrowser1 and
// waits for this hand-off (lists/songsearch.cpp).
#include "menus/Menu.h"

#include "app/globals.h"
#include "platform/browser.h"
#include "platform/rterror.h"
#include "platform/text.h"

namespace {

// The link that carries the decoded media address: <a id="urla">.
const QString kAddressLinkTag = QStringLiteral("A");
const QString kAddressLinkId = QStringLiteral("urla");

} // namespace

void Menu::WebBrowser1_DocumentComplete()
{
    rt::ErrorExit([&] {
        const QList<HtmlElement> all = WebBrowser1.Document().all();
        for (const HtmlElement &element : all) {
            if (rt::UCase(element.tagName()) == kAddressLinkTag && element.id() == kAddressLinkId) {
                AnchorHref = element.href();
                AnchorHrefReady = true;
                return;
            }
        }
        AnchorHref.clear();
        AnchorHrefReady = true;
    });
}
