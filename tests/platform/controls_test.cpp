// Controls: twips geometry, mouse events in twips, control arrays, pictures with
// identity, the file list, list and text boxes, and drawing on a picture box.
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/picture.h"
#include "support/shown_caption.h"
#include "support/shown_ink.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.Show();
        form.Move(0, 0, 9000, 6000);
    }
    void TearDown() override
    {
        form.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    rt::Form form;
};

void Send(QWidget *w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
          Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, mods);
    QCoreApplication::sendEvent(w, &e);
}

rt::Picture Solid(int w, int h, QColor c)
{
    QPixmap p(w, h);
    p.fill(c);
    return rt::Picture(p);
}

QString WriteImage(const QDir &dir, const QString &name)
{
    QImage img(54, 25, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString path = dir.filePath(name);
    img.save(path, "BMP");
    return path;
}

} // namespace

TEST_F(Controls, ControlsKeepTwipsExactlyAndShowRoundedPixels)
{
    rt::Image img(&form);
    img.Move(1800, 1500, 345, 345);
    EXPECT_EQ(img.Left(), 1800);
    EXPECT_EQ(img.geometry(), QRect(120, 100, 23, 23));
    img.setLeft(7501);
    EXPECT_EQ(img.Left(), 7501);
    EXPECT_EQ(img.x(), 500);
    EXPECT_THROW(img.setWidth(-15), rt::RuntimeError);

    // Without Stretch an image takes its picture's size; with Stretch it keeps its own.
    img.setPicture(Solid(54, 25, Qt::red));
    EXPECT_EQ(img.Width(), 810);
    EXPECT_EQ(img.Height(), 375);
    rt::Image edge(&form);
    edge.setStretch(true);
    edge.Move(810, 0, 3000, 375);
    edge.setPicture(Solid(1, 25, Qt::red));
    EXPECT_EQ(edge.Width(), 3000);

    // Lines keep their points; the pixels follow.
    rt::LineControl line(&form);
    line.SetPoints(280, 1260, 300, 1260);
    EXPECT_EQ(line.X1(), 280);
    EXPECT_EQ(line.X2(), 300);
    line.setX2(line.X1() + 20);
    EXPECT_EQ(line.X2(), 300);
}

