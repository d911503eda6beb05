#include "vsflexgrid.h"

#include "rterror.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <utility>

namespace {

constexpr int kDefaultColWidthTwips = 960;
constexpr int kCellPaddingPx = 2;

// The Windows virtual-key code of a Qt key (0 for keys the program never names).
int VirtualKeyOf(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key; // the same codes as the capital letters and digits
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

bool LooksNumeric(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

Qt::Alignment QtAlignment(int alignment, const QString &text)
{
    if (alignment < flexAlignLeftTop || alignment > flexAlignRightBottom) // general
        return (LooksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[alignment / 3] | vertical[alignment % 3];
}

rt::WinColor ColorValue(const QVariant &value)
{
    return static_cast<rt::WinColor>(value.toLongLong() & 0xFFFFFFFFLL);
}

} // namespace

VSFlexGrid::VSFlexGrid(QWidget *parent)
    : QAbstractScrollArea(parent),
      backColor_(rt::RGB(255, 255, 255)),
      foreColor_(rt::RGB(0, 0, 0)),
      backColorFixed_(rt::RGB(236, 236, 236)),
      foreColorFixed_(rt::RGB(0, 0, 0)),
      backColorSel_(rt::RGB(0, 120, 215)),
      foreColorSel_(rt::RGB(255, 255, 255)),
      backColorBkg_(rt::RGB(255, 255, 255)),
      gridColor_(rt::RGB(208, 208, 208)),
      gridColorFixed_(rt::RGB(160, 160, 160)),
      sheetBorder_(rt::RGB(160, 160, 160))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(20);
    rows_.resize(2);
    cols_.resize(2);
    left_ = rt::PixelsToTwips(x());
    top_ = rt::PixelsToTwips(y());
    width_ = rt::PixelsToTwips(width());
    height_ = rt::PixelsToTwips(height());
    updateScrollBars();
}

VSFlexGrid::~VSFlexGrid() = default;

// --- checks and cell access ----------------------------------------------------------

void VSFlexGrid::checkRow(int row) const
{
    if (row < 0 || row >= Rows())
        rt::Raise(rt::errSubscript, QStringLiteral("Invalid row index %1").arg(row));
}

void VSFlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= Cols())
        rt::Raise(rt::errSubscript, QStringLiteral("Invalid column index %1").arg(col));
}

void VSFlexGrid::checkCell(int row, int col) const
{
    checkRow(row);
    checkCol(col);
}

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

void VSFlexGrid::dataChanged()
{
    if (redraw_)
        viewport()->update();
}

void VSFlexGrid::clampTopRow()
{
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
    if (rows < Rows() && rowHeightOverrides_ > 0) {
        for (size_t r = static_cast<size_t>(rows); r < rows_.size(); ++r)
            if (rows_[r].height >= 0)
                --rowHeightOverrides_;
    }
    rows_.resize(static_cast<size_t>(rows));
    fixedRows_ = std::min(fixedRows_, rows);
    rowSel_ = std::min(rowSel_, rows - 1);
    if (row_ >= rows)
        setCurrent(rows - 1, col_, true);
    layoutChanged();
}

void VSFlexGrid::setCols(int cols)
{
    if (cols < 0)
        rt::Raise(rt::errInvalidCall, QStringLiteral("Invalid column count"));
    if (cols < Cols()) {
        for (auto &row : rows_)
            if (row.cells.size() > static_cast<size_t>(cols))
                row.cells.resize(static_cast<size_t>(cols));
    }
    cols_.resize(static_cast<size_t>(cols));
    fixedCols_ = std::min(fixedCols_, cols);
    if (col_ >= cols)
        setCurrent(row_, std::max(cols - 1, 0), true);
    layoutChanged();
}

void VSFlexGrid::setFixedRows(int rows)
{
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
    leftPx_ = 0;
    layoutChanged();
}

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
    return topRowSet_ >= 0 ? topRowSet_ : topRow_;
}

