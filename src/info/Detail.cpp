/*
 * Builds the album hover popup and computes where it goes beside a thumbnail. CreateControls sizes
 * the form in twips and lays out the title label L(0) and three caption rows with their value
 * labels; Form_Load then colours them. Moving over a value label or clicking a caption hides the
 * popup only when the album window is not visible.
 */
#include "info/Detail.h"

#include "app/design.h"
#include "info/QQPai.h"

using design::MakeLabel;

namespace {

// The popup hides itself only when the album window is out of sight.
void HideUnlessAlbumWindowShows(rt::Form &popup)
{
    if (!::QQPai->Visible())
        popup.Hide();
}

} // namespace

QPointF PopupPlace(const QRectF &thumbnail, const QSizeF &popup, double windowRight, double windowBottom)
{
    const double x0 = thumbnail.left(), y0 = thumbnail.top();
    // Example: a thumbnail at 1000,2000 of 1200x1200, a 2190x1335 popup, right 5000, bottom 4000:
    // 4390 < 5000 puts it right at x 2200; 4535 is not below 4000, so it goes above at y 665.
    const bool right = x0 + thumbnail.width() + popup.width() < windowRight;
    const bool below = y0 + thumbnail.height() + popup.height() < windowBottom;
    return {right ? x0 + thumbnail.width() : x0 - popup.width(), below ? y0 + thumbnail.height() : y0 - popup.height()};
}

void Detail::CreateControls()
{
    // Size in twips; the position stays as it was.
    Move(Left(), Top(), 2190, 1335);
    setNoTaskbarButton(true);
    QWidget *w = widget();
    // The popup follows the pointer over the thumbnails; it never takes the focus
    // from the album window.
    w->setAttribute(Qt::WA_ShowWithoutActivating, true);

    Shape1 = new rt::Shape(w);
    Shape1->setShape(0);
    // The shape is inset by 15 twips from the form's corner.
    Shape1->Move(15, 15, 2175, 1320);

    rt::Label *title = L.Add(0, MakeLabel(w, QString(), 60, 60, 2055, 285));
    title->setFontBold(true);
    title->setFontSize(9.75);
    const QString captions[] = {QStringLiteral("歌    手:"), QStringLiteral("发    行:"), QStringLiteral("主打歌:")};
    const double tops[] = {360, 600, 840};
    for (int i = 0; i < 3; ++i) {
        Label1.Add(i, MakeLabel(w, captions[i], 60, tops[i], 660, 255));
        // Only the main-song value (row 2) is taller, 495 twips, and wraps.
        rt::Label *value = L.Add(i + 1, MakeLabel(w, QString(), 720, tops[i], 1455, i == 2 ? 495 : 255));
        value->setWordWrap(i == 2);
    }

    // The handlers get the array index and pass it on, though these ignore it.
    L.MouseMove = [this](int i, int b, int s, double x, double y) { L_MouseMove(i, b, s, x, y); };
    Label1.Click = [this](int i) { Label1_Click(i); };
}

void Detail::Form_Load()
{
    Shape1->setFillStyle(0);
    Shape1->setFillColor(rt::RGB(10, 59, 152));
    Shape1->setBorderColor(rt::RGB(33, 219, 255));
    for (int i = 0; i < 3; ++i)
        Label1[i]->setForeColor(rt::RGB(33, 219, 255));
    for (int i = 0; i < 4; ++i)
        L[i]->setForeColor(rt::RGB(33, 219, 255));
}

void Detail::L_MouseMove(int, int, int, double, double)
{
    HideUnlessAlbumWindowShows(*this);
}

void Detail::Label1_Click(int)
{
    HideUnlessAlbumWindowShows(*this);
}
