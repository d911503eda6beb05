/*
 * Exercises the VSFlexGrid control as the song lists and the download table use it, through its
 * row, cell, colour, picture, scroll and event API on a real shown window. Each test starts from
 * the fixture's five-column grid, usually filled with numbered song rows, then checks results by
 * reading properties back, by sending synthetic mouse and key events, or by grabbing the painted
 * viewport. Grid sizes are given in twips and turned into pixels at 15 twips per pixel, so 4500 x
 * 4775 twips becomes 300 x 318 pixels. Out-of-range calls are checked through the runtime error
 * number that ErrorNumberOf catches.
 */
#include "platform/vsflexgrid.h"
#include "platform/rterror.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "support/test_helpers.h"
#include <memory>

namespace {

// At 15 twips per pixel, 240 twips give these 16 pixels; cellPoint relies on every row having this
// height.
constexpr int kRowPx = 16; // rows are 240 twips high in these tests
// Column widths in twips, heading column first; they add up to 4030 twips, about 269 pixels, so
// the 300-pixel grid has blank space right of the last column.
constexpr int kWidthsTwips[] = {450, 2000, 1000, 570, 10};

// A song-list grid on a shown window: 5 columns as the song lists have them,
// rows of 16 pixels, 4500 x 4775 twips (300 x 318 pixels).
class GridTest : public ::testing::Test {
protected:
    // Builds a fresh window and grid for each test; a test may change the grid freely because
    // nothing carries over.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(400, 400);
        // The window is the grid's Qt parent, so destroying the window also deletes the grid; that
        // is why the grid is held by a bare pointer.
        grid = new VSFlexGrid(window.get());
        grid->setCols(5);
        for (int c = 0; c < 5; ++c)
            grid->setColWidth(c, kWidthsTwips[c]);
        // Row index -1 sets every row to 240 twips, the 16-pixel height that the pixel arithmetic
        // below depends on.
        grid->setRowHeight(-1, 240);
        // Left 120 and top 520 twips become pixel offsets 8 and 35; 520 / 15 is 34.67 and rounds
        // up.
        grid->Move(120, 520, 4500, 4775);
        // Showing the window gives the viewport a real size, which the scroll, hit-test and grab
        // checks need.
        window->show();
    }

    // Leaves only the heading row, then appends rows 1 to rows-1; row i holds "i", "song i",
    // "singer", "00:00", "path". For example, fill(6) gives the heading plus rows 1 to 5.
    void fill(int rows)
    {
        grid->setRows(1);
        for (int i = 1; i < rows; ++i)
            grid->AddItem(QString("%1\tsong %1\tsinger\t00:00\tpath").arg(i));
    }

    // The pixel point in the middle of a cell as it is on screen now.
    QPoint cellPoint(int row, int col) const
    {
        // The x position is the sum of the pixel widths of the columns left of col. It uses the
        // fixture's widths, so it is only right while no test has changed them.
        int x = 0;
        for (int c = 0; c < col; ++c)
            x += rt::TwipsToPixels(kWidthsTwips[c]);
        // Heading rows do not scroll. A body row is shifted by how far it lies below TopRow; for
        // example, with TopRow 10 and one fixed row, row 12 starts at (1 + 12 - 10) x 16 = 48
        // pixels.
        const int y = row < grid->FixedRows() ? row * kRowPx : (grid->FixedRows() + row - grid->TopRow()) * kRowPx;
        return QPoint(x + rt::TwipsToPixels(kWidthsTwips[col]) / 2, y + kRowPx / 2);
    }

    // Delivers a mouse event straight to the viewport, the widget that gets mouse input in a
    // scroll area. Here button is the button that changed and held is every button down after the
    // event.
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The global position is computed from the viewport so that local and global coordinates
        // agree.
        QMouseEvent e(type, QPointF(pos), QPointF(grid->viewport()->mapToGlobal(pos)), button, held, mods);
        QCoreApplication::sendEvent(grid->viewport(), &e);
    }

    void key(int qtKey)
    {
        // The key event goes to the grid itself, not the viewport, because keyboard handling is
        // expected there.
        QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &e);
    }

    std::unique_ptr<QWidget> window;
    VSFlexGrid *grid = nullptr;
};

