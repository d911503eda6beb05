#include "htmldepth.h"

#include "htmltags.h"

#include <gumbo.h>

#include <cstring>
#include <string>
#include <vector>

using namespace htmltags;

namespace {

// How far down its stack the measure looks for the element a tag closes. An element
// further down stays open here (the deeper side), and the time per tag stays bounded.
constexpr qsizetype kLookDown = 128;

// The tree builder keeps at most this many identical formatting elements to reopen.
constexpr int kSameFormattingKept = 3;

struct Entry {
    GumboTag tag = GUMBO_TAG_UNKNOWN;
    bool foreign = false; // an element of SVG or MathML content
    bool math = false;    // of MathML content
    bool htmlEncoding = false; // an annotation-xml that holds HTML
    std::string name;     // the lower-case name of a foreign element
    quint64 attributes = 0; // a digest of the attributes, for formatting elements
    bool listed = false;     // a formatting element the tree builder would open again
};

bool isHtml(const Entry &e, GumboTag tag)
{
    return !e.foreign && e.tag == tag;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAlpha(char c)
{
    const char l = static_cast<char>(c | 0x20);
    return l >= 'a' && l <= 'z';
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c | 0x20) : c;
}

bool isSpecial(const Entry &e)
{
    return e.foreign ? IsForeignStop(e.tag) : IsSpecial(e.tag);
}

bool isScopeBoundary(const Entry &e)
{
    return e.foreign ? IsForeignStop(e.tag) : IsScopeBoundary(e.tag);
}

bool isMarker(const Entry &e)
{
    return !e.foreign && IsMarker(e.tag);
}

bool isIntegrationPoint(const Entry &e, GumboTag startTag)
{
    return e.foreign && IsIntegrationPoint(e.tag, e.math, e.htmlEncoding, startTag);
}

bool isCell(const Entry &e)
{
    return !e.foreign && (e.tag == GUMBO_TAG_TD || e.tag == GUMBO_TAG_TH || e.tag == GUMBO_TAG_CAPTION);
}

struct Tag {
    const char *start = nullptr; // the "<"
    bool end = false;
    bool selfClosing = false;
    GumboTag tag = GUMBO_TAG_UNKNOWN;
    std::string name;
    quint64 attributes = 0;
    bool fontLeavesForeign = false; // <font> with color, face or size
    bool htmlEncoding = false;      // <annotation-xml> with an HTML encoding
};

class Measure {
public:
    Measure(QByteArrayView text, int maxDepth)
        : begin_(text.data()), end_(text.data() + text.size()), max_(maxDepth < 3 ? 3 : maxDepth)
    {
        // The HTML and BODY elements are always there.
        stack_.push_back(html(GUMBO_TAG_HTML));
        stack_.push_back(html(GUMBO_TAG_BODY));
        deepest_ = 2;
    }

    HtmlNesting run()
    {
        const char *p = begin_;
        while (p < end_) {
            const char *lt = static_cast<const char *>(std::memchr(p, '<', static_cast<size_t>(end_ - p)));
            text(p, lt ? lt : end_);
            if (!lt || lt + 1 >= end_)
                break;
            p = lt;
            const char next = p[1];
            if (next == '!') {
                p = skipMarkupDeclaration(p);
            } else if (next == '?') {
                p = skipPast(p + 2, '>');
            } else if (next == '/' && p + 2 < end_ && isAlpha(p[2])) {
                Tag t;
                const char *after = readTag(p, true, t);
                if (!after)
                    break; // the text ends inside the tag, which the parser drops
                if (!endTag(t))
                    return {cut_, deepest_};
                p = after;
            } else if (next == '/') {
                p = (p + 2 < end_ && p[2] == '>') ? p + 3 : skipPast(p + 2, '>');
            } else if (isAlpha(next)) {
                Tag t;
                const char *after = readTag(p, false, t);
                if (!after)
                    break;
                p = after;
                if (!startTag(t, p))
                    return {cut_, deepest_};
            } else {
                text(p, p + 1);
                ++p;
            }
        }
        return {end_ - begin_, deepest_};
    }

private:
    static Entry html(GumboTag tag)
    {
        Entry e;
        e.tag = tag;
        return e;
    }

