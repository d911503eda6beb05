// The sizes of the secondary windows' pictures, known before they are drawn: loading
// a hidden window sizes its controls from them, and the pictures are drawn when the
// window first shows. skins.h lists every name with its size.
#include "app/skins.h"

#include <QHash>

namespace skinkit {
namespace {

QHash<QString, QSize> MakeTable()
{
    QHash<QString, QSize> t;
    // Names `prefix` + each index, all of one size.
    const auto add = [&t](const char *prefix, std::initializer_list<int> indexes, int w, int h) {
        for (int i : indexes)
            t.insert(QLatin1String(prefix) + QString::number(i), QSize(w, h));
    };
    const auto one = [&t](const char *name, int w, int h) { t.insert(QLatin1String(name), QSize(w, h)); };

    // The shared chrome and the About window's strip.
    one("chrome.0", 54, 25);
    one("chrome.1", 1, 25);
    one("chrome.2", 40, 25);
    one("chrome.3", 7, 13);
    one("chrome.4", 8, 15);
    one("chrome.5", 7, 20);
    one("chrome.6", 1, 20);
    one("chrome.7", 17, 20);
    one("chrome.bg", 8, 8);
    for (const char *name : {"chrome.T1", "chrome.T2", "chrome.T3", "chrome.T4", "chrome.I1", "chrome.I2", "chrome.I3"})
        one(name, 11, 11);
    one("About.menuBg", 2, 23);
    one("About.line", 1, 2);

    // Bottom bars, search boxes and the loading animation.
    one("search.frame", 153, 18);
    for (const char *name : {"search.design", "search.normal", "search.pressed", "search.hover"})
        one(name, 21, 16);
    add("QQPai.Image3.", {1, 2}, 69, 15);
    add("QQPai.Image7.", {1, 2}, 69, 15);
    add("QQPai.Image8.", {1, 2}, 43, 15);
    add("QQPai.Image9.", {1, 2}, 69, 15);
    add("QQPai.Image10.", {1, 2}, 43, 15);
    add("PicList.Image9.", {0, 1}, 69, 15);
    add("PicList.Image10.", {0, 1}, 43, 15);
    add("PicList.Image11.", {0, 1}, 43, 15);
    for (const char *prefix : {"frmLrc.Image3.", "frmLrc.Image4.", "frmLrc.Image5."})
        add(prefix, {0, 1}, 69, 15);
    add("LrcDown.Image3.", {0, 1, 2}, 69, 15);
    add("frmID3Tag.Image3.", {0, 1, 2}, 43, 15);
    add("loading.", {1, 2, 3, 4, 5, 6, 7, 8}, 76, 91);

    // The singer and album windows.
    add("frmNet.Image5.", {0, 1, 2}, 43, 15);
    add("frmNet.Image6.", {0, 1, 2}, 43, 15);
    add("frmNet.Image7.", {0, 1, 2}, 69, 15);
    add("frmNet.Image8.", {0, 1, 2}, 30, 26);
    one("frmNet.ReadyIMG", 146, 146);
    one("QQPai.Picture2", 88, 88);
    one("QQPai.Picture3", 146, 146);
    one("info.text", 12, 12);
    one("info.songs", 12, 12);
    one("info.line", 1, 1);
    return t;
}

} // namespace
} // namespace skinkit

QSize SkinTableSize(const QString &name)
{
    static const QHash<QString, QSize> table = skinkit::MakeTable();
    return table.value(name);
}
