/*
 * Holds a list widget that fills the control, takes the control's focus, and takes its colours and
 * font; the list box and the file list box build on it. Every change of the current row reaches
 * the program as Click, whether the user made it or it came through setListIndex.
 */
#include "platform/controls/listcontrol.h"

#include "platform/controls/support.h"

#include <QListWidget>

namespace rt {

ListControl::ListControl(QWidget *parent) : Control(parent)
{
    init();
}
ListControl::ListControl(Form *form) : Control(form)
{
    init();
}

void ListControl::init()
{
    // Lists start with a white background.
    backColor_ = RGB(255, 255, 255);
    mouseClicks_ = false;
    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->show();
    watch(list_);
    setFocusProxy(list_);
    QObject::connect(list_, &QListWidget::currentRowChanged, this, [this](int) { Deliver(Click); });
    applyLook();
}

int ListControl::ListCount() const
{
    return list_->count();
}

QString ListControl::List(int index) const
{
    const QListWidgetItem *item = list_->item(index);
    return item ? item->text() : QString();
}

int ListControl::ListIndex() const
{
    return list_->currentRow();
}

void ListControl::setListIndex(int index)
{
    if (index < -1 || index >= list_->count())
        Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
    ProgramCall([&] { list_->setCurrentRow(index); });
}

QString ListControl::Text() const
{
    return List(list_->currentRow());
}

int ListControl::TopIndex() const
{
    // The item at the viewport's top left corner is the first one shown; an empty list gives 0.
    const QListWidgetItem *item = list_->itemAt(0, 0);
    return item ? list_->row(item) : 0;
}

void ListControl::setTopIndex(int index)
{
    // An index outside the list is ignored and raises nothing.
    if (QListWidgetItem *item = list_->item(index))
        list_->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void ListControl::applyLook()
{
    list_->setPalette(detail::ColouredPalette(list_->palette(), foreColor_, backColor_));
    list_->setFont(font());
}

void ListControl::applyGeometry()
{
    Control::applyGeometry();
    list_->setGeometry(rect());
}

} // namespace rt
