// The picture page readers: the input is a page of the picture site, read back as the
// picture search reads its page files (the lines of code page 936 joined), and read as
// a result page (its section and page bar), a thumbnail page (up to 20 thumbnails) and
// a set's detail page (up to 20 pictures), as the search reads them: a reading ends at
// its first run-time error. Every cut is part of the page, and a picture's file name
// is part of its address.
// Seeds: fuzz/seeds/picturepages
#include "support/fuzzing.h"

#include "pictures/picturepages.h"
#include "platform/rterror.h"
#include "platform/textfile.h"

using namespace picturepages;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = ScratchPath(QStringLiteral("tempic2.html"));
    WriteInputFile(file, InputBytes(data, size));
    const QString page = rt::ReadJoinedLines(file);

    // A result page: its section, the bar's count and last page.
    rt::ErrorExit([&] {
        const QString section = ResultSection(page, ResultSectionBounds(page));
        FUZZ_CHECK(section.size() <= page.size());
        if (const auto bar = PageBarPieces(section)) {
            FUZZ_CHECK(CountBarPages(*bar) <= bar->size());
            (void)LastBarPage(*bar);
        }
    });

    // A thumbnail page: up to 20 detail links and thumbnail addresses.
    rt::ErrorExit([&] {
        QString list = ThumbnailList(page);
        for (int i = 0; i < 20; ++i) {
            const qsizetype before = list.size();
            const auto link = NextDetailLink(list);
            if (!link)
                break;
            const QString address = NextThumbnailAddress(list);
            FUZZ_CHECK(link->size() <= before && address.size() <= before && list.size() < before);
            FUZZ_CHECK(address.endsWith(PictureFileName(address)));
        }
    });

    // A detail page: up to 20 picture addresses.
    rt::ErrorExit([&] {
        QString section = SetSection(page);
        for (int i = 0; i < 20; ++i) {
            const qsizetype before = section.size();
            const auto address = NextPictureAddress(section);
            if (!address)
                break;
            FUZZ_CHECK(address->size() <= before && section.size() < before);
            FUZZ_CHECK(!PictureFileName(*address).contains(QLatin1Char('/')));
        }
    });
    return 0;
}
