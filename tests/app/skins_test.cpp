// The skin kit: every picture the windows name exists at its size, keeps its identity
// and shows its states apart. The test also writes a contact sheet (skins.png in the
// build folder) to look at the artwork by eye.
#include "app/skins.h"
#include "support/contrast.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSet>

namespace {

struct Expected {
    QString name;
    int w, h;
};

// name prefix + indexes, all of one size
void Add(QList<Expected> &out, const QString &prefix, std::initializer_list<int> indexes, int w, int h)
{
    // Builds each name by appending the decimal index to the prefix, all at one size. For example,
    // "frmMain.P1." with {0, 1, 2, 3} gives frmMain.P1.0 through frmMain.P1.3, each 20x10.
    for (int i : indexes)
        out.append({prefix + QString::number(i), w, h});
}

// The tests take this table as the whole kit. Its entry count must equal the number of names
// SkinNames gives, so a picture added to or dropped from the kit has to be added to or dropped
// from this table as well.
QList<Expected> ExpectedPictures()
{
    QList<Expected> e = {
        {"frmMain.Image1", 300, 128},  {"frmMain.Image2", 16, 16},   {"frmMain.Image3.0", 119, 19},
        {"frmMain.Image3.1", 36, 25},  {"frmMain.sound", 23, 23},    {"frmMain.soundno", 23, 23},
        {"frmMain.sound2no", 23, 23},  {"frmMain.sound1no", 23, 23}, {"frmMain.B1", 1, 3},
        {"frmMain.B2", 1, 3},          {"frmMain.list", 21, 21},     {"frmMain.hand", 32, 32},
        {"chrome.0", 54, 25},          {"chrome.1", 1, 25},          {"chrome.2", 40, 25},
        {"chrome.3", 7, 13},           {"chrome.4", 8, 15},          {"chrome.5", 7, 20},
        {"chrome.6", 1, 20},           {"chrome.7", 17, 20},         {"chrome.bg", 8, 8},
        {"About.menuBg", 2, 23},       {"About.line", 1, 2},         {"frmList.bg", 5, 8},
        {"frmList.skins.0", 6, 8},     {"frmList.skins.1", 1, 5},    {"frmList.skins.2", 7, 8},
        {"frmList.skins.3", 9, 8},     {"frmList.skins.4", 9, 8},    {"frmList.skins.5", 8, 15},
        {"frmList.skins.6", 5, 15},    {"frmList.skins.7", 16, 15},  {"frmList.L1", 1, 7},
        {"frmList.Picture1", 162, 14}, {"frmList.Picture2", 69, 14}, {"frmList.Picture3", 40, 14},
        {"frmList.Picture6", 268, 14}, {"frmList.menuBg", 2, 23},    {"frmList.NowPlay", 6, 9},
        {"app.icon", 32, 32},
    };
    // Sizes of the four frmMain.I* button families, indexed by button number. Slot 7 is an empty
    // QSize because index 7 is skipped below and never read.
    const QSize buttons[12] = {{23, 23}, {23, 23}, {31, 32}, {31, 32}, {21, 22}, {23, 23},
                               {11, 11}, {},       {11, 11}, {21, 16}, {11, 11}, {11, 11}};
    // Each index 0 to 11 except 7 yields one entry per family, except index 3, which has no
    // frmMain.I1. entry. That makes 11 × 4 − 1 = 43 entries.
    for (int i = 0; i < 12; ++i) {
        if (i == 7)
            continue;
        for (const char *a : {"frmMain.I2.", "frmMain.I3.", "frmMain.I4.", "frmMain.I1."}) {
            // The text is wrapped in a QString so the comparison is by content. Comparing two
            // const char* values would compare pointers.
            if (i == 3 && QString(a) == "frmMain.I1.")
                continue;
            e.append({a + QString::number(i), buttons[i].width(), buttons[i].height()});
        }
    }
    Add(e, "frmMain.P1.", {0, 1, 2, 3}, 20, 10);
    Add(e, "frmMain.P2.", {0, 1, 2, 3}, 12, 13);
    for (const char *a : {"frmMain.Menus.", "frmMain.Menus1.", "frmMain.Menus2."})
        Add(e, a, {0, 1, 2, 3}, 34, 20);
    Add(e, "frmMain.MTV1.", {0, 1, 2}, 20, 20);
    Add(e, "frmMain.ID3TAG.", {0, 1, 2}, 20, 20);
    Add(e, "frmMain.down.", {0, 1, 2, 3}, 20, 20);
    Add(e, "frmMain.listShow.", {0, 1, 2}, 21, 21);
    Add(e, "frmMain.listHide.", {0, 1, 2}, 21, 21);
    for (const char *c : {"chrome.T1", "chrome.T2", "chrome.T3", "chrome.T4", "chrome.I1", "chrome.I2", "chrome.I3"})
        e.append({c, 11, 11});
    // Width per state index, shared by all four tab families. For example, frmList.tab3.1 is
    // 98x27.
    const int tabWidths[3] = {97, 98, 94};
    for (const char *a : {"frmList.tab1.", "frmList.tab2.", "frmList.tab3.", "frmList.tab4."})
        for (int i = 0; i < 3; ++i)
            e.append({a + QString::number(i), tabWidths[i], 27});
    for (const char *a : {"frmList.mnu1.", "frmList.mnu2.", "frmList.mnu3."})
        Add(e, a, {0, 1, 2, 3, 4, 5}, 43, 15);
    e.append({"search.frame", 153, 18});
    for (const char *a : {"search.design", "search.normal", "search.pressed", "search.hover"})
        e.append({a, 21, 16});
    Add(e, "QQPai.Image3.", {1, 2}, 69, 15);
    Add(e, "QQPai.Image7.", {1, 2}, 69, 15);
    Add(e, "QQPai.Image8.", {1, 2}, 43, 15);
    Add(e, "QQPai.Image9.", {1, 2}, 69, 15);
    Add(e, "QQPai.Image10.", {1, 2}, 43, 15);
    Add(e, "PicList.Image9.", {0, 1}, 69, 15);
    Add(e, "PicList.Image10.", {0, 1}, 43, 15);
    Add(e, "PicList.Image11.", {0, 1}, 43, 15);
    for (const char *a : {"frmLrc.Image3.", "frmLrc.Image4.", "frmLrc.Image5."})
        Add(e, a, {0, 1}, 69, 15);
    Add(e, "LrcDown.Image3.", {0, 1, 2}, 69, 15);
    Add(e, "frmID3Tag.Image3.", {0, 1, 2}, 43, 15);
    // Loading frames are numbered from 1, so there is no loading.0.
    Add(e, "loading.", {1, 2, 3, 4, 5, 6, 7, 8}, 76, 91);
    Add(e, "frmNet.Image5.", {0, 1, 2}, 43, 15);
    Add(e, "frmNet.Image6.", {0, 1, 2}, 43, 15);
    Add(e, "frmNet.Image7.", {0, 1, 2}, 69, 15);
    Add(e, "frmNet.Image8.", {0, 1, 2}, 30, 26);
    e.append({"frmNet.ReadyIMG", 146, 146});
    e.append({"QQPai.Picture2", 88, 88});
    e.append({"QQPai.Picture3", 146, 146});
    e.append({"info.text", 12, 12});
    e.append({"info.songs", 12, 12});
    e.append({"info.line", 1, 1});
    return e;
}

// Every picture is converted to one pixel format. Image equality in the tests then turns on the
// pixels, not on the format each pixmap happened to come in.
QImage Pixels(const QString &name)
{
    return SkinPicture(name).pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(Skins, EveryNamedPictureExistsAtItsSize)
{
    const QList<Expected> expected = ExpectedPictures();
    QSet<QString> listed;
    for (const QString &n : SkinNames())
        listed.insert(n);
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.name.toStdString());
        // Held by reference because SkinPicture returns the kit's stored picture, which later
        // tests compare by address.
        const rt::Picture &pic = SkinPicture(e.name);
        ASSERT_FALSE(pic.isNull());
        EXPECT_EQ(pic.WidthPixels(), e.w);
        EXPECT_EQ(pic.HeightPixels(), e.h);
        EXPECT_EQ(SkinSize(e.name), QSize(e.w, e.h));
        EXPECT_TRUE(listed.contains(e.name));
    }
    // Every distinct table name is in the listed set, and the counts match. So SkinNames holds
    // exactly the table's names, with no extra names and no repeats.
    EXPECT_EQ(SkinNames().size(), expected.size()) << "every name of the kit is in the table";
    // A secondary window's picture is sized before it is drawn, at the size it is drawn at.
    for (const Expected &e : expected) {
        // Any name outside frmMain., frmList. and app. counts as secondary. chrome.0 and
        // search.frame, for example, must report their size from SkinTableSize, while
        // frmMain.Image1 must report an empty QSize.
        const bool secondary = !e.name.startsWith("frmMain.") && !e.name.startsWith("frmList.") &&
                               !e.name.startsWith("app.");
        EXPECT_EQ(SkinTableSize(e.name), secondary ? QSize(e.w, e.h) : QSize()) << e.name.toStdString();
    }
    // An unknown name gives a null picture and an empty size instead of failing.
    EXPECT_TRUE(SkinPicture("frmMain.NoSuchPicture").isNull());
    EXPECT_TRUE(SkinSize("frmMain.NoSuchPicture").isEmpty());
}

