// The menu tests' shared set-up: the program loaded on a fresh program folder with a
// scripted player, every site of the program pointing at one fixture server, play
// lists written to order, and readers for what the menus leave behind (list files,
// the configuration, the boxes shown).
#pragma once

#include "player/main_window_fixture.h"

#include "app/config.h"
#include "app/grids.h"
#include "lists/frmList.h"
#include "platform/menus.h"
#include "platform/vsflexgrid.h"
#include "support/fixture_server.h"

#include <QDirIterator>
#include <QStringList>
#include <QTest>

class MenusFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(server.start());
        WriteSites();
    }

    void TearDown() override
    {
        rt::SetPopupResponder({});
        if (frmMain.IsLoaded()) {
            frmMain->Timer1.setEnabled(false);
            frmMain->Timer2.setEnabled(false);
        }
        ResetSharedState();
        MainWindowFixture::TearDown();
    }

    // The sites of the program on the fixture server; extra lines go into [sites].
    void WriteSites(const QStringList &extra = {}, int timeoutSeconds = 10)
    {
        const QString base = server.base();
        QStringList lines{QStringLiteral("[sites]"),
                          QStringLiteral("sogou=") + base + QLatin1Char('/'),
                          QStringLiteral("baidu=") + base + QLatin1Char('/'),
                          QStringLiteral("soso=") + base + QLatin1Char('/'),
                          QStringLiteral("sogoulisten=") + base + QLatin1Char('/'),
                          QStringLiteral("sogouasf=127.0.0.1"),
                          QStringLiteral("musicsite=") + base,
                          QStringLiteral("videosite=") + base + QLatin1Char('/'),
                          QStringLiteral("picturesite=") + base + QLatin1Char('/'),
                          QStringLiteral("addurlexample=http://127.0.0.1/example.mp3")};
        lines << extra;
        lines << QStringLiteral("[network]") << QStringLiteral("timeout=%1").arg(timeoutSeconds);
        WriteProgramFile(QStringLiteral("bin/sites.ini"), lines);
    }

    // Loads the program: the play-list menu is built from the list files there are.
    void Start()
    {
        fm = &LoadMain();
        engine = dynamic_cast<ScriptedEngine *>(fm->MP->engine());
        ASSERT_NE(engine, nullptr);
        // Quiet around the songs: no lyrics window, no lyrics download.
        frmLrc->Hide();
        Menu->Sets[6].Checked = false;
    }

    // A list file line: four quoted fields.
    static QString SongLine(const QString &title, const QString &singer = QStringLiteral("未知"),
                            const QString &time = QStringLiteral("00:00"), const QString &path = QString())
    {
        return QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\"")
            .arg(title, singer, time,
                 path.isEmpty() ? QStringLiteral("/music/") + title + QStringLiteral(".mp3") : path);
    }

    // A list file of the songs named.
    void WriteList(const QString &name, const QStringList &titles)
    {
        QStringList lines;
        for (const QString &t : titles)
            lines << SongLine(t);
        WriteProgramFile(QStringLiteral("playlist/") + name + QStringLiteral(".lst"), lines);
    }

    static QByteArray ListBytes(const QString &name)
    {
        return ReadProgramFile(QStringLiteral("playlist/") + name + QStringLiteral(".lst"));
    }

    static bool ListExists(const QString &name)
    {
        return QFileInfo::exists(rt::AppPath() + QStringLiteral("playlist/") + name + QStringLiteral(".lst"));
    }

    // The captions of the play-list menu, in menu order, the current one marked "*".
    static QStringList ListItems()
    {
        QStringList out;
        for (int i : Menu->LList.Indexes())
            out << Menu->LList[i].Caption + (Menu->LList[i].Checked ? QStringLiteral("*") : QString());
        return out;
    }

    // Makes the list of that caption current, as the start would have.
    static void MakeCurrent(const QString &caption)
    {
        for (int i : Menu->LList.Indexes())
            Menu->LList[i].Checked = Menu->LList[i].Caption == caption;
        CurrentListName = caption;
        frmMain->LoadLST();
    }

    // The titles of the play-list grid, up to its first untitled row.
    static QStringList GridTitles(VSFlexGrid &grid)
    {
        QStringList out;
        for (int r = 1; r < grid.Rows() && !grid.TextMatrix(r, 1).trimmed().isEmpty(); ++r)
            out << grid.TextMatrix(r, 1);
        return out;
    }

    // The texts of the message boxes shown so far.
    QStringList Messages() const
    {
        QStringList out;
        for (const rt::DialogRecord &r : dialogs->records())
            if (r.kind == rt::DialogKind::MsgBox)
                out << r.prompt;
        return out;
    }

    static QString ConfigText() { return QString::fromLocal8Bit(ReadProgramFile(QStringLiteral("bin/config.ini"))); }
    static void RemoveConfig() { QFile::remove(ConfigFilePath()); }
    static bool ConfigWritten() { return QFileInfo::exists(ConfigFilePath()); }

    // Every file under the program folder but the play-list folder, the configuration
    // and the picture cache, with its bytes.
    static QMap<QString, QByteArray> FilesOutsideThePlayLists()
    {
        QMap<QString, QByteArray> files;
        const QString root = rt::AppPath();
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString rel = path.mid(root.size());
            if (rel.startsWith(QLatin1String("playlist/")) || rel == QLatin1String("bin/config.ini") ||
                rel.startsWith(QLatin1String("bin/PicTmp")))
                continue;
            QFile f(path);
            files.insert(rel, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
        }
        return files;
    }

    // Chooses the item of that caption when the menu pops up next ("" dismisses it).
    void Choose(const QString &caption)
    {
        rt::ClearPopupRecords();
        rt::SetPopupResponder([caption](rt::MenuItem &menu, QPoint) -> rt::MenuItem * {
            return caption.isEmpty() ? nullptr : rt::FindMenuItem(menu, caption);
        });
    }

    FixtureServer server;
    class frmMain *fm = nullptr;
    ScriptedEngine *engine = nullptr;
};