TEST_F(Controls, MouseEventsGiveButtonShiftAndTwipsRelativeToTheControl)
{
    rt::Image img(&form);
    img.Move(1500, 1500, 600, 600);
    QStringList log;
    auto record = [&log](const char *what) {
        return [&log, what](int b, int s, double x, double y) {
            log << QStringLiteral("%1 %2 %3 %4 %5").arg(what).arg(b).arg(s).arg(x).arg(y);
        };
    };
    img.MouseDown = record("down");
    img.MouseMove = record("move");
    img.MouseUp = record("up");
    img.Click = [&log] { log << "click"; };
    img.DblClick = [&log] { log << "dblclick"; };

    Send(&img, QEvent::MouseButtonPress, QPointF(10, 4), Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
    Send(&img, QEvent::MouseMove, QPointF(12.5, 6), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    Send(&img, QEvent::MouseButtonRelease, QPointF(12, 6), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(log, QStringList({"down 2 1 150 60", "move 3 0 187.5 90", "up 2 0 180 90", "click"}));

    // A double-click: down, up, click, dblclick, up (one Click only).
    log.clear();
    Send(&img, QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton);
    Send(&img, QEvent::MouseButtonRelease, QPointF(1, 1), Qt::LeftButton, Qt::NoButton);
    Send(&img, QEvent::MouseButtonDblClick, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton);
    Send(&img, QEvent::MouseButtonRelease, QPointF(1, 1), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(log, QStringList({"down 1 0 15 15", "up 1 0 15 15", "click", "dblclick", "up 1 0 15 15"}));

    // A release away from the control is no click; a drag outside gives negative twips.
    log.clear();
    Send(&img, QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton);
    Send(&img, QEvent::MouseMove, QPointF(-2, 50), Qt::NoButton, Qt::LeftButton);
    Send(&img, QEvent::MouseButtonRelease, QPointF(-2, 50), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(log, QStringList({"down 1 0 15 15", "move 1 0 -30 750", "up 1 0 -30 750"}));

    // Events of the Qt widget inside a text box come in the box's twips.
    rt::TextBox box(&form);
    box.Move(2230, 420, 1800, 300);
    box.MouseDown = record("box");
    Send(box.editor(), QEvent::MouseButtonPress, QPointF(3, 2), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(log.last(), "box 1 0 45 30");
}

TEST_F(Controls, ControlArrayHandlersGetTheIndexAndRunTimeElementsCopyTheFirst)
{
    rt::ControlArray<rt::Image> I1;
    for (int i : {0, 1, 2, 4})
        I1.Add(i, new rt::Image(&form))->Move(100.0 * i, 0, 345, 345);
    I1[0]->setPicture(Solid(23, 23, Qt::green));
    I1[0]->setToolTipText(QStringLiteral("静音开/关"));
    std::vector<int> clicks;
    QStringList downs;
    I1.Click = [&clicks](int index) { clicks.push_back(index); };
    I1.MouseDown = [&downs](int index, int b, int, double x, double) {
        downs << QStringLiteral("%1:%2:%3").arg(index).arg(b).arg(x);
    };

    Send(I1[4], QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton);
    Send(I1[4], QEvent::MouseButtonRelease, QPointF(2, 2), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks, std::vector<int>({4}));
    EXPECT_EQ(downs, QStringList({"4:1:30"}));

    EXPECT_EQ(I1.LBound(), 0);
    EXPECT_EQ(I1.UBound(), 4);
    EXPECT_EQ(I1.Count(), 4);
    EXPECT_FALSE(I1.Exists(3));
    try {
        I1[3];
        ADD_FAILURE() << "no element 3";
    } catch (const rt::RuntimeError &e) {
        EXPECT_EQ(e.number(), rt::errNoSuchElement);
    }

    rt::Image *e7 = I1.Load(7);
    EXPECT_FALSE(e7->Visible());
    EXPECT_EQ(e7->Index(), 7);
    EXPECT_TRUE(e7->Picture() == I1[0]->Picture());
    EXPECT_EQ(e7->ToolTipText(), QStringLiteral("静音开/关"));
    EXPECT_EQ(e7->parentWidget(), I1[0]->parentWidget());
    EXPECT_EQ(I1.UBound(), 7);
    Send(e7, QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton);
    Send(e7, QEvent::MouseButtonRelease, QPointF(1, 1), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks.back(), 7);

    EXPECT_THROW(I1.Load(7), rt::RuntimeError);
    EXPECT_THROW(I1.Unload(0), rt::RuntimeError); // placed by the design
    I1.Unload(7);
    EXPECT_EQ(I1.UBound(), 4);
    EXPECT_EQ(I1.Indexes(), std::vector<int>({0, 1, 2, 4}));
}

TEST_F(Controls, PicturesKeepTheirIdentityWhenCopiedNotWhenLoadedAgain)
{
    QTemporaryDir dir;
    const QString path = WriteImage(QDir(dir.path()), "skin.bmp");

    const rt::Picture a = rt::LoadPicture(path);
    const rt::Picture b = rt::LoadPicture(path);
    EXPECT_EQ(a.WidthPixels(), 54);
    EXPECT_EQ(a.HeightTwips(), 375);
    EXPECT_FALSE(a == b); // same pixels, another picture

    rt::Image shown(&form), normal(&form), pressed(&form);
    normal.setPicture(a);
    pressed.setPicture(b);
    shown.setPicture(pressed.Picture());
    EXPECT_TRUE(shown.Picture() == pressed.Picture());
    EXPECT_FALSE(shown.Picture() == normal.Picture());
    shown.setPicture(normal.Picture());
    EXPECT_TRUE(shown.Picture() == normal.Picture());
    EXPECT_TRUE(rt::Picture() == rt::LoadPicture(""));

    struct Bad {
        QString path;
        int number;
    } bad[] = {{dir.filePath("missing.bmp"), rt::errFileNotFound}, {dir.filePath("text.bmp"), rt::errInvalidPicture}};
    {
        QFile f(dir.filePath("text.bmp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html>not a picture</html>");
    }
    for (const Bad &c : bad) {
        try {
            rt::LoadPicture(c.path);
            ADD_FAILURE() << c.path.toStdString();
        } catch (const rt::RuntimeError &e) {
            EXPECT_EQ(e.number(), c.number);
        }
    }

    // Saving writes a bitmap whatever the name says.
    const QString saved = dir.filePath("MyDesktop.jpg");
    rt::SavePicture(a, saved);
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(2), QByteArray("BM"));
    EXPECT_EQ(rt::LoadPicture(saved).WidthPixels(), 54);
}

TEST_F(Controls, ADeferredPictureIsDrawnOnceWhenItsPixelsAreFirstNeeded)
{
    int draws = 0;
    const rt::Picture deferred(QSize(20, 10), [&draws] {
        ++draws;
        return Solid(20, 10, Qt::red).pixmap();
    });
    const rt::Picture copy = deferred;

    // Sizing a control, copying and comparing with no picture or the same picture draw nothing.
    rt::Image img(&form);
    img.setPicture(copy);
    EXPECT_EQ(img.Width(), 300);
    EXPECT_EQ(img.Height(), 150);
    EXPECT_FALSE(deferred.isNull());
    EXPECT_TRUE(img.Picture() == deferred);
    EXPECT_FALSE(rt::Picture() == deferred);
    // Another picture of another size is told apart without drawing either.
    int otherDraws = 0;
    const rt::Picture other(QSize(8, 8), [&otherDraws] {
        ++otherDraws;
        return Solid(8, 8, Qt::blue).pixmap();
    });
    img.setPicture(other);
    img.setPicture(copy);
    EXPECT_FALSE(other == deferred);
    EXPECT_EQ(otherDraws, 0);
    // A picture box lays it on its canvas when the canvas is first needed.
    rt::PictureBox box(&form);
    box.setPicture(copy);
    box.Cls();
    EXPECT_EQ(draws, 0);

    // The pixels are drawn once for all copies; the identity is the drawn picture's.
    EXPECT_EQ(copy.pixmap().toImage().pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(deferred.Handle(), copy.Handle());
    EXPECT_TRUE(rt::Picture(deferred.pixmap()) == deferred);
    EXPECT_FALSE(Solid(20, 10, Qt::red) == deferred);
    EXPECT_EQ(deferred.WidthPixels(), 20);
    EXPECT_EQ(box.Point(0, 0), rt::RGB(255, 0, 0));
    EXPECT_EQ(draws, 1);
}

TEST_F(Controls, FileListBoxListsTheMatchingFilesSortedByName)
{
    QTemporaryDir dir;
    for (const char *name : {"rock.lst", "default.lst", "Abc.lst", "a.lst.lst", "notes.txt", "noext"})
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("sub.lst");

    rt::FileListBox File1(&form);
    File1.setPattern("*.lst");
    File1.setPath(dir.path() + "/");
    QStringList names;
    for (int i = 0; i < File1.ListCount(); ++i)
        names << File1.List(i);
    EXPECT_EQ(names, QStringList({"a.lst.lst", "Abc.lst", "default.lst", "rock.lst"}));

    File1.setPattern("*.*");
    EXPECT_EQ(File1.ListCount(), 6);
    File1.setPattern("*.txt;*.LST");
    EXPECT_EQ(File1.ListCount(), 5);

    QFile(dir.filePath("zz.txt")).open(QIODevice::WriteOnly);
    EXPECT_EQ(File1.ListCount(), 5);
    File1.Refresh();
    EXPECT_EQ(File1.ListCount(), 6);

    try {
        File1.setPath(dir.filePath("missing"));
        ADD_FAILURE();
    } catch (const rt::RuntimeError &e) {
        EXPECT_EQ(e.number(), rt::errPathNotFound);
    }
}

TEST_F(Controls, ListAndComboBoxesClickWhenTheSelectionChanges)
{
    rt::ListBox list(&form);
    int clicks = 0;
    list.Click = [&clicks] { ++clicks; };
    list.AddItem("b");
    list.AddItem("a", 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(clicks, 0);
    list.setListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.Text(), "b");
    EXPECT_EQ(list.List(0), "a");
    EXPECT_EQ(list.List(5), "");
    EXPECT_THROW(list.RemoveItem(2), rt::RuntimeError);
    EXPECT_THROW(list.setListIndex(2), rt::RuntimeError);
    list.Clear(); // emptying the list is no click
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(clicks, 1);

    rt::ComboBox combo(&form);
    int comboClicks = 0;
    combo.Click = [&comboClicks] { ++comboClicks; };
    combo.setText("typed");
    combo.AddItem("one");
    combo.AddItem("two");
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), "typed");
    combo.setListIndex(1);
    EXPECT_EQ(comboClicks, 1);
    EXPECT_EQ(combo.Text(), "two");
    combo.Clear();
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_EQ(comboClicks, 1);
}

TEST_F(Controls, TextBoxKeyPressSeesTheCharacterAndCanDropIt)
{
    rt::TextBox txtKey(&form);
    txtKey.Move(2230, 420, 1800, 300);
    QList<int> seen;
    int changes = 0;
    txtKey.Change = [&changes] { ++changes; };
    txtKey.KeyPress = [&seen](int &KeyAscii) {
        seen << KeyAscii;
        if (KeyAscii == 'x')
            KeyAscii = 0;
    };
    QTest::keyClicks(txtKey.editor(), "axb");
    QTest::keyClick(txtKey.editor(), Qt::Key_Return);
    EXPECT_EQ(seen, QList<int>({'a', 'x', 'b', 13}));
    EXPECT_EQ(txtKey.Text(), "ab");
    EXPECT_EQ(changes, 2);

    txtKey.setText(QStringLiteral("输入歌名、歌手..."));
    txtKey.setSelStart(0);
    txtKey.setSelLength(txtKey.Text().size());
    EXPECT_EQ(txtKey.SelLength(), 10);
    EXPECT_EQ(txtKey.SelText(), QStringLiteral("输入歌名、歌手..."));

    txtKey.setMultiLine(true);
    txtKey.setText("one\r\ntwo");
    EXPECT_EQ(txtKey.Text(), "one\r\ntwo");
}

TEST_F(Controls, TextBoxShowsAHugeTextCutAndMarked)
{
    const qsizetype n = rt::TextBox::kLongestText;
    const QString ellipsis = QStringLiteral("…");
    const QString big(n, QLatin1Char('a'));
    const struct Case {
        const char *name;
        QString text, shown;
    } cases[] = {
        {"at the bound", big, big},
        {"one past it", big + QStringLiteral("b"), big + ellipsis},
        {"a character of two units across it", big.left(n - 1) + QStringLiteral("😀"), big.left(n - 1) + ellipsis},
        {"a line end across it", big.left(n - 1) + QStringLiteral("\r\nz"), big.left(n - 1) + ellipsis},
        {"five million characters", QString(5000000, QChar(0x5B57)), QString(n, QChar(0x5B57)) + ellipsis},
    };
    rt::TextBox box(&form);
    box.setMultiLine(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rt::TextBox::ShownText(c.text), c.shown);
        box.setText(c.text);
        EXPECT_EQ(box.Text(), c.shown);
    }
}

TEST_F(Controls, PictureBoxDrawsInPixelsAndKeepsItsDrawing)
{
    rt::PictureBox pic(&form);
    pic.setBorderStyle(0);
    pic.Move(0, -840, 1040, 1335);
    pic.setBackColor(0);
    pic.setScaleMode(3);
    pic.setAutoRedraw(true);
    EXPECT_EQ(pic.ScaleHeight(), 89);
    EXPECT_EQ(pic.ScaleWidth(), 69);

    const rt::WinColor on = rt::RGB(33, 219, 255);
    pic.Line(2, 87, 4, 88, on, rt::PictureBox::BoxFilled); // both corners belong to the box
    for (QPoint p : {QPoint(2, 87), QPoint(4, 88), QPoint(3, 87)})
        EXPECT_EQ(pic.Point(p.x(), p.y()), on) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(1, 87), QPoint(5, 88), QPoint(2, 86), QPoint(2, 89)})
        EXPECT_NE(pic.Point(p.x(), p.y()), on) << p.x() << "," << p.y();
    pic.PSet(10, 10, 255);
    EXPECT_EQ(pic.Point(10, 10), 255u);
    EXPECT_EQ(pic.Image().pixmap().toImage().pixelColor(3, 88), rt::ToQColor(on));

    pic.Cls();
    EXPECT_EQ(pic.Point(3, 88), 0u);
}

TEST_F(Controls, PictureBoxNewBackColorErasesTheDrawingOtherColoursKeepIt)
{
    rt::PictureBox pic(&form);
    pic.setScaleMode(3);
    pic.setPicture(Solid(4, 4, Qt::red));
    pic.Move(0, 0, 20 * 15, 20 * 15);
    pic.PSet(10, 10, 255);
    pic.setForeColor(rt::RGB(1, 2, 3));
    pic.setBackColor(rt::RGB(240, 240, 240)); // the colour it has: nothing changes
    EXPECT_EQ(pic.Point(10, 10), 255u);

    const rt::WinColor navy = rt::RGB(0, 0, 80);
    pic.setBackColor(navy);
    EXPECT_EQ(pic.Point(10, 10), navy);
    EXPECT_EQ(pic.Point(15, 15), navy);
    EXPECT_EQ(pic.Point(1, 1), rt::FromQColor(Qt::red)); // the picture stays
}

TEST_F(Controls, PictureBoxKeepsItsPictureAcrossAResize)
{
    // A picture set before the box has its size, then the box grown, shrunk and grown
    // again: the picture shows over the whole box each time, and a drawing inside the
    // old size stays.
    rt::PictureBox pic(&form);
    pic.setBorderStyle(0);
    pic.setBackColor(0);
    pic.setScaleMode(3);
    pic.setPicture(Solid(40, 30, Qt::red));
    pic.Move(0, 0, 50 * 15, 40 * 15);
    EXPECT_EQ(pic.Point(39, 29), rt::FromQColor(Qt::red));
    EXPECT_EQ(pic.Point(45, 35), 0u); // beyond the picture: the background
    pic.PSet(5, 5, 255);
    pic.Move(0, 0, 10 * 15, 10 * 15);
    pic.Move(0, 0, 60 * 15, 60 * 15);
    EXPECT_EQ(pic.Point(5, 5), 255u);
    EXPECT_EQ(pic.Point(39, 29), rt::FromQColor(Qt::red));
    EXPECT_EQ(pic.Image().pixmap().toImage().pixelColor(20, 20), QColor(Qt::red));
}

TEST_F(Controls, MousePointerIsStateAndSetsTheCursor)
{
    rt::Image B1(&form);
    EXPECT_EQ(B1.MousePointer(), 0);
    B1.setMouseIcon(Solid(16, 16, Qt::black));
    B1.setMousePointer(rt::vbCustom);
    EXPECT_EQ(B1.MousePointer(), 99);
    EXPECT_TRUE(B1.testAttribute(Qt::WA_SetCursor));
    B1.setMousePointer(rt::vbDefault);
    EXPECT_FALSE(B1.testAttribute(Qt::WA_SetCursor));
}

TEST_F(Controls, ARunningCaptionSlidesThroughALabelTooShortForIt)
{
    auto *label = new rt::Label(&form);
    const QString text = QStringLiteral("未设置网站地址: bin/sites.ini [sites] chartcategory");
    label->setCaption(text);
    const int textWidth = QFontMetrics(label->font()).horizontalAdvance(text);
    const int over = 8;
    label->Move(0, 0, rt::PixelsToTwips(textWidth - over), 195);
    label->show();

    // It rests, slides to its end, rests there and slides back.
    label->RunThrough();
    EXPECT_EQ(label->RunOffset(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->RunOffset() == over; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->RunOffset() == 0; }, 10000));

    // Hidden it stops; shown again it goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->RunOffset() > 0; }, 10000));
    label->hide();
    QTest::qWait(100);
    EXPECT_EQ(label->RunOffset(), 0);
    label->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->RunOffset() > 0; }, 10000));

    // Another caption stands still; so does one that fits.
    label->setCaption(text + QStringLiteral(" "));
    EXPECT_EQ(label->RunOffset(), 0);
    QTest::qWait(1300);
    EXPECT_EQ(label->RunOffset(), 0);
    label->setCaption(QStringLiteral("短"));
    label->RunThrough();
    QTest::qWait(1300);
    EXPECT_EQ(label->RunOffset(), 0);
}

