// The web addresses of the program: every site it reads or opens is a key of the
// section "sites" of bin/sites.ini in the program folder. The section "network" holds
// the network time-out, "timeout" (seconds of silence), and the page size limit,
// "pagelimit" (megabytes; a larger page or document counts as unanswered, and a picture
// download, every download but the song or video save, stops there as failed).
//
// The program remembers every key it reads, so that a page that cannot be had can be
// traced back to the setting that fed its address, and a web action that asks nothing
// to the key that is not set (SiteWatch).
#pragma once

#include <QList>
#include <QString>

// The address stored under key in the section "sites"; "" when there is none.
QString SiteAddress(const QString &key);

// Reads the network time-out (default 30 s) and the page size limit (default 16 MB,
// at most 1024 MB), the defaults also for a missing, zero or unreadable value, and
// applies them to every later request.
void LoadSites();

// The key whose address fed Address: of the keys read so far with an address, those
// whose address begins Address (as text, and, for a web address, with the same
// scheme, host and port), the longest first (a trailing "/" not counted) and the
// latest read among equals. "" when none does.
QString SiteKeyOf(const QString &Address);

// What a web action shows when it cannot run: "未设置网站地址: bin/sites.ini [sites] KEY"
// for a site that is not set, "无法获取网页: HOST (bin/sites.ini [sites] KEY)" for a
// page that gave nothing usable.
QString SiteNotSetText(const QString &key);
QString PageNotFetchedText(const QString &host, const QString &key);

// A window's own failure text followed, on a line of its own, by Problem (the text of
// SiteWatch::Problem); either alone when the other is empty.
QString WithSiteProblem(const QString &failure, const QString &Problem);

// What one web action met at the sites, for the status text of its window. The action
// holds a SiteWatch while it runs; the keys read and the pages fetched meanwhile go to
// the innermost watch (an action started inside another's event pump ends before the
// outer one goes on, so that is the action that asked).
//
// A page is not had when its address is no web address (nothing is asked: an address
// built from a key that holds none), when no whole answer came (silence past the
// time-out, a network error, a page cut by the size limit), when the answer's status
// is not a success, or when its text is blank. A later fetch of the same address that
// brings the page makes up for it.
class SiteWatch {
public:
    SiteWatch();
    ~SiteWatch();
    SiteWatch(const SiteWatch &) = delete;
    SiteWatch &operator=(const SiteWatch &) = delete;

    // The text for the latest page of the action that was not had: SiteNotSetText when
    // nothing was asked and a key read since the action's previous fetch holds no
    // address (the last such key: an address is made right before it is fetched, from
    // the key read last), else PageNotFetchedText with the address's host and
    // the key that fed it (SiteKeyOf; for an address taken from a page, the key of the
    // last page that came). "" when every page came, or when no key can be named.
    // Once a page that was asked for did not come, a later step that asks nothing (one
    // that lacks the address the page would have given) adds nothing: the page stays
    // named.
    QString Problem() const;

    // How one fetch went, told by the page fetchers, and by a caller that skips the
    // fetch of an address it cannot use (NotAsked). Address is the address as the caller
    // gave it (without the anti-cache query).
    enum class Outcome { Had, NotAsked, NotHad };
    static void Report(const QString &Address, Outcome outcome);

private:
    friend void NoteSiteRead(const QString &key, const QString &address);
    void note(const QString &address, Outcome outcome);

    struct Trouble {
        QString address;
        QString text;
        bool asked = false; // the page was asked for and did not come
    };
    SiteWatch *outer_;
    QList<Trouble> troubles_;
    QString unsetKey_; // the last key read since the previous fetch that holds no address
    QString lastKey_;  // the key of the last page that came
};
