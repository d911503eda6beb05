// The generation counter of superseding work, and the shared-state reset beside it.
#include "app/generation.h"

#include "app/globals.h"

#include <gtest/gtest.h>

TEST(WorkGeneration, OnlyTheNewestTicketIsCurrent)
{
    WorkGeneration kind;
    const auto first = kind.Start();
    EXPECT_FALSE(kind.Overtaken(first));
    const auto second = kind.Start();
    EXPECT_TRUE(kind.Overtaken(first));
    EXPECT_FALSE(kind.Overtaken(second));
    kind.Supersede();
    EXPECT_TRUE(kind.Overtaken(second));
}

TEST(WorkGeneration, KindsAreIndependent)
{
    WorkGeneration songs, lyrics;
    const auto song = songs.Start();
    lyrics.Start();
    lyrics.Start();
    EXPECT_FALSE(songs.Overtaken(song));
}

// Resetting the shared state between cases puts the variables back but never the
// counters: a fill started before the reset must not pass for one started after it.
TEST(WorkGeneration, SharedStateResetKeepsOlderTicketsOvertaken)
{
    PlayingList = 2;
    CurrentTitle = QStringLiteral("Song");
    DockedWindows[dockLrc] = true;
    const auto before = OnlineFillGeneration.Start();
    ResetSharedState();
    EXPECT_EQ(PlayingList, 0);
    EXPECT_TRUE(CurrentTitle.isEmpty());
    EXPECT_FALSE(DockedWindows[dockLrc]);
    const auto after = OnlineFillGeneration.Start();
    EXPECT_GT(after, before) << "the counter went on counting";
    EXPECT_TRUE(OnlineFillGeneration.Overtaken(before));
    EXPECT_FALSE(OnlineFillGeneration.Overtaken(after));
}