// A label clipped to a box of its container that begins inside its own rectangle (a
// status line slid partly out of its strip) runs its caption through that box: every
// character shows there in turn, the first ones too. Shown again while it runs, the
// caption goes on from where it is.
TEST_F(Controls, AClippedLabelRunsItsCaptionThroughTheBoxItShowsIn)
{
    auto *label = new rt::Label(&form);
    const QString text = QStringLiteral("无法获取网页: 127.0.0.1 (bin/sites.ini [sites] sogou)");
    const int textWidth = QFontMetrics(label->font()).horizontalAdvance(text);
    label->setBackStyle(0);
    label->Move(0, 0, rt::PixelsToTwips(textWidth), 195);
    label->ClipTo(600, 0, 1500, 195);
    label->show();
    const ShownCaption shown(form.widget(), rt::TwipsToPixels(600, 0, 1500, 195));
    label->setCaption(text);
    label->RunThrough();
    QList<bool> seen(text.size(), false);
    const auto look = [&] {
        if (const auto now = shown.Read(*label))
            for (int i = now->first; i <= now->last; ++i)
                seen[i] = true;
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            look();
            return label->RunOffset() > 20;
        },
        10000));
    const int offset = label->RunOffset();
    label->RunThrough();
    EXPECT_GE(label->RunOffset(), offset);
    // One slide shows every character; a busy machine slows the caption's clock.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            look();
            return !seen.contains(false);
        },
        60000))
        << "first seen: " << seen.indexOf(true) << ", last seen: " << seen.lastIndexOf(true);
}

