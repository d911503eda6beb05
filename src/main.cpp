#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/screen.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <clocale>
#include <cmath>

namespace {

// Until the player window takes its place: an empty skinned window in the program's
// colours, dragged by its background, closed by Escape or its close button.
class StartForm : public rt::Form {
protected:
    void CreateControls() override
    {
        setCaption(QStringLiteral("Chartwave"));
        Move(0, 1020, 4500, 1920);
        setPicture(Skin(300, 128));
        T1 = new rt::Image(this);
        T1->setPicture(CloseCross());
        T1->Move(4250, 100);
        T1->setToolTipText(QStringLiteral("关闭"));
        T1->Click = [this] { Unload(); };
    }
    void Form_Load() override { setLeft(rt::ScreenWidthTwips() / 2 - Width()); }
    void Form_Resize() override { SetRoundRegion(5, 5); }
    void Form_Unload(int &) override { QCoreApplication::quit(); }
    void Form_MouseDown(int Button, int, double X, double Y) override
    {
        if (Button == rt::vbLeftButton) {
            DragX = X;
            DragY = std::round(Y);
        }
    }
    void Form_MouseMove(int Button, int, double X, double Y) override
    {
        if (Button == rt::vbLeftButton)
            Move(Left() + X - DragX, Top() + Y - DragY);
    }
    void Form_KeyDown(int &KeyCode, int) override
    {
        if (KeyCode == 27) {
            KeyCode = 0;
            Unload();
        }
    }

private:
    static QPixmap Skin(int w, int h)
    {
        QPixmap pix(w, h);
        pix.fill(rt::ToQColor(rt::RGB(9, 62, 154)));
        QPainter p(&pix);
        p.setPen(rt::ToQColor(rt::RGB(33, 219, 255)));
        p.drawRect(0, 0, w - 1, h - 1);
        QFont f = p.font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(8, 4, w - 40, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Chartwave"));
        return pix;
    }
    static QPixmap CloseCross()
    {
        QPixmap pix(11, 11);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setPen(QPen(rt::ToQColor(rt::RGB(33, 219, 255)), 2));
        p.drawLine(2, 2, 8, 8);
        p.drawLine(8, 2, 2, 8);
        return pix;
    }

    rt::Ctl<rt::Image> T1;
    double DragX = 0, DragY = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland")
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    StartForm start;
    start.Show();
    start.SetForeground();
    return app.exec();
}