TEST(Skins, SameNameGivesTheSamePictureAndDesignCopiesAreOthers)
{
    // The loop below checks identity after a repeated build. A build that replaced the stored
    // pictures would break the address comparison.
    BuildSkins();
    BuildSkins(); // a second build changes nothing
    for (const QString &n : SkinNames()) {
        SCOPED_TRACE(n.toStdString());
        EXPECT_EQ(SkinPicture(n), SkinPicture(n));
        // Identical addresses on two calls show that SkinPicture hands back one stored object per
        // name, not a fresh one each time.
        EXPECT_EQ(&SkinPicture(n), &SkinPicture(n));
    }
    // The sound-on picture is the mute button's normal picture itself.
    EXPECT_EQ(SkinPicture("frmMain.sound"), SkinPicture("frmMain.I2.0"));
    // Design pictures look like their holders but are pictures of their own: the list
    // button's design picture is neither of the list holders' normal pictures.
    const std::pair<const char *, const char *> copies[] = {
        {"frmMain.list", "frmMain.listShow.0"}, {"frmMain.I1.2", "frmMain.I2.2"},
        {"frmMain.down.0", "frmMain.down.2"},   {"chrome.T1", "chrome.T2"},
        {"frmList.tab1.0", "frmList.tab2.0"},   {"frmList.mnu1.3", "frmList.mnu2.3"},
        {"frmNet.Image7.0", "frmNet.Image7.2"}, {"frmNet.Image8.0", "frmNet.Image8.1"},
    };
    // Each pair is a design picture and its holder. They must be different picture objects that
    // nonetheless carry equal pixels.
    for (const auto &[design, holder] : copies) {
        SCOPED_TRACE(design);
        EXPECT_NE(SkinPicture(design), SkinPicture(holder));
        EXPECT_EQ(Pixels(design), Pixels(holder));
    }
    EXPECT_NE(SkinPicture("frmMain.list"), SkinPicture("frmMain.listHide.0"));
    // Every picture that is not a declared alias is a different object.
    QSet<qint64> handles;
    // Only frmMain.sound is left out, as the declared alias of frmMain.I2.0. The set reaches count
    // − 1 only if every other handle is distinct.
    for (const QString &n : SkinNames())
        if (n != "frmMain.sound")
            handles.insert(SkinPicture(n).Handle());
    EXPECT_EQ(handles.size(), SkinNames().size() - 1);
}

