/*
 * Builds and drives a skinned frame around a form: eight edge and corner images, a close button
 * and an icon. DesignWindow sizes the form and calls Create, and Layout has to run on every resize
 * to stretch the edges. The mouse handlers drag the form by the top pieces 0 to 2 and resize it by
 * piece 7. On release they snap it to the main window's right edge when it is within 300 twips,
 * and record the docked state in DockedWindows at the chrome's slot.
 */
#include "app/chrome.h"

#include "app/docking.h"
#include "app/skins.h"
#include "platform/numbers.h"

#include <QEvent>
#include <QObject>

#include <optional>

namespace {

// Reports every show of a skinned window (a show the program asks for, not the
// window manager's map after a minimise) to the docking, with the window's slot as it
// is at that moment. The show's own handling, the window's first layout pass included
// (which hides the other windows in the place at the main window's right edge), runs
// under DeferGroupPlacementUntilOutgoingHidden: the group is placed once the show is
// done (the window's parent-facing show event, which comes last) and the windows it
// sent away have gone.
class ShowWatch : public QObject {
public:
    // The watch is parented to the window, so it goes with the window; it holds the chrome by
    // reference, so the chrome has to outlive the window's events.
    ShowWatch(QWidget *window, const SkinChrome &chrome) : QObject(window), chrome_(chrome)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent() || event->spontaneous())
            return false;
        if (event->type() == QEvent::Show) {
            // A second Show before ShowToParent keeps the one deferral already held; the reset at
            // ShowToParent ends that deferral.
            if (!showing_)
                showing_.emplace();
            rt::Deliver([this] { DockedWindowShown(chrome_.slot()); });
        } else if (event->type() == QEvent::ShowToParent) {
            showing_.reset();
        }
        return false;
    }

private:
    const SkinChrome &chrome_;
    std::optional<DeferGroupPlacementUntilOutgoingHidden> showing_;
};

} // namespace

QWidget *SkinChrome::DesignWindow(const QString &title, double width, double height, bool grip)
{
    form_.Move(form_.Left(), form_.Top(), width, height);
    form_.setBackColor(rt::RGB(255, 255, 255));
    form_.setNoTaskbarButton(true);
    Create(title, grip);
    return form_.widget();
}

void SkinChrome::Create(const QString &title, bool grip)
{
    QWidget *parent = form_.widget();
    new ShowWatch(parent, *this);
    // Pieces 1, 3, 4 and 6 stretch along the edges; the corners keep their size.
    static constexpr bool stretched[8] = {false, true, false, true, true, false, true, false};
    for (int k = 0; k < 8; ++k) {
        auto *piece = new rt::Image(parent);
        skins.Add(k, piece);
        const rt::Picture picture = k == 0 ? ChromeTitle(title) : SkinPicture(QStringLiteral("chrome.%1").arg(k));
        piece->setStretch(stretched[k]);
        piece->setPicture(picture);
        // Each piece starts at its picture's size; Layout reads those sizes for the corners and
        // derives the stretched lengths from them.
        piece->Move(0, 0, picture.WidthTwips(), picture.HeightTwips());
        piece->show();
    }
    // The design places of the title pieces; the layout moves every piece.
    skins[1]->Move(720, 0, 615, 375);
    skins[2]->Move(1320, 0, 600, 375);
    if (grip)
        skins[7]->setCursor(Qt::SizeFDiagCursor);

    auto image = [parent](const QString &name, double left, bool shown) {
        auto *c = new rt::Image(parent);
        c->setPicture(SkinPicture(name));
        c->Move(left, 120, 165, 165);
        c->setVisible(shown);
        return c;
    };
    // T2 to T4 stay hidden; they only hold the pictures that T1 takes in its reset, pressed and
    // hover states.
    T1 = image(QStringLiteral("chrome.T1"), 1660, true);
    T2 = image(QStringLiteral("chrome.T2"), 1660, false);
    T3 = image(QStringLiteral("chrome.T3"), 1660, false);
    T4 = image(QStringLiteral("chrome.T4"), 1660, false);
    I1 = image(QStringLiteral("chrome.I1"), 1440, true);
    I2 = image(QStringLiteral("chrome.I2"), 1440, false);
    I3 = image(QStringLiteral("chrome.I3"), 1440, false);
    T1->raise();
    I1->raise();
}

void SkinChrome::KeepDragOrigin(int Button, double X, double Y)
{
    if (Button != rt::vbLeftButton)
        return;
    DragX = X;
    DragY = rt::CInt(Y);
}

// Moves the form by the mouse's offset from the press point, only for the left button on pieces 0
// to 2. Pressed at Y 100, a move to Y 160 lowers the form by 60 twips.
bool SkinChrome::Drag(int Index, int Button, double X, double Y)
{
    if (Button != rt::vbLeftButton || Index < 0 || Index > 2)
        return false;
    rt::ResumeNext([&] { form_.setTop(form_.Top() + Y - DragY); });
    rt::ResumeNext([&] { form_.setLeft(form_.Left() + X - DragX); });
    return true;
}

