/*
 * Parses HTML pages with gumbo into a read-only, DOM-like model, and loads pages over HTTP.
 * WebBrowser::Navigate starts a request. When it finishes, finish decodes the body with DecodePage
 * and builds an HtmlDocument through Parse. The decoder tries the byte-order mark first, then the
 * Content-Type charset, then a <meta> in the first 4096 bytes, and falls back to code page 936.
 * One HtmlDocumentData, held through std::shared_ptr, backs the document and every HtmlElement it
 * hands out. Element methods read gumbo nodes directly and resolve href and src against the page's
 * base. Tree walks use explicit stacks, and the process-wide maxDepth is read at each parse.
 */
#include "browser.h"

#include "cp936.h"
#include "filecharsets.h"
#include "gumbotree.h"
#include "htmldepth.h"
#include "htmltags.h"

#include <QRegularExpression>
#include <QUrl>
#include <atomic>
#include <gumbo.h>
#include <vector>

namespace {

// Nesting limit passed to MeasureHtmlNesting at every parse. SetMaxDepth keeps it at 3 or more.
// Its loads and stores are atomic, so setting it while a parse reads it is no data race.
std::atomic<int> maxDepth{2000};

} // namespace

// The parsed page: gumbo's tree, the UTF-8 text it points into, and the elements in
// document order. A page nested deeper than the limit is parsed up to the first tag
// past it.
class HtmlDocumentData {
public:
    // Members initialise in declaration order, so source is filled before tree parses
    // source.constData(). Only the first keep bytes, as measured against the depth limit, reach
    // gumbo.
    HtmlDocumentData(const QString &text, const QString &url, bool utf8Page)
        : source(text.toUtf8()), url(url), utf8Page(utf8Page),
          tree(source.constData(), static_cast<size_t>(MeasureHtmlNesting(source, maxDepth.load()).keep))
    {
        // output may be null; elements then stays empty and every lookup finds nothing.
        output = tree.output();
        if (output)
            collect(output->document);
        // base starts as the page URL. The first <base> in document order that has an href
        // replaces it, resolved against the page URL; a <base> without href is passed over.
        base = url;
        for (const GumboNode *e : std::as_const(elements)) {
            if (e->v.element.tag == GUMBO_TAG_BASE) {
                if (const GumboAttribute *href = gumbo_get_attribute(&e->v.element.attributes, "href")) {
                    base = resolve(QString::fromUtf8(href->value), url);
                    break;
                }
            }
        }
    }
    // output and elements are pointers into tree, so instances are shared through std::shared_ptr
    // instead of copied.
    HtmlDocumentData(const HtmlDocumentData &) = delete;
    HtmlDocumentData &operator=(const HtmlDocumentData &) = delete;

