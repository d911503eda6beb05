#include "app/config.h"

#include "app/globals.h"
#include "info/frmNet.h"
#include "lyrics/frmLrc.h"
#include "menus/Menu.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/text.h"
#include "platform/textfile.h"
#include "player/frmMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

iniCLS ConfigIni;

namespace {

const QString kPlaylist = QStringLiteral("playlist");
const QString kSearchEngine = QStringLiteral("searchengine");
const QString kDefaultSets = QStringLiteral("defaultsets");
const QString kCancelError = QStringLiteral("cancelerror");
const QString kSongFormat = QStringLiteral("songformat");
const QString kPlayMode = QStringLiteral("playmode");
const QString kLrcColor = QStringLiteral("lrccolor");

// A value taken as a whole number: the leading number of the text, rounded half to
// even; too large for a Long raises errOverflow.
rt::Long WholeNumber(const QString &text)
{
    return rt::CLng(rt::Val(text));
}

QString Decimal(rt::Long value)
{
    return QString::number(value);
}

// The lyrics display's colour of a kind: 0 text, 1 background, 2 current line.
rt::WinColor LyricsColor(int kind)
{
    LRC *lrc = frmLrc->LRC1.operator->();
    switch (kind) {
    case 0:
        return lrc->ForeColor();
    case 1:
        return lrc->BackColor();
    default:
        return lrc->ShowColor();
    }
}

void SetLyricsColor(int kind, rt::WinColor color)
{
    LRC *lrc = frmLrc->LRC1.operator->();
    switch (kind) {
    case 0:
        lrc->setForeColor(color);
        break;
    case 1:
        lrc->setBackColor(color);
        break;
    default:
        lrc->setShowColor(color);
        break;
    }
}

rt::MenuArray &ColorItems(int kind)
{
    switch (kind) {
    case 0:
        return Menu->Setcolor1;
    case 1:
        return Menu->Setcolor2;
    default:
        return Menu->Setcolor3;
    }
}

// Moves the single mark of an option group to the stored index (a missing element
// raises errNoSuchElement).
void CheckOnly(rt::MenuArray &items, rt::Long index)
{
    const int last = items.UBound();
    for (int i = 0; i <= last; ++i)
        items[i].Checked = false;
    items[index].Checked = true;
}

// Runs one load or save with the shared recovery: a run-time error shows one box,
// deletes the file and runs the whole operation once more; an error in that second
// run (or a failed deletion) ends the operation without a word.
template <class Steps>
void WithRecovery(Steps &&steps)
{
    bool again = false;
    rt::ErrorExit(steps, [&] {
        rt::MsgBox(QStringLiteral("保存配置文件出错,不匹配的键!"), rt::vbExclamation + rt::vbSystemModal,
                   QStringLiteral("Error"));
        const QString path = ConfigFilePath();
        again = QFileInfo(path).isFile() && QFile::remove(path);
    });
    if (again)
        rt::ErrorExit(steps);
}

// Names the configuration file afresh. It may be UTF-8: the current list's name comes
// from a file name too, which code page 936 may not hold.
void SpecifyConfigFile()
{
    ConfigIni = iniCLS();
    ConfigIni.SpecifyIni(ConfigFilePath(), rt::TextCharsets::CP936OrUtf8);
}

void LoadSteps()
{
    WriteDefaultConfig();
    SpecifyConfigFile();
    auto read = [](const QString &section, const QString &key) { return ConfigIni.ReadString(section, key); };
    auto &menu = *Menu;

    // The current play list.
    const QString listName = rt::Trim(read(kPlaylist, QStringLiteral("defaultlist")));
    CurrentListName = listName;
    for (int i = 0, last = menu.LList.UBound(); i <= last; ++i) {
        menu.LList[i].Checked = false;
        if (menu.LList[i].Caption == listName)
            menu.LList[i].Checked = true;
    }

    // Song search engine and lyrics engine.
    const rt::Long engine = WholeNumber(read(kSearchEngine, QStringLiteral("defaultengine")));
    CheckOnly(menu.sousuo, engine);
    SearchEngineIndex = engine;
    const bool baiduLyrics = rt::Val(read(kSearchEngine, QStringLiteral("lrcengine"))) == 1;
    menu.cige[1].Checked = baiduLyrics;
    menu.cige[0].Checked = !baiduLyrics;

    // Default options and the two windows.
    menu.more[0].Checked = IsTrue(read(kDefaultSets, QStringLiteral("showartist")));
    frmLrc->setVisible(IsTrue(read(kDefaultSets, QStringLiteral("showlrc"))));
    if (menu.more[0].Checked) {
        frmNet->setVisible(true);
        SingerInfoShown = true;
    } else {
        frmNet->setVisible(false);
        SingerInfoShown = false;
    }
    menu.more[1].Checked = IsTrue(read(kDefaultSets, QStringLiteral("forceupdate")));
    menu.more[2].Checked = IsTrue(read(kDefaultSets, QStringLiteral("mixsearch")));
    menu.more[3].Checked = IsTrue(read(kDefaultSets, QStringLiteral("focustracking")));
    menu.Sets[6].Checked = IsTrue(read(kCancelError, QStringLiteral("lrcautodownload")));
    menu.Sets[7].Checked = IsTrue(read(kCancelError, QStringLiteral("lrcformatcheck")));

    // Song format and play mode.
    CheckOnly(menu.geshi, WholeNumber(read(kSongFormat, QStringLiteral("defaultformat"))));
    CheckOnly(menu.mnuModes, WholeNumber(read(kPlayMode, QStringLiteral("typemode"))));

    // Volume, with the knob and the filled part of its track.
    QString volume = read(kPlayMode, QStringLiteral("volume"));
    if (rt::Val(volume) > 100)
        volume = QStringLiteral("100");
    if (rt::Val(volume) < 0)
        volume = QStringLiteral("0");
    frmMain->MP->settings.setVolume(WholeNumber(volume));
    frmMain->P2[0]->setLeft(rt::Val(volume) / 0.122 + 2360);
    frmMain->B2->setWidth(frmMain->P2[0]->Left() - 2350);

    // Lyrics colours: the user's colour or the default one of each kind.
    static const QString colorKeys[3] = {QStringLiteral("forecolor"), QStringLiteral("backcolor"),
                                         QStringLiteral("showcolor")};
    static const QString modeKeys[3] = {QStringLiteral("selectmod1"), QStringLiteral("selectmod2"),
                                        QStringLiteral("selectmod3")};
    for (int kind = 0; kind < 3; ++kind) {
        const QString color = read(kLrcColor, colorKeys[kind]);
        const QString mode = read(kLrcColor, modeKeys[kind]);
        UserColors[kind] = static_cast<rt::WinColor>(WholeNumber(color));
        rt::MenuArray &items = ColorItems(kind);
        if (rt::Val(mode) == 1) {
            SetLyricsColor(kind, UserColors[kind]);
            items[1].Checked = true;
            items[0].Checked = false;
        } else {
            SetLyricsColor(kind, DefaultLyricsColor(kind));
            items[0].Checked = true;
            items[1].Checked = false;
        }
    }
}

void SaveSteps()
{
    WriteDefaultConfig();
    SpecifyConfigFile();
    auto write = [](const QString &section, const QString &key, const QString &value) {
        ConfigIni.WriteString(section, key, value);
    };
    // The keys are composed in memory and the file replaced once, also when a step
    // fails part-way (the keys before it are written, as they would be one by one).
    ConfigIni.BeginUpdate();
    struct WriteOnce {
        ~WriteOnce() { ConfigIni.EndUpdate(); }
    } writeOnce;
    auto &menu = *Menu;

    // The current play list: the last marked item.
    QString listName;
    const int lastList = menu.LList.UBound();
    for (int i = 0; i <= lastList; ++i) {
        if (menu.LList[i].Checked)
            listName = menu.LList[i].Caption;
    }
    write(kPlaylist, QStringLiteral("defaultlist"), listName);
    write(kPlaylist, QStringLiteral("listnumber"), Decimal(lastList + 1));

    const int engine = SongEngineIndexFromMenu();
    if (engine >= 0)
        write(kSearchEngine, QStringLiteral("defaultengine"), Decimal(engine));
    write(kSearchEngine, QStringLiteral("lrcengine"), menu.cige[1].Checked ? QStringLiteral("1") : QStringLiteral("0"));

    write(kDefaultSets, QStringLiteral("showartist"), BoolText(SingerProfileOn()));
    write(kDefaultSets, QStringLiteral("showlrc"), BoolText(frmLrc->Visible()));
    write(kDefaultSets, QStringLiteral("forceupdate"), BoolText(ForceUpdateChecked()));
    write(kDefaultSets, QStringLiteral("mixsearch"), BoolText(SearchWithSinger()));
    write(kDefaultSets, QStringLiteral("focustracking"), BoolText(FollowPlayingRow()));
    write(kCancelError, QStringLiteral("lrcautodownload"), BoolText(AutoDownloadLyrics()));
    write(kCancelError, QStringLiteral("lrcformatcheck"), BoolText(CheckLyricsFormat()));

    const int format = SongFormatIndexFromMenu();
    if (format >= 0)
        write(kSongFormat, QStringLiteral("defaultformat"), Decimal(format));
    const int mode = PlayModeFromMenu();
    if (mode >= 0)
        write(kPlayMode, QStringLiteral("typemode"), Decimal(mode));

    write(kPlayMode, QStringLiteral("volume"), Decimal(frmMain->MP->settings.volume()));

    // The colours in use (colour values are stored as the signed 32-bit numbers
    // they read back as).
    write(kLrcColor, QStringLiteral("forecolor"), Decimal(static_cast<rt::Long>(LyricsColor(0))));
    write(kLrcColor, QStringLiteral("backcolor"), Decimal(static_cast<rt::Long>(LyricsColor(1))));
    write(kLrcColor, QStringLiteral("showcolor"), Decimal(static_cast<rt::Long>(LyricsColor(2))));
    write(kLrcColor, QStringLiteral("selectmod1"),
          menu.Setcolor1[0].Checked ? QStringLiteral("0") : QStringLiteral("1"));
    write(kLrcColor, QStringLiteral("selectmod2"),
          menu.Setcolor2[0].Checked ? QStringLiteral("0") : QStringLiteral("1"));
    write(kLrcColor, QStringLiteral("selectmod3"),
          menu.Setcolor3[0].Checked ? QStringLiteral("0") : QStringLiteral("1"));
}

} // namespace

