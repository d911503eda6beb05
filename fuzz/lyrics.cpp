// A lyrics file: the validity check that decides whether a file is kept (a file the
// loader keeps is a valid one), the tag reader of the loader, the encoding the offset
// writer writes back in (a marked file's text comes back as it was read), and the
// lyrics display's load, following the play position through it and measuring it.
// Seeds: fuzz/seeds/lyrics
#include "support/fuzzing.h"

#include "lyrics/lrcfiles.h"
#include "platform/lrc.h"
#include "platform/lrcencoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static LRC *display = [] {
        auto *lrc = new LRC(static_cast<QWidget *>(nullptr));
        lrc->resize(300, 200);
        return lrc;
    }();
    const QByteArray bytes = InputBytes(data, size);
    const QString path = ScratchPath(QStringLiteral("fuzz.lrc"));
    WriteInputFile(path, bytes);

    const bool valid = CheckLrcFile(path);
    FUZZ_CHECK(!KeepsLrcFile(path) || valid);

    const rt::LrcText file = rt::DecodeLrcFile(bytes);
    if (file.encoding != rt::LrcEncoding::CP936)
        FUZZ_CHECK(rt::DecodeLrcFile(rt::EncodeLrcFile(file)).text == file.text);

    // Every bracketed tag body of the text through the loader's tag reader.
    const QString text = LRC::DecodeLrcBytes(bytes);
    for (qsizetype open = text.indexOf(u'['); open >= 0; open = text.indexOf(u'[', open + 1)) {
        const qsizetype close = text.indexOf(u']', open);
        if (close < 0)
            break;
        ParseLrcTag(text.mid(open + 1, close - open - 1));
    }

    FUZZ_CHECK(display->LoadLrcFile(path));
    const int count = display->LineCount();
    for (int i = 1; i < count; ++i)
        FUZZ_CHECK(display->LineTime(i - 1) <= display->LineTime(i));
    if (count > 0) {
        // The time of a line shows that line, or a later one of the same time.
        for (int i : {0, count / 2, count - 1}) {
            const qint64 ms = display->LineTime(i);
            display->ShowAtTime(QString::number(double(ms) / 1000.0, 'f', 3));
            FUZZ_CHECK(display->CurrentLine() >= i && display->LineTime(display->CurrentLine()) == ms);
        }
        display->ShowAtTime(QStringLiteral("-1"));
        FUZZ_CHECK(display->CurrentLine() == -1);
    }
    display->WantedWidth();
    return 0;
}