    const char *skipPast(const char *from, char c) const
    {
        if (from >= end_)
            return end_;
        const char *at = static_cast<const char *>(std::memchr(from, c, static_cast<size_t>(end_ - from)));
        return at ? at + 1 : end_;
    }

    const char *find(const char *from, const char *what) const
    {
        const size_t n = std::strlen(what);
        while (from < end_) {
            const char *at = static_cast<const char *>(std::memchr(from, what[0], static_cast<size_t>(end_ - from)));
            if (!at || static_cast<size_t>(end_ - at) < n)
                return nullptr;
            if (std::memcmp(at, what, n) == 0)
                return at;
            from = at + 1;
        }
        return nullptr;
    }

    const char *skipMarkupDeclaration(const char *p) const
    {
        if (end_ - p >= 4 && std::memcmp(p, "<!--", 4) == 0) {
            // "<!-->" and "<!--->" are whole comments; "--!>" ends one as "-->" does.
            const char *a = find(p + 2, "-->");
            const char *b = find(p + 4, "--!>");
            if (!a && !b)
                return end_;
            if (a && (!b || a < b))
                return a + 3;
            return b + 4;
        }
        if (stack_.back().foreign && end_ - p >= 9 && std::memcmp(p, "<![CDATA[", 9) == 0) {
            const char *close = find(p + 9, "]]>");
            return close ? close + 3 : end_;
        }
        return skipPast(p + 2, '>');
    }

    // Reads the tag at p ("<name" or "</name") with its attributes; returns where the
    // text goes on after it, or nullptr when the text ends inside the tag.
    const char *readTag(const char *p, bool isEnd, Tag &t) const
    {
        t.start = p;
        t.end = isEnd;
        const char *q = p + (isEnd ? 2 : 1);
        while (q < end_ && !isSpace(*q) && *q != '/' && *q != '>') {
            t.name += lower(*q);
            ++q;
        }
        t.tag = gumbo_tagn_enum(t.name.data(), static_cast<unsigned>(t.name.size()));
        quint64 digest = 0;
        for (;;) {
            while (q < end_ && (isSpace(*q) || *q == '/')) {
                if (*q == '/' && q + 1 < end_ && q[1] == '>') {
                    t.selfClosing = true;
                    t.attributes = digest;
                    return q + 2;
                }
                ++q;
            }
            if (q >= end_)
                return nullptr;
            if (*q == '>') {
                t.attributes = digest;
                return q + 1;
            }
            // An attribute: its name (whose first character may be "="), then maybe a value.
            quint64 h = 1469598103934665603ull;
            auto mix = [&h](char c) { h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull; };
            const char *nameStart = q;
            mix(lower(*q));
            ++q;
            while (q < end_ && !isSpace(*q) && *q != '/' && *q != '>' && *q != '=') {
                mix(lower(*q));
                ++q;
            }
            std::string name; // only of the few attributes that matter here
            if (t.tag == GUMBO_TAG_FONT || t.tag == GUMBO_TAG_ANNOTATION_XML) {
                for (const char *c = nameStart; c < q && name.size() < 9; ++c)
                    name += lower(*c);
                if (t.tag == GUMBO_TAG_FONT && (name == "color" || name == "face" || name == "size"))
                    t.fontLeavesForeign = true;
            }
            std::string value;
            const char *s = q;
            while (s < end_ && isSpace(*s))
                ++s;
            if (s < end_ && *s == '=') {
                q = s + 1;
                while (q < end_ && isSpace(*q))
                    ++q;
                if (q >= end_)
                    return nullptr;
                mix('=');
                const char *valueStart = q;
                if (*q == '"' || *q == '\'') {
                    const char quote = *q++;
                    valueStart = q;
                    while (q < end_ && *q != quote)
                        mix(*q++);
                    if (q >= end_)
                        return nullptr;
                    value.assign(valueStart, q);
                    ++q;
                } else {
                    while (q < end_ && !isSpace(*q) && *q != '>')
                        mix(*q++);
                    value.assign(valueStart, q);
                }
            }
            if (t.tag == GUMBO_TAG_ANNOTATION_XML && name == "encoding") {
                for (char &c : value)
                    c = lower(c);
                t.htmlEncoding = value == "text/html" || value == "application/xhtml+xml";
            }
            // The order of the attributes does not matter.
            digest += h;
        }
    }