TEST_F(GridTest, RowsAddsEmptyRowsAndDropsRowsAtTheEnd)
{
    // Cells on row 2 get text and colour here so the test can later check that shrinking and
    // regrowing the grid wipes both.
    grid->setRows(3);
    grid->setTextMatrix(1, 1, "kept");
    grid->setTextMatrix(2, 1, "dropped");
    grid->setCell(flexcpForeColor, 2, 0, 2, 3, rt::RGB(255, 0, 0));
    grid->setRows(20);
    EXPECT_EQ(grid->Rows(), 20);
    EXPECT_EQ(grid->TextMatrix(1, 1), "kept");
    EXPECT_EQ(grid->TextMatrix(19, 4), "");

    // With the current row on 2, cutting the grid to two rows must pull it onto the new last row,
    // row 1.
    grid->setRow(2);
    grid->setRows(2);
    EXPECT_EQ(grid->Row(), 1) << "the current row follows the last row down";
    grid->setRows(3);
    EXPECT_EQ(grid->TextMatrix(2, 1), "") << "a dropped row comes back empty";
    EXPECT_EQ(grid->CellForeColor(2, 0), grid->ForeColor()) << "and without its colours";
    EXPECT_EQ(grid->TextMatrix(1, 1), "kept");

    // Even at one row the heading stays fixed, and the current row falls back to 0.
    grid->setRows(1); // the heading row alone
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->Row(), 0);
}

TEST_F(GridTest, AddItemSplitsTabsIntoCellsAndAppendsAfterTheLastRow)
{
    grid->setRows(2);
    // Six tab-separated fields go into five columns; the sixth field is dropped, as the loop below
    // shows.
    grid->AddItem("001\tTitle\tSinger\t03:15\thttp://a/b.mp3\textra");
    grid->AddItem("002\tOnly title");
    // An empty string still appends a row, with every cell empty.
    grid->AddItem("");
    ASSERT_EQ(grid->Rows(), 5);
    const char *row2[] = {"001", "Title", "Singer", "03:15", "http://a/b.mp3"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grid->TextMatrix(2, c), row2[c]) << c;
    EXPECT_EQ(grid->TextMatrix(3, 1), "Only title");
    EXPECT_EQ(grid->TextMatrix(3, 2), "");
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grid->TextMatrix(4, c), "");
    EXPECT_EQ(grid->TextMatrix(1, 0), "") << "rows before stay as they were";

    // The second argument inserts before that row, so the previous row 2 moves down to row 3.
    grid->AddItem("inserted\tx", 2);
    EXPECT_EQ(grid->Rows(), 6);
    EXPECT_EQ(grid->TextMatrix(2, 0), "inserted");
    EXPECT_EQ(grid->TextMatrix(3, 1), "Title");
    // After the insert there are 6 rows, so index 8 lies outside them and raises a subscript
    // error.
    EXPECT_EQ(ErrorNumberOf([&] { grid->AddItem("x", 8); }), rt::errSubscript);
}

TEST_F(GridTest, RemoveItemMovesTheRowsBelowUp)
{
    // Row 4 is coloured so the test can see formatting move up with its row after row 2 is
    // removed.
    fill(6); // rows 1..5 "song 1".."song 5"
    grid->setCell(flexcpForeColor, 4, 0, 4, 3, 255u);
    grid->RemoveItem(2);
    ASSERT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->TextMatrix(1, 1), "song 1");
    EXPECT_EQ(grid->TextMatrix(2, 1), "song 3");
    EXPECT_EQ(grid->TextMatrix(3, 1), "song 4");
    EXPECT_EQ(grid->CellForeColor(3, 0), 255u) << "formats move with their row";
    // Only 5 rows remain (0 to 4), so index 5 is outside the grid.
    EXPECT_EQ(ErrorNumberOf([&] { grid->RemoveItem(5); }), rt::errSubscript);

    // Removing every row below the heading leaves the heading alone; a new row is row 1.
    while (grid->Rows() > 1)
        grid->RemoveItem(grid->Rows() - 1);
    // After every body row has been removed, the row added here becomes row 1, right under the
    // untouched heading.
    grid->AddItem("");
    grid->setTextMatrix(1, 1, "first");
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(0, 1), "") << "the heading row is untouched";
}

TEST_F(GridTest, ClearEmptiesCellsAndKeepsRowsAndColumns)
{
    fill(4);
    // The heading gets text here so the full Clear below can be checked to empty fixed cells as
    // well.
    grid->setTextMatrix(0, 1, "歌名");
    grid->setColAlignment(1, flexAlignLeftCenter);
    grid->setCell(flexcpForeColor, 1, 0, 1, 3, rt::RGB(77, 163, 12));
    QPixmap mark(6, 9);
    mark.fill(Qt::green);
    grid->setCell(flexcpPicture, 1, 0, mark);

    // Clearing text only, across the whole grid, must leave the cell colours in place.
    grid->Clear(flexClearEverywhere, flexClearText);
    EXPECT_EQ(grid->TextMatrix(1, 1), "");
    EXPECT_EQ(grid->CellForeColor(1, 0), rt::RGB(77, 163, 12)) << "text only: colours stay";

    grid->setTextMatrix(2, 2, "x");
    // Called with no arguments, Clear wipes text, colours and pictures, but keeps the row count,
    // column count, column widths and alignment.
    grid->Clear();
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->Cols(), 5);
    EXPECT_EQ(grid->ColWidth(1), 2000);
    EXPECT_EQ(grid->ColAlignment(1), flexAlignLeftCenter);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(grid->TextMatrix(r, c), "") << r << "," << c;
    EXPECT_EQ(grid->CellForeColor(1, 0), grid->ForeColor());
    EXPECT_TRUE(grid->CellPicture(1, 0).isNull());
}

