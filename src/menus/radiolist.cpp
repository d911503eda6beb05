/*
 * Cuts one group's stations out of the radio list text with the rt text helpers, and maps a group
 * index to its key from a fixed table of 25.
 */
#include "menus/radiolist.h"

#include "platform/rterror.h"
#include "platform/text.h"

#include <array>

namespace {

const QString kGroupEnd = QStringLiteral("[");
const QString kLineEnd = QStringLiteral("**");
const QString kNameEnd = QStringLiteral("=");

} // namespace

std::optional<QList<RadioStation>> CutRadioGroup(const QString &Text, const QString &Key)
{
    // stations is set only at the end of the lambda, so any error exit on the way returns an empty
    // optional.
    std::optional<QList<RadioStation>> stations;
    rt::ErrorExit([&] {
        // A group the list does not hold has no stations.
        const qsizetype at = rt::InStr(Text, Key);
        if (at == 0) {
            stations = QList<RadioStation>();
            return;
        }
        // With Text "[a]x=y**[b]" and Key "[a]", at is 1 and Mid from 4 gives "x=y**[b]".
        QString group = rt::Mid(Text, at + Key.size());
        // The group ends before the next "["; without one it cannot be cut.
        group = rt::Left(group, rt::InStr(group, kGroupEnd) - 1);
        QList<RadioStation> found;
        for (const QString &entry : rt::Split(group, kLineEnd)) {
            if (entry.isEmpty() || rt::InStr(entry, kNameEnd) == 0)
                continue;
            const QStringList parts = rt::Split(entry, kNameEnd);
            // An entry holding "=" splits into at least two parts, so parts[1] exists; text after
            // a second "=" is dropped.
            found.append({parts[0], parts[1]});
        }
        stations = std::move(found);
    });
    return stations;
}

QString RadioGroupKey(int Index)
{
    static const std::array<const char *, 25> keys{
        "[zhongyang]",    "[shanghai]", "[beijing]", "[anhui]",  "[zhejiang]",  "[henan]",     "[hebei]",
        "[shannxi]",      "[shanxi]",   "[sichuan]", "[hunan]",  "[guangdong]", "[xiamen]",    "[shandong]",
        "[heilongjiang]", "[jiangsu]",  "[hubei]",   "[xibu]",   "[beibu]",     "[xianggang]", "[taiwan]",
        "[bbc]",          "[qita]",     "[yinyue]",  "[guowai]",
    };
    if (Index < 0 || Index >= int(keys.size()))
        rt::Raise(rt::errSubscript, QStringLiteral("Subscript out of range"));
    return QString::fromLatin1(keys[std::size_t(Index)]);
}
