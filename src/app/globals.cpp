#include "globals.h"

#include "menus/Menu.h"
#include "pictures/picturepages.h"

bool ForceRefresh = false;

// ---- User options: the menu form's check marks ------------------------------------

bool ForceUpdateChecked() { return ::Menu->more[1].Checked; }
void SetForceUpdateChecked(bool checked) { ::Menu->more[1].Checked = checked; }
bool SingerProfileOn() { return ::Menu->more[0].Checked; }
void SetSingerProfileOn(bool on) { ::Menu->more[0].Checked = on; }
bool SearchWithSinger() { return ::Menu->more[2].Checked; }
bool FollowPlayingRow() { return ::Menu->more[3].Checked; }

bool SwitchOnConnectTimeout() { return ::Menu->Sets[0].Checked; }
bool SkipBadAddresses() { return ::Menu->Sets[1].Checked; }
bool CleanTitlesBeforeSearch() { return ::Menu->Sets[4].Checked; }
bool AutoDownloadLyrics() { return ::Menu->Sets[6].Checked; }
bool CheckLyricsFormat() { return ::Menu->Sets[7].Checked; }
void SetCheckLyricsFormat(bool on) { ::Menu->Sets[7].Checked = on; }

int SongFormatIndexFromMenu() { return ::Menu->geshi.FirstChecked(); }
int SongEngineIndexFromMenu() { return ::Menu->sousuo.FirstChecked(); }
int LyricsEngineIndex() { return ::Menu->cige[0].Checked ? 0 : 1; }
int PlayModeFromMenu() { return ::Menu->mnuModes.FirstChecked(); }
int PlayListItemFromMenu() { return ::Menu->LList.FirstChecked(); }
bool ChartIndexShowsCharts() { return ::Menu->LoadBL[0].Checked; }
int AlbumCategoryFromMenu() { return ::Menu->mnuIcos.FirstChecked(); }

picturepages::PictureKind PictureKindFromMenu()
{
    std::array<bool, 8> sizes{};
    std::array<bool, 4> kinds{};
    for (int i = 0; i < 8; ++i)
        sizes[i] = ::Menu->BiZhi[i].Checked;
    for (int i = 0; i < 4; ++i)
        kinds[i] = ::Menu->PicFormat[i].Checked;
    return picturepages::KindFromMarks(sizes, kinds);
}

std::array<bool, 9> DockedWindows{};
double DragX = 0;
rt::Integer DragY = 0;

int PlayingList = 0;
rt::Long PlayingRow = 0;
QString CurrentTitle;
QString CurrentSinger;
QString SearchText;
int SongSource = 0;
int PlayMode = 0;

bool LrcLoaded = false;
float LrcLength = 0;
rt::Long LrcOffset = 0;
QString LrcFilePath;

bool SongDownloading = false;
QString SongDownloadPath;
bool SingerInfoShown = false;
bool RadioListActive = false;
QString OnlineListTitle;
int SearchEngineIndex = 0;
bool PictureTabActive = false;
bool AlbumTabActive = false;
QString CurrentListName;
std::array<rt::WinColor, 3> UserColors{};
bool AlbumSearchMode = false;

rt::Integer LastChartIndex = 0;
QString RadioListText;
bool RadioListExists = false;
bool RadioListLoaded = false;

rt::Integer SelectedTab = 0;
bool DockedAtTop = false;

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

RowAddressTable RowAddresses;
rt::Integer StoredAddressCount = 0;
rt::Integer StoredAddressIndex = 0;
std::array<QString, 31> StoredAddresses;
bool AnchorWaitActive = false;
bool AnchorWaitAbort = false;
WorkGeneration SongStartGeneration;

rt::Integer SongFormatIndex = 0;

QString AnchorHref;
bool AnchorHrefReady = false;

std::array<QString, 20> ThumbFiles;
std::array<QString, 20> SetFiles;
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
WorkGeneration LyricsSearchGeneration;
WorkGeneration OnlineFillGeneration;
