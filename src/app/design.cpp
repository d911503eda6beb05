/*
 * Builds the skinned windows' shared controls on a parent widget. Each maker creates a control,
 * sets its looks and places it with one Move in twips, then either returns it or adds it to a
 * control array at chosen indices. The loading animation works by NextLoadingFrame copying one of
 * the hidden frames 1 to 8 into the visible box 0, driven by a counter that the caller keeps.
 * ShowPanelMessage sizes a label by measuring its wrapped text, and the placeholder helpers
 * compare a search box's text with its placeholder.
 */
#include "app/design.h"

#include "app/sites.h"
#include "app/skins.h"
#include "platform/text.h"
#include "platform/units.h"

#include <QFontMetrics>
#include <algorithm>

namespace design {

rt::Image *MakeImage(QWidget *parent, const QString &picture, double left, double top, double width, double height)
{
    auto *i = new rt::Image(parent);
    i->setStretch(true);
    // An empty name leaves the image without a picture, to be given one later.
    if (!picture.isEmpty())
        i->setPicture(SkinPicture(picture));
    i->Move(left, top, width, height);
    return i;
}

rt::Label *MakeLabel(QWidget *parent, const QString &caption, double left, double top, double width, double height,
                     int alignment)
{
    auto *l = new rt::Label(parent);
    l->setBackStyle(0);
    // Alignment 0 leaves the label's alignment as it already is.
    if (alignment != 0)
        l->setAlignment(alignment);
    l->setCaption(caption);
    l->Move(left, top, width, height);
    return l;
}

void MakeLooks(rt::ControlArray<rt::Image> &looks, QWidget *parent, const QStringList &pictures, double left,
               double top, double width, double height)
{
    // Every element gets the same place and only element 0 is visible. For example, three pictures
    // give elements 0 to 2, with 1 and 2 hidden.
    for (int k = 0; k < pictures.size(); ++k)
        looks.Add(k, MakeImage(parent, pictures[k], left, top, width, height))->setVisible(k == 0);
}

rt::Frame *MakePanel(QWidget *parent, double left, double top, double width, double height)
{
    auto *f = new rt::Frame(parent);
    f->setBorderStyle(0);
    f->setBackColor(rt::RGB(255, 255, 255));
    f->Move(left, top, width, height);
    return f;
}

void MakeLoadingFrames(rt::ControlArray<rt::PictureBox> &frames, QWidget *panel, double left, double top)
{
    // There are nine boxes. Box 0 is the visible display and has no picture of its own. Boxes 1 to
    // 8 each take their frame picture and stay hidden. All are 1140 x 1365 twips at the same
    // place.
    for (int i = 0; i <= 8; ++i) {
        auto *p = frames.Add(i, new rt::PictureBox(panel));
        p->setBorderStyle(0);
        p->setBackColor(rt::RGB(255, 255, 255));
        if (i > 0)
            p->setPicture(SkinPicture(QStringLiteral("loading.%1").arg(i)));
        p->Move(left, top, 1140, 1365);
        p->setVisible(i == 0);
    }
}

bool NextLoadingFrame(rt::Integer &Animal, const rt::Frame &panel, rt::ControlArray<rt::PictureBox> &frames)
{
    if (!panel.Visible())
        return false;
    // The counter wraps from 8 back to 1 and never yields 0, because box 0 is the display, not a
    // frame. For example, 3 gives 4, 8 gives 1, and a counter starting at 0 shows frame 1 first.
    Animal = Animal < 8 ? Animal + 1 : 1;
    frames[0]->setPicture(frames[Animal]->Picture());
    return true;
}

void ShowPanelMessage(rt::Label &message, const QString &failure, const QString &problem)
{
    // One line of text, as the design gives it.
    const double designHeight = 195;
    if (problem.isEmpty()) {
        message.setCaption(failure);
        message.setHeight(designHeight);
        return;
    }
    const QString text = WithSiteProblem(failure, problem);
    message.setCaption(text);
    // The text is wrapped to the label's width in pixels (at least 1) inside a very tall box, so
    // the height it reports is what the wrapped lines need. Back in twips, the label never gets
    // shorter than one line.
    const QRect needed = QFontMetrics(message.font())
                             .boundingRect(QRect(0, 0, std::max(1, rt::TwipsToPixels(message.Width())), 100000),
                                           Qt::TextWordWrap, text);
    message.setHeight(std::max(designHeight, rt::PixelsToTwips(needed.height())));
}

void MakeBoxLines(rt::ControlArray<rt::PictureBox> &lines, int first, QWidget *parent, double left, double top,
                  double width, double height)
{
    // Each row holds left, top, width and height. The lines are 15 twips thick and lie inside the
    // box. For example, a box at left 100 with width 1000 puts its right line at 1085.
    const double places[4][4] = {{left, top, width, 15},
                                 {left, top + height - 15, width, 15},
                                 {left, top, 15, height},
                                 {left + width - 15, top, 15, height}};
    for (int k = 0; k < 4; ++k) {
        auto *p = lines.Add(first + k, new rt::PictureBox(parent));
        p->setBorderStyle(0);
        p->setBackColor(rt::RGB(206, 231, 255));
        p->Move(places[k][0], places[k][1], places[k][2], places[k][3]);
    }
}

rt::TextBox *MakeSearchBox(QWidget *parent, const QString &placeholder, double left, double top, double width,
                           double height)
{
    auto *t = new rt::TextBox(parent);
    t->setBorderStyle(0);
    // The box starts with no text; RestorePlaceholder puts the placeholder in as text once the box
    // is left blank.
    t->setToolTipText(placeholder);
    t->Move(left, top, width, height);
    return t;
}

void ClearPlaceholder(rt::TextBox &box, const QString &placeholder)
{
    // Only an exact match is cleared, so a click keeps the user's own search.
    if (box.Text() == placeholder)
        box.setText(QString());
}

void RestorePlaceholder(rt::TextBox &box, const QString &placeholder)
{
    // Text made only of spaces counts as blank after trimming.
    if (rt::Trim(box.Text()).isEmpty())
        box.setText(placeholder);
}

bool HoldsSearch(const rt::TextBox &box, const QString &placeholder)
{
    const QString text = box.Text();
    // For example, both "   " and the placeholder itself give false.
    return text != placeholder && !rt::Trim(text).isEmpty();
}

} // namespace design
