// The grid's cell store and properties. The view (layout in pixels, scroll bars,
// painting, mouse and keyboard) is in vsflexgrid_view.cpp.
#include "vsflexgrid.h"

#include "rterror.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <algorithm>
#include <utility>

namespace {

// Keeps the low 32 bits of the variant's integer, so -1 becomes 0xFFFFFFFF (kNoColor, no colour of
// its own) and any other value keeps its 0x00BBGGRR bits; a variant that does not convert to a
// number gives 0, black.
rt::WinColor ColorValue(const QVariant &value)
{
    return static_cast<rt::WinColor>(value.toLongLong() & 0xFFFFFFFFLL);
}

} // namespace

// The default colours are Windows colour values; backColorAlternate_ stays kNoColor, so alternate
// rows follow BackColor until it is set.
VSFlexGrid::VSFlexGrid(QWidget *parent)
    : QAbstractScrollArea(parent), backColor_(rt::RGB(255, 255, 255)), foreColor_(rt::RGB(0, 0, 0)),
      backColorFixed_(rt::RGB(236, 236, 236)), foreColorFixed_(rt::RGB(0, 0, 0)), backColorSel_(rt::RGB(0, 120, 215)),
      foreColorSel_(rt::RGB(255, 255, 255)), backColorBkg_(rt::RGB(255, 255, 255)), gridColor_(rt::RGB(208, 208, 208)),
      gridColorFixed_(rt::RGB(160, 160, 160)), sheetBorder_(rt::RGB(160, 160, 160))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // With both policies off, Qt never shows a bar on its own; the grid decides about its bars
    // itself.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    // Qt does not clear the viewport before painting, so the paint code must fill every pixel
    // itself, the empty area beyond the cells included.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // A single step of 1 matches scrolling by whole rows; the horizontal step is 20 pixels of
    // leftPx_.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(20);
    // Two rows and two columns to start; with one fixed row, the current row, RowSel and TopRow
    // all start on row 1, the first non-fixed row.
    rows_.resize(2);
    cols_.resize(2);
    keepPixelPos(pos());
    keepPixelSize(size());
    updateScrollBars();
}

VSFlexGrid::~VSFlexGrid() = default;

// --- checks and cell access ----------------------------------------------------------

void VSFlexGrid::checkRow(int row) const
{
    // Anything outside 0 .. Rows-1 raises, -1 included, so callers that accept -1 (setRow,
    // setRowSel) test for it before calling.
    if (row < 0 || row >= Rows())
        rt::Raise(rt::errSubscript, QStringLiteral("Invalid row index %1").arg(row));
}

void VSFlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= Cols())
        rt::Raise(rt::errSubscript, QStringLiteral("Invalid column index %1").arg(col));
}

// The row is checked first, so a cell bad in both indexes reports the row.
void VSFlexGrid::checkCell(int row, int col) const
{
    checkRow(row);
    checkCol(col);
}

// -1 in the first corner means the current cell and -1 in the second means the first corner, so
// Cell(s) addresses the current cell; e.g. with the current cell at 3, 2, range(-1, -1, -1, -1)
// gives 3, 2, 3, 2. Both corners are checked but not ordered; callers loop from min to max.
VSFlexGrid::Range VSFlexGrid::range(int row1, int col1, int row2, int col2) const
{
    Range r;
    r.r1 = row1 == -1 ? row_ : row1;
    r.c1 = col1 == -1 ? col_ : col1;
    r.r2 = row2 == -1 ? r.r1 : row2;
    r.c2 = col2 == -1 ? r.c1 : col2;
    checkCell(r.r1, r.c1);
    checkCell(r.r2, r.c2);
    return r;
}

// No index check here: callers check first. A row never written has an empty vector, so nullptr
// means every setting of that cell is the default.
const VSFlexGrid::CellData *VSFlexGrid::cellAt(int row, int col) const
{
    const auto &cells = rows_[static_cast<size_t>(row)].cells;
    return static_cast<size_t>(col) < cells.size() ? &cells[static_cast<size_t>(col)] : nullptr;
}