TEST_F(GridTest, IndexesOutsideTheGridRaiseSubscriptOutOfRange)
{
    grid->setRows(3);
    // Each pair breaks one bound of a 3 x 5 grid: row too high, row negative, column too high,
    // column negative, or both far out.
    const std::pair<int, int> bad[] = {{3, 0}, {-1, 0}, {0, 5}, {0, -1}, {-2, 0}, {100, 100}};
    for (const auto &cell : bad) {
        const int r = cell.first, c = cell.second;
        EXPECT_EQ(ErrorNumberOf([&] { grid->TextMatrix(r, c); }), rt::errSubscript) << r << "," << c;
        EXPECT_EQ(ErrorNumberOf([&] { grid->setTextMatrix(r, c, "x"); }), rt::errSubscript) << r << "," << c;
        // A -1 corner means the current row or column to Cell, so only the other pairs are out of
        // range for it.
        if (r == -1 || c == -1)
            continue; // Cell takes -1 for the current row or column
        EXPECT_EQ(ErrorNumberOf([&] { grid->Cell(flexcpForeColor, r, c, r, c); }), rt::errSubscript) << r << "," << c;
        // The first corner (1, 0) is valid; the error has to come from the bad second corner
        // alone.
        EXPECT_EQ(ErrorNumberOf([&] { grid->setCell(flexcpForeColor, 1, 0, r, c, 255u); }), rt::errSubscript);
    }
    EXPECT_EQ(ErrorNumberOf([&] { grid->setRow(3); }), rt::errSubscript);
    EXPECT_EQ(ErrorNumberOf([&] { grid->ColWidth(5); }), rt::errSubscript);
    EXPECT_EQ(ErrorNumberOf([&] { grid->setColWidth(5, 10); }), rt::errSubscript);
    EXPECT_EQ(ErrorNumberOf([&] { grid->RemoveItem(-1); }), rt::errSubscript);
    // Every call above failed, so the row count must still be the one set at the start.
    EXPECT_EQ(grid->Rows(), 3) << "a failed call changes nothing";
}

TEST_F(GridTest, CellSetsEveryCellOfTheRangeAndReadsTheFirst)
{
    fill(6);
    const rt::WinColor green = rt::RGB(77, 163, 12), normal = rt::RGB(76, 97, 143);
    grid->setForeColor(normal);
    // Row 3 gets the green fore colour on columns 0 to 3; column 4 must keep the grid's normal
    // colour.
    grid->setCell(flexcpForeColor, 3, 0, 3, 3, green);
    // corners given the other way round
    grid->setCell(flexcpBackColor, 5, 2, 4, 1, rt::RGB(1, 2, 3));
    // Builds the expected colour of each body cell: green fore only on row 3, columns 0 to 3, and
    // the custom back colour only on rows 4 to 5, columns 1 to 2.
    for (int r = 1; r < 6; ++r) {
        for (int c = 0; c < 5; ++c) {
            const rt::WinColor fore = (r == 3 && c <= 3) ? green : normal;
            const rt::WinColor back = (r >= 4 && c >= 1 && c <= 2) ? rt::RGB(1, 2, 3) : grid->BackColor();
            EXPECT_EQ(grid->Cell(flexcpForeColor, r, c).toUInt(), fore) << r << "," << c;
            EXPECT_EQ(grid->CellBackColor(r, c), back) << r << "," << c;
        }
    }
    // Reading a whole range returns the value of its first corner, here (3, 0), which is green.
    EXPECT_EQ(grid->Cell(flexcpForeColor, 3, 0, 3, 3).toUInt(), green);
    // Heading cells report ForeColorFixed no matter what the body cells are set to.
    EXPECT_EQ(grid->CellForeColor(0, 0), grid->ForeColorFixed()) << "heading cells show the heading colour";

    // Text can be set over a range too; it changes the four cells of rows 1 to 2, columns 1 to 2,
    // and nothing else.
    grid->setCell(flexcpText, 1, 1, 2, 2, QString("t"));
    EXPECT_EQ(grid->TextMatrix(2, 2), "t");
    // Column 3 lies outside the range, so it keeps the "00:00" that fill wrote.
    EXPECT_EQ(grid->TextMatrix(2, 3), "00:00");

    // Omitted corners mean the current cell.
    grid->setRow(2);
    // The current cell becomes (2, 1); the -1 corners below resolve to it.
    grid->setCol(1);
    grid->setCell(flexcpForeColor, -1, -1, -1, -1, 255u);
    EXPECT_EQ(grid->CellForeColor(2, 1), 255u);
    EXPECT_EQ(grid->Cell(flexcpForeColor).toUInt(), 255u);
    // Only the current cell changed; its neighbour on the same row keeps the normal colour.
    EXPECT_EQ(grid->CellForeColor(2, 0), normal);
}