void SkinChrome::GripResize(int Index, int Button, double X, double Y, double minWidth, double minHeight)
{
    if (Button != rt::vbLeftButton || Index != 7)
        return;
    // At or above the minimum, the window grows by the offset, which can take it below the minimum
    // for one move; the next move then sets it back to the minimum.
    rt::ResumeNext([&] {
        if (form_.Height() >= minHeight)
            form_.setHeight(form_.Height() + Y);
        else
            form_.setHeight(minHeight);
    });
    rt::ResumeNext([&] {
        if (form_.Width() >= minWidth)
            form_.setWidth(form_.Width() + X);
        else
            form_.setWidth(minWidth);
    });
}

void SkinChrome::ResetCloseButton()
{
    T1->setPicture(T2->Picture());
}
void SkinChrome::PressCloseButton()
{
    T1->setPicture(T3->Picture());
}
void SkinChrome::HoverCloseButton()
{
    T1->setPicture(T4->Picture());
}

void SkinChrome::setFlag(bool docked)
{
    // A slot outside DockedWindows, such as a negative one, is ignored.
    if (slot_ >= 0 && slot_ < int(DockedWindows.size()))
        DockedWindows[size_t(slot_)] = docked;
}

bool SkinChrome::DropAt(float placeTop, float placeLeft, double snapTop, double snapLeft)
{
    const float top = float(form_.Top());
    const float left = float(form_.Left());
    // The form has to be within 300 twips on both axes, bounds excluded: with placeTop 1000, a top
    // of 1299 is near and 1300 is not.
    const bool near = top < placeTop + 300.0f && top > placeTop - 300.0f && left > placeLeft - 300.0f &&
                      left < placeLeft + 300.0f;
    if (near) {
        form_.setTop(snapTop);
        form_.setLeft(snapLeft);
    }
    setFlag(near);
    if (near)
        KeepWindowsOnScreen(slot_);
    return near;
}

bool SkinChrome::DropTest()
{
    rt::Form &main = MainWindow();
    const float mainTop = float(main.Top());
    const float edge = float(main.Left()) + float(main.Width());
    // The test place is the main window's right edge and the snap place is one twip further: a
    // left of 0 and a width of 5000 give 5000 and 5001.
    return DropAt(mainTop, edge, main.Top(), main.Left() + main.Width() + 1);
}

void SkinChrome::MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    (void)Index, (void)Shift;
    KeepDragOrigin(Button, X, Y);
}

void SkinChrome::MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Shift;
    Drag(Index, Button, X, Y);
    // Any mouse move over a chrome piece puts the close button back to its reset picture.
    rt::ResumeNext([&] { ResetCloseButton(); });
}

void SkinChrome::MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    (void)Index, (void)Button, (void)Shift, (void)X, (void)Y;
    DropTest();
}

void SkinChrome::PlaceAtMainEdge()
{
    rt::Form &main = MainWindow();
    form_.setTop(main.Top());
    form_.setLeft(main.Left() + main.Width() + 1);
}

void SkinChrome::DockAtMainEdge()
{
    // The window is hidden, moved beside the main window and marked docked; it appears there only
    // on its next show.
    form_.Hide();
    PlaceAtMainEdge();
    setFlag(true);
}

void SkinChrome::KeepMinimumSize(double minWidth, double minHeight)
{
    if (form_.Width() <= minWidth)
        form_.setWidth(minWidth);
    if (form_.Height() <= minHeight)
        form_.setHeight(minHeight);
}

void SkinChrome::Layout()
{
    const double W = form_.Width();
    const double H = form_.Height();
    auto w = [this](int k) { return skins[k]->Width(); };
    auto h = [this](int k) { return skins[k]->Height(); };
    skins[0]->Move(0, 0, w(0), h(0));
    // The top stretch spans W minus both top corners, so piece 2, placed at w(0)+w(1), ends at the
    // right edge W.
    skins[1]->Move(w(0), 0, W - (w(2) + w(0)), h(1));
    skins[2]->Move(w(0) + w(1), 0, w(2), h(2));
    skins[3]->Move(0, h(0), w(3), H - (h(5) + h(0)));
    skins[4]->Move(W - w(4), h(0), w(4), H - (h(7) + h(2)));
    skins[5]->Move(0, H - h(5), w(5), h(5));
    skins[6]->Move(w(5), H - h(6), W - (w(5) + w(7)), h(6));
    skins[7]->Move(W - w(7), H - h(7), w(7), h(5));
    // The close button and the icon follow the top-right piece, 350 and 100 twips in from its
    // left.
    T1->setLeft(skins[2]->Left() + 350);
    I1->setLeft(skins[2]->Left() + 100);
}
