// The floor the player's own cost is measured against: a bare Qt window with a
// video area, and one libmpv handle made with the player's engine options playing
// the file given, its events read on the UI thread through the wakeup callback.
//
//   floor_player [--cadence] FILE
//
// With --cadence the window also keeps the player's clock and nothing else: a
// 100 ms timer writes the play time into a label (a new text once a second) and a
// 250 ms timer moves a window title one character along a text, both program timers
// as the player's are. Its main thread shows what that cadence alone costs on the
// machine, with no work done in the ticks.
#include "platform/mpv_engine.h"
#include "platform/timer.h"

#include <QApplication>
#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>
#include <QWidget>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <mpv/client.h>

namespace {

struct Floor {
    mpv_handle *ctx = nullptr;
    QWidget *window = nullptr;
    std::atomic<bool> posted{false};
};

void Drain(Floor *f)
{
    f->posted.store(false);
    while (f->ctx) {
        const mpv_event *ev = mpv_wait_event(f->ctx, 0);
        if (ev->event_id == MPV_EVENT_NONE)
            break;
    }
}

void OnWakeup(void *data)
{
    auto *f = static_cast<Floor *>(data);
    if (f->posted.exchange(true))
        return;
    QMetaObject::invokeMethod(f->window, [f] { Drain(f); }, Qt::QueuedConnection);
}

} // namespace

int main(int argc, char **argv)
{
    const bool cadence = argc == 3 && qstrcmp(argv[1], "--cadence") == 0;
    if (argc != 2 && !cadence) {
        std::fprintf(stderr, "usage: floor_player [--cadence] FILE\n");
        return 2;
    }
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the media engine needs the C number format

    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.resize(300, 128);
    auto *video = new QWidget(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(video);
    window.show();

    Floor floor;
    floor.window = &window;
    floor.ctx = mpv_create();
    if (!floor.ctx)
        return 1;
    // The song player's options: it shows no video.
    rt::MpvEngine::ApplyOptions(floor.ctx, rt::MpvEngine::Video::None, 0);
    if (mpv_initialize(floor.ctx) < 0)
        return 1;
    mpv_set_wakeup_callback(floor.ctx, OnWakeup, &floor);
    const QByteArray file = QByteArray(argv[argc - 1]);
    const char *args[] = {"loadfile", file.constData(), nullptr};
    mpv_command(floor.ctx, args);

    QLabel *clock = nullptr;
    rt::Timer beat, step;
    int pos = 0;
    if (cadence) {
        clock = new QLabel(QStringLiteral("00:00"), &window);
        clock->setGeometry(4, 4, 60, 16);
        clock->show();
        beat.setInterval(100);
        beat.OnTimer = [&] {
            double t = 0;
            mpv_get_property(floor.ctx, "time-pos", MPV_FORMAT_DOUBLE, &t);
            const int s = int(t);
            clock->setText(
                QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0')));
        };
        step.setInterval(250);
        step.OnTimer = [&] {
            static const QString text = QStringLiteral("      Tone -- Bench  ");
            pos = (pos + 1) % int(text.size());
            window.setWindowTitle(text.mid(pos, 9));
        };
    }

    const int status = app.exec();
    mpv_set_wakeup_callback(floor.ctx, nullptr, nullptr);
    mpv_terminate_destroy(floor.ctx);
    floor.ctx = nullptr;
    return status;
}
