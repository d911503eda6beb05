// The main window: the player with its transport buttons, seek and volume knobs,
// status line, search box, side-window tabs, tray icon, level meter and the six
// timers that drive the running program. Its load is the second half of the
// start-up; its unload ends the program.
#pragma once

#include "app/generation.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/mediaplayer.h"
#include "platform/numbers.h"
#include "platform/systray.h"
#include "platform/timer.h"
#include "player/heartbeat.h"
#include "player/seekvolume.h"

#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class VSFlexGrid;

class frmMain : public rt::Form {
public:
    frmMain();
    ~frmMain() override;

    // ---- Public members ----------------------------------------------------------
    // Heartbeat ticks spent connecting the current address (time-out at 150).
    rt::Integer recon = 0;
    // Tray icon double-click: the window back to normal and shown.
    void cSysTray1_MouseDblClick(int Button, int ID);
    // Saves the playing song to a local file.
    void down_Click(int Index);
    // Fills the play-list grid from the current list's file (fields as
    // player/listfields.h reads them).
    void LoadLST();
    // Takes the check marks off every chart and radio-group item of the menu form.
    void ClearCheck();
    // Writes the play-list grid to the current list's file, replacing it in one step
    // (a save that falls short leaves the old file whole). A double quote inside a
    // field is written as "＂", so that every record reads back as it was; a local
    // file's path goes as player/listfields.h says, so that it comes back whole.
    void SaveList();
    // The player commands: 0 mute, 1 previous, 2 play/pause, 4 stop, 5 next, 6 hide
    // at the top edge, 8 close, 9 search, 10 minimise, 11 hide to the tray.
    void I1_Click(int Index);
    // Reloads the current song's lyrics.
    void ShowLrcNow();
    // The video button: toggles the video window and runs its search.
    void MTV1_Click(int Index);
    // Writes the stored addresses of the playing online song into the monitor grid.
    void UT();

    // The current play list's file: "playlist/<name>.lst" under the program folder,
    // the name being the first checked item of the play-list menu ("default" when
    // none is checked or its caption is blank); "" when the name cannot be a file name.
    static QString CurrentListFile();

    // The progress knob's track: its Left runs from 240 to 240 + 3720 twips.
    static constexpr double kSeekLeft = kSeekKnobLeft;
    static constexpr double kSeekTravel = kSeekKnobTravel;
    // The status line's left edge (twips): where the now-playing text rests and where
    // the stretch it scrolls in begins.
    static constexpr double kStatusLeft = 1800;

    // ---- Controls ----------------------------------------------------------------
    rt::Ctl<rt::Image> Image1;              // skin background; drag surface and seek zone
    rt::Ctl<rt::Image> Image2;              // update icon
    rt::ControlArray<rt::Image> Image3;     // fixed decorations 0, 1
    rt::ControlArray<rt::Image> I1;         // buttons 0,1,2,4,5,6,8,9,10,11
    rt::ControlArray<rt::Image> I2, I3, I4; // normal, pressed, hover pictures; 3: pause look
    rt::ControlArray<rt::Image> P1;         // progress knob 0 and its pictures 1..3
    rt::Ctl<rt::Image> B1;                  // filled part of the progress track
    rt::Ctl<rt::LineControl> Line1;         // stream download progress
    rt::ControlArray<rt::Image> P2;         // volume knob 0 and its pictures 1..3
    rt::Ctl<rt::Image> B2;                  // filled part of the volume track
    rt::Ctl<rt::LineControl> Li1, Li2;      // song-download progress line and its track
    rt::Ctl<rt::Label> Echo;                // play position
    rt::Ctl<rt::Label> Echo1;               // status line
    rt::Ctl<rt::Label> labTest;             // the raw play state (hidden)
    rt::Ctl<rt::TextBox> txtKey;            // song search box
    rt::ControlArray<rt::Image> Menus;      // side-window tabs 0..3
    rt::ControlArray<rt::Image> Menus1;     // their active pictures
    rt::ControlArray<rt::Image> Menus2;     // their inactive pictures
    rt::ControlArray<rt::Image> MTV1;       // video button 0, pictures 1, 2
    rt::ControlArray<rt::Image> ID3TAG;     // tag-editor button 0, pictures 1, 2
    rt::ControlArray<rt::Image> down;       // save-song button 0, pictures 1..3
    rt::Ctl<rt::Image> list;                // list-window button
    rt::ControlArray<rt::Image> listShow;   // its pictures while the list window is hidden
    rt::ControlArray<rt::Image> listHide;   // ... and while it is shown
    rt::Ctl<rt::Image> sound, soundno, sound2no, sound1no; // mute-button pictures
    rt::Ctl<rt::Frame> Frame1;              // holds the level meter
    rt::Ctl<rt::PictureBox> picFrequency;   // the level bars, drawn in pixels
    rt::Ctl<WindowsMediaPlayer> MP;         // plays every song
    std::unique_ptr<cSysTray> cSysTray1;    // the tray icon
    rt::CommonDialog C;                     // shared open and save dialogs
    rt::Ctl<rt::FileListBox> File1;         // lists the folder playlist at start