void VSFlexGrid::setTopRow(int row)
{
    const int top = std::clamp(row, fixedRows_, std::max(fixedRows_, maxTopRow()));
    topRowSet_ = row;
    if (top == topRow_)
        return;
    topRow_ = top;
    if (redraw_) {
        updateScrollBars();
        viewport()->update();
    }
}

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
    if (row >= fixedRows_) {
        if (row < topRow_) {
            setTopRow(row);
        } else {
            const int available = clientHeightPx() - fixedRowsHeightPx();
            int used = 0;
            for (int r = topRow_; r <= row; ++r)
                used += rowHeightPx(r);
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
        int x = 0;
        for (int c = fixedCols_; c < col; ++c)
            x += colWidthPx(c);
        const int w = colWidthPx(col);
        const int available = clientWidthPx() - fixedColsWidthPx();
        int left = leftPx_;
        if (x < left)
            left = x;
        else if (x + w > left + available)
            left = std::min(x, x + w - available);
        if (left != leftPx_) {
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
    return cell ? cell->text : QString();
}

const QString &VSFlexGrid::CellText(int row, int col) const
{
    static const QString empty;
    checkCell(row, col);
    const CellData *cell = cellAt(row, col);
    return cell ? cell->text : empty;
}

void VSFlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    checkCell(row, col);
    cellRef(row, col).text = text;
    dataChanged();
}

QString VSFlexGrid::Text() const
{
    return TextMatrix(row_, col_);
}

void VSFlexGrid::setText(const QString &text)
{
    setTextMatrix(row_, col_, text);
}

QVariant VSFlexGrid::Cell(int setting, int row1, int col1, int row2, int col2) const
{
    const Range r = range(row1, col1, row2, col2);
    const CellData *cell = cellAt(r.r1, r.c1);
    switch (setting) {
    case flexcpText:
        return cell ? cell->text : QString();
    case flexcpAlignment:
        return cell && cell->alignment >= 0 ? int(cell->alignment) : cols_[static_cast<size_t>(r.c1)].alignment;
    case flexcpPicture:
        return cell && cell->picture ? QVariant::fromValue(*cell->picture) : QVariant();
    case flexcpPictureAlignment:
        return cell && cell->pictureAlignment >= 0 ? int(cell->pictureAlignment) : int(flexAlignLeftCenter);
    case flexcpBackColor:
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
    if (setting == flexcpPicture) {
        GridPicture picture;
        if (value.metaType() == QMetaType::fromType<GridPicture>())
            picture = value.value<GridPicture>();
        else if (value.metaType() == QMetaType::fromType<QPixmap>())
            picture = GridPicture(value.value<QPixmap>());
        setCellPicture(setting, row1, col1, row2, col2, picture);
        return;
    }
    const Range r = range(row1, col1, row2, col2);
    int number = 0;
    if (setting == flexcpAlignment || setting == flexcpPictureAlignment) {
        number = value.toInt();
        if (number < flexAlignLeftTop || number > flexAlignGeneral)
            rt::Raise(rt::errInvalidCall, QStringLiteral("Invalid alignment %1").arg(number));
    }
    const QString text = setting == flexcpText ? value.toString() : QString();
    const rt::WinColor color = ColorValue(value);
    const bool flag = value.toBool();
    if (setting < flexcpText || setting > flexcpFontBold)
        rt::Raise(rt::errInvalidCall, QStringLiteral("Invalid cell setting %1").arg(setting));

    for (int row = std::min(r.r1, r.r2); row <= std::max(r.r1, r.r2); ++row) {
        for (int col = std::min(r.c1, r.c2); col <= std::max(r.c1, r.c2); ++col) {
            CellData &cell = cellRef(row, col);
            switch (setting) {
            case flexcpText: cell.text = text; break;
            case flexcpAlignment: cell.alignment = static_cast<qint8>(number); break;
            case flexcpPictureAlignment: cell.pictureAlignment = static_cast<qint8>(number); break;
            case flexcpBackColor: cell.back = color; break;
            case flexcpForeColor: cell.fore = color; break;
            case flexcpFontBold: cell.bold = flag; break;
            default: break;
            }
        }
    }
    dataChanged();
}

void VSFlexGrid::setCellPicture(int setting, int row1, int col1, int row2, int col2, const GridPicture &picture)
{
    if (setting != flexcpPicture) {
        setCell(setting, row1, col1, row2, col2, QVariant::fromValue(picture));
        return;
    }
    const Range r = range(row1, col1, row2, col2);
    // One shared copy for the whole range: every cell shows the very same picture.
    std::shared_ptr<const GridPicture> shared;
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
    AddItem(item, Rows());
}

void VSFlexGrid::AddItem(const QString &item, int index)
{
    if (index < 0 || index > Rows())
        rt::Raise(rt::errSubscript, QStringLiteral("Invalid row index %1").arg(index));
    RowData row;
    if (!item.isEmpty() && Cols() > 0) {
        const QStringList texts = item.split(QLatin1Char('\t'));
        const int n = std::min<int>(static_cast<int>(texts.size()), Cols());
        row.cells.resize(static_cast<size_t>(n));
        for (int c = 0; c < n; ++c)
            row.cells[static_cast<size_t>(c)].text = texts[c];
    }
    if (index == Rows())
        rows_.push_back(std::move(row));
    else
        rows_.insert(rows_.begin() + index, std::move(row));
    layoutChanged();
}

void VSFlexGrid::RemoveItem(int row)
{
    checkRow(row);
    if (rows_[static_cast<size_t>(row)].height >= 0)
        --rowHeightOverrides_;
    rows_.erase(rows_.begin() + row);
    fixedRows_ = std::min(fixedRows_, Rows());
    rowSel_ = std::min(rowSel_, Rows() - 1);
    if (row_ >= Rows())
        setCurrent(Rows() - 1, col_, true);
    layoutChanged();
}

void VSFlexGrid::Clear(int where, int what)
{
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
        if (what == flexClearEverything && c1 == 0) {
            if (cells.size() > static_cast<size_t>(c2))
                std::fill(cells.begin(), cells.begin() + c2 + 1, CellData());
            else
                cells.clear();
            continue;
        }
        const int last = std::min(c2, static_cast<int>(cells.size()) - 1);
        for (int c = std::max(c1, 0); c <= last; ++c) {
            CellData &cell = cells[static_cast<size_t>(c)];
            if (what != flexClearFormatting)
                cell.text.clear();
            if (what != flexClearText) {
                QString text = std::move(cell.text);
                cell = CellData();
                cell.text = std::move(text);
            }
        }
    }
    dataChanged();
}

// --- columns and rows --------------------------------------------------------------

int VSFlexGrid::ColWidth(int col) const
{
    checkCol(col);
    const int w = cols_[static_cast<size_t>(col)].width;
    return w >= 0 ? w : kDefaultColWidthTwips;
}

void VSFlexGrid::setColWidth(int col, int twips)
{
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
        uniformRowHeight_ = std::max(twips, -1);
        if (rowHeightOverrides_ > 0)
            for (auto &r : rows_)
                r.height = -1;
        rowHeightOverrides_ = 0;
    } else {
        checkRow(row);
        int &h = rows_[static_cast<size_t>(row)].height;
        const int value = std::max(twips, -1);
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
    layoutChanged();
}

// --- colours -----------------------------------------------------------------------------

void VSFlexGrid::setBackColor(rt::WinColor c) { backColor_ = c; dataChanged(); }
void VSFlexGrid::setForeColor(rt::WinColor c) { foreColor_ = c; dataChanged(); }
void VSFlexGrid::setBackColorFixed(rt::WinColor c) { backColorFixed_ = c; dataChanged(); }
void VSFlexGrid::setForeColorFixed(rt::WinColor c) { foreColorFixed_ = c; dataChanged(); }
void VSFlexGrid::setBackColorSel(rt::WinColor c) { backColorSel_ = c; dataChanged(); }
void VSFlexGrid::setForeColorSel(rt::WinColor c) { foreColorSel_ = c; dataChanged(); }
void VSFlexGrid::setBackColorBkg(rt::WinColor c) { backColorBkg_ = c; dataChanged(); }
void VSFlexGrid::setGridColor(rt::WinColor c) { gridColor_ = c; dataChanged(); }
void VSFlexGrid::setGridColorFixed(rt::WinColor c) { gridColorFixed_ = c; dataChanged(); }
void VSFlexGrid::setSheetBorder(rt::WinColor c) { sheetBorder_ = c; dataChanged(); }
void VSFlexGrid::setBackColorAlternate(rt::WinColor c) { backColorAlternate_ = c; dataChanged(); }

rt::WinColor VSFlexGrid::BackColorAlternate() const
{
    return backColorAlternate_ == kNoColor ? backColor_ : backColorAlternate_;
}

void VSFlexGrid::SetColorById(int dispId, rt::WinColor c)
{
    switch (dispId) {
    case -501: setBackColor(c); break;
    case -513: setForeColor(c); break;
    case 20: setBackColorFixed(c); break;
    case 21: setForeColorFixed(c); break;
    case 22: setBackColorSel(c); break;
    case 23: setForeColorSel(c); break;
    case 24: setBackColorBkg(c); break;
    case 43: setGridColor(c); break;
    case 44: setGridColorFixed(c); break;
    case 83: setSheetBorder(c); break;
    case 96: setBackColorAlternate(c); break;
    default: rt::Raise(rt::errInvalidCall, QStringLiteral("No colour property %1").arg(dispId));
    }
}

rt::WinColor VSFlexGrid::ColorById(int dispId) const
{
    switch (dispId) {
    case -501: return backColor_;
    case -513: return foreColor_;
    case 20: return backColorFixed_;
    case 21: return foreColorFixed_;
    case 22: return backColorSel_;
    case 23: return foreColorSel_;
    case 24: return backColorBkg_;
    case 43: return gridColor_;
    case 44: return gridColorFixed_;
    case 83: return sheetBorder_;
    case 96: return BackColorAlternate();
    default: rt::Raise(rt::errInvalidCall, QStringLiteral("No colour property %1").arg(dispId));
    }
}

// --- look and behaviour ------------------------------------------------------------

void VSFlexGrid::setSelectionMode(int mode)
{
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
    viewport()->update();
}

QString VSFlexGrid::FontName() const { return font().family(); }
double VSFlexGrid::FontSize() const { return font().pointSizeF(); }
bool VSFlexGrid::FontBold() const { return font().bold(); }

void VSFlexGrid::setFontName(const QString &name)
{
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

void VSFlexGrid::applyGeometry()
{
    setGeometry(rt::TwipsToPixels(left_, top_, width_, height_));
}

void VSFlexGrid::setLeft(double twips) { left_ = twips; applyGeometry(); }
void VSFlexGrid::setTop(double twips) { top_ = twips; applyGeometry(); }
void VSFlexGrid::setWidth(double twips) { width_ = twips; applyGeometry(); }
void VSFlexGrid::setHeight(double twips) { height_ = twips; applyGeometry(); }

void VSFlexGrid::Move(double left, std::optional<double> top, std::optional<double> width, std::optional<double> height)
{
    left_ = left;
    if (top)
        top_ = *top;
    if (width)
        width_ = *width;
    if (height)
        height_ = *height;
    applyGeometry();
}

void VSFlexGrid::ZOrder(int position)
{
    if (position == 0)
        raise();
    else
        lower();
}

void VSFlexGrid::setVisible(bool visible)
{
    visible_ = visible;
    QAbstractScrollArea::setVisible(visible);
}

// --- layout --------------------------------------------------------------------------

int VSFlexGrid::rowHeightPx(int row) const
{
    const int h = rows_[static_cast<size_t>(row)].height;
    return rt::TwipsToPixels(h >= 0 ? h : defaultRowHeightTwips());
}

int VSFlexGrid::colWidthPx(int col) const
{
    const ColData &c = cols_[static_cast<size_t>(col)];
    if (c.hidden)
        return 0;
    return rt::TwipsToPixels(c.width >= 0 ? c.width : kDefaultColWidthTwips);
}

int VSFlexGrid::fixedRowsHeightPx() const
{
    int h = 0;
    for (int r = 0; r < fixedRows_; ++r)
        h += rowHeightPx(r);
    return h;
}

int VSFlexGrid::fixedColsWidthPx() const
{
    int w = 0;
    for (int c = 0; c < fixedCols_; ++c)
        w += colWidthPx(c);
    return w;
}

int VSFlexGrid::scrollableColsWidthPx() const
{
    int w = 0;
    for (int c = fixedCols_; c < Cols(); ++c)
        w += colWidthPx(c);
    return w;
}

long long VSFlexGrid::totalRowsHeightPx() const
{
    if (rowHeightOverrides_ == 0)
        return static_cast<long long>(Rows()) * rt::TwipsToPixels(defaultRowHeightTwips());
    long long h = 0;
    for (int r = 0; r < Rows(); ++r)
        h += rowHeightPx(r);
    return h;
}

// Whether the cells overflow the control, so that a scroll bar is due (where allowed).
// Worked out from the control's own size, so it holds whether or not it is shown.
void VSFlexGrid::barsNeeded(bool &vertical, bool &horizontal) const
{
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const bool allowV = scrollBars_ & flexScrollBarVertical;
    const bool allowH = scrollBars_ & flexScrollBarHorizontal;
    const long long rowsHeight = totalRowsHeightPx();
    const int colsWidth = fixedColsWidthPx() + scrollableColsWidthPx();
    vertical = allowV && rowsHeight > height();
    horizontal = allowH && colsWidth > width() - (vertical ? extent : 0);
    if (horizontal && !vertical && allowV && rowsHeight > height() - extent)
        vertical = true;
}

int VSFlexGrid::clientWidthPx() const
{
    bool v, h;
    barsNeeded(v, h);
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return std::max(0, width() - (v ? extent : 0));
}

int VSFlexGrid::clientHeightPx() const
{
    bool v, h;
    barsNeeded(v, h);
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return std::max(0, height() - (h ? extent : 0));
}

// The highest TopRow: the last rows then just fill the space below the heading rows.
int VSFlexGrid::maxTopRow() const
{
    if (Rows() <= fixedRows_)
        return fixedRows_;
    const int available = clientHeightPx() - fixedRowsHeightPx();
    int top = Rows();
    int used = 0;
    while (top - 1 >= fixedRows_ && used + rowHeightPx(top - 1) <= available)
        used += rowHeightPx(--top);
    return std::min(top, Rows() - 1);
}

void VSFlexGrid::updateScrollBars()
{
    if (!redraw_ || updatingBars_)
        return;
    barsPending_ = false;
    updatingBars_ = true;
    bool needV, needH;
    barsNeeded(needV, needH);
    const Qt::ScrollBarPolicy vPolicy = needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    const Qt::ScrollBarPolicy hPolicy = needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != vPolicy)
        setVerticalScrollBarPolicy(vPolicy);
    if (horizontalScrollBarPolicy() != hPolicy)
        setHorizontalScrollBarPolicy(hPolicy);

    const int maxTop = std::max(fixedRows_, maxTopRow());
    clampTopRow();
    QScrollBar *v = verticalScrollBar();
    if (v->maximum() != maxTop - fixedRows_ || v->minimum() != 0)
        v->setRange(0, maxTop - fixedRows_);
    const int page = std::max(1, BottomRow() - topRow_);
    if (v->pageStep() != page)
        v->setPageStep(page);
    if (v->value() != topRow_ - fixedRows_)
        v->setValue(topRow_ - fixedRows_);

    const int available = clientWidthPx() - fixedColsWidthPx();
    const int maxLeft = std::max(0, scrollableColsWidthPx() - available);
    leftPx_ = std::clamp(leftPx_, 0, maxLeft);
    QScrollBar *h = horizontalScrollBar();
    if (h->maximum() != maxLeft || h->minimum() != 0)
        h->setRange(0, maxLeft);
    if (h->pageStep() != std::max(1, available))
        h->setPageStep(std::max(1, available));
    if (h->value() != leftPx_)
        h->setValue(leftPx_);
    updatingBars_ = false;
}

void VSFlexGrid::scrollContentsBy(int, int)
{
    if (updatingBars_)
        return;
    const int top = fixedRows_ + verticalScrollBar()->value();
    if (top != topRow_)
        topRowSet_ = -1;
    topRow_ = top;
    leftPx_ = horizontalScrollBar()->value();
    viewport()->update();
}

void VSFlexGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A size given from outside (a layout, the window system) becomes the twips size.
    if (rt::TwipsToPixels(width_) != width())
        width_ = rt::PixelsToTwips(width());
    if (rt::TwipsToPixels(height_) != height())
        height_ = rt::PixelsToTwips(height());
    layoutChanged();
}

