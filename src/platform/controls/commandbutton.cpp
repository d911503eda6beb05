/*
 * A push button on a QPushButton child that fills the control. The button's clicked signal is the
 * only source of Click, and mouse events inside the button reach the control's other handlers
 * through watch.
 */
#include "platform/controls/commandbutton.h"

#include "platform/controls/support.h"

#include <QPushButton>

namespace rt {

CommandButton::CommandButton(QWidget *parent) : Control(parent)
{
    init();
}
CommandButton::CommandButton(Form *form) : Control(form)
{
    init();
}

void CommandButton::init()
{
    // Off, so that a release over the button does not deliver a second Click on top of the one the
    // clicked signal gives.
    mouseClicks_ = false;
    button_ = new QPushButton(this);
    button_->show();
    watch(button_);
    setFocusProxy(button_);
    QObject::connect(button_, &QPushButton::clicked, this, [this] { Deliver(Click); });
}

QString CommandButton::Caption() const
{
    return button_->text();
}
void CommandButton::setCaption(const QString &caption)
{
    button_->setText(caption);
}

void CommandButton::CopyPropertiesFrom(const Control &other)
{
    Control::CopyPropertiesFrom(other);
    // The caption is copied only when the other control is also a CommandButton.
    if (const auto *o = dynamic_cast<const CommandButton *>(&other))
        setCaption(o->Caption());
}

void CommandButton::applyLook()
{
    button_->setPalette(detail::ColouredPalette(button_->palette(), foreColor_, backColor_));
    button_->setFont(font());
}

void CommandButton::applyGeometry()
{
    Control::applyGeometry();
    button_->setGeometry(rect());
}

} // namespace rt