    // ---- Timers (switched off at design) -------------------------------------------
    rt::Timer Timer1; // 100 ms: the playback heartbeat
    rt::Timer Timer2; // 250 ms: the caption scroller and the monitor feed
    rt::Timer Timer3; // 10 ms: sliding up at the top screen edge
    rt::Timer Timer4; // 10 ms: sliding down
    rt::Timer Timer5; // 100 ms: the pointer watch while docked at the top edge
    rt::Timer Timer6; // 10 ms: the level meter
    void Timer1_Timer(); // the heartbeat: status, knob, lyrics sync, retries, play mode
    void Timer2_Timer(); // scrolls the caption; feeds the monitor window once a second
    void Timer3_Timer(); // slides the window up behind the top screen edge
    void Timer4_Timer(); // slides it back down
    void Timer5_Timer(); // watches the pointer while docked at the top edge
    void Timer6_Timer(); // draws the level bars

    // Test seam: the engine the player control gets when the window is loaded
    // (tests hand in a scripted engine; without one the player makes its own).
    static void SetEngineFactory(std::function<std::unique_ptr<rt::MediaEngine>()> factory);

    // ---- Player events (player_events.cpp) -------------------------------------------
    void MP_OpenStateChange(int NewState); // heartbeat on; a playing song brings the windows along
    void MP_Click(int Button, int Shift, double X, double Y);       // the level meter takes the display
    void MP_DoubleClick(int Button, int Shift, double X, double Y); // toggles the monitor window
    void MP_MouseMove(int Button, int Shift, double X, double Y);   // normal pictures, docked windows
    // A web song's own tags have come after its start: what the start filled from the
    // engine's text follows them.
    void MP_ItemInfoChange();

    // ---- Side-window tabs, the list and video buttons (tabs.cpp) ----------------------
    void Menus_Click(int Index);                                              // toggles a tab's window
    void Menus_MouseMove(int Index, int Button, int Shift, double X, double Y); // tab hover pictures
    void MTV1_MouseMove(int Index, int Button, int Shift, double X, double Y);  // hover picture
    void MTV1_MouseUp(int Index, int Button, int Shift, double X, double Y);    // normal picture
    void list_Click();                                                        // docks and toggles the list window
    void list_MouseDown(int Button, int Shift, double X, double Y);
    void list_MouseMove(int Button, int Shift, double X, double Y);
    // ---- Seek and volume (seekvolume.cpp) -------------------------------------------
    void P1_MouseDown(int Index, int Button, int Shift, double X, double Y); // starts a knob drag
    void P1_MouseMove(int Index, int Button, int Shift, double X, double Y); // the knob follows
    void P1_MouseUp(int Index, int Button, int Shift, double X, double Y);   // seeks to the knob
    void B1_MouseDown(int Button, int Shift, double X, double Y);
    void B1_MouseMove(int Button, int Shift, double X, double Y);
    void B1_MouseUp(int Button, int Shift, double X, double Y);              // seeks to the click
    void Image1_MouseDown(int Button, int Shift, double X, double Y);        // drag origin, pressed knob
    void Image1_MouseMove(int Button, int Shift, double X, double Y);        // seek zone, then the drag
    void Image1_MouseUp(int Button, int Shift, double X, double Y);          // top edge, then the seek
    void P2_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void P2_MouseMove(int Index, int Button, int Shift, double X, double Y); // sets the volume
    void P2_MouseUp(int Index, int Button, int Shift, double X, double Y);   // writes the configuration
    bool SeekKnobDragged() const { return Dragging; } // the progress knob is held by the pointer
private:
    void PlaceSeekKnob(double x); // the progress knob centred at x, within its travel
    void SeekToKnob();            // seeks the player to the progress knob's place
public:
    // ---- Level meter (meter.cpp) -----------------------------------------------------
    void picFrequency_Click(); // stops the capture; the player's display comes back

    // ---- Song save (songsave.cpp) -----------------------------------------------------
    void down_MouseDown(int Index, int Button, int Shift, double X, double Y); // pressed picture
    void down_MouseMove(int Index, int Button, int Shift, double X, double Y); // hover picture

    // The list window follows the list button's picture (shown or hidden), and the
    // window keeps its rounded corners.
    void Form_Resize() override;

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

private:
    rt::Integer DragStartX = 0;   // x where the progress-knob drag began
    bool Dragging = false;        // the progress knob is being dragged
    rt::Integer ScrollIndex = 0;  // index of the loop that builds the scrolled caption
    rt::Integer ScrollLen = 0;    // length of the scrolled text
    rt::Integer ScrollPos = 0;    // first character of the scrolled caption
    QString ScrollCaption;        // the caption being built
    rt::Integer MonitorTick = 0;  // caption ticks, for the monitor feed
    rt::Integer PlayTicks = 0;    // heartbeat ticks since playing began (up to 6000)
    QPoint CursorPos;             // the pointer read by the pointer watch (screen pixels)

