// The hidden web browser: it loads a page with the HTTP layer (redirects followed,
// the network time-out and the page size limit apply) and offers the page's elements
// as a document, read with gumbo. No script of the page ever runs, nothing is shown
// and nothing beyond the page itself is loaded.
//
// No page can bring the program down: a document is built only up to the first tag
// that nests deeper than a limit, every walk of the tree keeps its own stack instead
// of recursing, the tree is freed in one sweep, and a page that trips one of gumbo's
// own checks reads as an empty document.
#pragma once

#include "http.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

struct GumboInternalNode;
class HtmlDocumentData;

// One element of a loaded document. A default-constructed element is "null": every
// member answers "".
class HtmlElement {
public:
    HtmlElement() = default;

    bool isNull() const { return node_ == nullptr; }
    // The tag name in upper case ("A", "IMG", "HTML"), as browsers report it.
    QString tagName() const;
    QString id() const;
    // The href / src attribute made absolute against the document's address (or its
    // <base href>); "" when the element has none. Character references are decoded.
    QString href() const;
    QString src() const;
    // The attribute's value as written in the page (references decoded); "" when
    // absent. The name is compared without regard to letter case.
    QString getAttribute(const QString &name) const;
    bool hasAttribute(const QString &name) const;
    // The text the element shows: runs of blanks collapsed, line breaks (CR LF) for
    // <br> and between blocks; script and style text left out.
    QString innerText() const;
    // The markup of the element's content / of the element with its content.
    QString innerHTML() const;
    QString outerHTML() const;

    QList<HtmlElement> children() const;
    QList<HtmlElement> getElementsByTagName(const QString &name) const;

    bool operator==(const HtmlElement &other) const { return node_ == other.node_; }

private:
    friend class HtmlDocument;
    HtmlElement(std::shared_ptr<const HtmlDocumentData> doc, const GumboInternalNode *node)
        : doc_(std::move(doc)), node_(node)
    {
    }
    std::shared_ptr<const HtmlDocumentData> doc_;
    const GumboInternalNode *node_ = nullptr;
};

// A parsed page. The HTML, HEAD and BODY elements are always there, written in the
// page or implied, as browsers have them.
class HtmlDocument {
public:
    // The deepest nesting of elements a document is built with (default 2000, the
    // HTML and BODY elements counted); the text of a page nested deeper is read up to
    // the tag that goes past it. Values below 3 are taken as 3.
    static int MaxDepth();
    static void SetMaxDepth(int depth);

    HtmlDocument(); // an empty document (the address "about:blank")
    // Parses text as an HTML document at the address url. utf8Page: the page came in
    // UTF-8 (else code page 936), which decides how characters outside ASCII in the
    // query of a link are written.
    static HtmlDocument Parse(const QString &text, const QString &url, bool utf8Page = false);

    // Every element in document order (the HTML element first).
    QList<HtmlElement> all() const;
    // The elements of that tag name ("*" for all), in document order.
    QList<HtmlElement> getElementsByTagName(const QString &name) const;
    // The first element whose id is exactly id; a null element when there is none.
    HtmlElement getElementById(const QString &id) const;
    HtmlElement documentElement() const;
    HtmlElement body() const;
    QString title() const;
    QString URL() const;

private:
    std::shared_ptr<const HtmlDocumentData> data_;
};

// Decodes a page's bytes: UTF-8 when a byte-order mark, the Content-Type header or a
// <meta> charset near the top names UTF-8, otherwise code page 936.
QString DecodePage(const QByteArray &body, const QByteArray &contentType, bool *isUtf8 = nullptr);

class WebBrowser : public QObject {
    Q_OBJECT
public:
    explicit WebBrowser(QObject *parent = nullptr);
    ~WebBrowser() override;

    // Starts loading url; an earlier load still running is dropped (it completes no
    // more). The load always completes, also when the address is refused, fails or
    // does not answer within the time-out: then with an empty document. The events
    // NavigateComplete2 and then DocumentComplete follow, from the event loop.
    void Navigate(const QString &url);
    void Navigate2(const QString &url) { Navigate(url); }
    // Drops a load that is still running; the current document stays.
    void Stop();

    bool Busy() const { return busy_; }
    // 0 nothing loaded yet, 1 loading, 4 complete.
    int ReadyState() const { return readyState_; }
    // The address of the current document (after redirects).
    QString LocationURL() const { return location_; }
    HtmlDocument Document() const { return document_; }

    // The bytes and content type of the last load. A picture address loads as a
    // document holding one IMG element; its bytes are the picture.
    QByteArray ResponseBody() const { return body_; }
    QByteArray ContentType() const { return contentType_; }

    // No dialogs are ever shown; kept for the program's settings.
    bool Silent = false;

signals:
    void NavigateComplete2(const QString &URL);
    void DocumentComplete(const QString &URL);

private:
    void finish(const rt::HttpResult &result, const QString &requested);

    rt::HttpRequest *request_;
    QString pending_;
    HtmlDocument document_;
    QString location_;
    QByteArray body_;
    QByteArray contentType_;
    bool busy_ = false;
    int readyState_ = 0;
};
