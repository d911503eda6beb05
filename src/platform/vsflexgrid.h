// The grid control: a table of text cells with fixed heading rows, per-cell colours
// and pictures, column widths in twips, and mouse events in twips.
//
// The cells live in a row store owned by the control (rows are appended in constant
// time, cells of a row are created only when written) and a custom-painted view draws
// only the rows that are on screen, so grids of tens of thousands of rows stay quick.
//
// Rows and columns count from 0. Rows 0 .. FixedRows-1 are heading rows: drawn in the
// heading colours, always on screen, never made current by the mouse or the keyboard.
// Scrolling is by whole rows: TopRow is the first non-fixed row on screen.
//
// Colours are Windows colour values (0x00BBGGRR, rt::WinColor) everywhere; they become
// QColors only when painted (rt::ToQColor). The colour properties that are also set by
// number (SetColorById / ColorById) map as follows:
//
//   id    property              what it colours
//   -501  BackColor             background of the ordinary cells
//   -513  ForeColor             text of the ordinary cells
//   20    BackColorFixed        background of the heading rows and fixed columns
//   21    ForeColorFixed        text of the heading rows and fixed columns
//   22    BackColorSel          background of the current row (or cell) when highlighted
//   23    ForeColorSel          text of the current row (or cell) when highlighted
//   24    BackColorBkg          the empty area beyond the last row and column
//   43    GridColor             lines between the ordinary cells
//   44    GridColorFixed        lines between the heading cells
//   83    SheetBorder           the frame drawn round the whole cell area
//   96    BackColorAlternate    background of every second non-fixed row (rows 2, 4, ...
//                               counted from the first non-fixed row as row 1)
//
// A cell's own fore or back colour (Cell with flexcpForeColor / flexcpBackColor) wins
// over the grid's, except on the highlighted current row, which shows the selection
// colours.
#pragma once

#include "platform/mouse.h"
#include "platform/picture.h"
#include "platform/twipsgeometry.h"
#include "platform/units.h"

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <concepts>
#include <functional>
#include <memory>
#include <vector>

// A picture put into a cell. Reading it back gives the same picture (Picture ==).
using GridPicture = rt::Picture;

// Settings of Cell().
enum CellPropertySettings {
    flexcpText,             // QString
    flexcpAlignment,        // an alignment value below
    flexcpPicture,          // rt::Picture (or QPixmap); no picture or an empty QVariant removes it
    flexcpPictureAlignment, // an alignment value below (left centre unless set)
    flexcpBackColor,        // rt::WinColor
    flexcpForeColor,        // rt::WinColor
    flexcpFontBold,         // bool
};

// Column and cell alignments. 1 is left, vertically centred.
enum AlignmentSettings {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9, // text left, numbers right, vertically centred
};

enum SelectionModeSettings { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };
enum HighLightSettings { flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2 };
enum ScrollBarsSettings {
    flexScrollBarNone = 0,
    flexScrollBarHorizontal = 1,
    flexScrollBarVertical = 2,
    flexScrollBarBoth = 3
};
enum ClearWhereSettings { flexClearEverywhere = 0, flexClearScrollable = 1, flexClearSelection = 2 };
enum ClearWhatSettings { flexClearEverything = 0, flexClearText = 1, flexClearFormatting = 2 };

class VSFlexGrid : public QAbstractScrollArea, public rt::TwipsGeometry {
    Q_OBJECT

public:
    explicit VSFlexGrid(QWidget *parent = nullptr);
    ~VSFlexGrid() override;