VSFlexGrid::CellData &VSFlexGrid::cellRef(int row, int col)
{
    auto &cells = rows_[static_cast<size_t>(row)].cells;
    // A row takes all its cells at its first write: a row filled cell by cell grows once.
    if (static_cast<size_t>(col) >= cells.size())
        cells.resize(std::max(static_cast<size_t>(col) + 1, cols_.size()));
    return cells[static_cast<size_t>(col)];
}

// Only a repaint: the layout and the scroll bars stay as they are, and while Redraw is off nothing
// is requested at all.
void VSFlexGrid::dataChanged()
{
    if (redraw_)
        viewport()->update();
}

void VSFlexGrid::clampTopRow()
{
    // The upper bound never drops below FixedRows, so std::clamp gets lo <= hi even when every row
    // fits on screen.
    const int top = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, maxTopRow()));
    if (top != topRow_) {
        topRow_ = top;
        topRowSet_ = -1; // the view moved away from where the program put it
    }
}

void VSFlexGrid::layoutChanged()
{
    clampTopRow();
    if (redraw_) {
        // The scroll bars catch up once the caller's run of changes is over (a loop of
        // AddItem moves them once); everything the program reads is up to date now.
        if (!barsPending_) {
            // The flag keeps a second queued call from being posted while one is still waiting, so
            // a run of changes costs one bar update.
            barsPending_ = true;
            QMetaObject::invokeMethod(this, [this] { updateScrollBars(); }, Qt::QueuedConnection);
        }
        viewport()->update();
    }
}

// --- rows and columns ------------------------------------------------------------------

void VSFlexGrid::setRows(int rows)
{
    if (rows < 0)
        rt::Raise(rt::errInvalidCall, QStringLiteral("Invalid row count"));
    // Rows dropped from the end that had a height of their own leave the override count, so
    // rowHeightOverrides_ counts only rows that exist; the scan is skipped when no row has one.
    if (rows < Rows() && rowHeightOverrides_ > 0) {
        for (size_t r = static_cast<size_t>(rows); r < rows_.size(); ++r)
            if (rows_[r].height >= 0)
                --rowHeightOverrides_;
    }
    rows_.resize(static_cast<size_t>(rows));
    fixedRows_ = std::min(fixedRows_, rows);
    // With 0 rows, RowSel becomes -1.
    rowSel_ = std::min(rowSel_, rows - 1);
    // The current row moves to the new last row and RowColChange runs; with 0 rows the current row
    // becomes -1.
    if (row_ >= rows)
        setCurrent(rows - 1, col_, true);
    layoutChanged();
}

void VSFlexGrid::setCols(int cols)
{
    if (cols < 0)
        rt::Raise(rt::errInvalidCall, QStringLiteral("Invalid column count"));
    // Only rows whose cell vectors reach past the new count are trimmed; rows with fewer or no
    // cells stay as they are.
    if (cols < Cols()) {
        for (auto &row : rows_)
            if (row.cells.size() > static_cast<size_t>(cols))
                row.cells.resize(static_cast<size_t>(cols));
    }
    cols_.resize(static_cast<size_t>(cols));
    fixedCols_ = std::min(fixedCols_, cols);
    // The current column goes to the new last column, or to 0 when no columns are left.
    if (col_ >= cols)
        setCurrent(row_, std::max(cols - 1, 0), true);
    layoutChanged();
}

void VSFlexGrid::setFixedRows(int rows)
{
    // FixedRows may equal Rows, which leaves no scrollable rows.
    if (rows < 0 || rows > Rows())
        rt::Raise(rt::errInvalidCall, QStringLiteral("Invalid fixed row count"));
    fixedRows_ = rows;
    layoutChanged();
}

void VSFlexGrid::setFixedCols(int cols)
{
    if (cols < 0 || cols > Cols())
        rt::Raise(rt::errInvalidCall, QStringLiteral("Invalid fixed column count"));
    fixedCols_ = cols;
    // leftPx_ counts pixels into the non-fixed columns, so a change of which columns are fixed
    // puts the horizontal scroll back at the left edge.
    leftPx_ = 0;
    layoutChanged();
}

