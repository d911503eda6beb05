/*
 * Maps each docking slot to its window, places the docked windows against the main window and
 * keeps the shown group inside the screen's available area. DockChildWindows sets the positions
 * from the main window. KeepWindowsOnScreen docks first, then shifts the main window so the whole
 * group fits, docks again, and finally nudges any window that still sticks out. DockedWindowShown
 * runs that placement when a docked window shows. While a DeferGroupPlacementUntilOutgoingHidden
 * guard lives, the placement waits until the last guard ends. Windows set through
 * SetDockedWindowForTest take the place of the program's forms.
 */
#include "app/docking.h"

#include "app/About.h"
#include "app/globals.h"
#include "info/QQPai.h"
#include "info/frmNet.h"
#include "lists/frmList.h"
#include "lists/frmstate.h"
#include "lyrics/LrcDown.h"
#include "lyrics/frmLrc.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "pictures/PicList.h"
#include "player/frmMain.h"
#include "player/slides.h"
#include "video/MTV.h"

#include <QRectF>

#include <array>
#include <utility>
#include <vector>

namespace {

// The window of a slot when it is loaded; nullptr otherwise (it is placed by its own
// load when it is opened again).
template <class T>
rt::Form *IfLoaded(rt::FormRef<T> &ref)
{
    // A window that is not loaded gives nullptr, so docking leaves it alone.
    return ref.IsLoaded() ? static_cast<rt::Form *>(&ref.peek()) : nullptr;
}

// One entry per slot. A non-null entry stands in for that slot's form in SlotWindow and
// LyricsWindow.
std::array<rt::Form *, 9> testWindows{};

rt::Form *SlotWindow(int slot)
{
    // A test window, when one is set, wins over the program's form.
    if (testWindows[size_t(slot)])
        return testWindows[size_t(slot)];
    switch (slot) {
    case dockList:
        return IfLoaded(::frmList);
    case dockLrc:
        return IfLoaded(::frmLrc);
    case dockNet:
        return IfLoaded(::frmNet);
    case dockState:
        return IfLoaded(::frmstate);
    case dockPicList:
        return IfLoaded(::PicList);
    case dockLrcDown:
        return IfLoaded(::LrcDown);
    case dockAbout:
        return IfLoaded(::About);
    case dockQQPai:
        return IfLoaded(::QQPai);
    case dockMTV:
        return IfLoaded(::MTV);
    default:
        return nullptr;
    }
}

// The lyrics window the chooser is centred over.
rt::Form &LyricsWindow()
{
    return testWindows[dockLrc] ? *testWindows[dockLrc] : static_cast<rt::Form &>(::frmLrc.peek());
}

} // namespace

void SetDockedWindowForTest(int slot, rt::Form *window)
{
    // Slots out of range are ignored. Passing nullptr clears the slot, so the program's form is
    // used again.
    if (slot >= 0 && slot < int(testWindows.size()))
        testWindows[size_t(slot)] = window;
}

rt::Form &MainWindow()
{
    return ::frmMain.peek();
}

void DockChildWindows()
{
    // Only slots whose docking flag is set and whose window is loaded get moved.
    for (int slot = 0; slot < int(DockedWindows.size()); ++slot) {
        if (!DockedWindows[size_t(slot)])
            continue;
        rt::Form *w = SlotWindow(slot);
        if (!w)
            continue;
        rt::Form &m = MainWindow();
        // The list docks under the main window with the left edges aligned. Every other slot,
        // except the lyrics download window, docks one twip beyond the main window's right edge
        // with the tops aligned.
        if (slot == dockList) {
            w->setLeft(m.Left());
            w->setTop(m.Top() + m.Height());
        } else if (slot == dockLrcDown) {
            // Centred over the lyrics window, in single precision, not rounded.
            rt::Form &lrc = LyricsWindow();
            // For example, lyrics Left 1000 and Width 4000 with a window Width of 2000 give Left
            // 1000 + (4000 - 2000) / 2 = 2000.
            w->setLeft(float(lrc.Left()) + (float(lrc.Width()) - float(w->Width())) / 2.0f);
            w->setTop(float(lrc.Top()) + (float(lrc.Height()) - float(w->Height())) / 2.0f);
        } else {
            w->setLeft(m.Left() + m.Width() + 1);
            w->setTop(m.Top());
        }
    }
}

namespace {

QRectF PlaceOf(rt::Form &w)
{
    return QRectF(w.Left(), w.Top(), w.Width(), w.Height());
}

// How far a stretch from start to end moves to lie between low and high: its end
// comes in first, then its start (a stretch longer than the room keeps its start in).
double ShiftInto(double start, double end, double low, double high)
{
    // The end is brought in first, then the start. For example, a stretch from 100 to 500 with
    // room from 0 to 400 gives -100. A stretch from 100 to 900 with room from 200 to 600 first
    // gives -300, but its start would land at -200, so the shift becomes 100 and the end sticks
    // out.
    double shift = 0;
    if (end > high)
        shift = high - end;
    if (start + shift < low)
        shift = low - start;
    return shift;
}

// The shift that brings a box into the area, by axis.
QPointF ShiftInto(const QRectF &box, const QRectF &area)
{
    return QPointF(ShiftInto(box.left(), box.right(), area.left(), area.right()),
                   ShiftInto(box.top(), box.bottom(), area.top(), area.bottom()));
}

// The loaded windows whose docking flag is set and that show, with the window of
// shownSlot whether it shows yet or not.
std::vector<rt::Form *> ShownGroup(int shownSlot)
{
    // Windows come in slot order.
    std::vector<rt::Form *> shown;
    for (int slot = 0; slot < int(DockedWindows.size()); ++slot)
        if (DockedWindows[size_t(slot)])
            if (rt::Form *w = SlotWindow(slot); w && (slot == shownSlot || w->Visible()))
                shown.push_back(w);
    return shown;
}

// Deferring guards alive, and whether a docked window showed while one was.
int deferring = 0;
bool shownWhileDeferring = false;

} // namespace

