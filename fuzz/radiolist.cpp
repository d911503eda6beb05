// The radio-list cut: the input is bin/radiolist.ini, read line by line into the radio
// list text as the main window's load does (each line followed by "**"); every one of
// the 25 groups is cut from it. A station's name and address never hold the entry
// separator, and an address never holds "=".
// Seeds: fuzz/seeds/radiolist
#include "support/fuzzing.h"

#include "menus/radiolist.h"
#include "platform/rterror.h"
#include "platform/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = ScratchPath(QStringLiteral("radiolist.ini"));
    WriteInputFile(path, InputBytes(data, size));
    QString text;
    rt::TextFile file;
    file.Open(path, rt::TextFile::Mode::Input);
    while (!file.Eof())
        text += file.LineInput() + QStringLiteral("**");
    file.Close();

    for (int group = 0; group < 25; ++group) {
        const auto stations = CutRadioGroup(text, RadioGroupKey(group));
        if (!stations)
            continue;
        for (const RadioStation &station : *stations) {
            FUZZ_CHECK(!station.Name.contains(QStringLiteral("**")));
            FUZZ_CHECK(!station.Address.contains(QStringLiteral("**")));
            FUZZ_CHECK(!station.Address.contains(QLatin1Char('=')));
        }
    }
    return 0;
}