    // An address from the page made absolute, as a browser gives it: blanks around it
    // dropped, tabs and line breaks in it removed, characters outside ASCII written as
    // %XX (in the query as bytes of the page's character set, elsewhere as UTF-8).
    QString resolve(QString raw, const QString &against) const
    {
        // Only the ends are trimmed here; tabs and line breaks inside are then removed wherever
        // they are.
        raw = raw.trimmed();
        raw.remove(QLatin1Char('\t')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        QString encoded;
        // Both positions are taken in raw, the same string i walks, so a character's place
        // relative to '?' and '#' can be compared directly. A '#' before the '?' leaves no
        // character in the query.
        const qsizetype query = raw.indexOf(QLatin1Char('?'));
        const qsizetype fragment = raw.indexOf(QLatin1Char('#'));
        for (qsizetype i = 0; i < raw.size(); ++i) {
            const QChar c = raw[i];
            // ASCII passes through as is. A space falls through and becomes %20, so "a b.jpg"
            // gives "a%20b.jpg".
            if (c.unicode() < 0x80 && c != QLatin1Char(' ')) {
                encoded += c;
                continue;
            }
            qsizetype n = 1;
            // A surrogate pair is encoded as one character, and i steps over its low half.
            if (c.isHighSurrogate() && i + 1 < raw.size())
                n = 2;
            const QString ch = raw.mid(i, n);
            i += n - 1;
            // The query runs from after '?' to before '#'. There, on a page not marked UTF-8,
            // characters are encoded as code page 936 bytes; everywhere else they are encoded as
            // UTF-8.
            const bool inQuery = query >= 0 && i > query && (fragment < 0 || i < fragment);
            const QByteArray bytes = (inQuery && !utf8Page) ? rt::ToCP936(ch) : ch.toUtf8();
            encoded += QString::fromLatin1(bytes.toPercentEncoding());
        }
        const QUrl baseUrl(against, QUrl::TolerantMode);
        const QUrl rel(encoded, QUrl::TolerantMode);
        // The address is returned unresolved when it is already absolute or the base is unusable:
        // invalid, relative, or about: as in the empty default document. An address QUrl cannot
        // parse comes back as the encoded text.
        if (!rel.isRelative() || !baseUrl.isValid() || baseUrl.isRelative() ||
            baseUrl.scheme() == QLatin1String("about"))
            return rel.isValid() ? rel.toString(QUrl::FullyEncoded) : encoded;
        return baseUrl.resolved(rel).toString(QUrl::FullyEncoded);
    }

    QByteArray source;
    QString url;
    // Chooses how resolve encodes non-ASCII characters in a query.
    bool utf8Page = false;
    GumboTree tree;
    const GumboOutput *output = nullptr;
    // Every element and template node of the tree in document order, filled once by collect.
    QList<const GumboNode *> elements;
    QString base;

private:
    void collect(const GumboNode *document);
};

namespace {

// No bounds check: callers keep i below children.length.
const GumboNode *childAt(const GumboVector &children, unsigned i)
{
    return static_cast<const GumboNode *>(children.data[i]);
}

// Calls visit for every element below root, in document order, walking with a stack
// of its own (pages nest deeper than the call stack goes).
template <typename Visit>
void forEachElementBelow(const GumboNode *root, Visit visit)
{
    // Children are pushed in reverse so the first is popped first. With children A and B, A's
    // whole subtree is pushed on top of B and visited before it: document order.
    const GumboVector &top = root->type == GUMBO_NODE_DOCUMENT ? root->v.document.children : root->v.element.children;
    std::vector<const GumboNode *> pending;
    for (unsigned i = top.length; i > 0; --i)
        pending.push_back(childAt(top, i - 1));
    while (!pending.empty()) {
        const GumboNode *n = pending.back();
        pending.pop_back();
        // Text, comments and other non-element nodes are skipped, and nothing below them is
        // visited.
        if (n->type != GUMBO_NODE_ELEMENT && n->type != GUMBO_NODE_TEMPLATE)
            continue;
        visit(n);
        const GumboVector &children = n->v.element.children;
        for (unsigned i = children.length; i > 0; --i)
            pending.push_back(childAt(children, i - 1));
    }
}

bool isElement(const GumboNode *n)
{
    // A null node counts as no element.
    return n && (n->type == GUMBO_NODE_ELEMENT || n->type == GUMBO_NODE_TEMPLATE);
}

// Known tags give gumbo's lowercase name. Unknown tags take the source text, narrowed by gumbo to
// the bare name and lowercased; without source text the name is empty.
QString lowerTagName(const GumboNode *n)
{
    if (n->v.element.tag != GUMBO_TAG_UNKNOWN)
        return QString::fromLatin1(gumbo_normalized_tagname(n->v.element.tag));
    GumboStringPiece original = n->v.element.original_tag;
    if (!original.data || original.length == 0)
        return QString();
    gumbo_tag_from_original_text(&original);
    return QString::fromUtf8(original.data, static_cast<qsizetype>(original.length)).toLower();
}

// Matches names case-insensitively; the first matching attribute wins.
const GumboAttribute *findAttribute(const GumboNode *n, const QString &name)
{
    const GumboVector &attrs = n->v.element.attributes;
    for (unsigned i = 0; i < attrs.length; ++i) {
        const auto *a = static_cast<const GumboAttribute *>(attrs.data[i]);
        if (QString::fromUtf8(a->name).compare(name, Qt::CaseInsensitive) == 0)
            return a;
    }
    return nullptr;
}

// Text inside these elements is written unescaped by serializeChildren and read verbatim by
// innerText.
bool isRawText(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_PLAINTEXT:
        return true;
    default:
        return false;
    }
}

// Elements that put a line break before and after their text in collectText.
bool isBlock(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_DIR:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_P:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_OPTION:
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_HTML:
        return true;
    default:
        return false;
    }
}

