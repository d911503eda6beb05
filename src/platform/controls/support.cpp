/*
 * Helpers for the standard controls: finding a form's widget, colouring a palette, mapping
 * alignment codes, and drawing a skinned window's backdrop under a control that lets the window
 * show through.
 */
#include "platform/controls/support.h"

#include "platform/controls/image.h"

#include <vector>

namespace rt::detail {

QWidget *FormParent(Form *form)
{
    if (!form)
        Raise(errObjectMissing, QStringLiteral("Object variable not set"));
    return form->widget();
}

QPalette ColouredPalette(QPalette pal, WinColor fore, WinColor back)
{
    const QColor f = ToQColor(fore);
    const QColor b = ToQColor(back);
    // The palette is passed by value, so the caller's palette is untouched and only these six
    // roles change.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, f);
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        pal.setColor(role, b);
    return pal;
}

Qt::Alignment HorizontalAlignment(int alignment)
{
    switch (alignment) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    // Any code other than 1 or 2 aligns left.
    default:
        return Qt::AlignLeft;
    }
}

bool SkinBackdrop(QPainter *p, const QWidget *control)
{
    const auto *window = dynamic_cast<const FormWindow *>(control->parentWidget());
    if (!window)
        return false;
    const QRect box = control->geometry();
    // The images below the control (earlier in the window's stacking order) that
    // show in its rectangle; anything else there cannot be drawn from the skin.
    std::vector<const Image *> below;
    // children() lists the window's children in stacking order, bottom first, so every widget
    // before the control lies beneath it.
    for (const QObject *o : window->children()) {
        if (o == control)
            break;
        const auto *w = qobject_cast<const QWidget *>(o);
        if (!w || w->isHidden() || !w->geometry().intersects(box))
            continue;
        const auto *image = dynamic_cast<const Image *>(w);
        // A single visible, overlapping widget that is not an Image makes the backdrop impossible
        // to draw.
        if (!image)
            return false;
        below.push_back(image);
    }
    if (!p)
        return true;
    p->save();
    // Shifting by the control's position draws window coordinates in the control's own pixels.
    p->translate(-box.topLeft());
    window->drawBackground(*p);
    for (const Image *image : below) {
        p->save();
        p->translate(image->pos());
        p->setClipRect(image->rect());
        image->draw(*p);
        p->restore();
    }
    p->restore();
    return true;
}

bool PaintBehind(QPainter &p, QWidget *control)
{
    // This first call only checks; nothing is drawn yet.
    const bool drawable = SkinBackdrop(nullptr, control);
    if (!control->testAttribute(Qt::WA_OpaquePaintEvent)) {
        // The window painted behind the control this time; the next paint may do
        // without it.
        if (drawable)
            control->setAttribute(Qt::WA_OpaquePaintEvent, true);
        return true;
    }
    if (drawable) {
        SkinBackdrop(&p, control);
        return true;
    }
    // Nothing can be drawn here, so the window paints behind the control again and a repaint is
    // asked for; returning false ends this paint.
    control->setAttribute(Qt::WA_OpaquePaintEvent, false);
    control->update();
    return false;
}

} // namespace rt::detail