// A running caption's clock does not tick while nothing can move: a caption that fits,
// or one of a hidden label, until the label shows.
TEST_F(Controls, ARunningCaptionThatCannotMoveHasNoClockTicking)
{
    auto *label = new rt::Label(&form);
    const QString text = QStringLiteral("未设置网站地址: bin/sites.ini [sites] chartcategory");
    const int textWidth = QFontMetrics(label->font()).horizontalAdvance(text);
    label->Move(0, 0, rt::PixelsToTwips(textWidth - 8), 195);
    const auto ticking = [label] {
        const QTimer *clock = label->findChild<QTimer *>();
        return clock && clock->isActive();
    };
    label->setCaption(QStringLiteral("短"));
    label->show();
    label->RunThrough();
    EXPECT_FALSE(ticking()) << "a caption that fits";
    label->hide();
    label->show();
    EXPECT_FALSE(ticking()) << "a caption that fits, shown again";
    label->hide();
    label->setCaption(text);
    label->RunThrough();
    EXPECT_FALSE(ticking()) << "a hidden label";
    label->show();
    EXPECT_TRUE(ticking()) << "shown";
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->RunOffset() > 0; }, 10000));
}

// A label that shows its glyphs whole shows every row of every glyph, whatever its
// height: the rows a 9-point line has below a 12-pixel label (the tails of g, p and y,
// of a Chinese fallback font's glyphs too), those below a label clipped to a strip of
// its own height, those of a label lower than the glyphs themselves; and a label at
// the foot of its container draws its caption that much higher. The screen shows the
// caption exactly as drawn uncut, over what it showed without it.
TEST_F(Controls, ALabelWithWholeGlyphsShowsEveryRowOfItsCaptionWhateverItsHeight)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
    const double foot = rt::PixelsToTwips(form.widget()->height());
    const struct Case {
        const char *name;
        double top, height;
        bool clip; // sized to its caption and clipped to a strip as high as its design
        bool raised; // drawn higher to stay in the container
    } cases[] = {
        {"12 pixels", 1500, 180, false, false},
        {"sized to the caption, clipped to a strip of 13 pixels", 1500, 195, true, false},
        {"4 pixels", 1500, 60, false, false},
        {"at the container's foot", foot - 180, 180, false, true},
    };
    for (const Case &c : cases) {
        for (const QString &text : {QStringLiteral("sogou"), QStringLiteral("晴天 gpy 周杰伦")}) {
            SCOPED_TRACE(std::string(c.name) + ": " + text.toStdString());
            auto *label = new rt::Label(&form);
            label->setBackStyle(0);
            label->setFontSize(9);
            label->setForeColor(rt::RGB(0, 128, 0));
            label->Move(600, c.top, 3000, c.height);
            if (c.clip) {
                label->setAutoSize(true);
                label->ClipTo(600, c.top, 3000, c.height);
            }
            label->setWholeGlyphs(true);
            const QRect own = label->geometry();
            QCoreApplication::processEvents();
            form.widget()->repaint();
            const ShownInk shown(*label, QRect(500 / 15, own.top() - 12, 3200 / 15, own.height() + 24));
            label->setCaption(text);
            QCoreApplication::processEvents();
            form.widget()->repaint();
            const std::optional<int> at = shown.WholeAt();
            ASSERT_TRUE(at.has_value()) << "rows not shown: " << ::testing::PrintToString(shown.RowsNotShown());
            if (c.raised)
                EXPECT_LT(*at, 0);
            else
                EXPECT_EQ(*at, 0);
            delete label;
        }
    }
}

