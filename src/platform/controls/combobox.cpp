/*
 * Wraps a QComboBox child that fills the control and turns its signals into the program's Click
 * and Change handlers: a change of the current index delivers Click, and an edit of the text
 * delivers Change, but only in Style 0. Each item method checks its index against the item count
 * and raises a run-time error before it touches the list. AddItem and Clear block the combo's
 * signals, so filling or emptying the list delivers no Click. In Style 2 the combo is not
 * editable, so Text can only name an existing item.
 */
#include "platform/controls/combobox.h"

#include "platform/controls/support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace rt {

ComboBox::ComboBox(QWidget *parent) : Control(parent)
{
    init();
}
ComboBox::ComboBox(Form *form) : Control(form)
{
    init();
}

void ComboBox::init()
{
    backColor_ = RGB(255, 255, 255);
    mouseClicks_ = false;
    combo_ = new QComboBox(this);
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->show();
    watch(combo_);
    setFocusProxy(combo_);
    // Any change of the current index delivers Click, including one caused by setListIndex,
    // setText in Style 2 or RemoveItem.
    QObject::connect(combo_, &QComboBox::currentIndexChanged, this, [this](int) { Deliver(Click); });
    QObject::connect(combo_, &QComboBox::editTextChanged, this, [this](const QString &) {
        if (style_ == 0)
            Deliver(Change);
    });
    applyLook();
}

void ComboBox::setStyle(int style)
{
    style_ = style;
    // Every style except 2 keeps the combo editable.
    combo_->setEditable(style != 2);
    if (style == 0) {
        combo_->setInsertPolicy(QComboBox::NoInsert);
        // Qt gives an editable combo a new line edit, so that line edit is watched to bring its
        // mouse events to the control's handlers.
        watch(combo_->lineEdit());
    }
}

void ComboBox::AddItem(const QString &item, int index)
{
    // Index -1 appends, and an index equal to the count also adds at the end. With 3 items, the
    // values -1 to 3 are accepted and 4 raises.
    if (index < -1 || index > combo_->count())
        Raise(errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
    const QString keep = combo_->currentText();
    const QSignalBlocker quiet(combo_);
    // QComboBox selects index 0 when its first item arrives, so only that case needs undoing. The
    // blocker keeps that selection from delivering Click.
    const bool wasEmpty = combo_->count() == 0;
    if (index == -1)
        combo_->addItem(item);
    else
        combo_->insertItem(index, item);
    // Adding an item selects nothing and keeps the edited text.
    if (wasEmpty) {
        combo_->setCurrentIndex(-1);
        // Setting index -1 clears the edit text, so the text saved before the insert is written
        // back.
        if (combo_->isEditable())
            combo_->setEditText(keep);
    }
}

void ComboBox::RemoveItem(int index)
{
    if (index < 0 || index >= combo_->count())
        Raise(errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
    ProgramCall([&] { combo_->removeItem(index); });
}

void ComboBox::Clear()
{
    // Clear is silent: ListIndex becomes -1 and no Click is delivered.
    const QSignalBlocker quiet(combo_);
    combo_->clear();
}

int ComboBox::ListCount() const
{
    return combo_->count();
}

QString ComboBox::List(int index) const
{
    // Reading past the end gives an empty string and raises nothing, unlike setList.
    return (index >= 0 && index < combo_->count()) ? combo_->itemText(index) : QString();
}

void ComboBox::setList(int index, const QString &item)
{
    if (index < 0 || index >= combo_->count())
        Raise(errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
    ProgramCall([&] { combo_->setItemText(index, item); });
}

int ComboBox::ListIndex() const
{
    return combo_->currentIndex();
}

void ComboBox::setListIndex(int index)
{
    // -1 is allowed and selects nothing.
    if (index < -1 || index >= combo_->count())
        Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
    ProgramCall([&] { combo_->setCurrentIndex(index); });
}

QString ComboBox::Text() const
{
    return combo_->currentText();
}

void ComboBox::setText(const QString &text)
{
    if (combo_->isEditable()) {
        ProgramCall([&] { combo_->setEditText(text); });
        return;
    }
    // findText matches exactly and case-sensitively. With items "A" and "B", "B" selects index 1
    // and "C" raises.
    const int i = combo_->findText(text);
    if (i < 0)
        Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
    ProgramCall([&] { combo_->setCurrentIndex(i); });
}

void ComboBox::applyLook()
{
    combo_->setPalette(detail::ColouredPalette(combo_->palette(), foreColor_, backColor_));
    combo_->setFont(font());
}

void ComboBox::applyGeometry()
{
    Control::applyGeometry();
    // Control places the widget first, then the combo is sized to cover all of it.
    combo_->setGeometry(rect());
}

} // namespace rt