// Run in a fresh process, where nothing is drawn yet: a secondary window's picture asked
// for first is handed out at its size and takes its group's pixels once drawn.
TEST(SkinsDeathTest, PicturesHandedOutBeforeTheirGroupIsDrawnGetItsPixels)
{
    // The threadsafe style runs the child by re-executing the test binary. The child therefore
    // starts in a fresh process where no skin group has been drawn yet, which this test needs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child records problems as text instead of using EXPECT macros, because the parent sees
    // only the child's exit code and stderr.
    const auto child = [] {
        QStringList problems;
        QList<std::pair<Expected, rt::Picture>> early;
        for (const Expected &e : ExpectedPictures()) {
            // Only names with a table size, the secondary ones, are taken before anything is
            // drawn.
            if (SkinTableSize(e.name).isEmpty())
                continue;
            // These values are kept across BuildSkins. Each one must afterwards show its group's
            // pixels and still compare equal to the kit's picture of that name.
            early.append({e, SkinPicture(e.name)});
            if (early.last().second.SizePixels() != QSize(e.w, e.h))
                problems << e.name + " has the wrong size before it is drawn";
        }
        const rt::Picture designT1 = SkinPicture("chrome.T1");
        const rt::Picture holderT2 = SkinPicture("chrome.T2");
        const rt::Picture design7 = SkinPicture("frmNet.Image7.0");
        const rt::Picture holder7 = SkinPicture("frmNet.Image7.2");
        // This guards against the filter above silently keeping almost nothing, which would make
        // the rest of the check empty.
        if (early.size() < 20)
            problems << "too few secondary pictures in the table";
        // This draws the groups. Every picture handed out early must now have a pixmap at its
        // table size.
        BuildSkins();
        for (const auto &[e, pic] : early) {
            if (pic.pixmap().isNull())
                problems << e.name + " has no pixels once its group is drawn";
            else if (pic.pixmap().size() != QSize(e.w, e.h))
                problems << e.name + " is drawn at another size";
            if (!(pic == SkinPicture(e.name)))
                problems << e.name + " is another picture than the one handed out";
        }
        if (designT1 == holderT2 || design7 == holder7)
            problems << "a design copy is its holder";
        if (Pixels("chrome.T1") != Pixels("chrome.T2") || Pixels("frmNet.Image7.0") != Pixels("frmNet.Image7.2"))
            problems << "a design copy looks unlike its holder";
        if (SkinNames().size() != ExpectedPictures().size())
            problems << "the kit names " + QString::number(SkinNames().size()) + " pictures";
        // The problem list goes to stderr, so a failure in the parent shows which names went
        // wrong. The empty pattern in EXPECT_EXIT accepts any output.
        std::fprintf(stderr, "%s", qPrintable(problems.join(QLatin1Char('\n'))));
        // _Exit ends the child at once, without destructors or atexit handlers. Exit code 0 means
        // no problems were recorded.
        std::_Exit(problems.isEmpty() ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

// Every pair within a group is compared, so a group of n names gives n(n−1)/2 checks; the six-name
// list group, for example, gives 15.
TEST(Skins, StatesOfAButtonDifferInPixels)
{
    const QStringList groups[] = {
        {"frmMain.I2.0", "frmMain.I3.0", "frmMain.I4.0"},
        {"frmMain.I2.2", "frmMain.I3.2", "frmMain.I4.2", "frmMain.I2.3", "frmMain.I3.3", "frmMain.I4.3"},
        {"frmMain.I2.8", "frmMain.I3.8", "frmMain.I4.8"},
        {"frmMain.I2.9", "frmMain.I3.9", "frmMain.I4.9"},
        {"frmMain.sound", "frmMain.soundno", "frmMain.sound1no", "frmMain.sound2no"},
        {"frmMain.P1.1", "frmMain.P1.2", "frmMain.P1.3"},
        {"frmMain.P2.1", "frmMain.P2.2", "frmMain.P2.3"},
        {"frmMain.Menus1.0", "frmMain.Menus2.0", "frmMain.Menus1.1", "frmMain.Menus1.2", "frmMain.Menus1.3"},
        {"frmMain.MTV1.1", "frmMain.MTV1.2", "frmMain.ID3TAG.1", "frmMain.ID3TAG.2"},
        {"frmMain.down.1", "frmMain.down.2", "frmMain.down.3"},
        {"frmMain.listShow.0", "frmMain.listShow.1", "frmMain.listShow.2", "frmMain.listHide.0", "frmMain.listHide.1",
         "frmMain.listHide.2"},
        {"chrome.T2", "chrome.T3", "chrome.T4", "chrome.I2", "chrome.I3"},
        {"frmList.tab2.1", "frmList.tab3.1", "frmList.tab4.1"},
        {"frmList.mnu2.0", "frmList.mnu3.0", "frmList.mnu2.1"},
        {"search.normal", "search.pressed", "search.hover"},
        {"frmLrc.Image4.0", "frmLrc.Image5.0", "frmLrc.Image5.1"},
        {"PicList.Image10.0", "PicList.Image10.1", "PicList.Image11.1"},
        {"loading.1", "loading.2", "loading.8"},
        {"frmNet.Image5.1", "frmNet.Image5.2", "frmNet.Image6.2", "frmNet.Image7.1"},
        {"frmNet.Image8.1", "frmNet.Image8.2"},
        {"frmNet.ReadyIMG", "QQPai.Picture3"},
    };
    for (const QStringList &group : groups)
        for (int a = 0; a < group.size(); ++a)
            for (int b = a + 1; b < group.size(); ++b) {
                SCOPED_TRACE((group[a] + " vs " + group[b]).toStdString());
                EXPECT_NE(Pixels(group[a]), Pixels(group[b]));
            }
}

// The list window's bottom pieces hold the status strip, where its status label lies:
// the strip's ground, all rows but the last two (its edge and the window's outer line)
// and from x 7 of the bottom-left piece on (the label's left; the side column and the
// edge lie before it), is light: the label's green RGB(0, 128, 0) reads on every pixel
// of it at 4.5:1 at least. The grip's dots show on the ground of the bottom-right piece
// (3:1 against the ground beside them; its columns are those light in the first row).
// The other windows keep their dark bottom edge.
TEST(Skins, TheListWindowsStatusStripIsLightAndItsGripShowsOnIt)
{
    const QColor green(0, 128, 0);
    for (const char *name : {"frmList.skins.5", "frmList.skins.6"}) {
        const QImage img = Pixels(name);
        // Only the bottom-left piece starts at x 7. On frmList.skins.5, which is 8 wide, that
        // leaves the single column x 7.
        const int from = QByteArray(name).endsWith('5') ? 7 : 0;
        // This is the lowest ratio over every pixel scanned. It starts at 21 so the first pixel
        // sets it.
        double least = 21;
        // Rows 0 to 12 of each 15-row piece are checked. On frmList.skins.6, which is 5 wide, that
        // is all 5 columns of those rows.
        for (int y = 0; y < img.height() - 2; ++y)
            for (int x = from; x < img.width(); ++x)
                least = std::min(least, ContrastRatio(green, img.pixelColor(x, y)));
        EXPECT_GE(least, 4.5) << name;
    }
    const QImage grip = Pixels("frmList.skins.7");
    double most = 1;
    int groundColumns = 0;
    // Walks columns from the left for as long as the top pixel is light enough for the green,
    // counting them. In each such column it compares the pixels of the non-edge rows with column 0
    // of the same row and keeps the highest ratio, which is where the grip's dots show.
    for (int x = 0; x < grip.width() && ContrastRatio(green, grip.pixelColor(x, 0)) >= 4.5; ++x, ++groundColumns)
        for (int y = 0; y < grip.height() - 2; ++y)
            most = std::max(most, ContrastRatio(grip.pixelColor(0, y), grip.pixelColor(x, y)));
    // At least half of the 16-wide grip piece must be ground, judged by its first row.
    EXPECT_GE(groundColumns, 8);
    EXPECT_GE(most, 3.0);
    for (const char *name : {"chrome.5", "chrome.6", "chrome.7"}) {
        const QImage img = Pixels(name);
        // Only the centre pixel is tested. On chrome.5 (7x20) that is pixel (3, 10), which must
        // have a luminance below 0.1.
        EXPECT_LT(RelativeLuminance(img.pixelColor(img.width() / 2, img.height() / 2)), 0.1) << name;
    }
}

TEST(Skins, ChromeTitlePieceIsDrawnOncePerTitle)
{
    // A title picture is drawn for each distinct title text, and a repeated title must give back
    // the same picture.
    const rt::Picture &about = ChromeTitle(QStringLiteral("关于"));
    const rt::Picture &lyrics = ChromeTitle(QStringLiteral("歌词秀"));
    EXPECT_EQ(about, ChromeTitle(QStringLiteral("关于")));
    EXPECT_EQ(about, ChromePiece(0, QStringLiteral("关于")));
    EXPECT_NE(about, lyrics);
    // The title picture has the size of chrome.0 but pixels of its own, unlike both another title
    // and the plain piece.
    EXPECT_EQ(about.pixmap().size(), QSize(54, 25));
    EXPECT_NE(about.pixmap().toImage(), lyrics.pixmap().toImage());
    EXPECT_NE(about.pixmap().toImage(), SkinPicture("chrome.0").pixmap().toImage());
    EXPECT_EQ(ChromePiece(0), SkinPicture("chrome.0"));
    // Pieces 1 to 7 ignore the title and are the kit's own pictures. Index 8 is outside the pieces
    // and gives a null picture.
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(ChromePiece(k, QStringLiteral("关于")), SkinPicture("chrome." + QString::number(k)));
    EXPECT_TRUE(ChromePiece(8).isNull());
}

// --- contact sheet ---------------------------------------------------------------

void Blit(QPainter &p, int x, int y, const QString &name, int w = -1, int h = -1)
{
    // With no width given, the pixmap is drawn at its own size. Otherwise it is stretched into a w
    // × h rectangle.
    const QPixmap &pm = SkinPicture(name).pixmap();
    if (w < 0)
        p.drawPixmap(x, y, pm);
    else
        p.drawPixmap(QRect(x, y, w, h), pm);
}

// The main window put together from its pictures at their places (pixels).
void ComposeMain(QPainter &p, int ox, int oy, const QString &look)
{
    // The look string picks the button family (I2, I3 or I4) used for the buttons listed in b
    // below, so one call shows one state of every button.
    Blit(p, ox, oy, "frmMain.Image1");
    Blit(p, ox + 5, oy + 3, "frmMain.Image2");
    Blit(p, ox + 0, oy + 53, "frmMain.Image3.0");
    Blit(p, ox + 263, oy + 49, "frmMain.Image3.1");
    // The input field, the spectrum panel and the texts are painted by the test itself, not taken
    // from the kit, so the buttons are seen next to typical content.
    p.fillRect(ox + 149, oy + 28, 120, 15, QColor(191, 221, 245));
    p.setPen(QColor(76, 97, 143));
    p.setFont(QFont("WenQuanYi Micro Hei", 8));
    p.drawText(QRect(ox + 151, oy + 28, 118, 15), Qt::AlignVCenter, QStringLiteral("输入歌名、歌手..."));
    p.fillRect(ox + 7, oy + 48, 69, 30, Qt::black);
    // Draws 17 bars 4 px apart whose bottoms all sit at oy + 76. For example, bar 3 has 21 % 20 =
    // 1, which gives a top at oy + 73 and a height of 3.
    for (int i = 0; i < 17; ++i)
        p.fillRect(ox + 9 + i * 4, oy + 74 - (i * 7 % 20), 2, (i * 7 % 20) + 2, QColor(33, 219, 255));
    p.setPen(QColor(33, 219, 255));
    p.drawText(QRect(ox + 81, oy + 57, 32, 13), Qt::AlignCenter, QStringLiteral("01:23"));
    p.drawText(QRect(ox + 120, oy + 57, 96, 13), Qt::AlignVCenter, QStringLiteral("准备就绪"));
    const struct {
        int i, x, y;
    } b[] = {{0, 120, 100}, {1, 67, 100}, {2, 8, 95},   {4, 41, 100}, {5, 96, 100},
             {6, 267, 7},   {8, 283, 7},  {9, 269, 27}, {10, 252, 8}, {11, 229, 7}};
    for (const auto &k : b)
        Blit(p, ox + k.x, oy + k.y, "frmMain." + look + "." + QString::number(k.i));
    // Menu slot 1 is drawn from Menus1 and the others from Menus2, so two states appear side by
    // side.
    for (int i = 0; i < 4; ++i)
        Blit(p, ox + 8 + i * 32, oy + 25, (i == 1 ? "frmMain.Menus1." : "frmMain.Menus2.") + QString::number(i));
    // B1 is 1x3 and is stretched along its width into an 80x3 track.
    Blit(p, ox + 18, oy + 83, "frmMain.B1", 80, 3);
    Blit(p, ox + 90, oy + 80, "frmMain.P1.1");
    Blit(p, ox + 159, oy + 109, "frmMain.B2", 40, 3);
    Blit(p, ox + 192, oy + 104, "frmMain.P2.1");
    Blit(p, ox + 227, oy + 100, "frmMain.MTV1.1");
    Blit(p, ox + 252, oy + 100, "frmMain.ID3TAG.1");
    Blit(p, ox + 275, oy + 100, "frmMain.listHide.0");
    Blit(p, ox + 269, oy + 53, "frmMain.down.2");
}

// Corners are drawn at their own size and edges stretched between them. The 54-wide title piece
// and the 40-wide right piece leave w − 94 for piece 1, and sides run from y 25 to h − 20, giving
// h − 45. At w 150, for example, the top middle spans 56 px.
void ComposeChrome(QPainter &p, int ox, int oy, int w, int h, const QString &title)
{
    p.fillRect(ox, oy, w, h, Qt::white);
    const QPixmap s0 = ChromeTitle(title).pixmap();
    auto pm = [](int k) { return SkinPicture("chrome." + QString::number(k)).pixmap(); };
    p.drawPixmap(ox, oy, s0);
    p.drawPixmap(QRect(ox + 54, oy, w - 94, 25), pm(1));
    p.drawPixmap(ox + w - 40, oy, pm(2));
    p.drawPixmap(QRect(ox, oy + 25, 7, h - 45), pm(3));
    p.drawPixmap(QRect(ox + w - 8, oy + 25, 8, h - 45), pm(4));
    p.drawPixmap(ox, oy + h - 20, pm(5));
    // Between the 7-wide bottom-left piece and the 17-wide bottom-right piece, the bottom middle
    // is w − 24 wide.
    p.drawPixmap(QRect(ox + 7, oy + h - 20, w - 24, 20), pm(6));
    p.drawPixmap(ox + w - 17, oy + h - 20, pm(7));
    Blit(p, ox + w - 40 + 7, oy + 8, "chrome.I1");
    Blit(p, ox + w - 40 + 23, oy + 8, "chrome.T1");
}

// This follows the same corner-and-edge layout. The 6- and 7-wide top corners leave w − 13, the
// side pieces fill from y 8 to h − 15 (h − 23 high), and the 8- and 16-wide bottom corners leave w
// − 24.
void ComposeList(QPainter &p, int ox, int oy, int w, int h)
{
    Blit(p, ox, oy, "frmList.bg", w, h);
    auto s = [](int k) { return SkinPicture("frmList.skins." + QString::number(k)).pixmap(); };
    p.drawPixmap(ox, oy, s(0));
    p.drawPixmap(QRect(ox + 6, oy, w - 13, 5), s(1));
    p.drawPixmap(ox + w - 7, oy, s(2));
    p.drawPixmap(QRect(ox, oy + 8, 9, h - 23), s(3));
    p.drawPixmap(QRect(ox + w - 9, oy + 8, 9, h - 23), s(4));
    p.drawPixmap(ox, oy + h - 15, s(5));
    p.drawPixmap(QRect(ox + 8, oy + h - 15, w - 24, 15), s(6));
    p.drawPixmap(ox + w - 16, oy + h - 15, s(7));
    Blit(p, ox + 6, oy + 8, "frmList.tab1.0");
    Blit(p, ox + 103, oy + 8, "frmList.tab4.1");
    Blit(p, ox + 201, oy + 8, "frmList.tab1.2");
    Blit(p, ox + 295, oy + 28, "frmList.L1", w - 301, 7);
    Blit(p, ox + 7, oy + 35, "frmList.Picture1");
    Blit(p, ox + 169, oy + 35, "frmList.Picture2");
    Blit(p, ox + 236, oy + 35, "frmList.Picture3");
    Blit(p, ox + 10, oy + 52, "frmList.NowPlay");
    Blit(p, ox + 8, oy + h - 41, "frmList.menuBg", w - 14, 23);
    // Left edges of menu buttons 0 to 5, so button 5 sits first, at x 8. Button 2 is drawn from
    // mnu3 and the rest from mnu1.
    const int lefts[6] = {55, 103, 151, 200, 247, 8};
    for (int i = 0; i < 6; ++i)
        Blit(p, ox + lefts[i], oy + h - 37, (i == 2 ? "frmList.mnu3." : "frmList.mnu1.") + QString::number(i));
}

TEST(Skins, WritesAContactSheet)
{
    const QStringList names = SkinNames();
    const int sheetW = 640;
    // The height is only an upper bound; the sheet is cut to its last row once every picture is
    // placed.
    QImage sheet(sheetW, 2400, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(200, 200, 200));
    QPainter p(&sheet);
    ComposeMain(p, 10, 10, "I2");
    ComposeMain(p, 320, 10, "I4");
    ComposeMain(p, 10, 150, "I3");
    ComposeChrome(p, 320, 150, 150, 120, QStringLiteral("关于"));
    ComposeChrome(p, 480, 150, 150, 120, QStringLiteral("歌手档案"));
    ComposeList(p, 10, 290, 300, 200);
    // Every picture, with its name, in rows.
    int x = 10, y = 500, rowH = 0;
    p.setFont(QFont("WenQuanYi Micro Hei", 6));
    for (const QString &n : names) {
        const QPixmap &pm = SkinPicture(n).pixmap();
        // Each cell is at least 68 px wide, and a cell that would pass the 640 px edge starts a
        // new row below the tallest picture of the current one.
        const int cellW = qMax(pm.width(), 60) + 8;
        if (x + cellW > sheetW) {
            x = 10;
            y += rowH + 14;
            rowH = 0;
        }
        p.drawPixmap(x, y, pm);
        p.setPen(Qt::black);
        // The label drops the window prefix, keeping the text after the first dot; frmMain.P1.0,
        // for example, is shown as P1.0.
        p.drawText(x, y + pm.height() + 9, n.mid(n.indexOf('.') + 1));
        x += cellW;
        rowH = qMax(rowH, pm.height());
    }
    p.end();
    sheet = sheet.copy(0, 0, sheetW, y + rowH + 20);
    // Doubled with nearest-neighbour scaling so single pixels stay sharp when looked at.
    const QImage big = sheet.scaled(sheet.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // CW_BUILD_DIR is joined to the file name as a string literal, so the sheet lands in the build
    // folder. The test fails if the file cannot be written.
    EXPECT_TRUE(big.save(QStringLiteral(CW_BUILD_DIR "/skins.png")));
    // The main window alone, enlarged, for a closer look.
    EXPECT_TRUE(sheet.copy(0, 0, 640, 495)
                    .scaled(1280, 990, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(QStringLiteral(CW_BUILD_DIR "/skins-windows.png")));
}

} // namespace