// Every call puts RowSel on the new row. When the cell itself does not change, only a moved RowSel
// repaints and RowColChange does not run; e.g. with row_ 3 and rowSel_ 5, setCurrent(3, col_,
// true) repaints without the event. No bounds check here: callers check or pass a value already in
// range.
void VSFlexGrid::setCurrent(int row, int col, bool notify)
{
    const bool selectionMoves = rowSel_ != row;
    rowSel_ = row;
    if (row == row_ && col == col_) {
        if (selectionMoves)
            dataChanged();
        return;
    }
    row_ = row;
    col_ = col;
    dataChanged();
    if (notify && RowColChange)
        RowColChange();
}

// -1 passes unchecked and leaves no current row.
void VSFlexGrid::setRow(int row)
{
    if (row != -1)
        checkRow(row);
    setCurrent(row, col_, true);
}

void VSFlexGrid::setRowSel(int row)
{
    if (row != -1)
        checkRow(row);
    // Setting RowSel to its own value repaints nothing.
    if (row == rowSel_)
        return;
    rowSel_ = row;
    dataChanged();
}

void VSFlexGrid::setCol(int col)
{
    if (col != -1)
        checkCol(col);
    setCurrent(row_, col, true);
}

int VSFlexGrid::TopRow() const
{
    // topRowSet_ holds the value as given, even one out of range: setTopRow(0) with one fixed row
    // shows row 1 but reads back 0 until the view moves.
    return topRowSet_ >= 0 ? topRowSet_ : topRow_;
}

void VSFlexGrid::setTopRow(int row)
{
    // topRow_ takes the clamped value, while topRowSet_ takes the raw one even when the view does
    // not move.
    const int top = std::clamp(row, fixedRows_, std::max(fixedRows_, maxTopRow()));
    topRowSet_ = row;
    if (top == topRow_)
        return;
    topRow_ = top;
    if (redraw_) {
        // Here the bars are brought up to date at once rather than queued as in layoutChanged, so
        // the vertical bar follows the new top straight away.
        updateScrollBars();
        viewport()->update();
    }
}

// Adds row heights from TopRow downward, starting below the fixed rows, and stops at the first row
// that would start at or past the client height. Example: client 100 px, fixed rows 20 px, 20-px
// rows from top 5: rows 5 to 8 start at 20, 40, 60, 80, and row 9 would start at 100, so the
// result is 8.
int VSFlexGrid::BottomRow() const
{
    const int client = clientHeightPx();
    int y = fixedRowsHeightPx();
    int bottom = -1;
    for (int r = topRow_; r < Rows() && y < client; ++r) {
        bottom = r;
        y += rowHeightPx(r);
    }
    return bottom;
}

void VSFlexGrid::ShowCell(int row, int col)
{
    checkCell(row, col);
    // Heading rows and fixed columns are always on screen, so only non-fixed rows and columns
    // cause a scroll.
    if (row >= fixedRows_) {
        if (row < topRow_) {
            setTopRow(row);
        } else {
            const int available = clientHeightPx() - fixedRowsHeightPx();
            int used = 0;
            for (int r = topRow_; r <= row; ++r)
                used += rowHeightPx(r);
            // The row is below the screen: walking up from it while rows still fit makes it the
            // last row wholly shown. Example: 60 px available, 20-px rows, row 10: sums 20, 40, 60
            // take the top to 9 and then 8, and row 7 would make 80, so the top is 8. A row taller
            // than the space becomes the top.
            if (used > available) {
                int top = row;
                int sum = rowHeightPx(row);
                while (top - 1 >= fixedRows_ && sum + rowHeightPx(top - 1) <= available)
                    sum += rowHeightPx(--top);
                setTopRow(top);
            }
        }
    }
    if (col >= fixedCols_) {
        // x is the column's offset from the first non-fixed column, on the same scale as leftPx_.
        int x = 0;
        for (int c = fixedCols_; c < col; ++c)
            x += colWidthPx(c);
        const int w = colWidthPx(col);
        const int available = clientWidthPx() - fixedColsWidthPx();
        int left = leftPx_;
        // Scrolls left to the column's start, or right just far enough for its end to show; the
        // min lines up a column wider than the space on its start. Example: 300 px available, a
        // column at 500 that is 100 wide, left 0: 600 > 300, so left = min(500, 300) = 300.
        if (x < left)
            left = x;
        else if (x + w > left + available)
            left = std::min(x, x + w - available);
        if (left != leftPx_) {
            // Kept within the width the non-fixed columns can scroll; layoutChanged repaints and
            // queues the bars to match.
            leftPx_ = std::clamp(left, 0, std::max(0, scrollableColsWidthPx() - available));
            layoutChanged();
        }
    }
}

