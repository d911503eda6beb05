// Pictures as the windows show them: a page of 20 thumbnails decoded from 1024 x 768
// JPEGs and drawn into the picture list's thumbnails, and the 20 pictures of a set
// (1920 x 1200 JPEGs) stepped through in the viewer, which fits each to the screen.
#include "app/globals.h"
#include "pictures/PicList.h"
#include "pictures/ShowPic.h"
#include "platform/paths.h"
#include "platform/picture.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "support/qt_bench.h"

namespace {

// A photo-like JPEG: gradients with some noise, so that it does not compress to
// nothing.
void WritePhoto(const QString &path, int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, QColor::fromHsv(seed * 17 % 360, 160, 220));
    g.setColorAt(1, QColor::fromHsv(seed * 53 % 360, 200, 90));
    p.fillRect(image.rect(), g);
    QRandomGenerator random{quint32(seed)};
    for (int i = 0; i < 400; ++i) {
        p.setPen(QColor::fromRgb(random.generate()));
        p.drawEllipse(QPoint(random.bounded(width), random.bounded(height)), random.bounded(60), random.bounded(60));
    }
    p.end();
    image.save(path, "JPEG", 85);
}

QStringList thumbnails;

void BM_ThumbnailPage(benchmark::State &state)
{
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            rt::Image *t = PicList->Image1[i];
            t->setPicture(rt::LoadPicture(thumbnails[i]));
            benchmark::DoNotOptimize(t->grab());
        }
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_ThumbnailPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SetInTheViewer(benchmark::State &state)
{
    ShowPic->MyChongD_vkq();
    for (auto _ : state) {
        ShowPic->PictureIndex = 0;
        for (int i = 0; i < 20; ++i) {
            ShowPic->MyMwitch();
            benchmark::DoNotOptimize(ShowPic->Pd->grab());
        }
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_SetInTheViewer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    UseTemporaryProgramFolders(home);
    // The viewer fits pictures to a 1024 x 768 screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QFile screens(home.filePath(QStringLiteral("screens.json")));
        if (screens.open(QIODevice::WriteOnly))
            screens.write(R"({"screens":[{"name":"bench","x":0,"y":0,"width":1024,"height":768,)"
                          R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    }
    return RunQtBenchmarks(argc, argv, [&] {
        PictureSinger = QStringLiteral("bench");
        const QString thumbs = rt::AppPath() + QStringLiteral("bin/PicTmp/bench/");
        const QString set = thumbs + QStringLiteral("StarShow/");
        QDir().mkpath(set);
        for (int i = 0; i < 20; ++i) {
            thumbnails << thumbs + QStringLiteral("t%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
            WritePhoto(thumbnails.last(), 1024, 768, i);
            WritePhoto(set + QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0')), 1920, 1200, 100 + i);
        }
        SetFiles[0] = set + QStringLiteral("p00.jpg");
        ViewerOpen = true;
        ShowPic->Show();
    });
}