TEST_F(GridTest, PictureIsKeptAsTheSamePictureAndCanBeRemoved)
{
    fill(5);
    QPixmap pixels(6, 9);
    pixels.fill(Qt::red);
    const rt::Picture nowPlaying(pixels);
    // The copy has the same pixels but is a different pixmap, so a comparison by identity must
    // tell the two apart.
    const rt::Picture lookAlike(pixels.copy());
    grid->setCell(flexcpPicture, 2, 0, nowPlaying);
    EXPECT_EQ(grid->CellPicture(2, 0), nowPlaying);
    EXPECT_NE(grid->CellPicture(2, 0), lookAlike) << "the same picture, not one with the same pixels";
    EXPECT_EQ(grid->Cell(flexcpPicture, 2, 0).value<rt::Picture>(), nowPlaying);
    EXPECT_TRUE(grid->CellPicture(1, 0).isNull());
    // A cell without a picture reads back as an invalid QVariant through Cell, and as a null
    // Picture through CellPicture.
    EXPECT_FALSE(grid->Cell(flexcpPicture, 1, 0).isValid());

    // Moved from cell to cell through Cell, it stays the same picture.
    grid->setCell(flexcpPicture, 4, 0, 4, 0, grid->Cell(flexcpPicture, 2, 0));
    // A picture copied through Cell's QVariant must come back as the same picture, not as a copy
    // of its pixels.
    EXPECT_EQ(grid->CellPicture(4, 0), nowPlaying);
    grid->setCell(flexcpPicture, 1, 0, pixels); // a bare pixmap is a picture too
    // A bare QPixmap is wrapped as a picture whose Handle equals the pixmap's cacheKey, so the
    // picture stays linked to that pixmap.
    EXPECT_EQ(grid->CellPicture(1, 0).Handle(), pixels.cacheKey());

    grid->setCell(flexcpPicture, 2, 0, 2, 0, QVariant()); // "Nothing"
    // An empty QVariant clears the cell's picture.
    EXPECT_TRUE(grid->CellPicture(2, 0).isNull());
    grid->setCell(flexcpPicture, 3, 0, nowPlaying);
    // Setting a default-built, null Picture also clears the cell.
    grid->setCell(flexcpPicture, 3, 0, rt::Picture());
    EXPECT_TRUE(grid->CellPicture(3, 0).isNull());
    EXPECT_EQ(grid->TextMatrix(2, 0), "2") << "the picture leaves the text alone";
}

TEST_F(GridTest, ColumnWidthsAndGeometryKeepTheirTwips)
{
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grid->ColWidth(c), kWidthsTwips[c]);
    // 1001 twips is not a whole number of pixels, so reading it back unchanged shows the width is
    // stored in twips.
    grid->setColWidth(2, 1001);
    EXPECT_EQ(grid->ColWidth(2), 1001);
    EXPECT_EQ(grid->Left(), 120);
    EXPECT_EQ(grid->Top(), 520);
    EXPECT_EQ(grid->Width(), 4500);
    EXPECT_EQ(grid->Height(), 4775);
    // 300 x 318 is 4500 / 15 by 4775 / 15 rounded down; the offset 8, 35 comes from Move in SetUp.
    EXPECT_EQ(grid->geometry(), QRect(8, 35, 300, 318));
    grid->setWidth(4282);
    // 4282 twips is 285.47 pixels; the property still returns exactly what was set.
    EXPECT_EQ(grid->Width(), 4282) << "an odd value reads back as set";
    window->hide();
    EXPECT_TRUE(grid->Visible()) << "a grid on a hidden window keeps its own Visible";
    // Hidden while its window is shown, the grid must report false both through Visible and
    // through Qt's isVisible.
    grid->setVisible(false);
    window->show();
    EXPECT_FALSE(grid->Visible());
    EXPECT_FALSE(grid->isVisible());
    // Column -1 sets the width of every column at once.
    grid->setColWidth(-1, 700);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grid->ColWidth(c), 700);
}

