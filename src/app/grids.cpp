#include "app/grids.h"

#include "lists/chartframe.h"
#include "lists/frmList.h"
#include "lists/frmstate.h"
#include "lyrics/LrcDown.h"
#include "player/frmMain.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/units.h"
#include "platform/vsflexgrid.h"
#include "video/MTV.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <unordered_map>

namespace {

// The text without its leading and trailing blanks, as Trim gives it, without a copy.
QStringView TrimmedView(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.sliced(b, e - b);
}

const rt::WinColor kRowText = rt::RGB(76, 97, 143);

// The index that serves the play-list load running now, if any.
PlayListLoadIndex *ActiveLoadIndex = nullptr;

// The row number as the grids show it: three digits at least.
QString RowNumber(int row)
{
    return rt::Format(row, QStringLiteral("000"));
}

// What every set-up does first: clear, row count, headings, alignments, widths and
// the colour set.
void Layout(VSFlexGrid &grid, int rows, const QStringList &headings, std::initializer_list<int> widths,
            int lastLeftAlignedCol)
{
    grid.Clear();
    if (grid.Cols() != headings.size())
        grid.setCols(int(headings.size()));
    grid.setRows(rows);
    for (int c = 0; c < headings.size(); ++c)
        grid.setTextMatrix(0, c, headings[c]);
    for (int c = 0; c <= lastLeftAlignedCol; ++c)
        grid.setColAlignment(c, flexAlignLeftCenter);
    int c = 0;
    for (int w : widths)
        grid.setColWidth(c++, w);
    ApplyGridColors(grid);
}

const QStringList &SongHeadings()
{
    static const QStringList h{QStringLiteral("序号"), QStringLiteral("歌名"), QStringLiteral("歌手"),
                               QStringLiteral("时间"), QStringLiteral("PATH")};
    return h;
}

// The adders of the online and chart-index grids write into the row before the new
// last row, so that one empty spare row stays at the end.
int AppendBeforeSpare(VSFlexGrid &grid)
{
    grid.AddItem(QString());
    const int row = grid.Rows() - 2;
    grid.setRow(row);
    grid.setTextMatrix(row, 0, RowNumber(row));
    return row;
}

} // namespace

void ApplyGridColors(VSFlexGrid &grid)
{
    const rt::WinColor white = rt::RGB(255, 255, 255);
    grid.setBackColor(white);
    grid.setForeColor(kRowText);
    grid.SetColorById(20, rt::RGB(241, 249, 252));
    grid.SetColorById(21, kRowText);
    grid.SetColorById(22, rt::RGB(38, 100, 199));
    grid.SetColorById(23, white);
    grid.SetColorById(24, white);
    grid.SetColorById(43, rt::RGB(189, 215, 231));
    grid.SetColorById(44, rt::RGB(189, 215, 231));
    grid.SetColorById(83, rt::RGB(189, 215, 231));
    grid.SetColorById(96, rt::RGB(241, 249, 252));
}

void SetupPlayListGrid()
{
    Layout(*frmList->MSF, 2, SongHeadings(), {450, 2000, 1000, 570, 10}, 3);
}

void SetupResultGrid()
{
    // A new fill: the reason the last one could not have its page goes.
    ClearLoadingProblem();
    Layout(*frmList->MSF1, 2, SongHeadings(), {450, 2000, 1000, 570, 10}, 3);
}

void SetupChartListGrid()
{
    Layout(*frmList->MSF2, 2, {QStringLiteral("序号"), QStringLiteral("榜单名"), QStringLiteral("歌手")},
           {450, 3570, 10}, 1);
}

void SetupMonitorGrid()
{
    VSFlexGrid &grid = *frmstate->MSF;
    Layout(grid, 36, {QStringLiteral("No."), QStringLiteral("Item"), QStringLiteral("Value"), QStringLiteral(" ")},
           {450, 1000, 6260, 10}, 2);
    for (int row = 1; row <= 35; ++row)
        grid.setTextMatrix(row, 0, RowNumber(row));
    static const char *const labels[] = {"SearchEngine", "SongName", "SearchChr.", "ListSinger", "AlbumArts",
                                         "RealUrl",      "Count",    "Entry1",     "Online",     "M3UList",
                                         "PlayRow",      "PlayList", "DecodeMod",  "LrcEngine",  "PlayMod"};
    for (int row = 1; row <= 15; ++row)
        grid.setTextMatrix(row, 1, QString::fromLatin1(labels[row - 1]));
    for (int row = 16; row <= 35; ++row)
        grid.setTextMatrix(row, 1, QStringLiteral("ReUrl") + rt::Format(row - 15, QStringLiteral("00")));
}

