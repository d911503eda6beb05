// The chart table of the chart menu: for each of the 47 chart items (Menu.BList, 0 to
// 46) the reader that reads it and the sub-index that picks the reader's page. The
// pages of one reader are spread over the menu; every sub-index of every reader is
// used once. The local list takes no sub-index (-1 here).
#pragma once

#include "lists/chartreaders.h"

#include <array>

struct ChartTableRow {
    ChartReader Reader;
    int Sub;
};

inline constexpr int kChartCount = 47;

const std::array<ChartTableRow, kChartCount> &ChartTable();
