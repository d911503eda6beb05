// Checks shared by the tests of the song and video saves.
#pragma once

#include "platform/dialogs.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>

// The dialogs shown are the one note that a stream (a radio station, an mms, mmsh or
// rtsp video) has no length and cannot be saved.
inline void ExpectStreamCannotBeSavedNote(const std::vector<rt::DialogRecord> &records)
{
    ASSERT_EQ(records.size(), 1u);
    const rt::DialogRecord &note = records[0];
    EXPECT_EQ(note.kind, rt::DialogKind::MsgBox);
    EXPECT_EQ(note.prompt, QStringLiteral("很抱歉,在线电台无媒体长度,您不能下载!"));
    EXPECT_EQ(note.title, QStringLiteral("Error"));
    EXPECT_EQ(note.flags, rt::vbOKOnly | rt::vbInformation | rt::vbSystemModal);
}
