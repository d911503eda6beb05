// The video path script: the input is the script file, read as the resolution reads
// it (its lines ended at CR LF, CR or a lone LF) into its servers. A server's
// name and base hold no assignment marker and no blanks at their ends, and the same
// script with every CR LF turned into a lone LF names the same servers.
// Seeds: fuzz/seeds/videopath
#include "support/fuzzing.h"

#include "platform/text.h"
#include "platform/textfile.h"
#include "video/videosearch.h"

namespace {

std::vector<video::VideoServer> Servers(const QByteArray &bytes)
{
    const QString file = ScratchPath(QStringLiteral("tempath.html"));
    WriteInputFile(file, bytes);
    return video::ReadPathScript(rt::ReadUserListLines(file));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = InputBytes(data, size);
    const std::vector<video::VideoServer> servers = Servers(bytes);
    for (const video::VideoServer &s : servers) {
        FUZZ_CHECK(!s.Name.contains(video::kAssignMarker) && !s.Base.contains(video::kAssignMarker));
        FUZZ_CHECK(s.Name == rt::Trim(s.Name) && s.Base == rt::Trim(s.Base));
    }
    QByteArray lf = bytes;
    lf.replace("\r\n", "\n");
    const std::vector<video::VideoServer> again = Servers(lf);
    FUZZ_CHECK(again.size() == servers.size());
    for (size_t i = 0; i < servers.size() && i < again.size(); ++i)
        FUZZ_CHECK(again[i].Name == servers[i].Name && again[i].Base == servers[i].Base);
    return 0;
}
