// The singer page readers: the input is a page of the music site, read back as the
// profile reader reads its page file (the lines of code page 936 joined), and every
// reader of the singer's search result and singer page runs over it as the lookup
// does. What a reader cuts out of the page is part of it: the link, the photo address,
// the fields and the songs are never longer than the page, and at most the five
// fields are cut.
// Seeds: fuzz/seeds/singerpages
#include "support/fuzzing.h"

#include "info/singerpages.h"
#include "platform/rterror.h"
#include "platform/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = ScratchPath(QStringLiteral("temppic.html"));
    WriteInputFile(file, InputBytes(data, size));
    const QString page = rt::ReadJoinedLines(file);

    if (const auto link = singerpages::SingerPageLink(page))
        FUZZ_CHECK(link->size() < page.size() && page.contains(*link));

    const singerpages::PhotoCut photo = singerpages::CutPhotoAddress(page);
    if (photo.address)
        FUZZ_CHECK(page.contains(*photo.address));
    FUZZ_CHECK(photo.rest.size() <= page.size() && page.endsWith(photo.rest));
    const QStringList fields = singerpages::CutProfileFields(photo.rest);
    FUZZ_CHECK(fields.size() <= 5);
    for (const QString &field : fields)
        FUZZ_CHECK(field.size() <= photo.rest.size());

    const singerpages::Biography bio = singerpages::ReadBiography(page);
    FUZZ_CHECK(bio.found || !bio.text);
    if (const auto songs = singerpages::ReadSongTitles(page)) {
        qsizetype chars = 0;
        for (const QString &song : *songs)
            chars += song.size();
        FUZZ_CHECK(chars <= page.size());
    }
    return 0;
}
