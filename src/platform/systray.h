// The tray icon control of the main window: an icon in the desktop's system tray with
// a tip text, reporting the mouse over it as the program's handlers expect.
//
// The desktop's tray reports a left click, a double click and the context request
// (right button) only, so these are mapped to the control's events:
//   left click    -> MouseMove, MouseDown(1), MouseUp(1)
//   double click  -> MouseMove, MouseDblClick(1), MouseUp(1)
//   context       -> MouseMove, MouseDown(2), MouseUp(2)
//   middle click  -> MouseMove, MouseDown(4), MouseUp(4)
// MouseMove also runs when the pointer rests on the icon where the tray lets the
// program see it (the embedded X11 tray, when the tip is about to show), so a tip set
// by the MouseMove handler is the one shown. Trays that only ask for the tip text
// (those served over D-Bus) see the tip as it was set last.
#pragma once

#include "platform/picture.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>

class cSysTray : public QObject {
    Q_OBJECT
public:
    explicit cSysTray(QObject *parent = nullptr);
    ~cSysTray() override;

    // True puts the icon into the tray, false takes it out. Where the platform has no
    // tray (a headless test) the setting is kept and nothing is shown.
    bool InTray() const { return inTray_; }
    void setInTray(bool on);

    QString TrayTip() const { return tip_; }
    void setTrayTip(const QString &tip);

    // The icon's picture; without one the program's window icon, or a drawn one.
    QIcon TrayIcon() const { return picture_; }
    void setTrayIcon(const QIcon &icon);
    void setTrayIcon(const QPixmap &pixmap) { setTrayIcon(QIcon(pixmap)); }
    void setTrayIcon(const rt::Picture &picture) { setTrayIcon(QIcon(picture.pixmap())); }

    // The identifier the events pass on (the control's own id).
    int ID = 0;

    // Events: Button 1 left, 2 right, 4 middle.
    std::function<void(int Button, int ID)> MouseDown;
    std::function<void(int Button, int ID)> MouseUp;
    std::function<void(int Button, int ID)> MouseDblClick;
    std::function<void(int ID)> MouseMove;

    // What the tray reported, turned into the events above. Also the test seam.
    void SimulateActivation(QSystemTrayIcon::ActivationReason reason);
    // The pointer resting on the icon.
    void SimulateHover();

    // Whether the icon is really showing in a tray now.
    bool IconShown() const;
    // The tip the tray icon carries now.
    QString ShownTip() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyIcon();
    QSystemTrayIcon *icon_ = nullptr;
    bool inTray_ = false;
    bool filtering_ = false;
    QString tip_;
    QIcon picture_;
};