// --- cells -------------------------------------------------------------------------------

QString VSFlexGrid::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    const CellData *cell = cellAt(row, col);
    // A cell never written reads as an empty string.
    return cell ? cell->text : QString();
}

const QString &VSFlexGrid::CellText(int row, int col) const
{
    // The static empty string gives unwritten cells something to refer to. A reference into a cell
    // lasts only until that row's cell vector grows or the rows move.
    static const QString empty;
    checkCell(row, col);
    const CellData *cell = cellAt(row, col);
    return cell ? cell->text : empty;
}

void VSFlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    checkCell(row, col);
    // The monitor rows and the lists write the same texts again and again: a text a
    // cell already holds repaints nothing.
    QString &cell = cellRef(row, col).text;
    // cellRef has run by now, so even writing an empty text to an unwritten cell creates the row's
    // cells.
    if (cell == text)
        return;
    cell = text;
    dataChanged();
}

QString VSFlexGrid::Text() const
{
    // With no current row or column (-1), checkCell raises rt::errSubscript.
    return TextMatrix(row_, col_);
}

void VSFlexGrid::setText(const QString &text)
{
    setTextMatrix(row_, col_, text);
}

QVariant VSFlexGrid::Cell(int setting, int row1, int col1, int row2, int col2) const
{
    // Only the first corner is read, but the second is still checked, so a bad second corner
    // raises.
    const Range r = range(row1, col1, row2, col2);
    const CellData *cell = cellAt(r.r1, r.c1);
    switch (setting) {
    case flexcpText:
        return cell ? cell->text : QString();
    case flexcpAlignment:
        // A cell alignment of -1 falls back to the column's alignment.
        return cell && cell->alignment >= 0 ? int(cell->alignment) : cols_[static_cast<size_t>(r.c1)].alignment;
    case flexcpPicture:
        return cell && cell->picture ? QVariant::fromValue(*cell->picture) : QVariant();
    case flexcpPictureAlignment:
        return cell && cell->pictureAlignment >= 0 ? int(cell->pictureAlignment) : int(flexAlignLeftCenter);
    case flexcpBackColor:
        // The typed readers give the grid's colour when the cell has none, the fixed colour for
        // heading rows and fixed columns.
        return CellBackColor(r.r1, r.c1);
    case flexcpForeColor:
        return CellForeColor(r.r1, r.c1);
    case flexcpFontBold:
        return cell ? cell->bold : false;
    default:
        rt::Raise(rt::errInvalidCall, QStringLiteral("Invalid cell setting %1").arg(setting));
    }
}

