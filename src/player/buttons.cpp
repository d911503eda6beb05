// The main window's buttons: the transport and title-bar buttons of I1 with their
// pressed and hover pictures, the song search box with its placeholder, the tag
// button, the status line's click and the update icon.
#include "player/frmMain.h"

#include "app/globals.h"
#include "app/grids.h"
#include "app/sites.h"
#include "info/Detail.h"
#include "info/QQPai.h"
#include "info/frmNet.h"
#include "lists/frmList.h"
#include "lists/frmstate.h"
#include "lists/keywordsearch.h"
#include "tags/frmID3Tag.h"
#include "lyrics/LrcDown.h"
#include "lyrics/frmLrc.h"
#include "pictures/PicList.h"
#include "platform/events.h"
#include "platform/lrc.h"
#include "platform/rterror.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "player/meter.h"
#include "video/MTV.h"

const QString &frmMain::SearchPlaceholder()
{
    static const QString text = QStringLiteral("输入歌名、歌手...");
    return text;
}

// The player commands. Any step that fails ends the command; the steps before it stay done.
void frmMain::I1_Click(int Index)
{
    rt::ErrorExit([&] {
        switch (Index) {
        case 0: // mute on/off; the player itself holds the state
            MP->settings.setMute(!MP->settings.mute());
            I1[0]->setPicture(MP->settings.mute() ? soundno->Picture() : sound->Picture());
            break;
        case 1:
            PlayNext(1);
            break;
        case 2:
            if (MP->playState() == rt::mpsPlaying) {
                MP->controls.pause();
                I1[2]->setPicture(I2[2]->Picture());
                Timer1.setEnabled(false);
                Timer2.setEnabled(false);
                Echo1->setCaption(QStringLiteral("暂停播放"));
                setCaption(QStringLiteral("暂停播放"));
                Echo1->setLeft(kStatusLeft);
                Timer6.setEnabled(false);
                StopWaveIn();
            } else if (::frmList.IsLoaded() && ::frmList->PlayingRowStoppedForItsSite()) {
                // The player holds no address to play: the song whose search stopped for
                // its site is searched again, as a further double-click on its row does.
                ::frmList->MSF1->setRow(int(PlayingRow));
                ::frmList->MSF1_DblClick();
            } else {
                // The pause look comes with the open-state change when playback begins.
                MP->controls.play();
                if (::MTV->WMP->playState() == rt::mpsPlaying)
                    ::MTV->WMP->controls.stop();
                Timer1.setEnabled(true);
                Timer2.setEnabled(true);
                StartWaveIn();
            }
            break;
        case 4:
            // The task-bar text stays and the meter's capture stays open; the next
            // song's open restarts the meter.
            MP->controls.stop();
            Timer1.setEnabled(false);
            Timer2.setEnabled(false);
            Echo->setCaption(QStringLiteral("00:00"));
            Echo1->setCaption(QStringLiteral("停止播放"));
            Echo1->setLeft(kStatusLeft);
            down[0]->hide();
            I1[2]->setPicture(I2[2]->Picture());
            P1[0]->setLeft(kSeekLeft);
            B1->setWidth(135);
            Line1->setX1(B1->Left() + 10);
            Line1->setX2(B1->Left() + 30);
            LrcLoaded = false;
            ::frmLrc->LRC1->ClearLyrics();
            LrcOffset = 0;
            ::frmLrc->LRC1->ShowMessage(LyricsIdleMessage);
            Timer6.setEnabled(false);
            break;
        case 5:
            PlayNext(2);
            break;
        case 6:
            // Slide up; a slide down under way gives way to it.
            Timer4.setEnabled(false);
            Timer3.setEnabled(true);
            break;
        case 7:
            ::frmList->setVisible(!::frmList->Visible());
            break;
        case 8:
            if (Frame1->Visible()) {
                StopWaveIn();
                Frame1->hide();
                MP->show();
            }
            Timer6.setEnabled(false);
            rt::DoEvents();
            Unload();
            break;
        case 9:
            KeywordSearch();
            break;
        case 10:
        case 11:
            Timer3.setEnabled(false);
            Timer4.setEnabled(false);
            Timer5.setEnabled(false);
            DockedAtTop = false;
            setWindowState(1);
            if (::frmLrc->Visible())
                ::frmLrc->T1_Click();
            if (::frmNet->Visible())
                ::frmNet->T1_Click();
            if (::LrcDown->Visible()) {
                ::LrcDown->setTopmost(false);
                ::LrcDown->Hide();
            }
            ::frmstate->Hide();
            ::PicList->Hide();
            ::QQPai->Hide();
            ::Detail->Hide();
            ::frmList->Hide();
            if (Index == 11)
                Hide(); // the tray icon brings it back
            break;
        default: // 3 and anything out of range
            break;
        }
    });
}

void frmMain::KeywordSearch()
{
    const QString words = txtKey->Text();
    if (rt::Trim(words).isEmpty() || words == SearchPlaceholder())
        return;
    SetupResultGrid();
    ::frmList->TabSel(1);
    SongSource = 2;
    RadioListActive = false;
    SearchSongs();
}

void frmMain::ToggleLyricsWindow()
{
    ::frmLrc->setVisible(!::frmLrc->Visible());
}

void frmMain::RestoreButtonLooks()
{
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10, 11})
        I1[i]->setPicture(I2[i]->Picture());
    if (MP->playState() == rt::mpsPlaying)
        I1[2]->setPicture(I2[3]->Picture());
    if (MP->settings.mute())
        I1[0]->setPicture(soundno->Picture());
}

// ---- Button pictures ------------------------------------------------------------------

void frmMain::I1_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    (void)Shift, (void)X, (void)Y;
    if (Button != rt::vbLeftButton)
        return;
    I1[Index]->setPicture(I3[Index]->Picture());
    if (Index == 0 && MP->settings.mute())
        I1[0]->setPicture(sound2no->Picture());
}

void frmMain::I1_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    I1[Index]->setPicture(I4[Index]->Picture());
    if (Index == 2 && MP->playState() == rt::mpsPlaying)
        I1[2]->setPicture(I4[3]->Picture());
    if (Index == 0 && MP->settings.mute())
        I1[0]->setPicture(sound1no->Picture());
}

void frmMain::ID3TAG_Click(int Index)
{
    (void)Index;
    // Modeless and without owner; the window itself decides whether the file can be
    // edited.
    ::frmID3Tag->Show();
    ID3TAG[0]->setPicture(ID3TAG[1]->Picture());
}

void frmMain::ID3TAG_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Index, (void)Button, (void)Shift, (void)X, (void)Y;
    ID3TAG[0]->setPicture(ID3TAG[2]->Picture());
}

// ---- Status line and update icon ----------------------------------------------------

void frmMain::Echo1_Click()
{
    MarqueeOneWay = !MarqueeOneWay;
}

void frmMain::Echo1_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    down[0]->setPicture(down[2]->Picture());
}

void frmMain::Image2_Click()
{
    rt::ShellOpen(SiteAddress(QStringLiteral("download")));
}

// ---- Search box ---------------------------------------------------------------------

void frmMain::txtKey_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 13)
        KeywordSearch();
}

void frmMain::txtKey_LostFocus()
{
    if (txtKey->Text().isEmpty())
        txtKey->setText(SearchPlaceholder());
}

void frmMain::txtKey_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Shift, (void)X, (void)Y;
    if (Button == rt::vbLeftButton && txtKey->Text() == SearchPlaceholder())
        txtKey->setText(QString());
}

void frmMain::txtKey_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    I1[9]->setPicture(I2[9]->Picture());
}