// & and U+00A0 are always escaped. In attributes only the quote is escaped too; in text, < and >
// are. So 'a<"b"' gives 'a&lt;"b"' as text and 'a<&quot;b&quot;' as an attribute.
QString escapeText(const QString &s, bool attribute)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case 0xA0:
            out += QLatin1String("&nbsp;");
            break;
        case '<':
            out += attribute ? QStringLiteral("<") : QStringLiteral("&lt;");
            break;
        case '>':
            out += attribute ? QStringLiteral(">") : QStringLiteral("&gt;");
            break;
        case '"':
            out += attribute ? QStringLiteral("&quot;") : QStringLiteral("\"");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Walks the nodes below the element root in document order, with a stack of its own
// (pages nest deeper than the call stack goes): enter(node, parent) for each node,
// and leave(node) after the children of each element that enter answered true for.
template <typename Enter, typename Leave>
void walkBelow(const GumboNode *root, Enter enter, Leave leave)
{
    struct Frame {
        const GumboNode *node;
        // Index of the next child of node to hand to enter.
        unsigned next;
    };
    std::vector<Frame> stack{{root, 0}};
    while (!stack.empty()) {
        Frame &top = stack.back();
        const GumboVector &children = top.node->v.element.children;
        // leave is called for each finished frame except root's, so the root's own end is never
        // reported.
        if (top.next >= children.length) {
            const GumboNode *done = top.node;
            stack.pop_back();
            if (!stack.empty())
                leave(done);
            continue;
        }
        const GumboNode *parent = top.node;
        const GumboNode *child = childAt(children, top.next++);
        // Only elements are descended into, even when enter answers true for other nodes.
        if (enter(child, parent) && isElement(child))
            stack.push_back({child, 0});
    }
}

// Attributes are written in source order, always in double quotes, with values escaped for
// attributes.
void appendStartTag(const GumboNode *node, QString &out)
{
    out += QLatin1Char('<') + lowerTagName(node);
    const GumboVector &attrs = node->v.element.attributes;
    for (unsigned i = 0; i < attrs.length; ++i) {
        const auto *a = static_cast<const GumboAttribute *>(attrs.data[i]);
        out += QLatin1Char(' ') + QString::fromUtf8(a->name) + QLatin1String("=\"") +
               escapeText(QString::fromUtf8(a->value), true) + QLatin1Char('"');
    }
    out += QLatin1Char('>');
}

void appendEndTag(const GumboNode *node, QString &out)
{
    out += QLatin1String("</") + lowerTagName(node) + QLatin1Char('>');
}