    // The text after a raw-text element's start tag: up to its end tag.
    const char *skipRawText(const char *p, const std::string &name) const
    {
        while (p < end_) {
            const char *lt = static_cast<const char *>(std::memchr(p, '<', static_cast<size_t>(end_ - p)));
            if (!lt)
                return end_;
            const char *q = lt + 2;
            if (lt + 1 < end_ && lt[1] == '/' && static_cast<size_t>(end_ - q) >= name.size()) {
                size_t i = 0;
                while (i < name.size() && lower(q[i]) == name[i])
                    ++i;
                if (i == name.size() && (q + i == end_ || isSpace(q[i]) || q[i] == '/' || q[i] == '>'))
                    return lt;
            }
            p = lt + 1;
        }
        return end_;
    }

    qsizetype size() const { return static_cast<qsizetype>(stack_.size()); }
    // The open elements and the formatting elements waiting to open again.
    qsizetype depth() const { return size() + static_cast<qsizetype>(pending_.size()); }

    // False when opening n more elements goes past the limit.
    bool room(qsizetype n) const { return depth() + n <= max_; }

    // A leaf element (void, raw text, an empty <p>) at the current depth.
    void leaf(qsizetype n = 1) { deepest_ = qMax(deepest_, static_cast<int>(depth() + n)); }

    void push(Entry e)
    {
        stack_.push_back(std::move(e));
        deepest_ = qMax(deepest_, static_cast<int>(depth()));
    }

    void popTo(qsizetype n)
    {
        if (n < 2)
            n = 2;
        if (n < size())
            stack_.resize(static_cast<size_t>(n));
        pendingBase_ = qMin(pendingBase_, n);
    }

    // The lowest stack index the walks look at.
    qsizetype walkFloor() const { return size() > kLookDown ? size() - kLookDown : 0; }

    // Closes the elements from index up. The formatting elements among them wait to
    // be opened again at the next content, as the tree builder does, unless a marker
    // below them closes too; dropFirst: the element at index is not one of them.
    void closeFrom(qsizetype index, bool dropFirst = false)
    {
        if (index < 2)
            return;
        const bool waiting = !pending_.empty();
        for (qsizetype i = index; i < size(); ++i) {
            Entry &e = stack_[static_cast<size_t>(i)];
            // Closing a cell or caption, or a marker by its own end tag, forgets
            // the formatting elements opened inside it.
            if (isCell(e) || (i == index && isMarker(e)))
                break;
            if (e.listed && !(dropFirst && i == index))
                pending_.push_back(std::move(e));
        }
        popTo(index);
        if (!waiting)
            pendingBase_ = size();
    }

    // True when the current element is a select (or an option in one).
    bool inSelect() const
    {
        for (qsizetype i = size() - 1; i >= 2 && i >= walkFloor(); --i) {
            const Entry &e = stack_[static_cast<size_t>(i)];
            if (!isHtml(e, GUMBO_TAG_OPTION) && !isHtml(e, GUMBO_TAG_OPTGROUP))
                return isHtml(e, GUMBO_TAG_SELECT);
        }
        return false;
    }