void VSFlexGrid::moveEvent(QMoveEvent *event)
{
    QAbstractScrollArea::moveEvent(event);
    if (rt::TwipsToPixels(left_) != x())
        left_ = rt::PixelsToTwips(x());
    if (rt::TwipsToPixels(top_) != y())
        top_ = rt::PixelsToTwips(y());
}

void VSFlexGrid::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fontRowHeight_ = -1;
        layoutChanged();
    }
}

// --- painting ------------------------------------------------------------------------

bool VSFlexGrid::isHighlighted(int row, int col) const
{
    if (highLight_ == flexHighlightNever || (highLight_ == flexHighlightWithFocus && !hasFocus()))
        return false;
    switch (selectionMode_) {
    case flexSelectionByRow: {
        const int other = rowSel_ < 0 ? row_ : rowSel_;
        return row >= std::min(row_, other) && row <= std::max(row_, other);
    }
    case flexSelectionByColumn: return col == col_;
    default: return row == row_ && col == col_;
    }
}

void VSFlexGrid::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    p.fillRect(event->rect(), rt::ToQColor(backColorBkg_));
    if (rows_.empty() || cols_.empty())
        return;

    const int nc = Cols();
    std::vector<int> xs(static_cast<size_t>(nc)), ws(static_cast<size_t>(nc));
    int x = 0;
    for (int c = 0; c < nc; ++c) {
        if (c == fixedCols_)
            x -= leftPx_;
        xs[static_cast<size_t>(c)] = x;
        ws[static_cast<size_t>(c)] = colWidthPx(c);
        x += ws[static_cast<size_t>(c)];
    }
    const int fixedWidth = fixedColsWidthPx();
    const int right = x;
    const QFont normalFont = font();
    QFont boldFont = normalFont;
    boldFont.setBold(true);

    auto drawCell = [&](int row, int col, const QRect &rect) {
        const CellData *cell = cellAt(row, col);
        const bool fixed = row < fixedRows_ || col < fixedCols_;
        rt::WinColor back, fore;
        if (fixed) {
            back = cell && cell->back != kNoColor ? cell->back : backColorFixed_;
            fore = cell && cell->fore != kNoColor ? cell->fore : foreColorFixed_;
        } else if (isHighlighted(row, col)) {
            back = backColorSel_;
            fore = foreColorSel_;
        } else {
            back = cell && cell->back != kNoColor ? cell->back
                   : (backColorAlternate_ != kNoColor && (row - fixedRows_) % 2 == 1) ? backColorAlternate_
                                                                                      : backColor_;
            fore = cell && cell->fore != kNoColor ? cell->fore : foreColor_;
        }
        p.fillRect(rect, rt::ToQColor(back));
        p.setPen(rt::ToQColor(fixed ? gridColorFixed_ : gridColor_));
        p.drawLine(rect.topRight(), rect.bottomRight());
        p.drawLine(rect.bottomLeft(), rect.bottomRight());
        if (!cell)
            return;
        QRect inner = rect.adjusted(kCellPaddingPx, 0, -kCellPaddingPx - 1, -1);
        if (inner.width() <= 0 || inner.height() <= 0)
            return; // a column narrowed to hide its contents
        if (cell->picture && !cell->picture->isNull()) {
            const QPixmap &pixmap = cell->picture->pixmap();
            const QSize size = pixmap.deviceIndependentSize().toSize();
            const int a = cell->pictureAlignment >= 0 ? cell->pictureAlignment : int(flexAlignLeftCenter);
            // Pictures sit closer to the cell's edge than text, to leave the text its room.
            const QRect room = inner.adjusted(-1, 0, 0, 0);
            const QRect placed = QStyle::alignedRect(Qt::LeftToRight, QtAlignment(a, QString()), size, room);
            const bool fits = room.contains(placed);
            if (!fits) {
                p.save();
                p.setClipRect(room, Qt::IntersectClip);
            }
            p.drawPixmap(placed, pixmap);
            if (!fits)
                p.restore();
            if (a / 3 == 0)
                inner.setLeft(placed.right() + 2);
        }
        if (!cell->text.isEmpty()) {
            const int a = cell->alignment >= 0 ? cell->alignment : cols_[static_cast<size_t>(col)].alignment;
            p.setPen(rt::ToQColor(fore));
            p.setFont(cell->bold ? boldFont : normalFont);
            p.drawText(inner, int(QtAlignment(a, cell->text)) | Qt::TextSingleLine, cell->text);
        }
    };

    auto drawRow = [&](int row, int y, int h) {
        // The scrolling columns first, kept clear of the fixed ones; then the fixed ones.
        p.setClipRect(QRect(fixedWidth, y, std::max(0, area.width() - fixedWidth), h));
        for (int c = fixedCols_; c < nc; ++c) {
            const int cx = xs[static_cast<size_t>(c)], cw = ws[static_cast<size_t>(c)];
            if (cw <= 0 || cx + cw <= fixedWidth)
                continue;
            if (cx >= area.width())
                break;
            drawCell(row, c, QRect(cx, y, cw, h));
        }
        p.setClipping(false);
        for (int c = 0; c < fixedCols_; ++c) {
            if (ws[static_cast<size_t>(c)] > 0)
                drawCell(row, c, QRect(xs[static_cast<size_t>(c)], y, ws[static_cast<size_t>(c)], h));
        }
    };

    int y = 0;
    for (int r = 0; r < fixedRows_ && y < area.height(); ++r) {
        const int h = rowHeightPx(r);
        if (h > 0 && y + h > event->rect().top())
            drawRow(r, y, h);
        y += h;
    }
    for (int r = topRow_; r < Rows() && y < area.height(); ++r) {
        const int h = rowHeightPx(r);
        if (h > 0 && y + h > event->rect().top() && y <= event->rect().bottom())
            drawRow(r, y, h);
        y += h;
    }
    if (right > 0 && y > 0) {
        p.setPen(rt::ToQColor(sheetBorder_));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(0, 0, std::min(right, area.width()), std::min(y, area.height())).adjusted(0, 0, -1, -1));
    }
}

