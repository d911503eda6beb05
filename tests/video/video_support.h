// The video tests' shared set-up: the main window with scripted players (the video
// window's too), the site settings pointing at two fixture servers (the site and the
// host of the path script), and result pages made to order.
#pragma once

#include "player/main_window_fixture.h"

#include "support/fixture_server.h"
#include "video_pages.h"
#include "video/MTV.h"

#include <QStringList>
#include <QTemporaryDir>

class VideoFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(site.start());
        ASSERT_TRUE(scripts.start());
        ASSERT_TRUE(dir.isValid());
        WriteSites(site.base() + QLatin1Char('/'), scripts.url(QStringLiteral("/v/js/path.js")),
                   site.url(QStringLiteral("/default/")));
        if (realPlayers)
            frmMain::SetEngineFactory(nullptr); // both players on libmpv
        fm = &LoadMain();
        if (!realPlayers) {
            song = dynamic_cast<ScriptedEngine *>(fm->MP->engine());
            ASSERT_NE(song, nullptr);
            auto engine = std::make_unique<ScriptedEngine>();
            video = engine.get();
            MTV->WMP->setEngine(std::move(engine));
        }
    }

    void TearDown() override
    {
        if (MTV.IsLoaded())
            MTV->WMP->setFullScreen(false);
        ResetSharedState();
        MainWindowFixture::TearDown();
    }

    void WriteSites(const QString &root, const QString &pathScript, const QString &defaultBase)
    {
        WriteProgramFile(QStringLiteral("bin/sites.ini"),
                         {QStringLiteral("[sites]"), QStringLiteral("videosite=") + root,
                          QStringLiteral("videopath=") + pathScript, QStringLiteral("videobase=") + defaultBase,
                          QStringLiteral("[network]"), QStringLiteral("timeout=10")});
    }

    // The route of result page `page` for the keyword (already encoded).
    void RoutePage(const QString &encodedKeyword, int page, const FixtureResponse &response)
    {
        site.route(QStringLiteral("/mtv/search.php?search=1&keywords=%1&page=%2").arg(encodedKeyword).arg(page),
                   response);
    }

    // The page numbers of the search requests received, in order.
    QList<int> RequestedPages() const
    {
        QList<int> pages;
        for (const QString &r : site.requests())
            if (r.contains(QLatin1String("/mtv/search.php")))
                pages << r.section(QStringLiteral("&page="), 1).toInt();
        return pages;
    }

    // Types the words into the search box and presses the search button.
    void Search(const QString &words)
    {
        MTV->Text2->setText(words);
        rt::Integer zero = 0;
        MTV->Image99_Click(zero);
    }

    QStringList GridRow(int row) const
    {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << MTV->MSF->TextMatrix(row, c);
        return cells;
    }

    bool realPlayers = false; // set before SetUp: libmpv plays the song and the video
    FixtureServer site;
    FixtureServer scripts;
    QTemporaryDir dir;
    class frmMain *fm = nullptr;
    ScriptedEngine *song = nullptr;
    ScriptedEngine *video = nullptr;
};