TEST_F(GridTest, TopRowScrollsWithinTheRowsAndRowDoesNotScroll)
{
    // Gives the heading plus rows 1 to 99.
    fill(100);
    // 318 pixels: the heading and 18 full rows fit (19 x 16 = 304; the 20th would not).
    QScrollBar *bar = grid->verticalScrollBar();
    // Scrolled to the top, the first row below the heading is row 1.
    EXPECT_EQ(grid->TopRow(), 1);
    grid->setTopRow(50);
    EXPECT_EQ(grid->TopRow(), 50);
    // The scroll bar value is TopRow minus 1, because the heading row never scrolls.
    EXPECT_EQ(bar->value(), 49);
    EXPECT_EQ(grid->BottomRow(), 50 + 18) << "18 rows and part of one more";
    grid->setTopRow(0);
    EXPECT_EQ(grid->TopRow(), 0) << "reads back as set";
    EXPECT_EQ(bar->value(), 0) << "0 means the top";
    grid->setTopRow(1000);
    EXPECT_EQ(bar->value(), bar->maximum());
    // The top row can go no further than 82, where rows 82 to 99 (18 rows) fill the grid; that
    // makes the largest scroll value 81.
    EXPECT_EQ(bar->maximum(), (99 - 18 + 1) - 1) << "the last rows fill the grid";
    EXPECT_EQ(grid->BottomRow(), 99);
    bar->setValue(40);
    // Scroll value 40 puts row 41 at the top, and TopRow reads back that row rather than the last
    // value set.
    EXPECT_EQ(grid->TopRow(), 41) << "after scrolling by hand it reads the row shown";

    // Changing the current row does not scroll, so row 60 can be current while still off the
    // screen.
    grid->setRow(60);
    EXPECT_EQ(grid->TopRow(), 41);
    EXPECT_EQ(grid->Row(), 60);
    grid->ShowCell(60, 1);
    // ShowCell scrolls just far enough to bring row 60 into full view at the bottom: 18 rows, 43
    // to 60.
    EXPECT_EQ(grid->TopRow(), 60 - 17) << "the whole row in view, at the bottom";

    // Fewer rows than fit: no scrolling at all.
    grid->setRows(5);
    // With 5 rows, every row fits, so TopRow goes back to 1.
    EXPECT_EQ(grid->TopRow(), 1);
    grid->setTopRow(3);
    EXPECT_EQ(grid->BottomRow(), 4);
    // Runs the grid's queued calls so that the scroll bar's visibility has caught up before it is
    // checked.
    QCoreApplication::sendPostedEvents(grid, QEvent::MetaCall);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(GridTest, MouseEventsGiveTheRowUnderThePointerAndTwips)
{
    fill(40);
    // Scrolling to row 10 makes cellPoint's screen position different from the row's position in
    // the data.
    grid->setTopRow(10);
    struct Seen {
        int button, shift;
        double x, y;
        int row, mouseRow;
    };
    std::vector<Seen> downs, moves;
    // The handlers record Row and MouseRow at the moment each event fires, so the test can check
    // the order of state changes.
    grid->MouseDown = [&](int b, int s, double x, double y) {
        downs.push_back({b, s, x, y, grid->Row(), grid->MouseRow()});
    };
    grid->MouseMove = [&](int b, int s, double x, double y) {
        moves.push_back({b, s, x, y, grid->Row(), grid->MouseRow()});
    };

    const QPoint onRow12 = cellPoint(12, 1);
    mouse(QEvent::MouseButtonPress, onRow12, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].row, 12) << "the pressed row is current before MouseDown runs";
    EXPECT_EQ(downs[0].mouseRow, 12);
    EXPECT_EQ(grid->MouseCol(), 1);
    EXPECT_EQ(downs[0].button, rt::vbLeftButton);
    EXPECT_EQ(downs[0].shift, rt::vbShiftMask);
    // Mouse positions arrive in twips: pixels times 15.
    EXPECT_EQ(downs[0].x, onRow12.x() * 15.0);
    EXPECT_EQ(downs[0].y, onRow12.y() * 15.0);
    // Releasing the button ends the press, so the right press below starts with no button held.
    mouse(QEvent::MouseButtonRelease, onRow12, Qt::LeftButton, Qt::NoButton);

    // A right press tells the row under the pointer but leaves the current row.
    mouse(QEvent::MouseButtonPress, cellPoint(15, 2), Qt::RightButton, Qt::RightButton);
    // A right press reports the right button and the row under the pointer, but does not change
    // the current row.
    EXPECT_EQ(downs.back().button, rt::vbRightButton);
    EXPECT_EQ(downs.back().mouseRow, 15);
    EXPECT_EQ(grid->Row(), 12);
    mouse(QEvent::MouseButtonRelease, cellPoint(15, 2), Qt::RightButton, Qt::NoButton);

    // Moves report the buttons held; the heading row is row 0; below the rows is -1.
    mouse(QEvent::MouseMove, cellPoint(0, 3), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    // MouseMove reports every button held, combined as bit flags, even though no button changed.
    EXPECT_EQ(moves.back().button, rt::vbLeftButton | rt::vbRightButton);
    EXPECT_EQ(grid->MouseRow(), 0);
    EXPECT_EQ(grid->MouseCol(), 3);
    // With only 12 rows, rows 10 and 11 remain and y = 300 lies below them, on no row.
    grid->setRows(12);
    mouse(QEvent::MouseMove, QPoint(20, 300), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(grid->MouseRow(), -1);
    // x = 280 lies past the 269-pixel sum of the column widths, so it hits the row but no column.
    mouse(QEvent::MouseMove, QPoint(280, cellPoint(5, 0).y()), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(grid->MouseRow(), 5) << "right of the last column is still on the row";
    EXPECT_EQ(grid->MouseCol(), -1);
}

TEST_F(GridTest, ClicksOnTheHeadingRowSelectNothing)
{
    fill(10);
    // The current row starts on 4 so any selection of the heading would show up as a change.
    grid->setRow(4);
    int dbl = 0;
    grid->DblClick = [&] { ++dbl; };
    const QPoint heading = cellPoint(0, 1);
    mouse(QEvent::MouseButtonPress, heading, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, heading, Qt::LeftButton, Qt::NoButton);
    mouse(QEvent::MouseButtonDblClick, heading, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, heading, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(grid->Row(), 4);
    // Neither the single click nor the double click on the heading triggers anything.
    EXPECT_EQ(dbl, 0);

    // Nor does the keyboard reach it.
    grid->setRow(1);
    // Row 1 is the top body row; Up and Home must stop there rather than move onto the heading.
    key(Qt::Key_Up);
    EXPECT_EQ(grid->Row(), 1);
    key(Qt::Key_Home);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(GridTest, DoubleClickOnACellRunsTheEventsInOrderWithTheRowCurrent)
{
    fill(10);
    std::vector<std::string> log;
    // Each log entry is tagged with the current row, so the test checks both the order of events
    // and that row 5 is current through all of them.
    auto note = [&](const char *what) { log.push_back(std::string(what) + std::to_string(grid->Row())); };
    grid->MouseDown = [&](int, int, double, double) { note("down"); };
    grid->MouseUp = [&](int, int, double, double) { note("up"); };
    grid->Click = [&] { note("click"); };
    grid->DblClick = [&] { note("dbl"); };
    grid->RowColChange = [&] { note("change"); };

    const QPoint p = cellPoint(5, 1);
    // Press, release, double click and release, the sequence a real double click delivers.
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    mouse(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    // RowColChange fires first, before MouseDown, because the press makes row 5 current; the
    // double-click event adds only "dbl" and no second "down".
    const std::vector<std::string> expected = {"change5", "down5", "up5", "click5", "dbl5", "up5"};
    EXPECT_EQ(log, expected);
}

TEST_F(GridTest, KeysMoveTheCurrentRowAndReachKeyDownAsVirtualKeys)
{
    fill(60);
    int lastCode = -1;
    bool swallow = false;
    // KeyDown gets the key code by reference; setting it to 0 stops the grid from acting on the
    // key.
    grid->KeyDown = [&](int &code, int) {
        lastCode = code;
        if (swallow)
            code = 0;
    };
    grid->setRow(1);
    key(Qt::Key_Down);
    // 40 is the code KeyDown receives for the Down arrow.
    EXPECT_EQ(lastCode, 40);
    EXPECT_EQ(grid->Row(), 2);
    key(Qt::Key_End);
    // End goes to the last row, 59, and scrolls it into view.
    EXPECT_EQ(grid->Row(), 59);
    EXPECT_EQ(grid->BottomRow(), 59) << "the keyboard brings the row into view";
    swallow = true;
    key(Qt::Key_Home);
    // Home reaches the handler as code 36, but the handler sets it to 0, so the row does not move.
    EXPECT_EQ(lastCode, 36);
    EXPECT_EQ(grid->Row(), 59) << "a handler that clears KeyCode keeps the grid still";
}

TEST_F(GridTest, RowSelFollowsTheCurrentRowAndADragSelectsRows)
{
    fill(20);
    grid->setRow(5);
    // With no selection made, RowSel equals the current row.
    EXPECT_EQ(grid->RowSel(), 5);
    grid->setRowSel(3);
    EXPECT_EQ(grid->Row(), 5) << "the other end moves alone";
    EXPECT_EQ(grid->RowSel(), 3);
    grid->setRow(5);
    EXPECT_EQ(grid->RowSel(), 5) << "setting Row, even to the same row, ends the selection";
    // There are 20 rows (0 to 19), so RowSel 20 is out of range.
    EXPECT_EQ(ErrorNumberOf([&] { grid->setRowSel(20); }), rt::errSubscript);

    // Press on row 8, drag up to row 6: the current row stays 8, the selection ends at 6;
    // a move without the button, or after the release, changes nothing.
    mouse(QEvent::MouseButtonPress, cellPoint(8, 1), Qt::LeftButton, Qt::LeftButton);
    // The drag from row 8 to row 7 and then to row 6 moves only RowSel; the press made row 8
    // current.
    mouse(QEvent::MouseMove, cellPoint(7, 1), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, cellPoint(6, 2), Qt::NoButton, Qt::LeftButton);
    // Dragging onto the heading leaves the selection at 6, its last body row.
    mouse(QEvent::MouseMove, cellPoint(0, 2), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, cellPoint(0, 2), Qt::LeftButton, Qt::NoButton);
    // This move comes after the release, so even with the button flag set it must not change the
    // selection.
    mouse(QEvent::MouseMove, cellPoint(12, 2), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(grid->Row(), 8);
    EXPECT_EQ(grid->RowSel(), 6) << "the heading row is never selected";

    // The selected rows are highlighted, the rows around them are not.
    grid->SetColorById(22, rt::RGB(38, 100, 199));
    // Id 22 is BackColorSel, by the mapping that ColourPropertiesByNumber checks. The sample point
    // is one pixel inside column 1's left edge and 5 pixels below the row's middle, clear of the
    // text.
    const QImage shot = grid->viewport()->grab().toImage();
    auto back = [&](int row) {
        const QPoint mid = cellPoint(row, 1);
        return QColor(shot.pixel(mid.x() - rt::TwipsToPixels(kWidthsTwips[1]) / 2 + 1, mid.y() + 5));
    };
    // Rows 6 to 8 all show the selection colour; rows 5 and 9, just outside, must not.
    for (int row : {6, 7, 8})
        EXPECT_EQ(back(row), QColor(38, 100, 199)) << row;
    for (int row : {5, 9})
        EXPECT_NE(back(row), QColor(38, 100, 199)) << row;

    // Removing rows or fewer rows keep the selection inside the grid.
    grid->setRow(18);
    // Selecting up to the last row, then removing it, pulls RowSel back to the new last row, 18.
    grid->setRowSel(19);
    grid->RemoveItem(19);
    EXPECT_EQ(grid->RowSel(), 18);
    grid->setRowSel(10);
    grid->setRows(5);
    // Cutting to 5 rows clamps both the current row (18) and RowSel (10) to the new last row, 4.
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->RowSel(), 4);
}

TEST_F(GridTest, ColourPropertiesByNumber)
{
    // Colour ids in the same order as the getters listed below; each index i gets the distinct
    // colour RGB(i, 2i, 3i).
    const int ids[] = {-501, -513, 20, 21, 22, 23, 24, 43, 44, 83, 96};
    // Until it is set, the alternate-row colour equals the back colour.
    EXPECT_EQ(grid->ColorById(96), grid->BackColor()) << "the alternate colour is the back colour until set";
    for (int i = 0; i < 11; ++i)
        grid->SetColorById(ids[i], rt::RGB(i, 2 * i, 3 * i));
    // Each number sets the property of its name, in the order of ids.
    using Named = rt::WinColor (VSFlexGrid::*)() const;
    // Member pointers let one loop check both that each id set its own named property and that
    // ColorById reads it back.
    const Named named[] = {&VSFlexGrid::BackColor,      &VSFlexGrid::ForeColor,         &VSFlexGrid::BackColorFixed,
                           &VSFlexGrid::ForeColorFixed, &VSFlexGrid::BackColorSel,      &VSFlexGrid::ForeColorSel,
                           &VSFlexGrid::BackColorBkg,   &VSFlexGrid::GridColor,         &VSFlexGrid::GridColorFixed,
                           &VSFlexGrid::SheetBorder,    &VSFlexGrid::BackColorAlternate};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ((grid->*named[i])(), rt::RGB(i, 2 * i, 3 * i)) << ids[i];
        EXPECT_EQ(grid->ColorById(ids[i]), (grid->*named[i])()) << ids[i];
    }
    // An id outside the list raises an invalid-call error.
    EXPECT_EQ(ErrorNumberOf([&] { grid->SetColorById(99, 0); }), rt::errInvalidCall);
}

TEST_F(GridTest, PaintsTheColoursWhereTheyBelong)
{
    fill(10);
    grid->setBackColor(rt::RGB(255, 255, 255));
    // By the id mapping above, 20 is BackColorFixed, 22 is BackColorSel and 96 is
    // BackColorAlternate.
    grid->SetColorById(20, rt::RGB(241, 249, 252));
    grid->SetColorById(22, rt::RGB(38, 100, 199));
    grid->SetColorById(96, rt::RGB(200, 230, 250));
    grid->setCell(flexcpBackColor, 3, 2, rt::RGB(10, 20, 200));
    QPixmap mark(6, 9);
    mark.fill(QColor(0, 255, 0));
    grid->setCell(flexcpPicture, 4, 0, mark);
    // Row 5 is current, so it is painted in the selection colour instead of its row colour.
    grid->setRow(5);

    const QImage shot = grid->viewport()->grab().toImage();
    // Sample near a cell's lower-left corner, clear of its text and its lines.
    auto at = [&](int row, int col) {
        // Samples one pixel inside the cell's left edge and 5 pixels below the row's middle, away
        // from the text and the grid lines.
        const QPoint mid = cellPoint(row, col);
        return QColor(shot.pixel(mid.x() - rt::TwipsToPixels(kWidthsTwips[col]) / 2 + 1, mid.y() + 5));
    };
    EXPECT_EQ(at(0, 1), QColor(241, 249, 252)) << "heading";
    EXPECT_EQ(at(1, 1), QColor(255, 255, 255)) << "first row";
    // Rows 1 and 2 differ only in alternation, so even body rows get the alternate colour.
    EXPECT_EQ(at(2, 1), QColor(200, 230, 250)) << "alternate row";
    EXPECT_EQ(at(3, 2), QColor(10, 20, 200)) << "cell colour (blue, not red: BGR order kept)";
    EXPECT_EQ(at(5, 1), QColor(38, 100, 199)) << "current row";
    const QPoint pic = cellPoint(4, 0);
    // x = 5 falls inside the 6-pixel-wide mark drawn at the left of column 0, at the row's middle
    // height.
    EXPECT_EQ(QColor(shot.pixel(2 + 3, pic.y())), QColor(0, 255, 0)) << "the picture at the left of its cell";
}

TEST_F(GridTest, RedrawOffDefersTheViewButNotTheData)
{
    // With redraw off, changes to the data still take effect at once; only the view update waits.
    grid->setRedraw(false);
    fill(500);
    grid->setTopRow(400);
    EXPECT_EQ(grid->Rows(), 500);
    // TopRow keeps the value set while redraw is off, even though the scroll bar has not yet been
    // updated.
    EXPECT_EQ(grid->TopRow(), 400);
    grid->setRedraw(true);
    // Turning redraw back on brings the scroll bar up to date: 499 rows, 18 per screen, so the
    // largest value is 481, and row 400 gives value 399.
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), (499 - 18 + 1) - 1);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 400 - 1);
    grid->verticalScrollBar()->setValue(0);
    EXPECT_EQ(grid->TopRow(), 1) << "the scroll bar scrolls the grid";

    // With painting on, the scroll bar follows a run of changes once it is over.
    for (int i = 0; i < 100; ++i)
        grid->AddItem("more");
    // Runs the queued update left by the run of AddItem calls; the scroll bar's maximum then
    // reflects all 599 rows.
    QCoreApplication::sendPostedEvents(grid, QEvent::MetaCall);
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), (599 - 18 + 1) - 1);
    grid->setRows(10);
    QCoreApplication::sendPostedEvents(grid, QEvent::MetaCall);
    // Ten rows fit inside 318 pixels, so the scroll bar hides once the update runs.
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible()) << "no scroll bar when every row fits";
}

TEST_F(GridTest, DownloadTableGridIsTheSameControl)
{
    // MSFlexGrid converts to VSFlexGrid*, and the checks below show both views reading the same
    // cells.
    MSFlexGrid table(window.get());
    table.setCols(4);
    table.setRows(2);
    table.setTextMatrix(1, 3, "/tmp/a.mp3");
    table.setRow(1);
    table.setCol(3);
    // Text returns the current cell's text, here the path in cell (1, 3), which becomes the
    // tooltip.
    table.setToolTipText(table.Text());
    EXPECT_EQ(table.ToolTipText(), "/tmp/a.mp3");
    VSFlexGrid *base = &table;
    EXPECT_EQ(base->TextMatrix(1, 3), "/tmp/a.mp3");
}

} // namespace