void SetupLrcDownGrid()
{
    Layout(*LrcDown->MSF, 15,
           {QStringLiteral("No."), QStringLiteral("歌曲名"), QStringLiteral("歌手"), QStringLiteral(" ")},
           {450, 2000, 1320, 10}, 3);
}

void SetupVideoGrid()
{
    Layout(*MTV->MSF, 8, {QStringLiteral("No."), QStringLiteral("歌曲名"), QStringLiteral("歌手"), QStringLiteral(" ")},
           {450, 2400, 1320, 10}, 3);
}

// The trimmed titles and paths of the play-list grid's rows, each with the topmost
// row that holds it.
struct PlayListLoadIndex::Sets {
    // Looked up by a view of the text, so that finding costs no copy.
    struct Hash {
        using is_transparent = void;
        size_t operator()(QStringView s) const noexcept { return qHash(s); }
    };
    using Set = std::unordered_map<QString, int, Hash, std::equal_to<>>;
    Set titles;
    Set paths;
    bool current = false; // the sets describe the grid as it is

    // The trimmed text as a string: the cell's own (shared, not copied) when it has
    // no blanks to trim.
    static QString key(QStringView trimmed, const QString &cell)
    {
        return trimmed.size() == cell.size() ? cell : trimmed.toString();
    }
    void add(int row, QStringView title, const QString &titleCell, QStringView path, const QString &pathCell)
    {
        if (titles.find(title) == titles.end())
            titles.emplace(key(title, titleCell), row);
        if (paths.find(path) == paths.end())
            paths.emplace(key(path, pathCell), row);
    }
    // The topmost row with the title or the path; -1 when none has either.
    int find(QStringView title, QStringView path) const
    {
        const auto t = titles.find(title);
        const auto p = paths.find(path);
        const int byTitle = t == titles.end() ? -1 : t->second;
        const int byPath = p == paths.end() ? -1 : p->second;
        if (byTitle < 0 || byPath < 0)
            return std::max(byTitle, byPath);
        return std::min(byTitle, byPath);
    }
};

PlayListLoadIndex::PlayListLoadIndex() : sets_(new Sets), outer_(ActiveLoadIndex)
{
    ActiveLoadIndex = this;
}

PlayListLoadIndex::~PlayListLoadIndex()
{
    ActiveLoadIndex = outer_;
    // An outer load's sets may be out of step with what this load did to the grid.
    if (outer_)
        outer_->sets_->current = false;
    delete sets_;
}

namespace {

// Drops the untitled rows that pad the grid and finds the first row holding the same
// title or path, in one pass over the cells in place. The pass runs upwards, so a
// blank row removed above a match moves it up by one.
int DropBlankRowsAndFindDuplicate(VSFlexGrid &grid, QStringView title, QStringView path)
{
    int dup = -1;
    for (int row = grid.Rows() - 1; row >= 1; --row) {
        const QStringView rowTitle = TrimmedView(grid.CellText(row, 1));
        if (rowTitle.isEmpty()) {
            grid.RemoveItem(row);
            if (dup > row)
                --dup;
        } else if (rowTitle == title || TrimmedView(grid.CellText(row, 4)) == path) {
            dup = row;
        }
    }
    return dup;
}

// Drops the untitled rows that pad the play-list grid at its end.
void DropPadding(VSFlexGrid &grid)
{
    while (grid.Rows() > 1 && TrimmedView(grid.CellText(grid.Rows() - 1, 1)).isEmpty())
        grid.RemoveItem(grid.Rows() - 1);
}

// A song grid never has fewer than 20 rows.
void AtLeastTwentyRows(VSFlexGrid &grid)
{
    if (grid.Rows() < 20)
        grid.setRows(20);
}

// Appends a song row below the titled rows of the play-list grid, whose padding has
// been dropped, selects it and numbers it; the new row's index.
int AppendSongRow(VSFlexGrid &grid, const QString &Title, const QString &Singer, const QString &Time,
                  const QString &Path)
{
    grid.AddItem(QString());
    const int row = grid.Rows() - 1;
    grid.setRow(row);
    grid.setTextMatrix(row, 0, RowNumber(row));
    grid.setTextMatrix(row, 1, Title);
    grid.setTextMatrix(row, 2, Singer);
    grid.setTextMatrix(row, 3, Time);
    grid.setTextMatrix(row, 4, Path);
    return row;
}

} // namespace

