/*
 * Gives the rest of the program its options and its shared variables. Each option accessor reads
 * or sets one check mark of the menu form's items, so the menu, the configuration and the code all
 * use one store. The shared variables are fields of a single SharedState record hidden in this
 * file, and each global name is a reference bound to one field. ResetSharedState can therefore
 * refill the whole record with one assignment while every reference keeps pointing at the same
 * storage. The three work generations stand outside the record and keep their counts across a
 * reset.
 */
#include "globals.h"

#include "menus/Menu.h"
#include "pictures/picturepages.h"

// ---- User options: the menu form's check marks ------------------------------------

bool ForceUpdateChecked()
{
    // The setter below writes the same item, so a value set there is the check mark the menu shows
    // and the value this getter reads back.
    return ::Menu->more[1].Checked;
}
void SetForceUpdateChecked(bool checked)
{
    ::Menu->more[1].Checked = checked;
}
bool SingerProfileOn()
{
    return ::Menu->more[0].Checked;
}
void SetSingerProfileOn(bool on)
{
    ::Menu->more[0].Checked = on;
}
bool SearchWithSinger()
{
    return ::Menu->more[2].Checked;
}
bool FollowPlayingRow()
{
    return ::Menu->more[3].Checked;
}

bool SwitchOnConnectTimeout()
{
    return ::Menu->Sets[0].Checked;
}
bool SkipBadAddresses()
{
    return ::Menu->Sets[1].Checked;
}
bool CleanTitlesBeforeSearch()
{
    return ::Menu->Sets[4].Checked;
}
bool AutoDownloadLyrics()
{
    return ::Menu->Sets[6].Checked;
}
bool CheckLyricsFormat()
{
    return ::Menu->Sets[7].Checked;
}
void SetCheckLyricsFormat(bool on)
{
    ::Menu->Sets[7].Checked = on;
}

int SongFormatIndexFromMenu()
{
    return ::Menu->geshi.FirstChecked();
}
int SongEngineIndexFromMenu()
{
    return ::Menu->sousuo.FirstChecked();
}
int LyricsEngineIndex()
{
    // Only the first item's mark is looked at: when cige(0) is unmarked the result is 1, even when
    // no lyrics item bears a mark at all.
    return ::Menu->cige[0].Checked ? 0 : 1;
}
int PlayModeFromMenu()
{
    return ::Menu->mnuModes.FirstChecked();
}
int PlayListItemFromMenu()
{
    return ::Menu->LList.FirstChecked();
}
bool ChartIndexShowsCharts()
{
    return ::Menu->LoadBL[0].Checked;
}
int AlbumCategoryFromMenu()
{
    return ::Menu->mnuIcos.FirstChecked();
}

picturepages::PictureKind PictureKindFromMenu()
{
    // The marks are copied into plain arrays in item order, sizes 0..7 and then kinds 0..3, and
    // KindFromMarks alone turns them into a kind.
    std::array<bool, 8> sizes{};
    std::array<bool, 4> kinds{};
    for (int i = 0; i < 8; ++i)
        sizes[i] = ::Menu->BiZhi[i].Checked;
    for (int i = 0; i < 4; ++i)
        kinds[i] = ::Menu->PicFormat[i].Checked;
    return picturepages::KindFromMarks(sizes, kinds);
}

// ---- Shared variables -----------------------------------------------------------------

namespace {

// Every shared variable with its start value, in the order of globals.h.
struct SharedState {
    // The in-class initializers are the start values; an array initialized with {} starts with
    // each slot empty, false or zero.
    bool ForceRefresh = false;
    int PlayingList = 0;
    rt::Long PlayingRow = 0;
    QString CurrentTitle;
    QString CurrentSinger;
    int SongSource = 0;
    rt::Integer SelectedTab = 0;
    QString SearchText;
    // Starts with no rows, so a row's slots exist only after Redim has sized the table.
    RowAddressTable RowAddresses{};
    rt::Integer StoredAddressCount = 0;
    std::array<QString, 31> StoredAddresses{};
    rt::Integer StoredAddressIndex = 0;
    bool AnchorWaitActive = false;
    bool AnchorWaitAbort = false;
    QString AnchorHref;
    bool AnchorHrefReady = false;
    QString OnlineListTitle;
    bool RadioListActive = false;
    rt::Integer SongFormatIndex = 0;
    int PlayMode = 0;
    int SearchEngineIndex = 0;
    QString CurrentListName;
    std::array<rt::WinColor, 3> UserColors{};
    rt::Integer LastChartIndex = 0;
    QString RadioListText;
    bool RadioListExists = false;
    bool RadioListLoaded = false;
    rt::Integer BarGap = 0;
    rt::Integer BarWidth = 0;
    rt::Integer BarLast = 0;
    rt::WinColor BarOnColor = 0;
    rt::WinColor BarOffColor = 0;
    rt::Integer MeterHeight = 0;
    rt::Integer BarRows = 0;
    QString NowPlayingText;
    bool MarqueeOneWay = false;
    bool MarqueeDirection = false;
    bool DockedAtTop = false;
    std::array<bool, 9> DockedWindows{};
    double DragX = 0;
    rt::Integer DragY = 0;
    bool SingerInfoShown = false;
    bool PictureTabActive = false;
    bool AlbumTabActive = false;
    bool AlbumSearchMode = false;
    bool LrcLoaded = false;
    float LrcLength = 0;
    rt::Long LrcOffset = 0;
    QString LrcFilePath;
    QString LrcShortFile;
    // Ticket 0 matches no song start, because Start pre-increments and the first ticket it returns
    // is 1. The counters are not reset either, so a cleared record cannot name a live song until
    // the 64-bit counter wraps.
    WorkGeneration::Ticket LrcShortFileSong = 0;
    bool SongDownloading = false;
    QString SongDownloadPath;
    std::array<QString, 20> ThumbFiles{};
    std::array<QString, 20> SetFiles{};
    rt::Integer SetLastIndex = 0;
    std::array<bool, 20> SetFilesFailed{};
    QString PictureSinger;
    QString PictureDetailUrl;
    bool ViewerOpen = false;
    bool ViewerLoading = false;
    bool PictureRetried = false;
    QString LookupSinger;
    bool SingerFromTag = false;
    bool ProfileUnchanged = false;
    bool ProfileRetrying = false;
    QString SingerPicUrl;
    QString SingerPicPath;
    bool ConvertPicPending = false;
};

// Other files reach this only through the references below.
SharedState state;

} // namespace

