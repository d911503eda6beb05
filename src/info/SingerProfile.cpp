#include "info/SingerProfile.h"

// For now the lookup reads no page and leaves the singer window as it is.
void FetchSingerProfile(rt::Integer &flag)
{
    (void)flag;
}

// For now no details are read.
void FetchSingerDetails() {}