    // Text between tags: when it holds more than blanks, the waiting formatting
    // elements open again.
    void text(const char *from, const char *to)
    {
        if (pending_.empty() || inSelect())
            return;
        for (const char *c = from; c < to; ++c) {
            if (!isSpace(*c)) {
                reopenFormatting();
                return;
            }
        }
    }

    // True when the waiting formatting elements are still within reach: no marker
    // (a table cell, for one) has opened since they started waiting.
    bool pendingReachable() const
    {
        for (qsizetype i = size() - 1; i >= pendingBase_; --i) {
            if (i < walkFloor() || isMarker(stack_[static_cast<size_t>(i)]))
                return false;
        }
        return true;
    }

    // Content that opens the waiting formatting elements again: text and most tags
    // of phrasing content.
    void reopenFormatting()
    {
        if (pending_.empty() || !pendingReachable())
            return;
        std::vector<Entry> waiting;
        waiting.swap(pending_);
        for (Entry &e : waiting)
            stack_.push_back(std::move(e));
        pendingBase_ = size();
    }

    // A new formatting element: of the elements alike (same tag and attributes)
    // since the last marker the tree builder keeps the latest three to open again.
    void pushFormatting(Entry e)
    {
        int alike = 0;
        auto same = [&e](const Entry &o) { return o.listed && o.tag == e.tag && o.attributes == e.attributes; };
        for (const Entry &o : pending_)
            alike += same(o) ? 1 : 0;
        qsizetype earliest = -1;
        for (qsizetype i = size() - 1; i >= walkFloor(); --i) {
            const Entry &o = stack_[static_cast<size_t>(i)];
            if (isMarker(o))
                break;
            if (same(o)) {
                ++alike;
                earliest = i;
            }
        }
        if (alike >= kSameFormattingKept) {
            if (earliest >= 0) {
                stack_[static_cast<size_t>(earliest)].listed = false;
            } else {
                for (auto it = pending_.begin(); it != pending_.end(); ++it) {
                    if (same(*it)) {
                        pending_.erase(it);
                        break;
                    }
                }
            }
        }
        e.listed = true;
        push(std::move(e));
    }