void VSFlexGrid::setCell(int setting, int row1, int col1, int row2, int col2, const QVariant &value)
{
    // Pictures go to setCellPicture; a variant holding neither type, an empty QVariant or a text
    // among them, gives a null picture, which removes the pictures of the range.
    if (setting == flexcpPicture) {
        GridPicture picture;
        if (value.metaType() == QMetaType::fromType<GridPicture>())
            picture = value.value<GridPicture>();
        else if (value.metaType() == QMetaType::fromType<QPixmap>())
            picture = GridPicture(value.value<QPixmap>());
        setCellPicture(setting, row1, col1, row2, col2, picture);
        return;
    }
    // The range is checked before the setting, so a bad range with a bad setting raises the
    // subscript error.
    const Range r = range(row1, col1, row2, col2);
    int number = 0;
    if (setting == flexcpAlignment || setting == flexcpPictureAlignment) {
        number = value.toInt();
        if (number < flexAlignLeftTop || number > flexAlignGeneral)
            rt::Raise(rt::errInvalidCall, QStringLiteral("Invalid alignment %1").arg(number));
    }
    // Every conversion is made once, before the loop, whatever the setting; only the one matching
    // the setting is used.
    const QString text = setting == flexcpText ? value.toString() : QString();
    const rt::WinColor color = ColorValue(value);
    const bool flag = value.toBool();
    if (setting < flexcpText || setting > flexcpFontBold)
        rt::Raise(rt::errInvalidCall, QStringLiteral("Invalid cell setting %1").arg(setting));

    for (int row = std::min(r.r1, r.r2); row <= std::max(r.r1, r.r2); ++row) {
        for (int col = std::min(r.c1, r.c2); col <= std::max(r.c1, r.c2); ++col) {
            // cellRef gives each row it touches its full cell vector.
            CellData &cell = cellRef(row, col);
            switch (setting) {
            case flexcpText:
                cell.text = text;
                break;
            case flexcpAlignment:
                cell.alignment = static_cast<qint8>(number);
                break;
            case flexcpPictureAlignment:
                cell.pictureAlignment = static_cast<qint8>(number);
                break;
            case flexcpBackColor:
                cell.back = color;
                break;
            case flexcpForeColor:
                cell.fore = color;
                break;
            case flexcpFontBold:
                cell.bold = flag;
                break;
            default:
                break;
            }
        }
    }
    // One repaint for the whole range.
    dataChanged();
}

void VSFlexGrid::setCellPicture(int setting, int row1, int col1, int row2, int col2, const GridPicture &picture)
{
    // A non-picture setting given a picture goes back to setCell wrapped in a QVariant.
    if (setting != flexcpPicture) {
        setCell(setting, row1, col1, row2, col2, QVariant::fromValue(picture));
        return;
    }
    const Range r = range(row1, col1, row2, col2);
    // One shared copy for the whole range: every cell shows the very same picture.
    std::shared_ptr<const GridPicture> shared;
    // A null picture leaves shared empty, so the loop removes pictures instead of setting one.
    if (!picture.isNull())
        shared = std::make_shared<const GridPicture>(picture);
    for (int row = std::min(r.r1, r.r2); row <= std::max(r.r1, r.r2); ++row) {
        for (int col = std::min(r.c1, r.c2); col <= std::max(r.c1, r.c2); ++col) {
            if (!shared && !cellAt(row, col))
                continue; // nothing to remove
            cellRef(row, col).picture = shared;
        }
    }
    dataChanged();
}

rt::WinColor VSFlexGrid::CellForeColor(int row, int col) const
{
    checkCell(row, col);
    const CellData *cell = cellAt(row, col);
    // kNoColor means no colour of its own; heading rows and fixed columns then take the fixed
    // colour, other cells the ordinary one. The selection colours play no part here.
    if (cell && cell->fore != kNoColor)
        return cell->fore;
    return row < fixedRows_ || col < fixedCols_ ? foreColorFixed_ : foreColor_;
}

rt::WinColor VSFlexGrid::CellBackColor(int row, int col) const
{
    checkCell(row, col);
    const CellData *cell = cellAt(row, col);
    if (cell && cell->back != kNoColor)
        return cell->back;
    return row < fixedRows_ || col < fixedCols_ ? backColorFixed_ : backColor_;
}

GridPicture VSFlexGrid::CellPicture(int row, int col) const
{
    checkCell(row, col);
    const CellData *cell = cellAt(row, col);
    return cell && cell->picture ? *cell->picture : GridPicture();
}

void VSFlexGrid::AddItem(const QString &item)
{
    // Appends after the last row.
    AddItem(item, Rows());
}