QString ConfigFilePath()
{
    return rt::AppPath() + QStringLiteral("bin/config.ini");
}

rt::WinColor DefaultLyricsColor(int kind)
{
    switch (kind) {
    case 0:
        return rt::RGB(76, 97, 143);
    case 1:
        return rt::RGB(241, 249, 252);
    case 2:
        return rt::RGB(38, 100, 199);
    default:
        return 0;
    }
}

QString BoolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool IsTrue(const QString &text)
{
    return text == QLatin1String("true");
}

void LoadConfig()
{
    WithRecovery(LoadSteps);
}

void SaveConfig()
{
    WithRecovery(SaveSteps);
}

void WriteDefaultConfig()
{
    const QString path = ConfigFilePath();
    bool exists = false;
    rt::ResumeNext([&] { exists = QFileInfo::exists(path); });
    if (exists)
        return;
    // The fresh file counts the play lists as the main window's file list shows them.
    int lists = 0;
    rt::ResumeNext([&] {
        lists =
            int(QDir(rt::AppPath() + QStringLiteral("playlist")).entryList(QDir::Files | QDir::NoDotAndDotDot).size());
    });
    // One piece of text, written in one step: a save that falls short (a full disk)
    // leaves no file at all, and the next start writes it again.
    static const QStringList rest = {
        QStringLiteral("defaultlist=default"), QStringLiteral("[searchengine]"),
        QStringLiteral("defaultengine=0"),     QStringLiteral("lrcengine=0"),
        QStringLiteral("[defaultsets]"),       QStringLiteral("showartist=false"),
        QStringLiteral("showlrc=true"),        QStringLiteral("forceupdate=true"),
        QStringLiteral("mixsearch=false"),     QStringLiteral("focustracking=true"),
        QStringLiteral("[cancelerror]"),       QStringLiteral("lrcautodownload=true"),
        QStringLiteral("lrcformatcheck=true"), QStringLiteral("[songformat]"),
        QStringLiteral("defaultformat=3"),     QStringLiteral("[playmode]"),
        QStringLiteral("typemode=3"),          QStringLiteral("volume=40"),
        QStringLiteral("[lrccolor]"),          QStringLiteral("forecolor=16767777"),
        QStringLiteral("backcolor=9648139"),   QStringLiteral("showcolor=65280"),
        QStringLiteral("selectmod1=0"),        QStringLiteral("selectmod2=0"),
        QStringLiteral("selectmod3=0"),
    };
    const QString crlf = QStringLiteral("\r\n");
    rt::ResumeNext([&] {
        rt::AtomicTextWriter file1(path);
        file1.Print(QStringLiteral("[playlist]") + crlf + QStringLiteral("listnumber=") + Decimal(lists) + crlf +
                    rest.join(crlf));
        file1.Commit();
    });
}

void CreateDefaultPlayList()
{
    const QString path = rt::AppPath() + QStringLiteral("playlist/default.lst");
    bool exists = false;
    rt::ResumeNext([&] { exists = QFileInfo::exists(path); });
    if (exists)
        return;
    rt::ResumeNext([&] {
        rt::AtomicTextWriter file1(path);
        file1.Print();
        file1.Commit();
    });
}