void KeepWindowsOnScreen(int shownSlot)
{
    rt::Form &m = MainWindow();
    const QRectF area = rt::AvailableAreaTwips(PlaceOf(m));
    // An empty available area, or MainWindowAtTopEdge being true, leaves every window where it is.
    if (area.isEmpty() || MainWindowAtTopEdge())
        return;
    DockChildWindows();
    // The group is the bounding rectangle of the main window and every shown docked window.
    QRectF group = PlaceOf(m);
    for (rt::Form *w : ShownGroup(shownSlot))
        group |= PlaceOf(*w);
    const QPointF shift = ShiftInto(group, area);
    // The group's shift can still leave the main window outside when the group is larger than the
    // area. The main window's own shift after the group's is therefore added, which puts the main
    // window inside first.
    const QPointF mainShift = shift + ShiftInto(PlaceOf(m).translated(shift), area);
    if (!mainShift.isNull()) {
        m.Move(m.Left() + mainShift.x(), m.Top() + mainShift.y());
        // Docking again makes the docked windows follow the moved main window.
        DockChildWindows();
    }
    // Any shown docked window that is still outside is moved in on its own, even if that takes it
    // off its docking place.
    for (rt::Form *w : ShownGroup(shownSlot)) {
        const QPointF own = ShiftInto(PlaceOf(*w), area);
        if (!own.isNull())
            w->Move(w->Left() + own.x(), w->Top() + own.y());
    }
}

void DockedWindowShown(int slot)
{
    // Nothing happens for a slot out of range, a slot without its flag, or while the main window
    // is not loaded.
    if (slot < 0 || slot >= int(DockedWindows.size()) || !DockedWindows[size_t(slot)] || !::frmMain.IsLoaded())
        return;
    if (deferring > 0)
        shownWhileDeferring = true;
    else
        KeepWindowsOnScreen(slot);
}

DeferGroupPlacementUntilOutgoingHidden::DeferGroupPlacementUntilOutgoingHidden()
{
    ++deferring;
}

DeferGroupPlacementUntilOutgoingHidden::~DeferGroupPlacementUntilOutgoingHidden()
{
    // Only the last guard to end places the group, and only if a docked window showed while guards
    // lived. The exchange clears the flag for the next guard. Run-time errors during the placement
    // are ignored.
    if (--deferring > 0 || !std::exchange(shownWhileDeferring, false))
        return;
    if (::frmMain.IsLoaded())
        rt::ResumeNext([] { KeepWindowsOnScreen(); });
}

void GiveWayAtRightEdge(const rt::Form &shown)
{
    auto giveWay = [&shown](auto &ref) {
        // Loaded windows other than the shown one are hidden; unloaded ones are not touched.
        if (ref.IsLoaded() && &ref.peek() != &shown)
            ref.peek().Hide();
    };
    giveWay(::frmNet);
    giveWay(::PicList);
    giveWay(::frmstate);
    giveWay(::frmLrc);
}

rt::Form &SideWindowForm(SideWindow window)
{
    switch (window) {
    case SideWindow::Lyrics:
        return *frmLrc;
    case SideWindow::Singer:
        return *frmNet;
    case SideWindow::Pictures:
        return *PicList;
    case SideWindow::Albums:
        return *QQPai;
    case SideWindow::Video:
        // Video falls out of the switch to MTV, which also catches any other value.
        break;
    }
    return *MTV;
}

void HideOtherSideWindows(SideWindow opened)
{
    // The state window is always hidden, then every side window except the opened one. The video
    // window's playback stops unless the video window is the one opened.
    frmstate->setVisible(false);
    for (SideWindow other :
         {SideWindow::Lyrics, SideWindow::Pictures, SideWindow::Singer, SideWindow::Albums, SideWindow::Video})
        if (other != opened)
            SideWindowForm(other).setVisible(false);
    if (opened != SideWindow::Video && MTV->WMP->playState() == rt::mpsPlaying)
        MTV->WMP->controls.stop();
}

bool ToggleSideWindow(SideWindow window)
{
    rt::Form &form = SideWindowForm(window);
    // The guard holds off the group placement that the show triggers until the other side windows
    // are hidden. That way the shown window is placed against the group as it will stand.
    const DeferGroupPlacementUntilOutgoingHidden deferred;
    form.setVisible(!form.Visible());
    const bool shown = form.Visible();
    if (shown)
        HideOtherSideWindows(window);
    // Returns the new visibility. Hiding a window leaves the other windows as they are.
    return shown;
}

void RoundWindow(rt::Form &W)
{
    // Every window gets corners rounded by 5 and 5.
    W.SetRoundRegion(5, 5);
}

QString AppPath()
{
    return rt::AppPath();
}

long ShellOpen(const QString &Target)
{
    // Success gives 33, above 32 as ShellExecute's results are, and failure gives 2.
    return rt::ShellOpen(Target) ? 33 : 2;
}

QString BrowseForFolder(QWidget *OwnerWindow, const QString &Title)
{
    return rt::BrowseForFolder(OwnerWindow, Title);
}
