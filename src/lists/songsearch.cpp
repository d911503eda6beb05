#include "lists/songsearch.h"

#include "app/globals.h"
#include "app/sites.h"
#include "lists/frmList.h"
#include "lists/frmstate.h"
#include "platform/rterror.h"
#include "platform/text.h"
#include "player/frmMain.h"

namespace {

std::function<QString()> &UrlSource()
{
    static std::function<QString()> source;
    return source;
}

// Row 16 + slot of the monitor grid carries the mark of the address being tried.
void MarkMonitorSlot(int slot)
{
    if (!::frmstate.IsLoaded())
        return;
    VSFlexGrid &grid = *::frmstate.peek().MSF;
    const int row = 16 + slot;
    grid.setCell(flexcpPicture, row, 0, ::frmList->NowPlay->Picture());
    grid.setCell(flexcpForeColor, row, 2, QVariant::fromValue<uint>(rt::RGB(77, 163, 12)));
}

} // namespace

QString GetSongUrl()
{
    QString result;
    bool blank = true;
    rt::ResumeNext([&] {
        VSFlexGrid &grid = *::frmList->MSF1;
        const int row = grid.Row();
        blank = row < 1 || rt::Trim(grid.TextMatrix(row, 1)).isEmpty();
    });
    if (blank)
        return result;
    rt::ResumeNext([&] { MarkMonitorSlot(StoredAddressIndex); });
    if (UrlSource())
        rt::ResumeNext([&] { result = UrlSource()(); });
    // The engines' result pages are read by the song search engines; until then no
    // address is found, and the player's failure to open "" moves on.
    return result;
}

QString SogouListenPrefix()
{
    const QString host = SiteAddress(QStringLiteral("sogoulisten"));
    return host.isEmpty() ? QString() : host + QStringLiteral("listenV2.jsp?");
}

void SetSongUrlSource(std::function<QString()> source)
{
    UrlSource() = std::move(source);
}
