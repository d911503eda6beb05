/*
 * Shows timed lyrics. A lyrics file of up to 16 MB is decoded and its time tags parsed into lines
 * sorted by time, and the lines are drawn around a scroll position that is the content y at the
 * widget's middle. ShowAtTime picks the last line whose time has come and glides the scroll toward
 * that line's centre, with a timer easing it in exponentially. A left-button drag moves the lines
 * by hand, draws a guide with the time of the line in the middle, and on release hands that time
 * to SeekRequest. Widths are measured lazily from cached character advances, and WidthRequest asks
 * the host for room.
 */
#include "lrc.h"

#include "platform/lrcencoding.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/rterror.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

constexpr int Margin = 6;             // pixels left and right of the text
constexpr int LineGap = 8;            // pixels between two lines
constexpr int DragThreshold = 4;      // pixels the pointer moves before a drag starts
constexpr double ScrollTimeMs = 90.0; // time constant of the smooth scroll
constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;
// Subtracted from the screen's width in WantedWidth so that the host, border included, still fits
// on the screen.
constexpr int HostBorderTwips = 180;  // what the lyrics window adds around the display

bool IsBlank(QChar c)
{
    // Besides space and tab, the ideographic space U+3000 and U+FEFF count as blanks, so a leading
    // byte order mark does not hide a line's tags.
    return c == u' ' || c == u'\t' || c == QChar(0x3000) || c == QChar(0xFEFF);
}