    // --- rows and columns -------------------------------------------------------
    // Rows counts every row, the heading rows included. Setting it appends empty rows
    // or drops rows from the end; FixedRows shrinks with it when needed.
    int Rows() const { return static_cast<int>(rows_.size()); }
    void setRows(int rows);
    int Cols() const { return static_cast<int>(cols_.size()); }
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);

    // The current cell. Row may be set to any row (a heading row too) or -1; a value
    // outside -1 .. Rows-1 raises rt::errSubscript. Setting it does not scroll.
    // RowColChange runs whenever the current cell changes.
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    // The other end of the row selection: rows Row to RowSel (either way round) are
    // selected and, by row, highlighted. Every change of the current cell puts RowSel
    // on the current row again; a drag with the left button held from a non-fixed
    // row moves it to the row under the pointer. A value outside -1 .. Rows-1 raises
    // rt::errSubscript.
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);

    // The first non-fixed row on screen. Setting it scrolls as far as it can: the top
    // stays within FixedRows .. the last top row that still fills the grid (so 0 means
    // the top). Like the twips, the value reads back as set for as long as the view
    // stays where that setting put it; once the view moves otherwise (scrolling by hand
    // or by keyboard, rows removed) it reads the row shown.
    int TopRow() const;
    void setTopRow(int row);
    // The last row that is at least partly on screen (-1 when none is).
    int BottomRow() const;
    // Scrolls, when needed, so that the cell is wholly on screen.
    void ShowCell(int row, int col);

    // The row and column under the pointer at the last mouse event over the grid;
    // -1 when the pointer was outside every row (or column).
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // --- cells --------------------------------------------------------------------
    // Out-of-range indexes raise rt::errSubscript.
    QString TextMatrix(int row, int col) const;
    // The cell's text without a copy, for scans over every row (same checks).
    const QString &CellText(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // The text of the current cell.
    QString Text() const;
    void setText(const QString &text);

    // A setting of a range of cells. Row1/Col1 default (-1) to the current cell,
    // Row2/Col2 to Row1/Col1; the corners may come in any order. Reading gives the
    // value of the cell Row1, Col1 (colours as shown: the grid's colour when the cell
    // has none of its own); writing sets every cell of the range.
    QVariant Cell(int setting, int row1 = -1, int col1 = -1, int row2 = -1, int col2 = -1) const;
    void setCell(int setting, int row1, int col1, int row2, int col2, const QVariant &value);
    void setCell(int setting, int row, int col, const QVariant &value) { setCell(setting, row, col, row, col, value); }
    // A picture (flexcpPicture) given as such; only an actual picture picks these, so a
    // text is never taken for a picture file name.
    template <class P>
        requires std::same_as<P, GridPicture> || std::same_as<P, QPixmap>
    void setCell(int setting, int row1, int col1, int row2, int col2, const P &picture)
    {
        setCellPicture(setting, row1, col1, row2, col2, picture);
    }
    template <class P>
        requires std::same_as<P, GridPicture> || std::same_as<P, QPixmap>
    void setCell(int setting, int row, int col, const P &picture)
    {
        setCellPicture(setting, row, col, row, col, picture);
    }
    // Typed readers of single cells.
    rt::WinColor CellForeColor(int row, int col) const;
    rt::WinColor CellBackColor(int row, int col) const;
    GridPicture CellPicture(int row, int col) const; // null when the cell has none

    // Appends a row (or inserts it before row Index) whose cells take the tab-separated
    // texts of Item in column order; missing texts leave cells empty, extra ones are
    // dropped. Rows below an inserted row move down by one.
    void AddItem(const QString &item);
    void AddItem(const QString &item, int index);
    // Removes a row; the rows below move up by one.
    void RemoveItem(int row);
    // Empties cells: their texts, or their colours, pictures and alignments, or both
    // (the default), in every row or the non-fixed ones or the current selection.
    // Rows, columns, column widths and alignments and the grid's colours stay.
    void Clear(int where = flexClearEverywhere, int what = flexClearEverything);

    // --- columns and rows -------------------------------------------------------
    // Widths and heights in twips, kept exactly as set. Column (or row) -1 sets all.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    bool ColHidden(int col) const;
    void setColHidden(int col, bool hidden);

    // --- colours (Windows colour values) ---------------------------------------
    rt::WinColor BackColor() const { return backColor_; }
    void setBackColor(rt::WinColor c);
    rt::WinColor ForeColor() const { return foreColor_; }
    void setForeColor(rt::WinColor c);
    rt::WinColor BackColorFixed() const { return backColorFixed_; }
    void setBackColorFixed(rt::WinColor c);
    rt::WinColor ForeColorFixed() const { return foreColorFixed_; }
    void setForeColorFixed(rt::WinColor c);
    rt::WinColor BackColorSel() const { return backColorSel_; }
    void setBackColorSel(rt::WinColor c);
    rt::WinColor ForeColorSel() const { return foreColorSel_; }
    void setForeColorSel(rt::WinColor c);
    rt::WinColor BackColorBkg() const { return backColorBkg_; }
    void setBackColorBkg(rt::WinColor c);
    rt::WinColor GridColor() const { return gridColor_; }
    void setGridColor(rt::WinColor c);
    rt::WinColor GridColorFixed() const { return gridColorFixed_; }
    void setGridColorFixed(rt::WinColor c);
    rt::WinColor SheetBorder() const { return sheetBorder_; }
    void setSheetBorder(rt::WinColor c);
    // BackColor until set.
    rt::WinColor BackColorAlternate() const;
    void setBackColorAlternate(rt::WinColor c);
    // The colour properties by number (see the table at the top of this file). An
    // unknown id raises rt::errInvalidCall.
    void SetColorById(int dispId, rt::WinColor c);
    rt::WinColor ColorById(int dispId) const;

    // --- look and behaviour -----------------------------------------------------
    int SelectionMode() const { return selectionMode_; }
    void setSelectionMode(int mode);
    int HighLight() const { return highLight_; }
    void setHighLight(int mode);
    int ScrollBars() const { return scrollBars_; }
    void setScrollBars(int bars);
    // False suspends painting and scroll-bar updates during bulk changes; setting it
    // back to True brings the view up to date.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);
    void Refresh();
    QString FontName() const;
    void setFontName(const QString &name);
    double FontSize() const;
    void setFontSize(double points);
    bool FontBold() const;
    void setFontBold(bool bold);
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString &text) { setToolTip(text); }

    // --- place ------------------------------------------------------------------
    // Left, Top, Width, Height and Move (TwipsGeometry): twips in the parent, kept
    // exactly as set; the widget follows in pixels.
    // The control's own visibility flag (a grid on a hidden window can be Visible).
    bool Visible() const { return visible_; }
    void setVisible(bool visible) override;
    // The control's own enabled state (not its container's).
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void setEnabled(bool enabled) { QWidget::setEnabled(enabled); }
    QString Tag() const { return tag_; }
    void setTag(const QString &tag) { tag_ = tag; }
    // 0 to the front of its container, 1 to the back.
    void ZOrder(int position = 0);
    void SetFocus() { setFocus(Qt::OtherFocusReason); }

    // --- events -----------------------------------------------------------------
    // A left press on a non-fixed cell makes it current (RowColChange) before
    // MouseDown runs. Click follows a left release; DblClick follows a left double
    // click on a row that is not a heading row (MouseDown, MouseUp, Click, DblClick,
    // MouseUp for a double click). X, Y are twips relative to the grid;
    // on MouseMove, Button is the sum of the buttons held.
    std::function<void()> Click;
    std::function<void()> DblClick;
    rt::MouseHandler MouseDown;
    rt::MouseHandler MouseMove;
    rt::MouseHandler MouseUp;
    std::function<void()> RowColChange;
    // KeyCode is the key's Windows virtual-key code; a handler that sets it to 0
    // keeps the grid from acting on the key.
    std::function<void(int &KeyCode, int Shift)> KeyDown;
    std::function<void(int &KeyAscii)> KeyPress;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    static constexpr rt::WinColor kNoColor = 0xFFFFFFFFu;
    static constexpr int kDefaultColWidthTwips = 960;

    struct CellData {
        QString text;
        rt::WinColor fore = kNoColor;
        rt::WinColor back = kNoColor;
        qint8 alignment = -1;        // -1: the column's
        qint8 pictureAlignment = -1; // -1: left centre
        bool bold = false;
        std::shared_ptr<const GridPicture> picture;
    };
    struct RowData {
        std::vector<CellData> cells; // none until a cell is written, then one per column
        int height = -1;             // twips; -1: the default height
    };
    struct ColData {
        int width = -1; // twips; -1: the default width
        int alignment = flexAlignGeneral;
        bool hidden = false;
    };
    struct Range {
        int r1, c1, r2, c2;
    };

    void setCellPicture(int setting, int row1, int col1, int row2, int col2, const GridPicture &picture);
    void checkRow(int row) const;
    void checkCol(int col) const;
    void checkCell(int row, int col) const;
    Range range(int row1, int col1, int row2, int col2) const;
    const CellData *cellAt(int row, int col) const;
    CellData &cellRef(int row, int col);
    void setCurrent(int row, int col, bool notify);
    void dataChanged();
    void layoutChanged();
    void clampTopRow();
    void placeTwips(double left, double top, double width, double height) override;

    int defaultRowHeightTwips() const;
    int rowHeightPx(int row) const;
    int colWidthPx(int col) const;
    int fixedRowsHeightPx() const;
    int fixedColsWidthPx() const;
    int scrollableColsWidthPx() const;
    int clientWidthPx() const;
    int clientHeightPx() const;
    int maxTopRow() const;
    void barsNeeded(bool &vertical, bool &horizontal) const;
    long long totalRowsHeightPx() const;
    void updateScrollBars();
    void hitTest(const QPoint &viewportPos, int &row, int &col) const;
    void trackMouse(const QPoint &viewportPos);
    double twipsX(const QPoint &viewportPos) const;
    double twipsY(const QPoint &viewportPos) const;
    bool isHighlighted(int row, int col) const;

    std::vector<RowData> rows_;
    std::vector<ColData> cols_;
    int fixedRows_ = 1;
    int fixedCols_ = 0;
    int row_ = 1;
    int col_ = 0;
    int rowSel_ = 1;
    bool dragSelecting_ = false; // a left press on a non-fixed row, not yet released
    int topRow_ = 1;
    int topRowSet_ = -1; // the value last given to setTopRow, while it is in effect
    int leftPx_ = 0; // horizontal scroll of the non-fixed columns, in pixels
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    int rowHeightOverrides_ = 0; // rows with a height of their own
    int uniformRowHeight_ = -1;  // twips; -1: from the font
    mutable int fontRowHeight_ = -1; // twips, worked out from the font when first needed

    rt::WinColor backColor_;
    rt::WinColor foreColor_;
    rt::WinColor backColorFixed_;
    rt::WinColor foreColorFixed_;
    rt::WinColor backColorSel_;
    rt::WinColor foreColorSel_;
    rt::WinColor backColorBkg_;
    rt::WinColor gridColor_;
    rt::WinColor gridColorFixed_;
    rt::WinColor sheetBorder_;
    rt::WinColor backColorAlternate_ = kNoColor;

    int selectionMode_ = flexSelectionByRow;
    int highLight_ = flexHighlightAlways;
    int scrollBars_ = flexScrollBarBoth;
    bool redraw_ = true;
    bool updatingBars_ = false;
    bool barsPending_ = false;
    bool afterDblClick_ = false; // the release that ends a double click is no click
    bool visible_ = true;

    QString tag_;
};

// The download table's grid: the same control under its second name.
class MSFlexGrid : public VSFlexGrid {
    Q_OBJECT

public:
    using VSFlexGrid::VSFlexGrid;
};