// Void elements are not entered, so they get a start tag and no end tag.
void serializeChildren(const GumboNode *node, QString &out)
{
    walkBelow(
        node,
        [&out](const GumboNode *n, const GumboNode *parent) {
            switch (n->type) {
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_WHITESPACE:
                // parent is always an element frame, so reading its tag is valid.
                if (isRawText(parent->v.element.tag))
                    out += QString::fromUtf8(n->v.text.text);
                else
                    out += escapeText(QString::fromUtf8(n->v.text.text), false);
                return false;
            case GUMBO_NODE_CDATA:
                out += QLatin1String("<![CDATA[") + QString::fromUtf8(n->v.text.text) + QLatin1String("]]>");
                return false;
            case GUMBO_NODE_COMMENT:
                out += QLatin1String("<!--") + QString::fromUtf8(n->v.text.text) + QLatin1String("-->");
                return false;
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE:
                appendStartTag(n, out);
                return !htmltags::IsVoid(n->v.element.tag);
            default:
                return false;
            }
        },
        [&out](const GumboNode *n) { appendEndTag(n, out); });
}

// A void element such as <br> yields only "<br>".
void serialize(const GumboNode *element, QString &out)
{
    appendStartTag(element, out);
    if (htmltags::IsVoid(element->v.element.tag))
        return;
    serializeChildren(element, out);
    appendEndTag(element, out);
}

// Collects the text shown below root; blanks collapse, "\n" marks a wanted line break.
void collectText(const GumboNode *root, QString &out)
{
    // How many <pre> elements the walk is in (the root counted).
    int inPre = root->v.element.tag == GUMBO_TAG_PRE ? 1 : 0;
    // Drops a trailing blank and adds one "\n", unless the text is empty or already ends in one.
    // Consecutive blocks therefore give a single break.
    auto lineBreak = [&out] {
        if (out.endsWith(QLatin1Char(' ')))
            out.chop(1);
        if (!out.isEmpty() && !out.endsWith(QLatin1Char('\n')))
            out += QLatin1Char('\n');
    };
    walkBelow(
        root,
        [&](const GumboNode *n, const GumboNode *) {
            if (n->type == GUMBO_NODE_TEXT || n->type == GUMBO_NODE_WHITESPACE || n->type == GUMBO_NODE_CDATA) {
                const QString t = QString::fromUtf8(n->v.text.text);
                // Inside <pre>, text is copied unchanged, with no collapsing.
                if (inPre > 0) {
                    out += t;
                    return false;
                }
                // Each run of blanks becomes one space, and none is written at the start or after
                // a line break. "  a \n b" at the start gives "a b".
                for (QChar c : t) {
                    if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
                        c == QLatin1Char('\r') || c == QLatin1Char('\f')) {
                        if (!out.isEmpty() && !out.endsWith(QLatin1Char(' ')) && !out.endsWith(QLatin1Char('\n')))
                            out += QLatin1Char(' ');
                    } else {
                        out += c;
                    }
                }
                return false;
            }
            if (!isElement(n))
                return false;
            const GumboTag tag = n->v.element.tag;
            // These elements are skipped together with everything in them.
            switch (tag) {
            case GUMBO_TAG_SCRIPT:
            case GUMBO_TAG_STYLE:
            case GUMBO_TAG_HEAD:
            case GUMBO_TAG_TITLE:
            case GUMBO_TAG_TEMPLATE:
            case GUMBO_TAG_NOFRAMES:
                return false;
            // Unlike lineBreak, every <br> adds a break, so two <br> give two breaks.
            case GUMBO_TAG_BR:
                if (out.endsWith(QLatin1Char(' ')))
                    out.chop(1);
                out += QLatin1Char('\n');
                return false;
            default:
                break;
            }
            if (isBlock(tag))
                lineBreak();
            // Counted after the block break; the matching leave lowers it again when the <pre>
            // ends.
            if (tag == GUMBO_TAG_PRE)
                ++inPre;
            return true;
        },
        [&](const GumboNode *n) {
            const GumboTag tag = n->v.element.tag;
            if (tag == GUMBO_TAG_PRE)
                --inPre;
            if (isBlock(tag)) {
                lineBreak();
            } else if (tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH) {
                if (out.endsWith(QLatin1Char(' ')))
                    out.chop(1);
                out += QLatin1Char('\t');
            }
        });
}

} // namespace

