/*
 * Acquires the settings' print-service mutex with a timed try-lock, keeps a pointer to it only
 * once it is held, and unlocks it on destruction; without settings nothing is held.
 */
#include "app/PrintLock.h"

#include "app/GLang.h"
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "platform/KelvoraError.h"

#include <QMutex>

TPrintLock::TPrintLock(int waitMs) {
    TGSET* set = TKelvoraApp::GSet();
    if (!set)
        return;
    if (!set->PrintServiceLock().tryLock(waitMs))
        throw EKelvoraError(TGLang::Current().Text(u"FmPrintServer", u"sMsgServiceBusy"));
    FMutex = &set->PrintServiceLock();
}

TPrintLock::~TPrintLock() {
    if (FMutex)
        FMutex->unlock();
}