// Digits only, at least one; the value, or -1.
qint64 Digits(QStringView s)
{
    // At most 9 digits keeps the value below 10^9, so later sums in milliseconds stay far inside
    // qint64; "007" gives 7, while "" and "1a" give -1.
    if (s.isEmpty() || s.size() > 9)
        return -1;
    qint64 v = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

// A time tag body: minutes ":" seconds, then optionally "." or ":" and a fraction
// (tenths, hundredths or thousandths by its number of digits; further digits are
// dropped). Blanks around the body are allowed.
bool ParseTime(QStringView body, qint64 &ms)
{
    body = body.trimmed();
    const qsizetype colon = body.indexOf(u':');
    // No colon, or nothing before it, is not a time.
    if (colon <= 0)
        return false;
    const qint64 minutes = Digits(body.left(colon));
    if (minutes < 0)
        return false;
    QStringView rest = body.mid(colon + 1);
    qsizetype sep = rest.indexOf(u'.');
    if (sep < 0)
        sep = rest.indexOf(u':');
    const qint64 seconds = Digits(sep < 0 ? rest : rest.left(sep));
    // Seconds take one or two digits below 60: "1:5" passes as 5 s, while "1:75" and "1:123" fail.
    if (seconds < 0 || seconds >= 60 || (sep < 0 ? rest.size() : sep) > 2)
        return false;
    qint64 fraction = 0;
    if (sep >= 0) {
        QStringView frac = rest.mid(sep + 1);
        if (frac.isEmpty() || !std::all_of(frac.begin(), frac.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return false;
        if (frac.size() > 3)
            frac = frac.left(3);
        fraction = Digits(frac);
        // Scales the fraction to thousandths: "5" gives 500, "25" gives 250 and "1234" is cut to
        // "123"; so "01:02.5" gives (1*60+2)*1000+500 = 62500 ms.
        for (qsizetype n = frac.size(); n < 3; ++n)
            fraction *= 10;
    }
    ms = (minutes * 60 + seconds) * 1000 + fraction;
    return true;
}

// "+500", "-1500", " 250 ": milliseconds; anything else 0.
qint64 ParseOffset(QStringView value)
{
    value = value.trimmed();
    bool negative = false;
    // A single sign is allowed: "-1500" gives -1500, while "+" alone and "abc" give 0 because
    // Digits returns -1.
    if (!value.isEmpty() && (value.front() == u'+' || value.front() == u'-')) {
        negative = value.front() == u'-';
        value = value.mid(1);
    }
    const qint64 v = Digits(value);
    if (v < 0)
        return 0;
    return negative ? -v : v;
}

bool IsInfoKey(QStringView key)
{
    // A key is 1 to 16 ASCII letters, underscores or hyphens, so "ti" and "offset" pass, but a
    // bracket holding "12:ab" is not a key.
    if (key.isEmpty() || key.size() > 16)
        return false;
    for (QChar c : key)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u'-'))
            return false;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Parsing

QString LRC::DecodeLrcBytes(const QByteArray &bytes)
{
    return rt::DecodeLrcFile(bytes).text;
}

LRC::Parsed LRC::ParseLrcText(const QString &text)
{
    Parsed out;
    std::vector<qint64> times;
    const QStringView all(text);
    qsizetype start = 0;
    const qsizetype n = all.size();
    // The <= also visits the empty piece after a final line break, and the single piece of an
    // empty text; neither has a time, so neither adds a line.
    while (start <= n) {
        qsizetype end = start;
        while (end < n && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QStringView line = all.mid(start, end - start);
        // The next line starts after CR LF, CR or LF.
        start = end + 1;
        // CR LF counts as one break, so "a\r\nb" yields two lines, not three.
        if (end < n && all[end] == u'\r' && end + 1 < n && all[end + 1] == u'\n')
            ++start;

        times.clear();
        qsizetype pos = 0;
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        qsizetype textStart = pos;
        // Reads the tags at the line's start in turn: "[00:01.00][00:05.00]Hello" gives two times
        // for the one text.
        while (pos < line.size() && line[pos] == u'[') {
            const qsizetype close = line.indexOf(u']', pos + 1);
            if (close < 0)
                break;
            const QStringView body = line.mid(pos + 1, close - pos - 1);
            qint64 ms = 0;
            if (ParseTime(body, ms)) {
                times.push_back(ms);
            } else {
                const qsizetype colon = body.indexOf(u':');
                const QStringView key = colon > 0 ? body.left(colon).trimmed() : QStringView();
                if (!IsInfoKey(key))
                    break; // not a tag: the text starts here
                const QString k = key.toString().toLower();
                const QStringView value = body.mid(colon + 1).trimmed();
                if (k == u"offset") {
                    // The first offset tag that gives a nonzero value wins; one that parses to 0
                    // lets a later offset tag replace it.
                    if (out.offset == 0)
                        out.offset = ParseOffset(value);
                } else if (!out.info.contains(k)) {
                    out.info.insert(k, value.toString());
                }
            }
            pos = close + 1;
            // The text starts right after the last tag read; the blanks before it are trimmed
            // further down.
            textStart = pos;
            while (pos < line.size() && IsBlank(line[pos]))
                ++pos;
        }
        // Lines without a time tag, such as info lines or plain text, add no lyric line.
        if (times.empty())
            continue;
        QStringView rest = line.mid(textStart);
        while (!rest.isEmpty() && IsBlank(rest.front()))
            rest = rest.mid(1);
        while (!rest.isEmpty() && IsBlank(rest.back()))
            rest.chop(1);
        const QString lyric = rest.toString();
        // Each time of a line gets its own entry, all carrying the same text.
        for (qint64 ms : times)
            out.lines.push_back(Line{ms, lyric, -1});
    }
    // ShowAtTime's binary search needs the lines in time order; the stable sort keeps file order
    // among equal times.
    std::stable_sort(out.lines.begin(), out.lines.end(), [](const Line &a, const Line &b) { return a.ms < b.ms; });
    return out;
}

// ---------------------------------------------------------------------------
// The control

LRC::LRC(QWidget *parent) : rt::Control(parent)
{
    init();
}

LRC::LRC(rt::Form *form) : rt::Control(form)
{
    init();
}

void LRC::init()
{
    foreColor_ = rt::RGB(76, 97, 143);
    backColor_ = rt::RGB(241, 249, 252);
    showColor_ = rt::RGB(38, 100, 199);
    // paintEvent always fills its whole rectangle with the back colour, so Qt need not erase it
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f = font();
    f.setPointSizeF(10.5);
    setFont(f);
    // Ticks every 15 ms on a precise timer; animate measures the real time between ticks rather
    // than trusting the interval.
    anim_.setInterval(15);
    anim_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&anim_, &QTimer::timeout, this, [this] { animate(); });
}

void LRC::resetContent()
{
    lines_.clear();
    info_.clear();
    fileOffset_ = 0;
    message_.clear();
    loadedFile_.clear();
    // -1 means no current line, so none is drawn in the show colour.
    current_ = -1;
    measured_ = false;
    maxWidth_ = 0;
    anim_.stop();
    scroll_ = target_ = 0;
    pressed_ = dragging_ = false;
}

bool LRC::LoadLrcFile(const QString &path)
{
    resetContent();
    const QString local = rt::NativePath(path);
    QFile file(local);
    if (local.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        update();
        return false;
    }
    // Read what the file holds, up to the limit (a read of the limit itself would
    // set aside 16 MB for every file).
    const qint64 want = file.isSequential() ? MaxFileBytes : std::clamp<qint64>(file.size(), 0, MaxFileBytes);
    const QByteArray bytes = file.read(want);
    // A failed read leaves the control empty, as resetContent left it, and returns false.
    if (file.error() != QFileDevice::NoError) {
        update();
        return false;
    }
    Parsed parsed = ParseLrcText(DecodeLrcBytes(bytes));
    lines_ = std::move(parsed.lines);
    info_ = std::move(parsed.info);
    fileOffset_ = parsed.offset;
    loadedFile_ = path;
    // Starts with the first line in the middle.
    scroll_ = target_ = lines_.empty() ? 0 : lineCentre(0);
    // After every file, also when its lines fit, so that a host widened for one song
    // narrows again for the next.
    rt::CallHandler(WidthRequest, WantedWidth());
    update();
    return true;
}

void LRC::ShowMessage(const QString &text)
{
    resetContent();
    QString t = text;
    // CR LF is turned into LF first, so that it splits once and not into two lines.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    message_ = t.split(u'\n');
    // Unlike LoadLrcFile, a message only asks for more width, never less.
    requestWidthIfNeeded();
    update();
}

void LRC::ClearLyrics()
{
    resetContent();
    update();
}

void LRC::ShowAtTime(const QString &seconds)
{
    if (lines_.empty())
        return;
    double t = 0;
    // A text Val cannot convert (ErrorExit gives false) changes nothing.
    if (!rt::ErrorExit([&] { t = rt::Val(seconds); }))
        return;
    if (!std::isfinite(t))
        return;
    const double msd = std::round(t * 1000.0);
    // Rounded to milliseconds and clamped to ±9e15 so the conversion cannot overflow; "12.3456"
    // gives 12346.
    const qint64 ms = msd > 9e15 ? qint64(9e15) : msd < -9e15 ? qint64(-9e15) : qint64(msd);
    const auto it = std::upper_bound(lines_.begin(), lines_.end(), ms,
                                     [](qint64 v, const Line &l) { return v < l.ms; });
    // The index is that of the last line whose time is at most ms: with times 0, 5000 and 9000, ms
    // 6000 gives 1, and ms below the first time gives -1.
    const int index = int(it - lines_.begin()) - 1;
    if (index != current_) {
        current_ = index;
        update();
    }
    // While dragging, the scroll belongs to the pointer; before the first line, the first line is
    // centred.
    if (!dragging_) {
        const double want = lineCentre(std::max(current_, 0));
        if (want != target_)
            scrollTo(want);
    }
}

qint64 LRC::LineTime(int index) const
{
    if (index < 0 || index >= int(lines_.size()))
        rt::Raise(rt::errSubscript, QStringLiteral("Subscript out of range"));
    return lines_[size_t(index)].ms;
}

QString LRC::LineText(int index) const
{
    if (index < 0 || index >= int(lines_.size()))
        rt::Raise(rt::errSubscript, QStringLiteral("Subscript out of range"));
    return lines_[size_t(index)].text;
}

void LRC::setShowColor(rt::WinColor color)
{
    showColor_ = color;
    update();
}

void LRC::setAlignment(int alignment)
{
    // Normalised to -1, 0 or 1, which paintEvent draws as left, centred or right.
    alignment_ = alignment < 0 ? -1 : alignment > 0 ? 1 : 0;
    update();
}

int LRC::LineHeight() const
{
    return QFontMetrics(font()).lineSpacing() + LineGap;
}

// Characters whose advances simply add up (no shaping, no combining): Latin, Greek,
// Cyrillic and the wide scripts of the Far East with their punctuation.
static bool AddsUp(char16_t c)
{
    // Covers code units below U+0300, Greek through Armenian, U+2000 up to the surrogates,
    // compatibility ideographs and full-width forms; a surrogate or a combining mark sends the
    // whole line to the font.
    return c < 0x0300 || (c >= 0x0370 && c < 0x0590) || (c >= 0x2000 && c < 0xD800) || (c >= 0xF900 && c < 0xFE00) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

void LRC::measure()
{
    // Measuring thousands of lines one by one is slow; the advances of single
    // characters are cached and added up, and only lines with other characters are
    // measured whole.
    const QFontMetricsF fm(font());
    // One float per UTF-16 unit, -1 meaning not yet measured; a font change empties the table, so
    // it is rebuilt here.
    if (advances_.size() != 0x10000)
        advances_.assign(0x10000, -1.0f);
    maxWidth_ = 0;
    const auto widthOf = [&](const QString &text) {
        double w = 0;
        for (QChar ch : text) {
            const char16_t c = ch.unicode();
            if (!AddsUp(c))
                return int(std::ceil(fm.horizontalAdvance(text)));
            float &a = advances_[c];
            if (a < 0)
                a = float(fm.horizontalAdvance(ch));
            w += a;
        }
        // The summed advances are rounded up: advances of 6.3 and 7.2 give 14.
        return int(std::ceil(w));
    };
    for (Line &l : lines_) {
        l.width = widthOf(l.text);
        maxWidth_ = std::max(maxWidth_, l.width);
    }
    // Message lines count toward the widest width too.
    for (const QString &m : message_)
        maxWidth_ = std::max(maxWidth_, widthOf(m));
    measured_ = true;
}

int LRC::WantedWidth()
{
    if (!measured_)
        measure();
    if (maxWidth_ <= 0)
        return 0;
    // Adds the margins on both sides and 2 spare pixels: a widest line of 300 pixels asks for 314
    // pixels in twips.
    qint64 twips = qint64(maxWidth_ + 2 * Margin + 2) * rt::TwipsPerPixel;
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s) {
        const qint64 cap = qint64(s->availableGeometry().width()) * rt::TwipsPerPixel - HostBorderTwips;
        // A screen narrower than the border gives no cap at all.
        if (cap > 0)
            twips = std::min(twips, cap);
    }
    return int(twips);
}

void LRC::requestWidthIfNeeded()
{
    const int wanted = WantedWidth();
    if (wanted > 0 && wanted > Width())
        rt::CallHandler(WidthRequest, wanted);
}

double LRC::lineCentre(int index) const
{
    const double lh = LineHeight();
    return index * lh + lh / 2.0;
}

int LRC::lineAtCentre() const
{
    if (lines_.empty())
        return -1;
    // The line under the middle: a scroll of 65 with a line height of 26 gives floor(2.5) = 2,
    // clamped to the existing lines.
    const int i = int(std::floor(scroll_ / LineHeight()));
    return std::clamp(i, 0, int(lines_.size()) - 1);
}

double LRC::clampScroll(double pos) const
{
    if (lines_.empty())
        return 0;
    // Keeps a drag between the first line's centre and the last line's, so neither end can move
    // past the middle.
    return std::clamp(pos, lineCentre(0), lineCentre(int(lines_.size()) - 1));
}

void LRC::scrollTo(double target)
{
    target_ = target;
    // Hidden, or too far for a glide: jump.
    if (!isVisible() || std::abs(target_ - scroll_) > 1.5 * std::max(height(), LineHeight())) {
        anim_.stop();
        scroll_ = target_;
        update();
        return;
    }
    // A glide already running heads for the new target_ on its next tick.
    if (!anim_.isActive()) {
        animClock_.start();
        anim_.start();
    }
}

void LRC::animate()
{
    // dt is clamped to 1 to 100 ms so that a stalled timer does not jump; at 15 ms, k is about
    // 0.15, so each tick covers 15% of the remaining distance.
    const double dt = std::clamp(double(animClock_.restart()), 1.0, 100.0);
    const double k = 1.0 - std::exp(-dt / ScrollTimeMs);
    scroll_ += (target_ - scroll_) * k;
    // Within half a pixel the scroll snaps to the target, and the timer stops.
    if (std::abs(target_ - scroll_) < 0.5) {
        scroll_ = target_;
        anim_.stop();
    }
    update();
}

void LRC::applyLook()
{
    update();
}

void LRC::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // New widths and a new line height: measure again and keep the current line
        // in the middle.
        measured_ = false;
        advances_.clear();
        if (!dragging_) {
            anim_.stop();
            scroll_ = target_ = lines_.empty() ? 0 : lineCentre(std::max(current_, 0));
        }
        update();
    }
    rt::Control::changeEvent(event);
}

