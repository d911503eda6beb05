/*
 * The tray popup window: CreateControls sizes it, sets its background and builds nine rows, each a
 * full-width highlight label with a caption label over it. Moving the mouse over a highlight
 * lights that row alone. A click on either label of row i hands i to the menu form's
 * mnuControls_Click, then hides the popup. Timer1 hides it once another form is in the foreground.
 */
#include "player/SysTray.h"

#include "app/skins.h"
#include "menus/Menu.h"
#include "platform/screen.h"

#include <QPainter>

namespace {

// The popup's background: the skin picture when the kit has one, else a plain menu
// ground of the same size (122 x 217 pixels) drawn here once.
const rt::Picture &Background()
{
    static const QString name = QStringLiteral("SysTray.Picture");
    // The skin is asked on every call, so a later kit with this picture replaces the plain one.
    if (SkinNames().contains(name))
        return SkinPicture(name);
    static const rt::Picture plain = [] {
        QPixmap pm(122, 217);
        pm.fill(QColor(255, 255, 255));
        QPainter p(&pm);
        p.fillRect(0, 0, 8, 217, QColor(214, 227, 247));
        p.setPen(QColor(107, 140, 189));
        // A one-pixel pen outlines 0..121 by 0..216, the outermost pixels of the 122 x 217
        // picture.
        p.drawRect(0, 0, 121, 216);
        return rt::Picture(pm);
    }();
    return plain;
}

struct Row {
    const char16_t *caption;
    double left, top, width;
};

// Row i's caption top lies inside highlight i, which spans 360*i to 360*(i+1): for example, 800
// falls within 720 to 1080.
const Row kRows[9] = {
    {u"播放/暂停", 520, 70, 795},  {u"停止播放", 525, 435, 720},  {u"上一首", 520, 800, 540},
    {u"下一首", 520, 1160, 540},   {u"增大音量", 520, 1520, 720}, {u"减小音量", 520, 1880, 720},
    {u"静音开关", 525, 2235, 720}, {u"显示界面", 520, 2600, 720}, {u"退出程序", 520, 2960, 720},
};

rt::Label *MakeLabel(QWidget *parent, const QString &caption, double left, double top, double width, double height)
{
    auto *label = new rt::Label(parent);
    label->setBackStyle(0);
    label->setFontName(QStringLiteral("宋体"));
    label->setFontSize(9);
    label->setCaption(caption);
    label->Move(left, top, width, height);
    return label;
}

} // namespace

SysTray::SysTray()
{
    Timer1.setInterval(100);
    Timer1.setEnabled(false);
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void SysTray::CreateControls()
{
    Move(Left(), Top(), 1815, 3240);
    setNoTaskbarButton(true);
    setPicture(Background());

    QWidget *w = widget();
    // The highlights are made first, so the captions made after them lie in front.
    for (int i = 0; i <= 8; ++i)
        Label1.Add(i, MakeLabel(w, QString(), 120, 360.0 * i, 1695, 360));
    for (int i = 0; i <= 8; ++i) {
        const Row &r = kRows[i];
        Label2.Add(i, MakeLabel(w, QString::fromUtf16(r.caption), r.left, r.top, r.width, 195));
    }

    Label1.MouseMove = [this](int Index, int Button, int Shift, double X, double Y) {
        Label1_MouseMove(Index, Button, Shift, X, Y);
    };
    Label1.Click = [this](int Index) { Label1_Click(Index); };
    Label2.Click = [this](int Index) { Label2_Click(Index); };
}

void SysTray::Form_Load()
{
    // Back style 0 keeps this colour hidden until a mouse move sets style 1 on one row.
    for (int i = 0; i <= Label1.UBound(); ++i)
        Label1[i]->setBackColor(HighlightColor);
}

void SysTray::Label1_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    for (int i = 0; i <= Label1.UBound(); ++i) {
        if (i == Index) {
            Label1[i]->setBackColor(HighlightColor);
            Label1[i]->setBackStyle(1);
            Label2[i]->setForeColor(HighlightTextColor);
        } else {
            Label1[i]->setBackStyle(0);
            Label2[i]->setForeColor(TextColor);
        }
    }
}

void SysTray::Label1_Click(int Index)
{
    // The highlight covers the whole row, so a click beside the caption runs the same command.
    Label2_Click(Index);
}

void SysTray::Label2_Click(int Index)
{
    ::Menu->mnuControls_Click(Index);
    HidePopup();
}

void SysTray::Form_Click()
{
    HidePopup();
}

void SysTray::Timer1_Timer()
{
    if (rt::ForegroundForm() != this)
        HidePopup();
}

void SysTray::HidePopup()
{
    Timer1.setEnabled(false);
    // The command may have ended the program and unloaded the popup with it.
    if (Loaded())
        Hide();
}
