// The grid's view: layout in pixels, scroll bars, painting, mouse and keyboard. The
// cell store and the properties are in vsflexgrid.cpp.
#include "vsflexgrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace {

// Pixels kept clear between a cell's side edges and its picture or text, applied on both sides in
// drawCell.
constexpr int kCellPaddingPx = 2;

// The Windows virtual-key code of a Qt key (0 for keys the program never names).
int VirtualKeyOf(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key; // the same codes as the capital letters and digits
    // F1 to F12 are consecutive in Qt and map onto consecutive codes from 112, so F5 gives 112 + 4
    // = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        // keyPressEvent takes 0 to mean that no KeyDown is raised.
        return 0;
    }
}

bool LooksNumeric(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// An out-of-range value, the general alignment, right-aligns text that parses as a number and
// left-aligns the rest, centred vertically, so an empty text as passed for pictures goes left. An
// in-range value splits into a horizontal index alignment / 3 and a vertical index alignment % 3:
// 4 gives AlignHCenter | AlignVCenter.
Qt::Alignment QtAlignment(int alignment, const QString &text)
{
    if (alignment < flexAlignLeftTop || alignment > flexAlignRightBottom) // general
        return (LooksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[alignment / 3] | vertical[alignment % 3];
}

} // namespace

// --- layout --------------------------------------------------------------------------

int VSFlexGrid::rowHeightPx(int row) const
{
    // A negative stored height means the row takes the default height. The index is not checked,
    // so callers must pass 0 to Rows() - 1.
    const int h = rows_[static_cast<size_t>(row)].height;
    return rt::TwipsToPixels(h >= 0 ? h : defaultRowHeightTwips());
}

int VSFlexGrid::colWidthPx(int col) const
{
    // Hidden columns measure 0 px, and both paintEvent and hitTest skip them. A negative width
    // falls back to the default.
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
    // When rowHeightOverrides_ is 0 the total is Rows() times the default height rather than a
    // walk over every row. The long long keeps that product from overflowing int.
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
    // The vertical bar is decided first, against the full height, and the horizontal bar then
    // against the width left beside it.
    vertical = allowV && rowsHeight > height();
    horizontal = allowH && colsWidth > width() - (vertical ? extent : 0);
    // A horizontal bar takes height too, so the vertical bar is checked again: with height 200,
    // rows totalling 190, a 16 px extent and cells too wide, 190 > 184 turns it on.
    if (horizontal && !vertical && allowV && rowsHeight > height() - extent)
        vertical = true;
}

// Each client size subtracts the extent of the bar that barsNeeded calls for, and never goes below
// 0.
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
    // With no scrolling rows, TopRow can only be fixedRows_.
    if (Rows() <= fixedRows_)
        return fixedRows_;
    const int available = clientHeightPx() - fixedRowsHeightPx();
    int top = Rows();
    int used = 0;
    // Walks up from the last row while the rows still fit: for rows 0..9 of 20 px, one fixed row
    // and 60 px free, top goes from 10 down to 7, because row 6 would make 80.
    while (top - 1 >= fixedRows_ && used + rowHeightPx(top - 1) <= available)
        used += rowHeightPx(--top);
    // If even the last row does not fit, top stays at Rows(), so it is pulled back to the last
    // row.
    return std::min(top, Rows() - 1);
}