void LRC::showEvent(QShowEvent *event)
{
    // A glide left over from before the widget was hidden ends at its target at once.
    anim_.stop();
    scroll_ = target_;
    rt::Control::showEvent(event);
}

void LRC::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), rt::ToQColor(backColor_));
    if (lines_.empty() && message_.isEmpty())
        return;
    if (!measured_)
        measure();
    p.setFont(font());
    const QFontMetrics fm(font());
    const int lh = LineHeight();
    const int w = width();
    const int h = height();
    const int avail = std::max(0, w - 2 * Margin);

    if (!message_.isEmpty()) {
        p.setPen(rt::ToQColor(foreColor_));
        const int total = int(message_.size()) * lh;
        // The message lines are centred as a block in the widget's height.
        int y = (h - total) / 2;
        for (const QString &m : message_) {
            const QString shown = fm.horizontalAdvance(m) > avail ? fm.elidedText(m, Qt::ElideRight, avail) : m;
            p.drawText(QRect(Margin, y, avail, lh), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, shown);
            y += lh;
        }
        return;
    }

    const Qt::Alignment horizontal = alignment_ < 0   ? Qt::AlignLeft
                                     : alignment_ > 0 ? Qt::AlignRight
                                                      : Qt::AlignHCenter;
    // The content y of the widget's top, since scroll_ is the content y of its middle.
    const double top = scroll_ - h / 2.0;
    const int n = int(lines_.size());
    // Only the lines that meet the rectangle being repainted are drawn.
    const int first = std::max(0, int(std::floor((top + event->rect().top()) / lh)));
    const int last = std::min(n - 1, int(std::floor((top + event->rect().bottom()) / lh)));
    const QColor fore = rt::ToQColor(foreColor_);
    const QColor show = rt::ToQColor(showColor_);
    for (int i = first; i <= last; ++i) {
        const Line &l = lines_[size_t(i)];
        // Empty lyric lines take up room but draw nothing.
        if (l.text.isEmpty())
            continue;
        const int y = int(std::lround(i * double(lh) - top));
        p.setPen(i == current_ ? show : fore);
        // Widths are measured by adding up characters: near the edge, ask the font.
        const QString shown = l.width > avail - 8 ? fm.elidedText(l.text, Qt::ElideRight, avail) : l.text;
        p.drawText(QRect(Margin, y, avail, lh), horizontal | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }

    if (dragging_) {
        // The line the lyrics would seek to: a guide across the middle and its time.
        QColor guide = show;
        guide.setAlpha(110);
        p.setPen(QPen(guide, 1, Qt::DashLine));
        p.drawLine(0, h / 2, w, h / 2);
        const int at = lineAtCentre();
        if (at >= 0) {
            const qint64 secs = lines_[size_t(at)].ms / 1000;
            const QString stamp =
                QStringLiteral("%1:%2").arg(secs / 60, 2, 10, QLatin1Char('0')).arg(secs % 60, 2, 10, QLatin1Char('0'));
            QFont small = font();
            small.setPointSizeF(std::max(6.0, font().pointSizeF() * 0.8));
            p.setFont(small);
            p.setPen(show);
            // The stamp goes on the side opposite right-aligned text, and otherwise on the right.
            const Qt::Alignment side = alignment_ > 0 ? Qt::AlignLeft : Qt::AlignRight;
            p.drawText(QRect(2, h / 2 - lh, w - 4, lh), side | Qt::AlignBottom | Qt::TextSingleLine, stamp);
        }
    }
}