void VSFlexGrid::AddItem(const QString &item, int index)
{
    // index may equal Rows, which appends.
    if (index < 0 || index > Rows())
        rt::Raise(rt::errSubscript, QStringLiteral("Invalid row index %1").arg(index));
    RowData row;
    // An empty item, or a grid with no columns, adds a row with no cells at all.
    if (!item.isEmpty() && Cols() > 0) {
        const QStringList texts = item.split(QLatin1Char('\t'));
        // Only as many cells as there are texts (at most Cols) are made; e.g. "a\tb" in four
        // columns makes two cells, and cellRef grows the row to full width at a later write.
        const int n = std::min<int>(static_cast<int>(texts.size()), Cols());
        row.cells.resize(static_cast<size_t>(n));
        for (int c = 0; c < n; ++c)
            row.cells[static_cast<size_t>(c)].text = texts[c];
    }
    if (index == Rows())
        rows_.push_back(std::move(row));
    else
        rows_.insert(rows_.begin() + index, std::move(row));
    // The row count changed, so this goes through layoutChanged rather than dataChanged.
    layoutChanged();
}

void VSFlexGrid::RemoveItem(int row)
{
    checkRow(row);
    // A removed row with a height of its own leaves the override count.
    if (rows_[static_cast<size_t>(row)].height >= 0)
        --rowHeightOverrides_;
    rows_.erase(rows_.begin() + row);
    // FixedRows, RowSel and the current row shrink into the remaining rows, as in setRows.
    fixedRows_ = std::min(fixedRows_, Rows());
    rowSel_ = std::min(rowSel_, Rows() - 1);
    if (row_ >= Rows())
        setCurrent(Rows() - 1, col_, true);
    layoutChanged();
}

void VSFlexGrid::Clear(int where, int what)
{
    // Everywhere covers every cell; Scrollable starts at the first non-fixed row and column;
    // Selection is the current cell, the current row when selecting by row, or the current
    // column's non-fixed rows when selecting by column.
    int r1 = 0, r2 = Rows() - 1, c1 = 0, c2 = Cols() - 1;
    if (where == flexClearScrollable) {
        r1 = fixedRows_;
        c1 = fixedCols_;
    } else if (where == flexClearSelection) {
        if (row_ < 0)
            return;
        r1 = r2 = row_;
        if (selectionMode_ != flexSelectionByRow)
            c1 = c2 = col_;
        if (selectionMode_ == flexSelectionByColumn) {
            r1 = fixedRows_;
            r2 = Rows() - 1;
        }
    }
    for (int r = std::max(r1, 0); r <= r2; ++r) {
        auto &cells = rows_[static_cast<size_t>(r)].cells;
        // Everything from column 0 resets cells 0 .. c2 at once; a row whose vector reaches no
        // further than c2 drops its cells and goes back to unwritten.
        if (what == flexClearEverything && c1 == 0) {
            if (cells.size() > static_cast<size_t>(c2))
                std::fill(cells.begin(), cells.begin() + c2 + 1, CellData());
            else
                cells.clear();
            continue;
        }
        // Only cells that exist are visited; unwritten cells are already empty.
        const int last = std::min(c2, static_cast<int>(cells.size()) - 1);
        for (int c = std::max(c1, 0); c <= last; ++c) {
            CellData &cell = cells[static_cast<size_t>(c)];
            // Text clears only the text; Formatting resets all but the text, which is moved out
            // and back in; Everything does both.
            if (what != flexClearFormatting)
                cell.text.clear();
            if (what != flexClearText) {
                QString text = std::move(cell.text);
                cell = CellData();
                cell.text = std::move(text);
            }
        }
    }
    // Row and column counts stay, so a repaint is enough.
    dataChanged();
}

// --- columns and rows --------------------------------------------------------------

int VSFlexGrid::ColWidth(int col) const
{
    checkCol(col);
    const int w = cols_[static_cast<size_t>(col)].width;
    // A width of -1 reads back as the default, 960 twips.
    return w >= 0 ? w : kDefaultColWidthTwips;
}

void VSFlexGrid::setColWidth(int col, int twips)
{
    // Any value below -1 is stored as -1, the default width; column -1 sets every column.
    if (col == -1) {
        for (auto &c : cols_)
            c.width = std::max(twips, -1);
    } else {
        checkCol(col);
        cols_[static_cast<size_t>(col)].width = std::max(twips, -1);
    }
    layoutChanged();
}

