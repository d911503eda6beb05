// Reading a media file's own tags (ReadFileTags), as the player does on the window
// thread when a song starts: an ordinary small MP3-like file, and a crafted one whose
// ID3v2 tag holds 428,962 frames of one byte (about 4.7 MB, larger than the part read
// at the start) before its title frame.
#include "../tests/support/tag_bytes.h"
#include "platform/filetags.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kCraftedFrames = 428962;

struct Files {
    QTemporaryDir dir;
    QString small, crafted;
};

QString Written(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

Files &TheFiles()
{
    static std::unique_ptr<Files> files;
    if (!files) {
        files = std::make_unique<Files>();
        const QByteArray audio(256 * 1024, '\x55');
        files->small = Written(files->dir, QStringLiteral("small.mp3"),
                               Id3v2Tag(3, Id3v2Frame(3, "TIT2", 0, CP("晴天")) +
                                               Id3v2Frame(3, "TPE1", 0, CP("周杰伦")) +
                                               Id3v2Frame(3, "TALB", 0, CP("叶惠美"))) +
                                   audio + Id3v1Trailer(CP("晴天"), CP("周杰伦")));
        // Text frames of a name that is no field read, each its header and its
        // encoding byte.
        const QByteArray oneByte = Id3v2Frame(3, "TIT3", 0, {});
        QByteArray frames;
        frames.reserve(oneByte.size() * kCraftedFrames + 64);
        for (int i = 0; i < kCraftedFrames; ++i)
            frames += oneByte;
        files->crafted = Written(files->dir, QStringLiteral("crafted.mp3"),
                                 Id3v2Tag(3, frames + Id3v2Frame(3, "TIT2", 0, "Plain")) + audio);
    }
    return *files;
}

void ReadTags(benchmark::State &state, const QString &path)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rt::ReadFileTags(path));
}

void BM_ReadTagsOfASmallFile(benchmark::State &state)
{
    ReadTags(state, TheFiles().small);
}
void BM_ReadTagsOfATagOfManyOneByteFrames(benchmark::State &state)
{
    ReadTags(state, TheFiles().crafted);
}

BENCHMARK(BM_ReadTagsOfASmallFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadTagsOfATagOfManyOneByteFrames)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
