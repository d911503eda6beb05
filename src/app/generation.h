// Superseding work. Anything that fills a shared target after waiting on the network
// (the online list, a song's stored addresses, the singer, album, picture, lyrics and
// video windows) takes a ticket from the counter of its kind when it starts, and checks
// it after every fetch, wait or event pump: when a newer start of the same kind has run
// meanwhile, the older work stops there and writes nothing.
//
//     const auto ticket = SongStarts.Start();
//     FetchPageToFile(...);
//     if (SongStarts.Overtaken(ticket))
//         return {};
#pragma once

#include <QtGlobal>

class WorkGeneration {
public:
    using Ticket = quint64;

    // Starts new work of this kind; every ticket taken before is overtaken from now on.
    Ticket Start() { return ++current_; }
    // Overtakes whatever runs without starting anything (a list emptied by hand, say).
    void Supersede() { ++current_; }
    // A newer start (or Supersede) has run since the ticket was taken.
    bool Overtaken(Ticket ticket) const { return ticket != current_; }
    // The newest ticket handed out.
    Ticket Current() const { return current_; }

private:
    Ticket current_ = 0;
};
