#include "platform/controls/support.h"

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
    default:
        return Qt::AlignLeft;
    }
}

} // namespace rt::detail