// Each reference binds once to a field of state. ResetSharedState assigns to state instead of
// replacing it, so the binding stays valid: a PlayingRow set to 12 reads 0 right after the reset.
bool &ForceRefresh = state.ForceRefresh;
int &PlayingList = state.PlayingList;
rt::Long &PlayingRow = state.PlayingRow;
QString &CurrentTitle = state.CurrentTitle;
QString &CurrentSinger = state.CurrentSinger;
int &SongSource = state.SongSource;
rt::Integer &SelectedTab = state.SelectedTab;
QString &SearchText = state.SearchText;
RowAddressTable &RowAddresses = state.RowAddresses;
rt::Integer &StoredAddressCount = state.StoredAddressCount;
std::array<QString, 31> &StoredAddresses = state.StoredAddresses;
rt::Integer &StoredAddressIndex = state.StoredAddressIndex;
bool &AnchorWaitActive = state.AnchorWaitActive;
bool &AnchorWaitAbort = state.AnchorWaitAbort;
QString &AnchorHref = state.AnchorHref;
bool &AnchorHrefReady = state.AnchorHrefReady;
QString &OnlineListTitle = state.OnlineListTitle;
bool &RadioListActive = state.RadioListActive;
rt::Integer &SongFormatIndex = state.SongFormatIndex;
int &PlayMode = state.PlayMode;
int &SearchEngineIndex = state.SearchEngineIndex;
QString &CurrentListName = state.CurrentListName;
std::array<rt::WinColor, 3> &UserColors = state.UserColors;
rt::Integer &LastChartIndex = state.LastChartIndex;
QString &RadioListText = state.RadioListText;
bool &RadioListExists = state.RadioListExists;
bool &RadioListLoaded = state.RadioListLoaded;
rt::Integer &BarGap = state.BarGap;
rt::Integer &BarWidth = state.BarWidth;
rt::Integer &BarLast = state.BarLast;
rt::WinColor &BarOnColor = state.BarOnColor;
rt::WinColor &BarOffColor = state.BarOffColor;
rt::Integer &MeterHeight = state.MeterHeight;
rt::Integer &BarRows = state.BarRows;
QString &NowPlayingText = state.NowPlayingText;
bool &MarqueeOneWay = state.MarqueeOneWay;
bool &MarqueeDirection = state.MarqueeDirection;
bool &DockedAtTop = state.DockedAtTop;
std::array<bool, 9> &DockedWindows = state.DockedWindows;
double &DragX = state.DragX;
rt::Integer &DragY = state.DragY;
bool &SingerInfoShown = state.SingerInfoShown;
bool &PictureTabActive = state.PictureTabActive;
bool &AlbumTabActive = state.AlbumTabActive;
bool &AlbumSearchMode = state.AlbumSearchMode;
bool &LrcLoaded = state.LrcLoaded;
float &LrcLength = state.LrcLength;
rt::Long &LrcOffset = state.LrcOffset;
QString &LrcFilePath = state.LrcFilePath;
QString &LrcShortFile = state.LrcShortFile;
WorkGeneration::Ticket &LrcShortFileSong = state.LrcShortFileSong;
bool &SongDownloading = state.SongDownloading;
QString &SongDownloadPath = state.SongDownloadPath;
std::array<QString, 20> &ThumbFiles = state.ThumbFiles;
std::array<QString, 20> &SetFiles = state.SetFiles;
rt::Integer &SetLastIndex = state.SetLastIndex;
std::array<bool, 20> &SetFilesFailed = state.SetFilesFailed;
QString &PictureSinger = state.PictureSinger;
QString &PictureDetailUrl = state.PictureDetailUrl;
bool &ViewerOpen = state.ViewerOpen;
bool &ViewerLoading = state.ViewerLoading;
bool &PictureRetried = state.PictureRetried;
QString &LookupSinger = state.LookupSinger;
bool &SingerFromTag = state.SingerFromTag;
bool &ProfileUnchanged = state.ProfileUnchanged;
bool &ProfileRetrying = state.ProfileRetrying;
QString &SingerPicUrl = state.SingerPicUrl;
QString &SingerPicPath = state.SingerPicPath;
bool &ConvertPicPending = state.ConvertPicPending;

// These counters sit outside SharedState, so the assignment in ResetSharedState leaves their
// counts unchanged.
WorkGeneration SongStartGeneration;
WorkGeneration OnlineFillGeneration;
WorkGeneration LyricsSearchGeneration;

void ResetSharedState()
{
    // The fields are assigned one by one from a fresh record: the QString fields are emptied and
    // the arrays are refilled in place.
    state = SharedState{};
}