    // A formatting element of this tag that waits to open again is forgotten instead
    // (the tree builder's answer to its end tag, or to a new <a> or <nobr>).
    bool forgetWaiting(GumboTag tag)
    {
        if (pending_.empty() || !pendingReachable())
            return false;
        for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
            if (it->tag == tag) {
                pending_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    // The index of the nearest element that match accepts, looking down from the top
    // and stopping at one that stop accepts (tested after match); -1 when none.
    template <typename Match, typename Stop>
    qsizetype findDown(Match match, Stop stop) const
    {
        for (qsizetype i = size() - 1; i >= walkFloor(); --i) {
            const Entry &e = stack_[static_cast<size_t>(i)];
            if (match(e))
                return i;
            if (stop(e))
                return -1;
        }
        return -1;
    }

    qsizetype inScope(GumboTag tag, GumboTag alsoStop = GUMBO_TAG_LAST, GumboTag alsoStop2 = GUMBO_TAG_LAST) const
    {
        return findDown([&](const Entry &e) { return isHtml(e, tag); },
                        [&](const Entry &e) {
                            return isScopeBoundary(e) || isHtml(e, alsoStop) || isHtml(e, alsoStop2);
                        });
    }

    void closeParagraph() { closeFrom(inScope(GUMBO_TAG_P, GUMBO_TAG_BUTTON)); }

    // Where a table part opens: the index of the nearest element the part goes in
    // (container, or else the table), -1 when the part has no table to go in (the
    // parser ignores it), -2 when the walk ends before it finds out.
    template <typename Container>
    qsizetype tablePlace(Container container) const
    {
        const qsizetype floor = walkFloor();
        for (qsizetype i = size() - 1; i >= floor; --i) {
            const Entry &e = stack_[static_cast<size_t>(i)];
            if (container(e) || isHtml(e, GUMBO_TAG_TABLE))
                return i;
            if (isHtml(e, GUMBO_TAG_TEMPLATE) || e.foreign)
                return -2;
        }
        return floor == 0 ? -1 : -2;
    }

    // Opens a table part, with the parts the parser adds around it; false at the limit.
    bool openTablePart(const Tag &t)
    {
        std::vector<GumboTag> parts;
        qsizetype at;
        if (t.tag == GUMBO_TAG_TD || t.tag == GUMBO_TAG_TH) {
            at = tablePlace([](const Entry &e) {
                return !e.foreign && (e.tag == GUMBO_TAG_TR || IsTableSection(e.tag));
            });
            if (at >= 0) {
                const GumboTag in = stack_[static_cast<size_t>(at)].tag;
                if (in == GUMBO_TAG_TABLE)
                    parts = {GUMBO_TAG_TBODY, GUMBO_TAG_TR};
                else if (IsTableSection(in))
                    parts = {GUMBO_TAG_TR};
            }
        } else if (t.tag == GUMBO_TAG_TR) {
            at = tablePlace([](const Entry &e) { return !e.foreign && IsTableSection(e.tag); });
            if (at >= 0 && stack_[static_cast<size_t>(at)].tag == GUMBO_TAG_TABLE)
                parts = {GUMBO_TAG_TBODY};
        } else {
            at = tablePlace([](const Entry &) { return false; });
        }
        if (at == -1)
            return true; // outside a table the parser ignores it
        if (at >= 0)
            closeFrom(at + 1);
        if (!room(static_cast<qsizetype>(parts.size()) + 1))
            return false;
        for (GumboTag part : parts)
            push(html(part));
        push(html(t.tag));
        return true;
    }

    // False when the tag would open an element past the limit; the text is then cut
    // at the tag.
    bool startTag(const Tag &t, const char *&after)
    {
        cut_ = t.start - begin_;
        if (stack_.back().foreign) {
            if (LeavesForeignContent(t.tag) || t.fontLeavesForeign) {
                while (size() > 2 && stack_.back().foreign && !isIntegrationPoint(stack_.back(), t.tag))
                    stack_.pop_back();
                popTo(size());
            } else if (!isIntegrationPoint(stack_.back(), t.tag)) {
                return openForeign(t);
            }
        }
        if (inSelect()) {
            // In a select the parser takes options, closes the select at a field or
            // a table part and leaves everything else out.
            switch (t.tag) {
            case GUMBO_TAG_OPTION:
            case GUMBO_TAG_OPTGROUP:
            case GUMBO_TAG_SELECT:
            case GUMBO_TAG_SCRIPT:
            case GUMBO_TAG_STYLE:
            case GUMBO_TAG_TEMPLATE:
                break;
            case GUMBO_TAG_INPUT:
            case GUMBO_TAG_KEYGEN:
            case GUMBO_TAG_TEXTAREA:
                closeFrom(findDown([](const Entry &e) { return isHtml(e, GUMBO_TAG_SELECT); },
                                   [](const Entry &) { return false; }));
                break;
            case GUMBO_TAG_CAPTION:
            case GUMBO_TAG_TABLE:
            case GUMBO_TAG_TBODY:
            case GUMBO_TAG_TFOOT:
            case GUMBO_TAG_THEAD:
            case GUMBO_TAG_TR:
            case GUMBO_TAG_TD:
            case GUMBO_TAG_TH: {
                // ...a table part only when the select is in a table.
                const qsizetype select = findDown([](const Entry &e) { return isHtml(e, GUMBO_TAG_SELECT); },
                                                  [](const Entry &) { return false; });
                if (select < 0 || findDown([](const Entry &e) { return isHtml(e, GUMBO_TAG_TABLE); },
                                           [](const Entry &) { return false; }) < 0)
                    return true;
                closeFrom(select);
                break;
            }
            default:
                return true;
            }
        }
        if (t.tag == GUMBO_TAG_SVG || t.tag == GUMBO_TAG_MATH) {
            reopenFormatting();
            return openForeign(t);
        }

        switch (t.tag) {
        case GUMBO_TAG_HTML:
        case GUMBO_TAG_HEAD:
        case GUMBO_TAG_BODY:
            return true;
        case GUMBO_TAG_TABLE: {
            // A table straight inside a table (not in a cell) ends the open one.
            const qsizetype open = tablePlace([](const Entry &e) {
                return !e.foreign && (e.tag == GUMBO_TAG_TD || e.tag == GUMBO_TAG_TH || e.tag == GUMBO_TAG_CAPTION);
            });
            if (open >= 2 && isHtml(stack_[static_cast<size_t>(open)], GUMBO_TAG_TABLE))
                closeFrom(open);
            break;
        }
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TH:
        case GUMBO_TAG_TR:
        case GUMBO_TAG_TBODY:
        case GUMBO_TAG_THEAD:
        case GUMBO_TAG_TFOOT:
        case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_COLGROUP:
            return openTablePart(t);
        case GUMBO_TAG_LI:
        case GUMBO_TAG_DD:
        case GUMBO_TAG_DT: {
            const bool item = t.tag == GUMBO_TAG_LI;
            closeFrom(findDown(
                [&](const Entry &e) {
                    return item ? isHtml(e, GUMBO_TAG_LI) : (isHtml(e, GUMBO_TAG_DD) || isHtml(e, GUMBO_TAG_DT));
                },
                [&](const Entry &e) {
                    return isSpecial(e) && !isHtml(e, GUMBO_TAG_ADDRESS) && !isHtml(e, GUMBO_TAG_DIV) &&
                           !isHtml(e, GUMBO_TAG_P);
                }));
            break;
        }
        case GUMBO_TAG_BUTTON:
            closeFrom(inScope(GUMBO_TAG_BUTTON));
            break;
        case GUMBO_TAG_A:
        case GUMBO_TAG_NOBR:
            // An open one closes first, when nothing special lies above it.
            if (!forgetWaiting(t.tag))
                closeFrom(findDown([&](const Entry &e) { return isHtml(e, t.tag) && e.listed; },
                                   [](const Entry &e) { return isSpecial(e); }),
                          true);
            break;
        case GUMBO_TAG_OPTION:
        case GUMBO_TAG_OPTGROUP:
            if (isHtml(stack_.back(), GUMBO_TAG_OPTION))
                popTo(size() - 1);
            // Groups do not nest in a select.
            if (t.tag == GUMBO_TAG_OPTGROUP && isHtml(stack_.back(), GUMBO_TAG_OPTGROUP) && inSelect())
                popTo(size() - 1);
            break;
        case GUMBO_TAG_SELECT: {
            // A select inside a select closes the open one and opens nothing.
            const qsizetype open = findDown([](const Entry &e) { return !e.foreign && e.tag == GUMBO_TAG_SELECT; },
                                            [](const Entry &e) {
                                                return e.foreign ||
                                                       (e.tag != GUMBO_TAG_OPTION && e.tag != GUMBO_TAG_OPTGROUP);
                                            });
            if (open >= 0) {
                closeFrom(open);
                return true;
            }
            break;
        }
        case GUMBO_TAG_COL: {
            // A column closes an open cell and goes in a column group.
            const qsizetype at = tablePlace([](const Entry &e) { return isHtml(e, GUMBO_TAG_COLGROUP); });
            if (at == -1)
                return true;
            if (at >= 0)
                closeFrom(at + 1);
            if (isHtml(stack_.back(), GUMBO_TAG_TABLE)) {
                if (!room(2))
                    return false;
                push(html(GUMBO_TAG_COLGROUP));
            }
            break;
        }
        default:
            break;
        }

        if (ClosesParagraph(t.tag))
            closeParagraph();
        if (IsHeading(t.tag) && !stack_.back().foreign && IsHeading(stack_.back().tag))
            popTo(size() - 1);
        if (ReopensFormatting(t.tag))
            reopenFormatting();
        // <isindex> stands for a form holding a label with an input.
        const qsizetype opens = t.tag == GUMBO_TAG_ISINDEX ? 3 : 1;
        if (!room(opens))
            return false;
        if (IsVoid(t.tag)) {
            leaf(opens);
            return true;
        }
        if (t.tag == GUMBO_TAG_PLAINTEXT || IsTextOnly(t.tag)) {
            // Text only, up to the element's end tag (after <plaintext>: to the end).
            after = t.tag == GUMBO_TAG_PLAINTEXT ? end_ : skipRawText(after, t.name);
            leaf();
            return true;
        }
        Entry e = html(t.tag);
        if (IsFormatting(t.tag)) {
            e.attributes = t.attributes;
            pushFormatting(std::move(e));
        } else {
            push(std::move(e));
        }
        return true;
    }

    bool openForeign(const Tag &t)
    {
        if (!room(1))
            return false;
        if (t.selfClosing) {
            leaf();
            return true;
        }
        Entry e;
        e.tag = t.tag;
        e.foreign = true;
        e.math = t.tag == GUMBO_TAG_MATH || (t.tag != GUMBO_TAG_SVG && stack_.back().foreign && stack_.back().math);
        e.htmlEncoding = t.htmlEncoding;
        e.name = t.name;
        push(std::move(e));
        return true;
    }

    // False when the tag would open an element past the limit (a </p> without an open
    // paragraph makes an empty one, </br> a line break).
    bool endTag(const Tag &t)
    {
        cut_ = t.start - begin_;
        if (stack_.back().foreign) {
            // Foreign elements close by name; an HTML element further down ends the
            // search and the tag is read as in HTML content.
            for (qsizetype i = size() - 1; i >= walkFloor() && i >= 2; --i) {
                const Entry &e = stack_[static_cast<size_t>(i)];
                if (!e.foreign)
                    break;
                if (e.name == t.name) {
                    popTo(i);
                    return true;
                }
            }
        }
        if (inSelect()) {
            // In a select the parser reads only the end tags of options and selects,
            // and of table parts when the select is in a table.
            switch (t.tag) {
            case GUMBO_TAG_SELECT:
            case GUMBO_TAG_OPTION:
            case GUMBO_TAG_OPTGROUP:
            case GUMBO_TAG_TEMPLATE:
                break;
            case GUMBO_TAG_CAPTION:
            case GUMBO_TAG_TABLE:
            case GUMBO_TAG_TBODY:
            case GUMBO_TAG_TFOOT:
            case GUMBO_TAG_THEAD:
            case GUMBO_TAG_TR:
            case GUMBO_TAG_TD:
            case GUMBO_TAG_TH: {
                const qsizetype part = findDown([&](const Entry &e) { return isHtml(e, t.tag); },
                                                [](const Entry &e) {
                                                    return isHtml(e, GUMBO_TAG_TABLE) || isHtml(e, GUMBO_TAG_HTML);
                                                });
                if (part < 0)
                    return true;
                closeFrom(findDown([](const Entry &e) { return isHtml(e, GUMBO_TAG_SELECT); },
                                   [](const Entry &) { return false; }));
                break;
            }
            default:
                return true;
            }
        }
        qsizetype open = -1;
        bool dropFirst = false;
        switch (t.tag) {
        case GUMBO_TAG_HTML:
        case GUMBO_TAG_HEAD:
        case GUMBO_TAG_BODY:
            return true;
        case GUMBO_TAG_BR:
            if (!room(1))
                return false;
            reopenFormatting();
            leaf();
            return true;
        case GUMBO_TAG_P:
            open = inScope(GUMBO_TAG_P, GUMBO_TAG_BUTTON);
            if (open < 0) {
                if (!room(1))
                    return false;
                leaf();
            }
            break;
        case GUMBO_TAG_LI:
            open = inScope(GUMBO_TAG_LI, GUMBO_TAG_OL, GUMBO_TAG_UL);
            break;
        case GUMBO_TAG_H1:
        case GUMBO_TAG_H2:
        case GUMBO_TAG_H3:
        case GUMBO_TAG_H4:
        case GUMBO_TAG_H5:
        case GUMBO_TAG_H6:
            open = findDown([](const Entry &e) { return !e.foreign && IsHeading(e.tag); },
                            [](const Entry &e) { return isScopeBoundary(e); });
            break;
        case GUMBO_TAG_FORM: {
            // The form element alone leaves the stack.
            const qsizetype form = inScope(GUMBO_TAG_FORM);
            if (form >= 2) {
                stack_.erase(stack_.begin() + form);
                pendingBase_ = qMin(pendingBase_, form);
            }
            return true;
        }
        case GUMBO_TAG_TABLE:
        case GUMBO_TAG_TBODY:
        case GUMBO_TAG_THEAD:
        case GUMBO_TAG_TFOOT:
        case GUMBO_TAG_TR:
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TH:
        case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_COLGROUP:
            open = findDown([&](const Entry &e) { return isHtml(e, t.tag); },
                            [](const Entry &e) {
                                return isHtml(e, GUMBO_TAG_TABLE) || isHtml(e, GUMBO_TAG_HTML) ||
                                       isHtml(e, GUMBO_TAG_TEMPLATE);
                            });
            break;
        case GUMBO_TAG_SELECT:
            open = findDown([](const Entry &e) { return !e.foreign && e.tag == GUMBO_TAG_SELECT; },
                            [](const Entry &e) {
                                return e.foreign || (e.tag != GUMBO_TAG_OPTION && e.tag != GUMBO_TAG_OPTGROUP);
                            });
            break;
        case GUMBO_TAG_OPTION:
            if (isHtml(stack_.back(), GUMBO_TAG_OPTION))
                popTo(size() - 1);
            return true;
        case GUMBO_TAG_OPTGROUP:
            if (isHtml(stack_.back(), GUMBO_TAG_OPTION) && size() > 3 &&
                isHtml(stack_[static_cast<size_t>(size() - 2)], GUMBO_TAG_OPTGROUP))
                popTo(size() - 1);
            if (isHtml(stack_.back(), GUMBO_TAG_OPTGROUP))
                popTo(size() - 1);
            return true;
        case GUMBO_TAG_TEMPLATE:
            open = findDown([](const Entry &e) { return isHtml(e, GUMBO_TAG_TEMPLATE); },
                            [](const Entry &) { return false; });
            break;
        default:
            if (IsScopedBlockEnd(t.tag)) {
                open = inScope(t.tag);
            } else if (IsFormatting(t.tag)) {
                // The latest formatting element of the tag: forgotten when it waits to
                // open again, closed when nothing special lies above it.
                if (forgetWaiting(t.tag))
                    return true;
                open = findDown([&](const Entry &e) { return isHtml(e, t.tag) && e.listed; },
                                [](const Entry &e) { return isSpecial(e); });
                dropFirst = true;
            } else {
                // Any other element closes when nothing special lies above it (the
                // parser compares the tags it does not know by kind, not by name).
                open = findDown([&](const Entry &e) { return isHtml(e, t.tag); },
                                [](const Entry &e) { return isSpecial(e); });
            }
            break;
        }
        closeFrom(open, dropFirst);
        return true;
    }

    const char *begin_;
    const char *end_;
    qsizetype max_;
    std::vector<Entry> stack_;
    // Formatting elements closed by other tags that open again at the next content,
    // and the stack size when they started waiting.
    std::vector<Entry> pending_;
    qsizetype pendingBase_ = 0;
    int deepest_ = 0;
    qsizetype cut_ = 0;
};

} // namespace

HtmlNesting MeasureHtmlNesting(QByteArrayView utf8, int maxDepth)
{
    return Measure(utf8, maxDepth).run();
}