void AddSongOfListFile(const QString &Title, const QString &Singer, const QString &Time, const QString &Path)
{
    if (rt::Trim(Path).isEmpty())
        return;
    VSFlexGrid &grid = *frmList->MSF;
    // Every row but the padding at the end is titled.
    DropPadding(grid);
    AppendSongRow(grid, Title, Singer, Time, Path);
    AtLeastTwentyRows(grid);
}

void AddSongToPlayList(const QString &Title, const QString &Singer, const QString &Time, const QString &Path,
                       bool PlayNow)
{
    if (rt::Trim(Path).isEmpty())
        return;
    VSFlexGrid &grid = *frmList->MSF;

    const QStringView title = TrimmedView(Title);
    const QStringView path = TrimmedView(Path);
    PlayListLoadIndex::Sets *sets = ActiveLoadIndex ? ActiveLoadIndex->sets_ : nullptr;
    int dup = -1;
    if (sets && sets->current) {
        // Every row but the padding at the end is titled: drop the padding and ask the sets.
        DropPadding(grid);
        dup = sets->find(title, path);
    } else {
        dup = DropBlankRowsAndFindDuplicate(grid, title, path);
        if (sets) {
            sets->titles.clear();
            sets->paths.clear();
            for (int row = 1; row < grid.Rows(); ++row) {
                const QString &rowTitle = grid.CellText(row, 1);
                const QString &rowPath = grid.CellText(row, 4);
                sets->add(row, TrimmedView(rowTitle), rowTitle, TrimmedView(rowPath), rowPath);
            }
            sets->current = true;
        }
    }

    if (dup < 0) {
        const int row = AppendSongRow(grid, Title, Singer, Time, Path);
        if (sets)
            sets->add(row, title, Title, path, Path);
        if (PlayNow) {
            frmMain->Timer1.setEnabled(false);
            frmMain->MP->controls.stop();
            frmMain->MP->setURL(grid.TextMatrix(row, 4));
            frmMain->MP->controls.play();
        }
        AtLeastTwentyRows(grid);
        return;
    }

    grid.setTopRow(dup <= 6 ? 0 : dup - 6);
    grid.setRow(dup);
    AtLeastTwentyRows(grid);
    const QString crlf = QStringLiteral("\r\n");
    const QString prompt = QStringLiteral("添加的歌曲与本列表中现有歌曲重复!") + crlf +
                           QStringLiteral("替换原有链接请点击确定,否则点取消") + crlf + QStringLiteral("原有链接:") +
                           grid.TextMatrix(dup, 4) + crlf + QStringLiteral("当前链接:") + Path;
    const int answer = rt::MsgBox(prompt, rt::vbOKCancel + rt::vbInformation + rt::vbSystemModal,
                                  QStringLiteral("添加歌曲重复,请选择..."));
    // The prompt pumped events: whatever ran meanwhile may have changed the grid.
    if (ActiveLoadIndex)
        ActiveLoadIndex->sets_->current = false;
    if (answer != rt::vbOK)
        return;
    grid.setTextMatrix(dup, 4, Path);
    grid.setCell(flexcpForeColor, dup, 0, dup, 3, QVariant::fromValue<uint>(kRowText));
    frmMain->SaveList();
}

void AddResultRow(const QString &Title, const QString &Singer, const QString &Time, const QString &Path)
{
    VSFlexGrid &grid = *frmList->MSF1;
    const int row = AppendBeforeSpare(grid);
    grid.setTextMatrix(row, 1, Title);
    grid.setTextMatrix(row, 2, Singer);
    grid.setTextMatrix(row, 3, Time);
    grid.setTextMatrix(row, 4, Path);
}

void AddChartNameRow(const QString &Name)
{
    VSFlexGrid &grid = *frmList->MSF2;
    const int row = AppendBeforeSpare(grid);
    grid.setTextMatrix(row, 1, Name);
}