void VSFlexGrid::updateScrollBars()
{
    // Skipped while redraw_ is off. updatingBars_ stops re-entry, because setting a bar's value
    // calls scrollContentsBy.
    if (!redraw_ || updatingBars_)
        return;
    barsPending_ = false;
    updatingBars_ = true;
    bool needV, needH;
    barsNeeded(needV, needH);
    // Each bar is switched always on or always off from barsNeeded's answer, so its presence
    // matches the sizes this code computes.
    const Qt::ScrollBarPolicy vPolicy = needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    const Qt::ScrollBarPolicy hPolicy = needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    // Each setter below runs only when its value differs, which avoids needless signals and
    // relayouts.
    if (verticalScrollBarPolicy() != vPolicy)
        setVerticalScrollBarPolicy(vPolicy);
    if (horizontalScrollBarPolicy() != hPolicy)
        setHorizontalScrollBarPolicy(hPolicy);

    // The vertical bar counts scrolling rows, not pixels, and value 0 means TopRow is fixedRows_.
    // With one fixed row and a highest top of 7, the range is 0..6.
    const int maxTop = std::max(fixedRows_, maxTopRow());
    clampTopRow();
    QScrollBar *v = verticalScrollBar();
    if (v->maximum() != maxTop - fixedRows_ || v->minimum() != 0)
        v->setRange(0, maxTop - fixedRows_);
    // A page is the number of rows from topRow_ to BottomRow(), and at least 1.
    const int page = std::max(1, BottomRow() - topRow_);
    if (v->pageStep() != page)
        v->setPageStep(page);
    if (v->value() != topRow_ - fixedRows_)
        v->setValue(topRow_ - fixedRows_);

    // The horizontal bar counts pixels of the scrolling columns: 500 px of them in 300 px of room
    // give a range of 0..200. leftPx_ is clamped into that range in case the columns shrank or the
    // control grew.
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

// Qt's offsets are ignored, and the top row and left offset are read back from the bars' values.
void VSFlexGrid::scrollContentsBy(int, int)
{
    // While updateScrollBars is setting the values, topRow_ and leftPx_ already hold them.
    if (updatingBars_)
        return;
    const int top = fixedRows_ + verticalScrollBar()->value();
    // topRowSet_ is reset only when the row actually changes, not on a horizontal scroll.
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
    // The bars and the highest top row depend on width() and height(), so the layout is redone.
    layoutChanged();
}

void VSFlexGrid::moveEvent(QMoveEvent *event)
{
    QAbstractScrollArea::moveEvent(event);
    // As with the size, position twips change only when their pixel form no longer matches x() and
    // y().
    if (rt::TwipsToPixels(left_) != x())
        left_ = rt::PixelsToTwips(x());
    if (rt::TwipsToPixels(top_) != y())
        top_ = rt::PixelsToTwips(y());
}

void VSFlexGrid::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // A font or style change can alter row heights in pixels and the scroll bar extent used by
        // barsNeeded, so fontRowHeight_ goes back to -1 and the layout is redone.
        fontRowHeight_ = -1;
        layoutChanged();
    }
}

// --- painting ------------------------------------------------------------------------

bool VSFlexGrid::isHighlighted(int row, int col) const
{
    // No cell is highlighted when highlighting is off, or when it needs focus and the control
    // lacks it.
    if (highLight_ == flexHighlightNever || (highLight_ == flexHighlightWithFocus && !hasFocus()))
        return false;
    switch (selectionMode_) {
    case flexSelectionByRow: {
        // By rows, every row between row_ and rowSel_ inclusive is lit, in either order and
        // whatever the column: row_ 5 and rowSel_ 2 light rows 2 to 5. A negative rowSel_ lights
        // only row_.
        const int other = rowSel_ < 0 ? row_ : rowSel_;
        return row >= std::min(row_, other) && row <= std::max(row_, other);
    }
    case flexSelectionByColumn:
        return col == col_;
    default:
        return row == row_ && col == col_;
    }
}

