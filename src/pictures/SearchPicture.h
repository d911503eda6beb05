// The picture search: finds pictures of a singer on the picture site and hands them to
// the picture list (thumbnails), the download control (pictures not yet cached) and
// the full-screen viewer (a picture set).
//
// Pages are fetched into the private folder's scratch files and cut by the readers of
// picturepages.h. Pictures are cached under bin/PicTmp/<singer>/ (thumbnails) and
// bin/PicTmp/<singer>/StarShow/ (set pictures); a cached file is used as it is and
// never fetched again. The singer and every file name become names only through the
// safe-file-name check: a singer refused as a folder name ends the page or the set; a
// picture refused as a file name is skipped alone (its thumbnail stays empty, a set
// counts it as a picture that did not come).
#pragma once

#include "app/generation.h"
#include "pictures/picturepages.h"
#include "platform/numbers.h"

#include <QString>

// Searches pictures of the singer in the picture list's search box: the page count and
// title go into the picture list, then the first thumbnail page is loaded. When the
// first result page or page 10 cannot be fetched it tries once more with the playing
// media's artist. Ends quietly at any run-time error.
void SearchSingerPictures();

// Reads thumbnail page Page into the picture list's 20 thumbnails, each from the cache
// or downloaded into it. Ends quietly at any run-time error.
void LoadPicturePage(rt::Integer &Page);

// Reads the detail page PictureDetailUrl and opens its picture set in the viewer: on
// its first picture at once when some are cached, and again once the downloads of the
// others have settled (the download control's set hand-off). Ends quietly at any
// run-time error.
void OpenPictureSet();

// The cache folders of PictureSinger: bin/PicTmp/<singer> and its StarShow folder, with
// no trailing "/". A singer that cannot be a folder name raises errBadFileName.
QString SingerThumbFolder();
QString SingerSetFolder();

// Empties the files of the thumbnail page / of the open set (with their failure marks).
void ClearThumbFiles();
void ClearSetFiles();
// A picture of the open set still on its way: its entry names a file that is not
// there yet and has not failed.
bool SetPicturePending(int k);
// Some picture of the open set (entries 0 to SetLastIndex) is still on its way.
bool SetStillLoading();

// A newer search or page load stops one still fetching; a newer set, or closing the
// viewer, stops a set still fetching its detail page.
inline WorkGeneration PictureSearches;
inline WorkGeneration PictureSets;
