// The singer profile reader: looks a singer up on the music site and fills the singer
// window (photo, names, region, counts, biography and song list).
//
// Every caller calls FetchSingerProfile(flag) and then FetchSingerDetails. A lookup
// that starts while another one still waits for a page overtakes it: the older one
// stops at its next return from the network or the event pump and writes nothing
// more. The second try that a failed lookup makes with the other name source is part
// of that lookup.
#pragma once

#include "app/generation.h"
#include "platform/numbers.h"

#include <QString>

// The singer lookups: each FetchSingerProfile takes a ticket.
extern WorkGeneration SingerLookups;

// flag 0: the playing song's singer; any other value: the name typed into the singer
// window's search box. Looks the singer up and fills photo, name and the four fields;
// may skip (ProfileUnchanged) or try the other name source once.
void FetchSingerProfile(rt::Integer &flag);
// The biography and the song list of the singer last looked up; nothing when the
// last FetchSingerProfile skipped or was overtaken.
void FetchSingerDetails();

// The singer window's fact labels shown, and a singer looked up: the profile, then its
// details. flag as FetchSingerProfile takes it (0 the playing song's singer, 1 the
// name typed into the window's search box).
void LookUpSinger(rt::Integer flag);
// LookUpSinger for the playing song's singer.
void LookUpPlayingSinger();
// The playing song's "Author" may read otherwise (its own tags have come): when the
// singer window shows a lookup that took its name from it (or, where it gave none, the
// row's unknown singer "未知") while the player played the same address, and no lookup
// has started since, the singer is looked up again under the name it gives now.
void FollowPlayingAuthor();
// The song list: its titles, the count in the status line, the song-list buttons;
// the loading panel goes.
void FillSingerSongList();
// Resets the singer window for a new lookup.
void ClearSingerProfile(rt::Integer &flag);

// The text of the last singer page read ("" while a lookup starts or after one failed
// before the page).
const QString &SingerPageText();

// The download control's photo step, when a download has ended: for the photo of the
// last lookup (SaveFile equal to SingerPicPath), a download that wrote its file
// (MaxBytes not 0) shows it; one that wrote none raises ConvertPicPending and hands
// over to the singer window's conversion.
void HandOverSingerPhoto(long MaxBytes, const QString &SaveFile);