void VSFlexGrid::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    // The exposed area is filled first with backColorBkg_, which stays visible past the last row
    // and column.
    p.fillRect(event->rect(), rt::ToQColor(backColorBkg_));
    if (rows_.empty() || cols_.empty())
        return;

    const int nc = Cols();
    // Each column's left edge and width are worked out once per paint and reused for every row.
    std::vector<int> xs(static_cast<size_t>(nc)), ws(static_cast<size_t>(nc));
    int x = 0;
    for (int c = 0; c < nc; ++c) {
        // From the first scrolling column on, positions shift left by leftPx_, while fixed columns
        // keep theirs. With 50 px of fixed columns and leftPx_ 30, the first scrolling column
        // starts at 20, partly under the fixed ones.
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

    // Fixed cells take the cell's own colours, else the fixed colours. Highlighted scrolling cells
    // take the selection colours over the cell's own. Other cells take their own colours, else
    // backColorAlternate_ on odd scrolling rows, else backColor_.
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
            // With one fixed row, row 2 gives (2 - 1) % 2 = 1 and takes the alternate colour,
            // while row 1 does not.
            back = cell && cell->back != kNoColor                                     ? cell->back
                   : (backColorAlternate_ != kNoColor && (row - fixedRows_) % 2 == 1) ? backColorAlternate_
                                                                                      : backColor_;
            fore = cell && cell->fore != kNoColor ? cell->fore : foreColor_;
        }
        p.fillRect(rect, rt::ToQColor(back));
        p.setPen(rt::ToQColor(fixed ? gridColorFixed_ : gridColor_));
        // Only the right and bottom edges are lined, so each line between two cells is drawn once.
        // The sheet border supplies the outer top and left edges.
        p.drawLine(rect.topRight(), rect.bottomRight());
        p.drawLine(rect.bottomLeft(), rect.bottomRight());
        if (!cell)
            return;
        // Padding is kept on both sides, and one pixel is taken off the right and bottom so the
        // text stays clear of the grid lines.
        QRect inner = rect.adjusted(kCellPaddingPx, 0, -kCellPaddingPx - 1, -1);
        if (inner.width() <= 0 || inner.height() <= 0)
            return; // a column narrowed to hide its contents
        if (cell->picture && !cell->picture->isNull()) {
            const QPixmap &pixmap = cell->picture->pixmap();
            const QSize size = pixmap.deviceIndependentSize().toSize();
            const int a = cell->pictureAlignment >= 0 ? cell->pictureAlignment : int(flexAlignLeftCenter);
            // Pictures sit closer to the cell's edge than text, to leave the text its room.
            const QRect room = inner.adjusted(-1, 0, 0, 0);
            // QtAlignment gets an empty text here, so a general alignment places the picture at
            // the left.
            const QRect placed = QStyle::alignedRect(Qt::LeftToRight, QtAlignment(a, QString()), size, room);
            // A clip is set only when the picture overflows its room, which saves a save and
            // restore for every picture that fits.
            const bool fits = room.contains(placed);
            if (!fits) {
                p.save();
                p.setClipRect(room, Qt::IntersectClip);
            }
            p.drawPixmap(placed, pixmap);
            if (!fits)
                p.restore();
            // A picture with horizontal index 0 makes the text start 2 px past the picture's right
            // edge: a picture ending at x 20 starts the text at 22.
            if (a / 3 == 0)
                inner.setLeft(placed.right() + 2);
        }
        if (!cell->text.isEmpty()) {
            // A negative cell alignment falls back to the column's alignment.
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
            // Zero-width columns and columns wholly under the fixed area are skipped. Since xs
            // grows from left to right, the first column that starts past the viewport ends the
            // row.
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
    // Fixed rows always start at y 0, and a row that ends above the exposed rectangle is not
    // drawn.
    for (int r = 0; r < fixedRows_ && y < area.height(); ++r) {
        const int h = rowHeightPx(r);
        if (h > 0 && y + h > event->rect().top())
            drawRow(r, y, h);
        y += h;
    }
    // Scrolling rows follow from topRow_ and are drawn only where they meet the exposed rectangle.
    for (int r = topRow_; r < Rows() && y < area.height(); ++r) {
        const int h = rowHeightPx(r);
        if (h > 0 && y + h > event->rect().top() && y <= event->rect().bottom())
            drawRow(r, y, h);
        y += h;
    }
    // The sheet border frames the drawn cells, cut to the viewport. The -1 keeps the one-pixel
    // pen's right and bottom lines inside.
    if (right > 0 && y > 0) {
        p.setPen(rt::ToQColor(sheetBorder_));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(0, 0, std::min(right, area.width()), std::min(y, area.height())).adjusted(0, 0, -1, -1));
    }
}

// --- mouse and keyboard --------------------------------------------------------------

void VSFlexGrid::hitTest(const QPoint &pos, int &row, int &col) const
{
    // A point outside any cell, including past the last row or column, leaves row and col at -1.
    row = -1;
    col = -1;
    if (pos.x() < 0 || pos.y() < 0)
        return;
    int y = 0;
    // Rows are found in the order they are painted, fixed rows from y 0 and then scrolling rows
    // from topRow_. The second loop stops once y passes the point.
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
    // Columns shift by leftPx_ from the first scrolling column on, as in paintEvent, and only a
    // non-zero width that contains x matches.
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
    // The point is mapped from the viewport to the control before conversion, so handlers get
    // twips relative to the control.
    return rt::PixelsToTwips(viewport()->mapTo(this, viewportPos).x());
}

double VSFlexGrid::twipsY(const QPoint &viewportPos) const
{
    return rt::PixelsToTwips(viewport()->mapTo(this, viewportPos).y());
}