// --- mouse and keyboard --------------------------------------------------------------

void VSFlexGrid::hitTest(const QPoint &pos, int &row, int &col) const
{
    row = -1;
    col = -1;
    if (pos.x() < 0 || pos.y() < 0)
        return;
    int y = 0;
    for (int r = 0; r < fixedRows_ && row < 0; ++r) {
        const int h = rowHeightPx(r);
        if (pos.y() < y + h)
            row = r;
        y += h;
    }
    for (int r = topRow_; r < Rows() && row < 0 && y <= pos.y(); ++r) {
        const int h = rowHeightPx(r);
        if (pos.y() < y + h)
            row = r;
        y += h;
    }
    int x = 0;
    for (int c = 0; c < Cols() && col < 0; ++c) {
        if (c == fixedCols_) {
            x -= leftPx_;
            if (pos.x() < fixedColsWidthPx())
                break; // under the fixed columns' area, beyond their last one
        }
        const int w = colWidthPx(c);
        if (w > 0 && pos.x() >= x && pos.x() < x + w)
            col = c;
        x += w;
    }
}

void VSFlexGrid::trackMouse(const QPoint &viewportPos)
{
    hitTest(viewportPos, mouseRow_, mouseCol_);
}

double VSFlexGrid::twipsX(const QPoint &viewportPos) const
{
    return rt::PixelsToTwips(viewport()->mapTo(this, viewportPos).x());
}