int VSFlexGrid::defaultRowHeightTwips() const
{
    // A uniform height set through row -1 wins; otherwise the font's line height plus 4 pixels, in
    // twips, is worked out once and cached. Example: a 16-pixel line gives (16 + 4) * 15 = 300
    // twips.
    if (uniformRowHeight_ >= 0)
        return uniformRowHeight_;
    if (fontRowHeight_ < 0)
        fontRowHeight_ = static_cast<int>(rt::PixelsToTwips(QFontMetrics(font()).height() + 4));
    return fontRowHeight_;
}

int VSFlexGrid::RowHeight(int row) const
{
    checkRow(row);
    const int h = rows_[static_cast<size_t>(row)].height;
    return h >= 0 ? h : defaultRowHeightTwips();
}

void VSFlexGrid::setRowHeight(int row, int twips)
{
    if (row == -1) {
        // Row -1 sets the uniform height and drops every row's own height, which brings the
        // override count to 0.
        uniformRowHeight_ = std::max(twips, -1);
        if (rowHeightOverrides_ > 0)
            for (auto &r : rows_)
                r.height = -1;
        rowHeightOverrides_ = 0;
    } else {
        checkRow(row);
        int &h = rows_[static_cast<size_t>(row)].height;
        const int value = std::max(twips, -1);
        // The count rises by one when a row gains a height of its own, falls by one when it loses
        // it, and stays otherwise; e.g. -1 to 300 adds 1.
        rowHeightOverrides_ += (value >= 0) - (h >= 0);
        h = value;
    }
    layoutChanged();
}

int VSFlexGrid::ColAlignment(int col) const
{
    checkCol(col);
    return cols_[static_cast<size_t>(col)].alignment;
}

void VSFlexGrid::setColAlignment(int col, int alignment)
{
    if (alignment < flexAlignLeftTop || alignment > flexAlignGeneral)
        rt::Raise(rt::errInvalidCall, QStringLiteral("Invalid alignment %1").arg(alignment));
    if (col == -1) {
        for (auto &c : cols_)
            c.alignment = alignment;
    } else {
        checkCol(col);
        cols_[static_cast<size_t>(col)].alignment = alignment;
    }
    // Alignment changes no sizes, so only a repaint.
    dataChanged();
}

bool VSFlexGrid::ColHidden(int col) const
{
    checkCol(col);
    return cols_[static_cast<size_t>(col)].hidden;
}

void VSFlexGrid::setColHidden(int col, bool hidden)
{
    if (col == -1) {
        for (auto &c : cols_)
            c.hidden = hidden;
    } else {
        checkCol(col);
        cols_[static_cast<size_t>(col)].hidden = hidden;
    }
    // Hiding goes through layoutChanged, like a width change.
    layoutChanged();
}

// --- colours -----------------------------------------------------------------------------

void VSFlexGrid::setBackColor(rt::WinColor c)
{
    // Each colour setter only repaints; none touches the layout.
    backColor_ = c;
    dataChanged();
}
void VSFlexGrid::setForeColor(rt::WinColor c)
{
    foreColor_ = c;
    dataChanged();
}
void VSFlexGrid::setBackColorFixed(rt::WinColor c)
{
    backColorFixed_ = c;
    dataChanged();
}
void VSFlexGrid::setForeColorFixed(rt::WinColor c)
{
    foreColorFixed_ = c;
    dataChanged();
}
void VSFlexGrid::setBackColorSel(rt::WinColor c)
{
    backColorSel_ = c;
    dataChanged();
}
void VSFlexGrid::setForeColorSel(rt::WinColor c)
{
    foreColorSel_ = c;
    dataChanged();
}
void VSFlexGrid::setBackColorBkg(rt::WinColor c)
{
    backColorBkg_ = c;
    dataChanged();
}
void VSFlexGrid::setGridColor(rt::WinColor c)
{
    gridColor_ = c;
    dataChanged();
}
void VSFlexGrid::setGridColorFixed(rt::WinColor c)
{
    gridColorFixed_ = c;
    dataChanged();
}
void VSFlexGrid::setSheetBorder(rt::WinColor c)
{
    sheetBorder_ = c;
    dataChanged();
}
void VSFlexGrid::setBackColorAlternate(rt::WinColor c)
{
    backColorAlternate_ = c;
    dataChanged();
}

