// Small cuts that the page readers share (the online list's, the song search's, the
// singer and album pages'), over the program's text operations (platform/text.h).
// Markers match exactly and case-sensitively.
#pragma once

#include "platform/rterror.h"
#include "platform/text.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pagecuts {

// Drops the first n characters of text in place, without copying the rest (n of 0 or
// less leaves it as it is). A drop past the end raises, as rt::Drop does, and leaves
// text as it was.
inline void DropFront(QString &text, qsizetype n)
{
    if (n > text.size())
        rt::Drop(text, n); // raises
    else
        text = rt::Drop(std::move(text), n);
}

// Piece i (from 0) of a split text; a piece that is not there raises errSubscript.
inline const QString &Piece(const QStringList &pieces, qsizetype i)
{
    if (i < 0 || i >= pieces.size())
        rt::Raise(rt::errSubscript, QStringLiteral("Subscript out of range"));
    return pieces[i];
}

// Appends an empty row and gives it back for its cells to be written.
template <class Row>
Row &AppendRow(QList<Row> &rows)
{
    rows.append(Row());
    return rows.last();
}

// Cut after: drops everything up to and including the first marker. False (and the
// text unchanged) when the marker is absent.
bool CutAfter(QString &text, const QString &marker);

// Take up to: the text before the first marker; nothing when it is absent. The text
// itself is not shortened.
std::optional<QString> TakeUpTo(const QString &text, const QString &marker);

// The items of a list that repeats "start, (lead,) item, end" through the text:
// after each start marker (and, when lead is not empty, after the first lead marker
// that follows it) the item is the text up to the end marker; the search for the next
// item starts right after the start (and lead) of this one. The list ends at the
// first start, lead or end marker that is missing.
//
// An item whose end marker lies beyond the next start marker (a row cut short) ends
// before that start marker, so that a broken row never swallows the rows after it:
// the items together never hold more than the text, and reading is linear in the
// length of the text.
QStringList RepeatedItems(const QString &text, const QString &start, const QString &lead, const QString &end);

// The decimal number at the start of the text (leading blanks skipped), 0 when the
// text starts with no digit; larger numbers give limit.
int LeadingNumber(const QString &text, int limit);

} // namespace pagecuts
