// The lyrics display: shows a timed lyrics file (LRC) and follows the play position.
//
//   LoadLrcFile(path)  reads the file (code page 936; a UTF-8 or UTF-16 file with a byte
//                      order mark is read as such: rt::DecodeLrcFile), takes every line that starts with
//                      one or more time tags ([mm:ss], [mm:ss.x], [mm:ss.xx],
//                      [mm:ss.xxx], [mm:ss:xx]), one lyrics line per tag, sorted by time
//                      (lines of equal time keep their order in the file). Lines without
//                      a time tag and tags that are no time ([ti:], [ar:], [al:], [by:],
//                      [offset:], garbled ones) show nothing; the information tags can be
//                      read back with InfoTag(), the offset with FileOffset(). Invalid
//                      bytes read as U+FFFD and the rest loads; past 16 MB a file is
//                      not read. LoadedFile() then gives the path exactly as it was
//                      passed ("\" in it is taken as "/" to open the file). A file that
//                      cannot be read gives false and an empty display.
//   ShowAtTime(text)   a position in seconds as text ("83.4"): the line whose time is the
//                      last one not after that position is drawn in ShowColor and
//                      scrolled smoothly to the middle. The display does not add the
//                      file's offset tag itself: the caller passes the lyrics time.
//   ShowMessage(text)  a text instead of lyrics, centred; CR LF, CR or LF break it into
//                      lines. LoadedFile() becomes "".
//   ClearLyrics()      nothing shown; LoadedFile() becomes "".
//
// Colours are Windows colour values: ForeColor (the lines), BackColor (the background),
// ShowColor (the current line). Alignment: -1 left, 0 centred (the default), 1 right.
//
// Events (std::function members, called through rt::CallHandler):
//   SeekRequest(seconds)   the user dragged the lyrics up or down with the left button
//                          and let go: the time of the line now in the middle (the
//                          lyrics time, as ShowAtTime takes it).
//   WidthRequest(twips)    the width the display wants for its widest line (0 for
//                          none), at most the screen's available width less the host
//                          window's border (180 twips). Raised after every file that
//                          loads, also when its lines fit (so the host can narrow
//                          again), and for a message only when a line is wider than
//                          the display. Lines still too wide are cut with "…".
//   MouseDown/MouseMove/MouseUp as every control (twips, relative to the display).
//
// Painting draws only the lines in view; line widths are measured once per load and
// font.
#pragma once

#include "platform/controls.h"
#include "platform/units.h"

#include <QElapsedTimer>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

class LRC : public rt::Control {
public:
    explicit LRC(QWidget *parent);
    explicit LRC(rt::Form *form);

    // One timed line of a lyrics file.
    struct Line {
        qint64 ms = 0;  // time in milliseconds
        QString text;   // the text after the line's time tags, without surrounding blanks
        int width = -1; // its width in pixels in the current font (-1: not measured)
    };

    // The parsed content of a lyrics file (pure; no widget needed).
    struct Parsed {
        std::vector<Line> lines;        // sorted by time
        QMap<QString, QString> info;    // lower-case key -> value ("ti", "ar", "al", "by", ...)
        qint64 offset = 0;              // [offset:n] in milliseconds, 0 when absent
    };
    static Parsed ParseLrcText(const QString &text);
    static QString DecodeLrcBytes(const QByteArray &bytes);

    bool LoadLrcFile(const QString &path); // false when the file cannot be read
    void ShowAtTime(const QString &seconds);
    void ShowMessage(const QString &text);
    void ClearLyrics();
    QString LoadedFile() const { return loadedFile_; }

    // ForeColor/BackColor come from rt::Control; ShowColor is the current line's.
    rt::WinColor ShowColor() const { return showColor_; }
    void setShowColor(rt::WinColor color);
    int Alignment() const { return alignment_; }
    void setAlignment(int alignment); // below 0 left, 0 centred, above 0 right

    std::function<void(double seconds)> SeekRequest;
    std::function<void(int widthTwips)> WidthRequest;

    // What is shown, for the program's checks and for tests.
    int LineCount() const { return int(lines_.size()); }
    qint64 LineTime(int index) const;   // milliseconds
    QString LineText(int index) const;
    int CurrentLine() const { return current_; } // -1 before the first line or when none
    bool ShowingMessage() const { return !message_.isEmpty(); }
    QStringList MessageLines() const { return message_; }
    QString InfoTag(const QString &key) const { return info_.value(key.toLower()); }
    qint64 FileOffset() const { return fileOffset_; }
    // The width in twips the display wants for its widest line (0 when empty).
    int WantedWidth();
    // Scrolling, in pixels of the lyrics column: the position now in the middle of the
    // display, and the one it is moving to.
    double ScrollPosition() const { return scroll_; }
    double ScrollTarget() const { return target_; }
    int LineHeight() const; // pixels
    bool Dragging() const { return dragging_; }

protected:
    void applyLook() override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void init();
    void resetContent();
    void measure();
    void requestWidthIfNeeded();
    void scrollTo(double target);
    void animate();
    double lineCentre(int index) const;
    int lineAtCentre() const;
    double clampScroll(double pos) const;

    std::vector<Line> lines_;
    QMap<QString, QString> info_;
    qint64 fileOffset_ = 0;
    QStringList message_;
    QString loadedFile_;
    int current_ = -1;
    rt::WinColor showColor_;
    int alignment_ = 0;
    bool measured_ = false;
    int maxWidth_ = 0; // pixels, widest line or message line
    std::vector<float> advances_; // per character of the current font, -1 not yet known

    double scroll_ = 0;
    double target_ = 0;
    QTimer anim_;
    QElapsedTimer animClock_;

    bool pressed_ = false;
    bool dragging_ = false;
    double pressY_ = 0;
    double pressScroll_ = 0;
};