rt::WinColor VSFlexGrid::BackColorAlternate() const
{
    // kNoColor means unset, so alternate rows follow BackColor; setting 0xFFFFFFFF makes them
    // follow it again.
    return backColorAlternate_ == kNoColor ? backColor_ : backColorAlternate_;
}

void VSFlexGrid::SetColorById(int dispId, rt::WinColor c)
{
    // The ids follow the table in the header; this switch and the one in ColorById list the same
    // ids.
    switch (dispId) {
    case -501:
        setBackColor(c);
        break;
    case -513:
        setForeColor(c);
        break;
    case 20:
        setBackColorFixed(c);
        break;
    case 21:
        setForeColorFixed(c);
        break;
    case 22:
        setBackColorSel(c);
        break;
    case 23:
        setForeColorSel(c);
        break;
    case 24:
        setBackColorBkg(c);
        break;
    case 43:
        setGridColor(c);
        break;
    case 44:
        setGridColorFixed(c);
        break;
    case 83:
        setSheetBorder(c);
        break;
    case 96:
        setBackColorAlternate(c);
        break;
    default:
        rt::Raise(rt::errInvalidCall, QStringLiteral("No colour property %1").arg(dispId));
    }
}

rt::WinColor VSFlexGrid::ColorById(int dispId) const
{
    switch (dispId) {
    case -501:
        return backColor_;
    case -513:
        return foreColor_;
    case 20:
        return backColorFixed_;
    case 21:
        return foreColorFixed_;
    case 22:
        return backColorSel_;
    case 23:
        return foreColorSel_;
    case 24:
        return backColorBkg_;
    case 43:
        return gridColor_;
    case 44:
        return gridColorFixed_;
    case 83:
        return sheetBorder_;
    case 96:
        // 96 reads through BackColorAlternate, so an unset value gives BackColor.
        return BackColorAlternate();
    default:
        rt::Raise(rt::errInvalidCall, QStringLiteral("No colour property %1").arg(dispId));
    }
}

// --- look and behaviour ------------------------------------------------------------

void VSFlexGrid::setSelectionMode(int mode)
{
    // Stored as given; Clear reads it to decide what the selection covers.
    selectionMode_ = mode;
    dataChanged();
}

void VSFlexGrid::setHighLight(int mode)
{
    highLight_ = mode;
    dataChanged();
}

void VSFlexGrid::setScrollBars(int bars)
{
    scrollBars_ = bars;
    layoutChanged();
}

void VSFlexGrid::setRedraw(bool on)
{
    // Turning it off stops the viewport's updates in Qt; turning it on clamps the top row,
    // repaints and brings the bars up to date at once, besides the call layoutChanged queues.
    if (on == redraw_)
        return;
    redraw_ = on;
    viewport()->setUpdatesEnabled(on);
    if (on) {
        layoutChanged();
        updateScrollBars();
    }
}

void VSFlexGrid::Refresh()
{
    // While Redraw is off, updates are disabled and Qt paints nothing for this request.
    viewport()->update();
}

QString VSFlexGrid::FontName() const
{
    return font().family();
}
double VSFlexGrid::FontSize() const
{
    return font().pointSizeF();
}
bool VSFlexGrid::FontBold() const
{
    return font().bold();
}

void VSFlexGrid::setFontName(const QString &name)
{
    // Each font setter copies the current font and changes one attribute, so the others stay.
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}

void VSFlexGrid::setFontSize(double points)
{
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void VSFlexGrid::setFontBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

// --- place ---------------------------------------------------------------------------

void VSFlexGrid::placeTwips(double left, double top, double width, double height)
{
    keepTwips(left, top, width, height);
    setGeometry(pixelRect());
}

void VSFlexGrid::ZOrder(int position)
{
    // Any position other than 0 sends the grid to the back.
    if (position == 0)
        raise();
    else
        lower();
}

void VSFlexGrid::setVisible(bool visible)
{
    // visible_ keeps the flag as set, while Qt's isVisible also depends on every parent being
    // shown.
    visible_ = visible;
    QAbstractScrollArea::setVisible(visible);
}
