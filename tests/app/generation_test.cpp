// The generation counter of superseding work.
#include "app/generation.h"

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
