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
#include <optional>
#include <utility>
#include <vector>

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

// The bytes of a file that come in pieces, as a web song's do: a stretch the reading
// asks for comes (at least 64 KiB of it, as the web reading asks) before it asks again.
class BytesInPieces : public rt::TagBytes {
public:
    explicit BytesInPieces(QByteArray bytes) : bytes_(std::move(bytes)) {}
    std::optional<qint64> size() override { return bytes_.size(); }
    std::optional<QByteArray> at(qint64 offset, qsizetype n) override
    {
        for (const auto &[first, end] : had_)
            if (offset >= first && offset + n <= end)
                return bytes_.mid(offset, n);
        if (!wanted_)
            wanted_ = std::make_pair(offset, std::max<qint64>(n, 64 * 1024));
        return std::nullopt;
    }
    // Lets the stretch asked for come; false when nothing was asked for.
    bool come()
    {
        if (!wanted_)
            return false;
        had_.emplace_back(wanted_->first, std::min<qint64>(wanted_->first + wanted_->second, bytes_.size()));
        wanted_.reset();
        return true;
    }

private:
    QByteArray bytes_;
    std::vector<std::pair<qint64, qint64>> had_;
    std::optional<std::pair<qint64, qint64>> wanted_;
};

// A web song's reading of the crafted tag, over its bytes as they come: the part at
// the start parsed once for all the reading's steps.
void BM_ReadTagsOfATagOfManyOneByteFramesAsTheyCome(benchmark::State &state)
{
    QFile f(TheFiles().crafted);
    if (!f.open(QIODevice::ReadOnly))
        state.SkipWithError("no file");
    const QByteArray bytes = f.readAll();
    int steps = 0;
    for (auto _ : state) {
        BytesInPieces file(bytes);
        rt::TagReading reading;
        std::optional<QHash<QString, QString>> tags;
        steps = 1;
        while (!(tags = reading.read(file)) && file.come())
            ++steps;
        benchmark::DoNotOptimize(tags);
    }
    state.counters["steps"] = steps;
}

BENCHMARK(BM_ReadTagsOfASmallFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadTagsOfATagOfManyOneByteFramesAsTheyCome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTagsOfATagOfManyOneByteFrames)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