// ---------------------------------------------------------------------------
// Dragging the lyrics to another line

void LRC::mousePressEvent(QMouseEvent *event)
{
    QPointer<LRC> self(this);
    rt::Control::mousePressEvent(event);
    // The base handler may run handlers that destroy or unload the control, so the control is
    // checked before its members are touched.
    if (!self || rt::IsUnloaded(this))
        return;
    if (event->button() == Qt::LeftButton && !lines_.empty()) {
        pressed_ = true;
        dragging_ = false;
        pressY_ = event->position().y();
        pressScroll_ = scroll_;
    }
}

void LRC::mouseMoveEvent(QMouseEvent *event)
{
    QPointer<LRC> self(this);
    rt::Control::mouseMoveEvent(event);
    if (!self || rt::IsUnloaded(this))
        return;
    if (!pressed_ || !(event->buttons() & Qt::LeftButton) || lines_.empty())
        return;
    const double dy = event->position().y() - pressY_;
    // The pointer must move 4 pixels before a drag starts, so a plain click stays a click.
    if (!dragging_ && std::abs(dy) < DragThreshold)
        return;
    if (!dragging_) {
        dragging_ = true;
        anim_.stop();
    }
    // The lines follow the pointer: moving down by dy lowers the scroll by dy, within
    // clampScroll's ends.
    scroll_ = target_ = clampScroll(pressScroll_ - dy);
    update();
}

void LRC::mouseReleaseEvent(QMouseEvent *event)
{
    QPointer<LRC> self(this);
    rt::Control::mouseReleaseEvent(event);
    if (!self || rt::IsUnloaded(this))
        return;
    if (event->button() != Qt::LeftButton)
        return;
    const bool dragged = dragging_;
    pressed_ = dragging_ = false;
    // A press with no drag, or lines cleared meanwhile, asks for no seek.
    if (!dragged || lines_.empty())
        return;
    update();
    const int at = lineAtCentre();
    // at is a valid index because lines_ is not empty; a line at 62500 ms asks to seek to 62.5
    // seconds.
    rt::CallHandler(SeekRequest, double(lines_[size_t(at)].ms) / 1000.0);
}
