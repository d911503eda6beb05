// A fixture that loads the main window (and with it every window its load opens) on
// a fresh program folder, with a scripted media engine, no real dialog and no real
// end of the process, and leaves every window unloaded and reset afterwards.
#pragma once

#include "app/About.h"
#include "app/Start.h"
#include "app/globals.h"
#include "info/Detail.h"
#include "info/QQPai.h"
#include "info/frmNet.h"
#include "lists/frmList.h"
#include "lists/frmstate.h"
#include "lyrics/LrcDown.h"
#include "lyrics/frmLrc.h"
#include "menus/Menu.h"
#include "pictures/PicList.h"
#include "tags/frmID3Tag.h"
#include "player/frmMain.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "support/scripted_engine.h"
#include "video/MTV.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedState();
        QDir(rt::AppPath()).removeRecursively();
        rt::SeedProgramFolder();
        SetEndProgramHook([this] { ++ends; });
        frmMain::SetEngineFactory([] { return std::make_unique<ScriptedEngine>(); });
        dialogs = std::make_unique<rt::DialogScript>();
    }

    void TearDown() override
    {
        UnloadEverything();
        dialogs.reset();
        frmMain::SetEngineFactory(nullptr);
        SetEndProgramHook([] {});
        ReleaseInstanceSemaphore();
        QDir(rt::AppPath()).removeRecursively();
    }

    static void UnloadEverything()
    {
        frmMain.Unload();
        frmList.Unload();
        frmstate.Unload();
        frmNet.Unload();
        frmLrc.Unload();
        PicList.Unload();
        LrcDown.Unload();
        QQPai.Unload();
        MTV.Unload();
        Detail.Unload();
        About.Unload();
        Menu.Unload();
        frmID3Tag.Unload();
        frmMain.Reset();
        frmList.Reset();
        frmstate.Reset();
        frmNet.Reset();
        frmLrc.Reset();
        PicList.Reset();
        LrcDown.Reset();
        QQPai.Reset();
        MTV.Reset();
        Detail.Reset();
        About.Reset();
        Menu.Reset();
        frmID3Tag.Reset();
        ResetSharedState();
    }

    // Writes a file under the program folder (code page 936, as the program's files).
    static void WriteProgramFile(const QString &relative, const QStringList &lines)
    {
        const QString path = rt::AppPath() + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        rt::TextFile f(path, rt::TextFile::Mode::Output);
        for (const QString &line : lines)
            f.Print(line);
        f.Close();
    }

    static QByteArray ReadProgramFile(const QString &relative)
    {
        QFile f(rt::AppPath() + relative);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Loads the main window as the start-up does.
    class frmMain &LoadMain()
    {
        frmMain.peek().Load();
        return frmMain.peek();
    }

    int ends = 0;
    std::unique_ptr<rt::DialogScript> dialogs;
};
