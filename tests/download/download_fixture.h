// The download control on the hidden download window, watched through its events,
// against the fixture server, with a temporary folder for the files.
#pragma once

#include "app/globals.h"
#include "download/Donload.h"
#include "download/Downloader.h"
#include "platform/http.h"
#include "support/fixture_server.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

struct Completion {
    long maxBytes = 0;
    QString saveFile;
    bool loadError = false;
};

class DownloaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPageLimit = rt::PageSizeLimit();
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(dir.isValid());
        SongDownloading = false;
        SongDownloadPath.clear();
        control = Donload->Downloader1;
        ASSERT_NE(control, nullptr);
        control->DownloadProgress = [this](long &cur, long &max, QString &file) {
            progress.push_back({cur, max, file});
        };
        // The host window's handler stays in place; the test watches it too.
        control->DownloadComplete = [this](long &max, QString &file, bool &loadError) {
            completions.push_back({max, file, loadError});
            Donload->Downloader1_DownloadComplete(max, file, loadError);
        };
    }

    void TearDown() override
    {
        // A test that lowered the page size limit and stopped half-way leaves it as it was.
        rt::SetPageSizeLimit(savedPageLimit);
        Donload.Unload();
        Donload.Reset();
        ResetSharedState();
    }

    // Waits (bounded) until n completions have arrived.
    bool WaitForCompletions(size_t n, int ms = 10000)
    {
        return QTest::qWaitFor([&] { return completions.size() >= n; }, ms);
    }

    QString Path(const QString &name) const { return dir.filePath(name); }

    // The bytes written so far into the replacement of a file: the largest file of the
    // folder that this process holds open and that is not the file itself.
    qint64 WrittenSoFar(const QString &file) const
    {
        qint64 most = 0;
        const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
        for (const QString &fd : fds) {
            const QString link = QStringLiteral("/proc/self/fd/") + fd;
            const QString target = QFileInfo(link).symLinkTarget();
            if (target.startsWith(dir.path() + QLatin1Char('/')) && target != file)
                most = std::max(most, QFileInfo(link).size());
        }
        return most;
    }
    QString Status() const { return Donload->Text1->Text(); }

    struct Progress {
        long cur, max;
        QString file;
    };

    FixtureServer server;
    qint64 savedPageLimit = 0;
    QTemporaryDir dir;
    Downloader *control = nullptr;
    std::vector<Progress> progress;
    std::vector<Completion> completions;
};

inline QByteArray Bytes(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(i * 7 + 3);
    return b;
}
