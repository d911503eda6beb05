// Song titles made into search words, and result-page pieces made into plain text.
#include "lists/titleclean.h"

#include "menus/Menu.h"

#include <gtest/gtest.h>

namespace {

class TitleClean : public ::testing::Test {
protected:
    void TearDown() override
    {
        Menu.Unload();
        Menu.Reset();
    }
    static void Option(bool on) { ::Menu->Sets[4].Checked = on; }
};

struct Case {
    const char *title;
    const char *cleaned;
};

TEST_F(TitleClean, OptionOnCutsBeforeTheEarliestCutCharacter)
{
    Option(true);
    const Case cases[] = {
        {"Song (Live)", "Song "},                        // the blank before the cut stays
        {"Song - remix 【DJ】", "Song "},                // the earliest wins, not the first listed
        {"Song【DJ】(x)", "Song"},
        {"(Intro) Song", ""},                            // starts with a cut character
        {"歌（现场版）", "歌"},
        {"a[b", "a"},
        {"a{b", "a"},
        {"a『b", "a"},
        {"a<b", "a"},
        {"a《b", "a"},
        {"a_b", "a"},
        {"  Plain  ", "  Plain  "},                      // nothing is trimmed
        {"Don＇t-Stop", "Don't"},
        {"", ""},
    };
    for (const Case &c : cases) {
        QString title = QString::fromUtf8(c.title);
        const QString returned = CleanSongTitle(title);
        EXPECT_EQ(title, QString::fromUtf8(c.cleaned)) << c.title;
        EXPECT_EQ(returned, title) << c.title;
    }
}

TEST_F(TitleClean, OptionOffOnlyMendsFullWidthApostrophes)
{
    Option(false);
    const Case cases[] = {
        {"Song (Live) - remix", "Song (Live) - remix"},
        {"Don＇t ＇Stop＇", "Don't 'Stop'"},
    };
    for (const Case &c : cases) {
        QString title = QString::fromUtf8(c.title);
        EXPECT_EQ(CleanSongTitle(title), QString::fromUtf8(c.cleaned)) << c.title;
        EXPECT_EQ(title, QString::fromUtf8(c.cleaned)) << c.title;
    }
}

TEST(StripHtmlTags, RemovesCompleteTagsOnlyWhileTheyStartBeforeAnyCloser)
{
    const Case cases[] = {
        {"<b>Song</b>", "Song"},
        {"  <a href=\"x\">A</a> &nbsp;<a href=\"x\">B</a>  ", "A &nbsp;B"},  // same tag everywhere, entity stays
        {"x > y <b>z</b>", "x > y <b>z</b>"},                                 // ">" first: tags stay
        {"<i>a</i> b < c <u>d</u>", "a b d"}, // a lone "<" takes the text up to the next ">"
        {"a <b", "a <b"}, // "<" without ">"
        {"歌词", "未知"},
        {"<font>好歌词</font>", "好未知"},
        {"<<b>>", ">"},
        {"", ""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.title);
        const QString before = text;
        EXPECT_EQ(StripHtmlTags(text), QString::fromUtf8(c.cleaned)) << c.title;
        EXPECT_EQ(text, before);
    }
}

} // namespace