void HtmlDocumentData::collect(const GumboNode *document)
{
    forEachElementBelow(document, [this](const GumboNode *n) { elements.append(n); });
}

// ---- HtmlElement ----

QString HtmlElement::tagName() const
{
    // Uppercase, as DOM tagName; empty for an element with no node.
    return node_ ? lowerTagName(node_).toUpper() : QString();
}

QString HtmlElement::id() const
{
    return getAttribute(QStringLiteral("id"));
}

QString HtmlElement::getAttribute(const QString &name) const
{
    if (!node_)
        return QString();
    const GumboAttribute *a = findAttribute(node_, name);
    return a ? QString::fromUtf8(a->value) : QString();
}

bool HtmlElement::hasAttribute(const QString &name) const
{
    return node_ && findAttribute(node_, name);
}

// Empty when the attribute is absent; otherwise the value is resolved against the document's base.
QString HtmlElement::href() const
{
    if (!node_ || !hasAttribute(QStringLiteral("href")))
        return QString();
    return doc_->resolve(getAttribute(QStringLiteral("href")), doc_->base);
}

QString HtmlElement::src() const
{
    if (!node_ || !hasAttribute(QStringLiteral("src")))
        return QString();
    return doc_->resolve(getAttribute(QStringLiteral("src")), doc_->base);
}

// For "<p> Hi <br>there</p>", collectText gives "Hi\nthere" (the leading blank is dropped and the
// blank before <br> is chopped). The result is "Hi\r\nthere".
QString HtmlElement::innerText() const
{
    if (!node_)
        return QString();
    QString out;
    const GumboVector &children = node_->v.element.children;
    const bool pre = node_->v.element.tag == GUMBO_TAG_PRE;
    // Raw-text elements give their text children verbatim, with no collapsing or trimming.
    if (isRawText(node_->v.element.tag)) {
        for (unsigned i = 0; i < children.length; ++i) {
            const auto *c = static_cast<const GumboNode *>(children.data[i]);
            if (c->type == GUMBO_NODE_TEXT || c->type == GUMBO_NODE_WHITESPACE)
                out += QString::fromUtf8(c->v.text.text);
        }
        return out;
    }
    collectText(node_, out);
    // Trim, drop blanks before line breaks and write the breaks as CR LF.
    QString result;
    result.reserve(out.size());
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i] == QLatin1Char('\n')) {
            // Blanks before a break are dropped, except in <pre>.
            while (!pre && result.endsWith(QLatin1Char(' ')))
                result.chop(1);
            result += QLatin1String("\r\n");
        } else {
            result += out[i];
        }
    }
    // Outside <pre>, trailing blanks, tabs and line breaks are cut, and so are leading blanks and
    // line breaks. <pre> keeps everything.
    if (!pre) {
        while (result.endsWith(QLatin1Char(' ')) || result.endsWith(QLatin1Char('\n')) ||
               result.endsWith(QLatin1Char('\r')) || result.endsWith(QLatin1Char('\t')))
            result.chop(1);
        qsizetype start = 0;
        while (start < result.size() && (result[start] == QLatin1Char(' ') || result[start] == QLatin1Char('\r') ||
                                         result[start] == QLatin1Char('\n')))
            ++start;
        result = result.mid(start);
    }
    return result;
}

// Only the children; outerHTML adds the element's own tags.
QString HtmlElement::innerHTML() const
{
    if (!node_)
        return QString();
    QString out;
    serializeChildren(node_, out);
    return out;
}

QString HtmlElement::outerHTML() const
{
    if (!node_)
        return QString();
    QString out;
    serialize(node_, out);
    return out;
}

// Element children only; text and comments are left out.
QList<HtmlElement> HtmlElement::children() const
{
    QList<HtmlElement> list;
    if (!node_)
        return list;
    const GumboVector &children = node_->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto *c = static_cast<const GumboNode *>(children.data[i]);
        if (isElement(c))
            list.append(HtmlElement(doc_, c));
    }
    return list;
}

