// The tag editor from end to end on libmpv: a local MP3 made at test time plays, the
// tag button opens the tag window on it, a changed title is saved into the file while
// the song goes on playing, and opening the window again shows the change.
#include "player/main_window_fixture.h"

#include "platform/cp936.h"
#include "platform/events.h"
#include "platform/mpv_engine.h"
#include "support/clips.h"
#include "tags/id3tag.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

class TagE2E : public MainWindowFixture {
protected:
    static void SetUpTestSuite() { rt::MpvEngine::SetDefaultOutputs(QStringLiteral("null"), QStringLiteral("null")); }

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        frmMain::SetEngineFactory(nullptr);
        ASSERT_TRUE(dir.isValid());
        rt::SetSleepHook([](int) {});
        fm = &LoadMain();
        Menu->Sets[0].Checked = false;
        Menu->Sets[1].Checked = false;
    }
    void TearDown() override
    {
        if (frmMain.IsLoaded()) {
            frmMain->Timer1.setEnabled(false);
            frmMain->MP->controls.stop();
        }
        MainWindowFixture::TearDown();
        rt::SetSleepHook(nullptr);
    }

    void PlayLocal(const QString &path)
    {
        fm->MP->setURL(path);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fm->MP->playState() == rt::mpsPlaying; }, 15000));
        ASSERT_EQ(fm->ID3TAG[0]->Tag(), QStringLiteral("编辑ID3-Tag"));
    }

    QTemporaryDir dir;
    class frmMain *fm = nullptr;
};

TEST_F(TagE2E, EditTheTagOfThePlayingMp3)
{
    const QString path = MakeMp3Clip(dir.path(), 6.0, QStringLiteral("Song"), QStringLiteral("Singer"));
    if (path.isEmpty())
        GTEST_SKIP() << "lame is not installed";
    const qint64 size = QFileInfo(path).size();
    ASSERT_EQ(CheckID3Tag(path), 0);
    PlayLocal(path);

    fm->ID3TAG_Click(0);
    ASSERT_TRUE(frmID3Tag.IsLoaded());
    EXPECT_EQ(frmID3Tag->txtFileName->Text(), path);
    EXPECT_FALSE(frmID3Tag->Label5->Visible());
    frmID3Tag->txtSongName->setText(QStringLiteral("月亮代表我的心"));
    frmID3Tag->txtArtist->setText(QStringLiteral("邓丽君"));
    frmID3Tag->cmbGenra->setListIndex(13);
    dialogs->answerMsgBox(rt::vbOK);
    frmID3Tag->Image3_Click(0);
    ASSERT_EQ(dialogs->records().size(), 1u);
    EXPECT_EQ(dialogs->records()[0].iconPart(), int(rt::vbInformation));
    EXPECT_EQ(QFileInfo(path).size(), size + 128);
    EXPECT_EQ(CheckID3Tag(path), 1);

    // The song plays on past the save.
    const double at = fm->MP->controls.currentPosition();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fm->MP->controls.currentPosition() > at + 0.3; }, 10000));
    EXPECT_EQ(fm->MP->playState(), rt::mpsPlaying);

    fm->ID3TAG_Click(0);
    EXPECT_EQ(frmID3Tag->txtSongName->Text(), QStringLiteral("月亮代表我的心"));
    EXPECT_EQ(frmID3Tag->txtArtist->Text(), QStringLiteral("邓丽君"));
    EXPECT_EQ(frmID3Tag->cmbGenra->Text(), QStringLiteral("Pop"));
    frmID3Tag->T1_Click();

    // A second save overwrites the trailer in place; the file plays from the start.
    fm->ID3TAG_Click(0);
    frmID3Tag->txtSongName->setText(QStringLiteral("Again"));
    dialogs->answerMsgBox(rt::vbOK);
    frmID3Tag->Image3_Click(0);
    EXPECT_EQ(QFileInfo(path).size(), size + 128);
    fm->MP->controls.stop();
    fm->MP->setURL(path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fm->MP->playState() == rt::mpsPlaying; }, 15000));
}

} // namespace
