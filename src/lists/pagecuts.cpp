/*
 * Text cuts for the page readers, built on rt::InStr, whose positions count from 1 and which gives
 * 0 for a missing marker. CutAfter and TakeUpTo turn such a position into a drop or a left part.
 * RepeatedItems walks a repeating list with two Finder caches, so each marker search resumes from
 * its last hit.
 */
#include "lists/pagecuts.h"

#include "platform/text.h"

namespace pagecuts {

bool CutAfter(QString &text, const QString &marker)
{
    const qsizetype at = rt::InStr(text, marker);
    if (at == 0)
        return false;
    // For "ab<x>cd" and "<x>", InStr gives 3; dropping 2 + 3 = 5 characters leaves "cd".
    text = rt::Drop(std::move(text), at - 1 + marker.size());
    return true;
}

std::optional<QString> TakeUpTo(const QString &text, const QString &marker)
{
    const qsizetype at = rt::InStr(text, marker);
    if (at == 0)
        return std::nullopt;
    // For "ab<x>cd" this gives "ab".
    return text.left(at - 1);
}

namespace {

// The first occurrence of a marker at or after a position, remembered between calls:
// a later search from a position not past the remembered hit finds the same hit.
class Finder {
public:
    Finder(const QString &text, const QString &marker) : text_(text), marker_(marker) {}

    // -1 when the marker does not occur at or after from.
    qsizetype From(qsizetype from)
    {
        // A cached hit still holds when from is not before the earlier start and the hit is not
        // before from; a cached miss holds for any later from.
        if (searched_ && from >= searchedFrom_ && (hit_ < 0 || hit_ >= from))
            return hit_;
        searched_ = true;
        searchedFrom_ = from;
        // An empty marker matches at from itself.
        hit_ = marker_.isEmpty() ? from : text_.indexOf(marker_, from, Qt::CaseSensitive);
        return hit_;
    }

private:
    const QString &text_;
    const QString &marker_;
    bool searched_ = false;
    qsizetype searchedFrom_ = 0;
    qsizetype hit_ = -1;
};

} // namespace

QStringList RepeatedItems(const QString &text, const QString &start, const QString &lead, const QString &end)
{
    QStringList items;
    // An empty start or end marker yields no items at all.
    if (start.isEmpty() || end.isEmpty())
        return items;
    Finder starts(text, start);
    Finder ends(text, end);
    qsizetype from = 0;
    for (;;) {
        const qsizetype s = starts.From(from);
        if (s < 0)
            break;
        qsizetype item = s + start.size();
        if (!lead.isEmpty()) {
            const qsizetype l = text.indexOf(lead, item, Qt::CaseSensitive);
            if (l < 0)
                break;
            item = l + lead.size();
        }
        const qsizetype e = ends.From(item);
        if (e < 0)
            break;
        const qsizetype next = starts.From(item);
        // For "<a>1<a>2</a>" with start "<a>" and end "</a>", the first item stops at the second
        // start, giving "1", and then "2".
        const qsizetype stop = next >= 0 && next < e ? next : e;
        items << text.mid(item, stop - item);
        // The next start is searched after this start (and lead), not after the end, so a start
        // inside a cut-short item is still found.
        from = item;
    }
    return items;
}

int LeadingNumber(const QString &text, int limit)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    long long n = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        n = n * 10 + (c.unicode() - '0');
        // For "123" and limit 100 the loop returns 100 at the third digit; a value that reaches
        // exactly limit also returns limit.
        if (n >= limit)
            return limit;
    }
    return int(n);
}

} // namespace pagecuts
