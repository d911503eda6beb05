// The two cuts the singer and album page readers make on a page text, and the list
// of repeated items they read with them. Markers match exactly and case-sensitively,
// and every search runs over the whole rest of the text.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pagecuts {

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