void VSFlexGrid::mousePressEvent(QMouseEvent *event)
{
    // A handler may destroy the control, and then self becomes null; the checks on self stop the
    // method from using members afterwards.
    QPointer<VSFlexGrid> self(this);
    const QPoint pos = event->position().toPoint();
    trackMouse(pos);
    // Focus is taken first, so highlighting that needs focus applies to the new current cell.
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    // The handlers run for the user's action: an error one does not deal with ends that
    // handler, and the event goes on (RowColChange, then MouseDown).
    if (event->button() == Qt::LeftButton && mouseRow_ >= fixedRows_)
        rt::CallHandler([&] { setCurrent(mouseRow_, mouseCol_ >= fixedCols_ ? mouseCol_ : col_, true); });
    dragSelecting_ = event->button() == Qt::LeftButton && mouseRow_ >= fixedRows_;
    // MouseDown runs only if the control still exists and a handler is set.
    if (self && MouseDown)
        rt::CallHandler(MouseDown, rt::ButtonValue(event->button()), rt::ShiftValueOf(event->modifiers()), twipsX(pos),
                        twipsY(pos));
    event->accept();
}

void VSFlexGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    trackMouse(pos);
    // Dragging with the left button selects the rows passed over.
    if (dragSelecting_ && (event->buttons() & Qt::LeftButton) && mouseRow_ >= fixedRows_ &&
        selectionMode_ == flexSelectionByRow && mouseRow_ != rowSel_) {
        // Only by-row selection follows a drag. rowSel_ tracks the scrolling row under the mouse,
        // and dataChanged runs only when that row changes.
        rowSel_ = mouseRow_;
        dataChanged();
    }
    // MouseMove gets every button held, whereas press and release pass only the button that
    // changed.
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
    // std::exchange reads afterDblClick_ and clears it in one step. The release that ends a double
    // click fires no Click, and the next release is a plain one again.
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
    // Qt sends press, release, double click and release, so this flag makes mouseReleaseEvent skip
    // Click on the final release.
    afterDblClick_ = true;
    // A double click on a fixed row neither moves the current cell nor fires DblClick.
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
    // KeyDown runs only for keys that VirtualKeyOf maps.
    if (KeyDown && keyCode != 0) {
        rt::CallHandler(KeyDown, keyCode, rt::ShiftValueOf(event->modifiers()));
        if (!self)
            return;
        // If keyCode reads 0 after KeyDown, the key is accepted and ends here, with no KeyPress
        // and no move.
        if (keyCode == 0) {
            event->accept();
            return;
        }
    }
    const QString typed = event->text();
    // KeyPress gets only a single typed character, excluding codes below 32 and 127.
    if (KeyPress && typed.size() == 1 && typed[0].unicode() >= 32 && typed[0].unicode() != 127) {
        int keyAscii = typed[0].unicode();
        rt::CallHandler(KeyPress, keyAscii);
        if (!self)
            return;
    }

    const int firstRow = fixedRows_, lastRow = Rows() - 1;
    const int firstCol = fixedCols_, lastCol = Cols() - 1;
    // With no scrolling row or column there is no cell to move to, so the base class handles the
    // key.
    if (firstRow > lastRow || firstCol > lastCol) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // A current row in the fixed area starts one above the first scrolling row, so Down lands on
    // that row: with one fixed row and row_ 0, Down gives row 1. col is pulled into the scrolling
    // columns.
    int row = row_ < firstRow ? firstRow - 1 : row_;
    int col = std::clamp(col_, firstCol, lastCol);
    const int page = std::max(1, BottomRow() - topRow_);
    switch (event->key()) {
    case Qt::Key_Up:
        row = std::max(firstRow, row - 1);
        break;
    case Qt::Key_Down:
        row = std::min(lastRow, row + 1);
        break;
    case Qt::Key_PageUp:
        row = std::max(firstRow, row - page);
        break;
    case Qt::Key_PageDown:
        row = std::min(lastRow, row + page);
        break;
    case Qt::Key_Home:
        row = firstRow;
        break;
    case Qt::Key_End:
        row = lastRow;
        break;
    case Qt::Key_Left:
        col = std::max(firstCol, col - 1);
        // Left and Right also move a current row out of the fixed area.
        row = std::max(row, firstRow);
        break;
    case Qt::Key_Right:
        col = std::min(lastCol, col + 1);
        row = std::max(row, firstRow);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    row = std::max(row, firstRow);
    // The move goes through setCurrent, and ShowCell then scrolls the new cell into view unless a
    // handler destroyed the control.
    rt::CallHandler([&] { setCurrent(row, col, true); });
    if (self)
        ShowCell(row, col);
    event->accept();
}
