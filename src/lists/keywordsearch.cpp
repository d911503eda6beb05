#include "lists/keywordsearch.h"

#include "platform/rterror.h"
#include "player/frmMain.h"

void SearchSongs()
{
    rt::ErrorExit([&] {
        if (::frmMain->txtKey->Text().isEmpty())
            return;
        // The engines' result pages are read by the song search engines; until then the
        // search adds no rows.
    });
}