    // The address the last song start found playing, and the playing row's cells that
    // it filled from the player's item info (singer, column 2, and title, column 1),
    // with the text written into each, for the song's own tags to take their place when
    // they come later. The row is the playing row (PlayingRow, which a delete above
    // moves) while no other song has started since.
    struct StartFill {
        QString address;                  // the player's address at the start
        VSFlexGrid *grid = nullptr;       // the grid of the playing row
        WorkGeneration::Ticket song = 0;  // the song start it belongs to (SongStartGeneration)
        std::optional<QString> singer, title; // what the start wrote into each cell it filled
    } StartFilled;
    // The playing row of the song the last start noted (StartFilled), 0 when another
    // song has started since or the row is gone.
    int StartFilledRow() const;
    // The playing row's cells a song start completes from the media, in the order it
    // fills them: the singer (column 2) and the title (column 1), each with the media
    // attribute it takes, its note in StartFill and the song's shared text that the
    // row's double-click takes from it.
    struct StartCell {
        std::optional<QString> StartFill::*filled;
        int col;
        const char *attribute;
        QString &shared;
    };
    static std::array<StartCell, 2> StartCells();
    VSFlexGrid *CompletedGrid() const; // the grid whose playing row a song start completes

    // ---- Song switching (switching.cpp) ------------------------------------------------
public:
    // Plays the previous (1), next (2) or a random (any other) row of the playing grid,
    // or replays the song (3); the heartbeat ends off unless replaying.
    void PlayNext(rt::Integer Direction);

    // ---- Heartbeat (heartbeat.cpp) -------------------------------------------------------
    // The seconds of a duration text "mm:ss" as the dead-link test reads it: the
    // leading numbers of its first two ":"-parts (0 where missing); "1:05:00" is 65.
    static double DeadLinkSeconds(const QString &durationText);

private:
    FailureStep FailureSwitch(PlayFailure trigger); // retry the next address, next song or give up
    void ConnectWatch();                        // the connect time-out of states 6 and 9
    void PlayingTick();                         // state 3
    void StatusScroller();                      // moves the long now-playing text
    void ShowNowPlayingText();                  // builds NowPlayingText into the status line
    void LyricsSync();                          // keeps the lyrics display with the position
    void SongEnd();                             // state 1: resets the display, acts by play mode
    bool HeartbeatBusy = false;                 // a tick is running (a tick inside it returns)

    // ---- Window drag and top-edge slides (slides.cpp) --------------------------------
public:
    // The drag part of the skin background's mouse events (Event 0 down, 1 move, 2 up):
    // the drag origin, the window drag with the hover resets and the docked windows,
    // and the slide triggers at the top screen edge.
    void Image1_Drag(int Event, int Button, int Shift, double X, double Y);
    // Start the slide up (Timer3) or down (Timer4); the other slide stops, so the two
    // never run together.
    void StartSlideUp();
    void StartSlideDown();

    // ---- Main window buttons (buttons.cpp) -------------------------------------------
public:
    void I1_MouseDown(int Index, int Button, int Shift, double X, double Y); // pressed picture
    void I1_MouseMove(int Index, int Button, int Shift, double X, double Y); // hover picture
    void ID3TAG_Click(int Index);                                            // the tag window
    void ID3TAG_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Echo1_Click();                                                      // status line scroll style
    void Echo1_MouseMove(int Button, int Shift, double X, double Y);
    void Image2_Click();                                                     // the program's download page
    void txtKey_KeyPress(int &KeyAscii);                                     // Enter searches
    void txtKey_LostFocus();                                                 // placeholder back into an empty box
    void txtKey_MouseDown(int Button, int Shift, double X, double Y);        // left press clears the placeholder
    void txtKey_MouseMove(int Button, int Shift, double X, double Y);
    // The buttons of I1 back to their normal looks (pause look while playing, the
    // muted picture while muted): the skin background's hover reset.
    void RestoreButtonLooks();
    // The search box's placeholder text.
    static const QString &SearchPlaceholder();

private:
    void KeywordSearch();      // the keyword search for the search box's words
    void ToggleLyricsWindow(); // inverts the lyrics window's visibility

    // ---- Tray icon (tray.cpp) -------------------------------------------------------
public:
    void cSysTray1_MouseMove(int ID);             // the tip: the playing song's title
    void cSysTray1_MouseUp(int Button, int ID);   // right button: the tray popup
    void FollowTrayTip();                         // the tip after the playing song
private:
    void StartTrayTipWatch();                     // checks the playing song once a second
};
inline rt::FormRef<frmMain> frmMain;
