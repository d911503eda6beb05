#include "pictures/handoffs.h"

#include "app/globals.h"
#include "pictures/PicList.h"
#include "pictures/SearchPicture.h"
#include "pictures/ShowPic.h"
#include "platform/events.h"
#include "platform/picture.h"
#include "platform/rterror.h"

#include <QFileInfo>

void ShowSetDownloadProgress(double receivedKB, double totalKB)
{
    if (!ViewerOpen || !::ShowPic.IsLoaded())
        return;
    // An invalid value leaves the bar as it was, step by step.
    rt::ResumeNext([&] { ::ShowPic->PB1->setMin(0); });
    rt::ResumeNext([&] { ::ShowPic->PB1->setMax(totalKB); });
    rt::ResumeNext([&] { ::ShowPic->PB1->setValue(receivedKB); });
}

void HandOverThumbnail(const QString &SaveFile, bool LoadError)
{
    if (!PictureTabActive || !LoadError)
        return;
    for (int k = 0; k < 20; ++k) {
        if (ThumbFiles[k] != SaveFile)
            continue;
        rt::ResumeNext([&] { rt::DoEvents(); });
        // A newer page may have taken the slot while events ran.
        if (!PictureTabActive || ThumbFiles[k] != SaveFile)
            continue;
        rt::ResumeNext([&] { ::PicList->Image1[k]->setPicture(rt::LoadPicture(SaveFile)); });
    }
}

bool HandOverPictureSet(const QString &SaveFile, bool LoadError)
{
    if (!ViewerOpen)
        return true;
    if (!LoadError) {
        // A picture that did not come counts as settled: the set opens without it.
        for (int k = 0; k < 20; ++k)
            if (!SetFiles[k].isEmpty() && SetFiles[k] == SaveFile)
                SetFilesFailed[k] = true;
    }
    // Entries still on their way keep the set waiting; a set whose entries the viewer
    // emptied has been shown already.
    bool entries = false;
    for (int k = 0; k <= SetLastIndex && k < 20; ++k) {
        if (SetPicturePending(k))
            return false;
        entries = entries || !SetFiles[k].isEmpty();
    }
    if (!entries)
        return false;
    ShowCompletePictureSet();
    return true;
}

void ShowCompletePictureSet()
{
    rt::ResumeNext([&] { ::ShowPic->PB1->hide(); });
    rt::ResumeNext([&] { ::ShowPic->PB2->hide(); });
    rt::ResumeNext([&] { ::ShowPic->Label2->hide(); });
    rt::ResumeNext([&] { ::ShowPic->PB1->setMin(0); });
    rt::ResumeNext([&] { ::ShowPic->PB1->setMax(100); });
    rt::ResumeNext([&] { ::ShowPic->PB1->setValue(0); });
    rt::ResumeNext([&] { ::ShowPic->MyChongD_vkq(); });
}