// Searches below this element, not the element itself, in document order. "*" matches every
// element, and other names match case-insensitively.
QList<HtmlElement> HtmlElement::getElementsByTagName(const QString &name) const
{
    QList<HtmlElement> list;
    if (!node_)
        return list;
    const bool any = name == QLatin1String("*");
    forEachElementBelow(node_, [&](const GumboNode *c) {
        if (any || lowerTagName(c).compare(name, Qt::CaseInsensitive) == 0)
            list.append(HtmlElement(doc_, c));
    });
    return list;
}

// ---- HtmlDocument ----

int HtmlDocument::MaxDepth()
{
    return maxDepth.load();
}

void HtmlDocument::SetMaxDepth(int depth)
{
    // Values below 3 become 3.
    maxDepth.store(depth < 3 ? 3 : depth);
}

// An empty page at about:blank. Its base makes resolve return addresses unresolved.
HtmlDocument::HtmlDocument()
    : data_(std::make_shared<HtmlDocumentData>(QString(), QStringLiteral("about:blank"), false))
{
}

// The default data built by the first line is replaced by the parsed page.
HtmlDocument HtmlDocument::Parse(const QString &text, const QString &url, bool utf8Page)
{
    HtmlDocument doc;
    doc.data_ = std::make_shared<HtmlDocumentData>(text, url, utf8Page);
    return doc;
}

QList<HtmlElement> HtmlDocument::all() const
{
    QList<HtmlElement> list;
    list.reserve(data_->elements.size());
    for (const GumboNode *n : std::as_const(data_->elements))
        list.append(HtmlElement(data_, n));
    return list;
}

QList<HtmlElement> HtmlDocument::getElementsByTagName(const QString &name) const
{
    QList<HtmlElement> list;
    const bool any = name == QLatin1String("*");
    for (const GumboNode *n : std::as_const(data_->elements)) {
        if (any || lowerTagName(n).compare(name, Qt::CaseInsensitive) == 0)
            list.append(HtmlElement(data_, n));
    }
    return list;
}

// Returns the first element in document order whose id equals the value exactly, case included; an
// empty element when there is none.
HtmlElement HtmlDocument::getElementById(const QString &id) const
{
    for (const GumboNode *n : std::as_const(data_->elements)) {
        const GumboAttribute *a = gumbo_get_attribute(&n->v.element.attributes, "id");
        if (a && QString::fromUtf8(a->value) == id)
            return HtmlElement(data_, n);
    }
    return HtmlElement();
}

HtmlElement HtmlDocument::documentElement() const
{
    // Empty when gumbo produced no output or no root.
    return data_->output && data_->output->root ? HtmlElement(data_, data_->output->root) : HtmlElement();
}

HtmlElement HtmlDocument::body() const
{
    for (const GumboNode *n : std::as_const(data_->elements)) {
        if (n->v.element.tag == GUMBO_TAG_BODY)
            return HtmlElement(data_, n);
    }
    return HtmlElement();
}

QString HtmlDocument::title() const
{
    for (const GumboNode *n : std::as_const(data_->elements)) {
        // Returns the first <title> with its whitespace simplified.
        if (n->v.element.tag == GUMBO_TAG_TITLE)
            return HtmlElement(data_, n).innerText().simplified();
    }
    return QString();
}

QString HtmlDocument::URL() const
{
    return data_->url;
}

// ---- page decoding ----

