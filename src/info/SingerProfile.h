// The singer profile reader: looks a singer up on the music site and fills the singer
// window (photo, names, region, counts, biography and song list).
#pragma once

#include "platform/numbers.h"

// flag 0: the playing song's singer; 1: the name typed into the singer window's
// search box.
void FetchSingerProfile(rt::Integer &flag);
// The biography and the song list of the singer last looked up.
void FetchSingerDetails();
