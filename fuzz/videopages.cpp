// The video search's page readers: the input is a result page or a video page, read
// back as the search reads its page file (the lines of code page 936 joined). The
// total fits 16 bits; the results stay within the limit asked, a limited reading is
// the start of the whole one, and each field ends before its end marker; a video
// page's server name holds no ";" and its file path no end marker, and the media
// address ends in the file path.
// Seeds: fuzz/seeds/videopages
#include "support/fuzzing.h"

#include "platform/textfile.h"
#include "video/videosearch.h"

#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace video;
    const QString file = ScratchPath(QStringLiteral("temMTV.html"));
    WriteInputFile(file, InputBytes(data, size));
    const QString page = rt::ReadJoinedLines(file);

    const int total = ReadVideoTotal(page);
    FUZZ_CHECK(total >= std::numeric_limits<qint16>::min() && total <= std::numeric_limits<qint16>::max());

    const std::vector<VideoResult> all = ReadVideoResults(page);
    FUZZ_CHECK(all.size() <= size_t(kMaxVideoResults));
    const int limit = int(size % 7);
    const std::vector<VideoResult> some = ReadVideoResults(page, limit);
    FUZZ_CHECK(some.size() == std::min(all.size(), size_t(limit)));
    for (size_t i = 0; i < all.size(); ++i) {
        const VideoResult &r = all[i];
        FUZZ_CHECK(!r.Path.contains(kLinkMarker));
        FUZZ_CHECK(!r.Singer.contains(kSingerMarker));
        if (i < some.size())
            FUZZ_CHECK(some[i].Path == r.Path && some[i].Singer == r.Singer && some[i].Title == r.Title);
    }

    if (const std::optional<VideoFile> video = ReadVideoPage(page)) {
        FUZZ_CHECK(!video->Server.contains(QLatin1Char(';')));
        FUZZ_CHECK(!video->File.contains(kEndMarker));
        const std::vector<VideoServer> servers = {{}, {video->Server, QStringLiteral("http://s/")}};
        FUZZ_CHECK(VideoMediaAddress(servers, *video, QStringLiteral("http://d/")).endsWith(video->File));
    }
    return 0;
}