// The rows beyond the label's rectangle that its glyphs reach are what lies below it
// for the mouse: a move or a click there reaches the image under the label, in the
// image's own positions; over the rectangle the label has the mouse, in its own
// positions. Without the option the label keeps to its rectangle.
TEST_F(Controls, AWholeGlyphLabelLeavesTheMouseBeyondItsRectangleToWhatLiesBelow)
{
    rt::Image ground(&form);
    ground.setStretch(true);
    ground.setPicture(Solid(4, 4, Qt::white));
    ground.Move(0, 1200, 6000, 900);
    auto *label = new rt::Label(&form);
    label->setBackStyle(0);
    label->setFontSize(9);
    label->Move(600, 1500, 3000, 180);
    label->setCaption(QStringLiteral("gpy"));
    const QRect own = rt::TwipsToPixels(600, 1500, 3000, 180);
    EXPECT_EQ(label->geometry(), own);
    label->setWholeGlyphs(true);
    ASSERT_GT(label->geometry().bottom(), own.bottom()) << "the glyphs reach below the label";

    QList<QString> got;
    ground.MouseMove = [&](int b, int, double x, double y) {
        got << QStringLiteral("ground move %1 %2,%3").arg(b).arg(x).arg(y);
    };
    ground.MouseDown = [&](int b, int, double x, double y) {
        got << QStringLiteral("ground down %1 %2,%3").arg(b).arg(x).arg(y);
    };
    ground.Click = [&] { got << QStringLiteral("ground click"); };
    label->MouseMove = [&](int b, int, double x, double y) {
        got << QStringLiteral("label move %1 %2,%3").arg(b).arg(x).arg(y);
    };
    label->MouseDown = [&](int b, int, double x, double y) {
        got << QStringLiteral("label down %1 %2,%3").arg(b).arg(x).arg(y);
    };
    label->Click = [&] { got << QStringLiteral("label click"); };

    // Widget pixels of the label: its rectangle's last row, and the row below it.
    const int inside = own.bottom() - label->y();
    const int beyond = inside + 1;
    Send(label, QEvent::MouseMove, QPointF(10, inside), Qt::NoButton, Qt::NoButton);
    Send(label, QEvent::MouseMove, QPointF(10, beyond), Qt::NoButton, Qt::NoButton);
    Send(label, QEvent::MouseButtonPress, QPointF(20, beyond), Qt::LeftButton, Qt::LeftButton);
    Send(label, QEvent::MouseMove, QPointF(30, inside), Qt::NoButton, Qt::LeftButton);
    Send(label, QEvent::MouseButtonRelease, QPointF(20, beyond), Qt::LeftButton, Qt::NoButton);
    Send(label, QEvent::MouseButtonPress, QPointF(20, inside), Qt::LeftButton, Qt::LeftButton);
    Send(label, QEvent::MouseButtonRelease, QPointF(20, inside), Qt::LeftButton, Qt::NoButton);
    const double labelY = (inside + label->y() - own.top()) * 15.0;
    const double groundY = (beyond + label->y() - ground.y()) * 15.0;
    const double groundInsideY = (inside + label->y() - ground.y()) * 15.0;
    EXPECT_EQ(got, (QList<QString>{
                       QStringLiteral("label move 0 150,%1").arg(labelY),
                       QStringLiteral("ground move 0 750,%1").arg(groundY),
                       QStringLiteral("ground down 1 900,%1").arg(groundY),
                       QStringLiteral("ground move 1 1050,%1").arg(groundInsideY),
                       QStringLiteral("ground click"),
                       QStringLiteral("label down 1 300,%1").arg(labelY),
                       QStringLiteral("label click"),
                   }));

    label->setWholeGlyphs(false);
    EXPECT_EQ(label->geometry(), own);
}
