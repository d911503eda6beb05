// Window shapes: the region of a picture without one colour, and a form's colour-key
// transparency, recomputed after its repaints and kept within its rounded region.
#include "platform/forms.h"
#include "platform/windowshape.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <optional>
#include <gtest/gtest.h>

#ifdef CW_HAVE_XEXT
#include <QGuiApplication>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#endif

namespace {

// The bounding shape the X server holds for the window; nothing without an X server.
std::optional<QRegion> ServerShape(QWidget *window)
{
#ifdef CW_HAVE_XEXT
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return std::nullopt;
    Display *display = x11->display();
    XSync(display, 0);
    int count = 0, ordering = 0;
    XRectangle *rects = XShapeGetRectangles(display, Window(window->winId()), ShapeBounding, &count, &ordering);
    QRegion region;
    for (int i = 0; i < count; ++i)
        region += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    if (rects)
        XFree(rects);
    return region;
#else
    (void)window;
    return std::nullopt;
#endif
}

constexpr QRgb kKey = 0xFFF1F9FCu; // RGB(241, 249, 252)

QImage Picture(int w, int h, const std::vector<QRect> &solid)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kKey);
    QPainter p(&img);
    for (const QRect &r : solid)
        p.fillRect(r, Qt::darkBlue);
    return img;
}

TEST(WindowShape, RegionWithoutTheKeyColour)
{
    const struct {
        const char *what;
        std::vector<QRect> solid;
    } cases[] = {
        {"all key", {}},
        {"one block", {QRect(3, 4, 5, 6)}},
        {"two blocks on the same rows", {QRect(0, 0, 4, 10), QRect(8, 0, 4, 10)}},
        {"overlapping steps", {QRect(2, 2, 10, 3), QRect(5, 4, 10, 8)}},
        {"everything", {QRect(0, 0, 20, 16)}},
    };
    for (const auto &c : cases) {
        const QImage img = Picture(20, 16, c.solid);
        QRegion want;
        for (const QRect &r : c.solid)
            want += r & QRect(0, 0, 20, 16);
        const QRegion got = rt::RegionWithoutColor(img, kKey);
        EXPECT_EQ(got, want) << c.what;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(got.contains(QPoint(x, y)), img.pixel(x, y) != kKey) << c.what << " " << x << "," << y;
    }
    // Rows alike make one band: a block is one rectangle.
    EXPECT_EQ(rt::RegionWithoutColor(Picture(20, 16, {QRect(3, 4, 5, 6)}), kKey).rectCount(), 1);
    // The alpha channel does not count.
    QImage argb = Picture(4, 4, {}).convertToFormat(QImage::Format_ARGB32);
    argb.setPixel(1, 1, qRgba(241, 249, 252, 10));
    EXPECT_TRUE(rt::RegionWithoutColor(argb, kKey).isEmpty());
}

// A window whose content paints the key colour in its middle.
class KeyedForm : public rt::Form {
public:
    QColor middle = QColor(241, 249, 252);
    QWidget *panel = nullptr;

protected:
    void CreateControls() override
    {
        Move(0, 0, 1500, 1500); // 100 x 100 pixels
        setBackColor(rt::RGB(10, 20, 30));
        panel = new QWidget(widget());
        panel->setGeometry(20, 20, 60, 60);
        panel->installEventFilter(this);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == panel && e->type() == QEvent::Paint) {
            QPainter(panel).fillRect(panel->rect(), middle);
            return true;
        }
        return rt::Form::eventFilter(o, e);
    }
};

TEST(WindowShape, AColourKeyCutsHolesAfterEachRepaint)
{
    KeyedForm form;
    form.Load();
    form.SetRoundRegion(20, 20);
    const QRegion round = form.Shape();
    ASSERT_FALSE(round.contains(QPoint(0, 0)));
    ASSERT_TRUE(round.contains(QPoint(50, 50)));

    form.setColorKey(rt::RGB(241, 249, 252));
    EXPECT_TRUE(form.ColorKeyed());
    EXPECT_FALSE(form.Shape().contains(QPoint(50, 50)));       // the hole
    EXPECT_TRUE(form.Shape().contains(QPoint(10, 50)));        // the frame around it
    EXPECT_FALSE(form.Shape().contains(QPoint(0, 0)));         // still rounded
    EXPECT_EQ(form.Shape(), round - QRegion(20, 20, 60, 60));
    EXPECT_EQ(form.widget()->mask(), form.Shape());

    // On an X server the server itself holds the shape.
    form.Show();
    if (const auto server = ServerShape(form.widget()))
        EXPECT_EQ(*server, form.Shape());

    // A repaint in another colour closes the hole once the window has painted.
    form.middle = Qt::red;
    form.panel->update();
    // The repaint reaches the window when the event loop next runs, which on
    // a busy machine can take more than a few passes.
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired() && !form.Shape().contains(QPoint(50, 50)))
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(form.Shape(), round);
    if (const auto server = ServerShape(form.widget()))
        EXPECT_EQ(*server, round);

    // A key that nothing shows leaves the rounded region; a new size keeps the key.
    form.setColorKey(rt::RGB(199, 199, 199));
    EXPECT_EQ(form.Shape(), round);
    form.middle = QColor(199, 199, 199);
    form.setWidth(3000);
    form.SetRoundRegion(20, 20);
    EXPECT_FALSE(form.Shape().contains(QPoint(50, 50)));
    EXPECT_TRUE(form.Shape().contains(QPoint(150, 50)));

    // A fresh load starts without a key.
    form.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form.Load();
    EXPECT_FALSE(form.ColorKeyed());
    form.Unload();
}

} // namespace
