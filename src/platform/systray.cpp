#include "platform/systray.h"

#include "platform/dialogs.h"
#include "platform/rterror.h"
#include "platform/units.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// The icon drawn when the program gives none: a deep blue disc with a cyan ring.
QIcon DrawnIcon()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(rt::ToQColor(rt::RGB(9, 62, 154)));
    p.drawEllipse(1, 1, 30, 30);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rt::ToQColor(rt::RGB(33, 219, 255)), 3));
    p.drawEllipse(8, 8, 16, 16);
    p.end();
    return QIcon(pm);
}

} // namespace

cSysTray::cSysTray(QObject *parent) : QObject(parent)
{
    icon_ = new QSystemTrayIcon(this);
    connect(icon_, &QSystemTrayIcon::activated, this, &cSysTray::SimulateActivation);
    ApplyIcon();
}

cSysTray::~cSysTray()
{
    if (filtering_ && qApp)
        qApp->removeEventFilter(this);
    if (icon_)
        icon_->hide();
}

void cSysTray::setInTray(bool on)
{
    inTray_ = on;
    if (on && !rt::HeadlessPlatform()) {
        ApplyIcon();
        icon_->show();
        if (!filtering_ && qApp) {
            // The embedded X11 tray draws the icon in a widget of its own; watching it
            // is the only way to see the pointer arrive.
            qApp->installEventFilter(this);
            filtering_ = true;
        }
    } else {
        icon_->hide();
        if (filtering_ && qApp) {
            qApp->removeEventFilter(this);
            filtering_ = false;
        }
    }
}

void cSysTray::setTrayTip(const QString &tip)
{
    tip_ = tip;
    icon_->setToolTip(tip);
}

void cSysTray::setTrayIcon(const QIcon &icon)
{
    picture_ = icon;
    ApplyIcon();
}

void cSysTray::ApplyIcon()
{
    QIcon icon = picture_;
    if (icon.isNull() && qApp)
        icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = DrawnIcon();
    icon_->setIcon(icon);
}

void cSysTray::SimulateActivation(QSystemTrayIcon::ActivationReason reason)
{
    // Copies: a handler may replace the handlers or delete the control's owner.
    const int id = ID;
    auto move = MouseMove;
    auto down = MouseDown;
    auto up = MouseUp;
    auto dbl = MouseDblClick;
    // Each handler is an event of its own: an error one does not deal with ends it,
    // and the next still runs.
    rt::CallHandler(move, id);
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        rt::CallHandler(down, 1, id);
        rt::CallHandler(up, 1, id);
        break;
    case QSystemTrayIcon::DoubleClick:
        rt::CallHandler(dbl, 1, id);
        rt::CallHandler(up, 1, id);
        break;
    case QSystemTrayIcon::Context:
        rt::CallHandler(down, 2, id);
        rt::CallHandler(up, 2, id);
        break;
    case QSystemTrayIcon::MiddleClick:
        rt::CallHandler(down, 4, id);
        rt::CallHandler(up, 4, id);
        break;
    case QSystemTrayIcon::Unknown:
        break;
    }
}

void cSysTray::SimulateHover()
{
    if (MouseMove) {
        auto move = MouseMove;
        rt::CallHandler(move, ID);
    }
}

bool cSysTray::IconShown() const
{
    return icon_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

QString cSysTray::ShownTip() const
{
    return icon_->toolTip();
}

bool cSysTray::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Enter || type == QEvent::ToolTip) && watched->isWidgetType() &&
        qstrcmp(watched->metaObject()->className(), "QSystemTrayIconSys") == 0) {
        SimulateHover();
    }
    return QObject::eventFilter(watched, event);
}