double VSFlexGrid::twipsY(const QPoint &viewportPos) const
{
    return rt::PixelsToTwips(viewport()->mapTo(this, viewportPos).y());
}

void VSFlexGrid::mousePressEvent(QMouseEvent *event)
{
    QPointer<VSFlexGrid> self(this);
    const QPoint pos = event->position().toPoint();
    trackMouse(pos);
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    // The handlers run for the user's action: an error one does not deal with ends that
    // handler, and the event goes on (RowColChange, then MouseDown).
    if (event->button() == Qt::LeftButton && mouseRow_ >= fixedRows_)
        rt::CallHandler([&] { setCurrent(mouseRow_, mouseCol_ >= fixedCols_ ? mouseCol_ : col_, true); });
    dragSelecting_ = event->button() == Qt::LeftButton && mouseRow_ >= fixedRows_;
    if (self && MouseDown)
        rt::CallHandler(MouseDown, rt::ButtonValue(event->button()), rt::ShiftValueOf(event->modifiers()),
                        twipsX(pos), twipsY(pos));
    event->accept();
}

void VSFlexGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    trackMouse(pos);
    // Dragging with the left button selects the rows passed over.
    if (dragSelecting_ && (event->buttons() & Qt::LeftButton) && mouseRow_ >= fixedRows_ &&
        selectionMode_ == flexSelectionByRow && mouseRow_ != rowSel_) {
        rowSel_ = mouseRow_;
        dataChanged();
    }
    rt::CallHandler(MouseMove, rt::ButtonValue(event->buttons()), rt::ShiftValueOf(event->modifiers()), twipsX(pos),
                    twipsY(pos));
    event->accept();
}

void VSFlexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QPointer<VSFlexGrid> self(this);
    const QPoint pos = event->position().toPoint();
    trackMouse(pos);
    if (event->button() == Qt::LeftButton)
        dragSelecting_ = false;
    rt::CallHandler(MouseUp, rt::ButtonValue(event->button()), rt::ShiftValueOf(event->modifiers()), twipsX(pos),
                    twipsY(pos));
    const bool endsDblClick = std::exchange(afterDblClick_, false);
    if (self && event->button() == Qt::LeftButton && !endsDblClick)
        rt::CallHandler(Click);
    event->accept();
}

void VSFlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event); // a second press of another button is a plain press
        return;
    }
    QPointer<VSFlexGrid> self(this);
    const QPoint pos = event->position().toPoint();
    trackMouse(pos);
    afterDblClick_ = true;
    if (mouseRow_ >= fixedRows_) {
        rt::CallHandler([&] { setCurrent(mouseRow_, mouseCol_ >= fixedCols_ ? mouseCol_ : col_, true); });
        if (self)
            rt::CallHandler(DblClick);
    }
    event->accept();
}

void VSFlexGrid::keyPressEvent(QKeyEvent *event)
{
    QPointer<VSFlexGrid> self(this);
    int keyCode = VirtualKeyOf(event->key());
    if (KeyDown && keyCode != 0) {
        rt::CallHandler(KeyDown, keyCode, rt::ShiftValueOf(event->modifiers()));
        if (!self)
            return;
        if (keyCode == 0) {
            event->accept();
            return;
        }
    }
    const QString typed = event->text();
    if (KeyPress && typed.size() == 1 && typed[0].unicode() >= 32 && typed[0].unicode() != 127) {
        int keyAscii = typed[0].unicode();
        rt::CallHandler(KeyPress, keyAscii);
        if (!self)
            return;
    }

    const int firstRow = fixedRows_, lastRow = Rows() - 1;
    const int firstCol = fixedCols_, lastCol = Cols() - 1;
    if (firstRow > lastRow || firstCol > lastCol) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    int row = row_ < firstRow ? firstRow - 1 : row_;
    int col = std::clamp(col_, firstCol, lastCol);
    const int page = std::max(1, BottomRow() - topRow_);
    switch (event->key()) {
    case Qt::Key_Up: row = std::max(firstRow, row - 1); break;
    case Qt::Key_Down: row = std::min(lastRow, row + 1); break;
    case Qt::Key_PageUp: row = std::max(firstRow, row - page); break;
    case Qt::Key_PageDown: row = std::min(lastRow, row + page); break;
    case Qt::Key_Home: row = firstRow; break;
    case Qt::Key_End: row = lastRow; break;
    case Qt::Key_Left: col = std::max(firstCol, col - 1); row = std::max(row, firstRow); break;
    case Qt::Key_Right: col = std::min(lastCol, col + 1); row = std::max(row, firstRow); break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    row = std::max(row, firstRow);
    rt::CallHandler([&] { setCurrent(row, col, true); });
    if (self)
        ShowCell(row, col);
    event->accept();
}
