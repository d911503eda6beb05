// Small cuts that the page readers of the online list and of the song search share,
// over the program's text operations (platform/text.h).
#pragma once

#include "platform/rterror.h"
#include "platform/text.h"

#include <QList>
#include <QString>
#include <QStringList>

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

} // namespace pagecuts