namespace {

bool namesUtf8(const QByteArray &charset)
{
    // Only "utf-8" and "utf8", in any case and with blanks around, count as UTF-8; every other
    // name decodes as code page 936.
    const QByteArray c = charset.trimmed().toLower();
    return c == "utf-8" || c == "utf8";
}

QByteArray charsetOf(const QByteArray &text)
{
    // Takes the name after the first "charset=", with optional blanks and quote. "text/html;
    // charset=GBK" gives "GBK".
    static const QRegularExpression re(QStringLiteral("charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_\\-]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps each byte to one character, so any bytes can be searched.
    const auto m = re.match(QString::fromLatin1(text));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

} // namespace

QString DecodePage(const QByteArray &body, const QByteArray &contentType, bool *isUtf8)
{
    if (isUtf8)
        *isUtf8 = false;
    // A byte-order mark wins over any declared charset and is cut off before decoding.
    if (body.startsWith(rt::kUtf8Mark)) {
        if (isUtf8)
            *isUtf8 = true;
        return QString::fromUtf8(QByteArrayView(body).sliced(rt::kUtf8Mark.size()));
    }
    bool utf8 = false;
    const QByteArray headerCharset = charsetOf(contentType);
    // A charset in the header decides, whatever the page's <meta> says.
    if (!headerCharset.isEmpty()) {
        utf8 = namesUtf8(headerCharset);
    } else {
        // A <meta> near the top of the page: <meta charset=...> or the http-equiv form.
        const QByteArray head = body.left(4096).toLower();
        qsizetype at = 0;
        while ((at = head.indexOf("<meta", at)) >= 0) {
            const qsizetype end = head.indexOf('>', at);
            // A <meta without '>' takes the rest of the head.
            const QByteArray tag = head.mid(at, end < 0 ? -1 : end - at);
            const QByteArray cs = charsetOf(tag);
            if (!cs.isEmpty()) {
                utf8 = namesUtf8(cs);
                break;
            }
            // Steps past "<meta" so the next search finds the following tag.
            at += 5;
        }
    }
    if (isUtf8)
        *isUtf8 = utf8;
    return utf8 ? QString::fromUtf8(body) : rt::FromCP936(body);
}

// ---- WebBrowser ----

WebBrowser::WebBrowser(QObject *parent) : QObject(parent), request_(new rt::HttpRequest(this))
{
    // finish receives pending_ as it stands when the signal arrives, which is the address of the
    // latest Navigate.
    connect(request_, &rt::HttpRequest::finished, this, [this] { finish(request_->result(), pending_); });
}

WebBrowser::~WebBrowser() = default;

void WebBrowser::Navigate(const QString &url)
{
    // Any running load is aborted before pending_ is replaced.
    request_->abort();
    pending_ = url.trimmed();
    busy_ = true;
    readyState_ = 1;
    request_->start(pending_);
}

void WebBrowser::Stop()
{
    // Does nothing when idle, and emits no events either way.
    if (!busy_)
        return;
    request_->abort();
    busy_ = false;
    readyState_ = 4;
}

void WebBrowser::finish(const rt::HttpResult &result, const QString &requested)
{
    // A load with no answer keeps the requested address and yields an empty document.
    location_ = result.answered ? result.finalUrl : requested;
    body_ = result.body;
    contentType_ = result.contentType;
    if (!result.answered) {
        document_ = HtmlDocument::Parse(QString(), location_);
    } else if (contentType_.trimmed().toLower().startsWith("image/")) {
        // A picture shows as a page holding just that picture.
        document_ = HtmlDocument::Parse(QStringLiteral("<html><head><title></title></head><body><img src=\"") +
                                            escapeText(location_, true) + QStringLiteral("\"></body></html>"),
                                        location_);
    } else {
        bool utf8 = false;
        const QString text = DecodePage(body_, contentType_, &utf8);
        document_ = HtmlDocument::Parse(text, location_, utf8);
    }
    busy_ = false;
    readyState_ = 4;
    // Copied before the events so both carry the same address.
    const QString url = location_;
    // NavigateComplete2 is emitted for every finished load; DocumentComplete only when no handler
    // has started a new one.
    emit NavigateComplete2(url);
    // A handler that navigated anew has started the next load; its own events follow.
    if (request_->isRunning())
        return;
    emit DocumentComplete(url);
}
