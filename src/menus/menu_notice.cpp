// The online notice page: loaded by the hidden browser when the menu form loads, its
// notice shown in the monitor window's "Online" row. A load that fails (no answer
// within the network time-out, an error page, no complete OPTION element) starts the
// 5 s retry timer, whose sixth tick loads the page again; that goes on until a load
// succeeds. Without a notice address nothing is requested and nothing retried.
#include "menus/Menu.h"

#include "app/sites.h"
#include "lists/frmstate.h"
#include "menus/noticepage.h"
#include "platform/events.h"
#include "platform/rterror.h"
#include "platform/safety.h"
#include "platform/vsflexgrid.h"

namespace {

constexpr int kOnlineRow = 9;  // the monitor grid's "Online" row
constexpr int kValueCol = 2;
constexpr int kReloadTick = 5; // ticks counted before the reload (the sixth reloads)
const QString kOnlineLabel = QStringLiteral("Online");

// The monitor window is loaded and its grid set up (the row labels written).
bool MonitorGridReady()
{
    return ::frmstate.IsLoaded() && ::frmstate->MSF->TextMatrix(kOnlineRow, 1) == kOnlineLabel;
}

} // namespace

void Menu::ConnectNoticeHandlers()
{
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void Menu::NavigateNotice()
{
    const QString address = SiteAddress(QStringLiteral("notice"));
    if (address.isEmpty())
        return;
    // The address is a setting, yet it goes out only as a web page: anything else
    // counts as a failed load and is looked at again after the wait.
    if (!rt::IsAllowedAddress(address, rt::AddressUse::Fetch)) {
        Timer1.setEnabled(true);
        return;
    }
    WebBrowser2.Navigate2(address);
}

void Menu::WebBrowser2_DocumentComplete()
{
    bool shown = false;
    rt::ErrorExit([&] {
        rt::DoEvents();
        // The page as it came, so that a notice shows its markup and references as
        // they stand and an element left open counts as no notice.
        const QString page = DecodePage(WebBrowser2.ResponseBody(), WebBrowser2.ContentType());
        const std::optional<QString> text = ReadNoticeText(page);
        if (!text)
            return;
        // A notice that arrives while the program is still starting, before the
        // monitor grid is set up, would be wiped by that set-up: it counts as a miss
        // and is asked for again.
        if (!MonitorGridReady())
            return;
        ::frmstate->MSF->setTextMatrix(kOnlineRow, kValueCol, *text);
        shown = true;
    });
    if (!shown)
        Timer1.setEnabled(true);
}

void Menu::Timer1_Timer()
{
    if (NoticeRetryTicks >= kReloadTick) {
        NoticeRetryTicks = 0;
        Timer1.setEnabled(false);
        NavigateNotice();
        return;
    }
    NoticeRetryTicks += 1;
}
