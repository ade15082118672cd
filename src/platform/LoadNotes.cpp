/*
 * Keeps a per-thread stack of note scopes: construction pushes, destruction pops, and Add writes
 * to the top scope while skipping duplicates.
 */
#include "platform/LoadNotes.h"

namespace {
thread_local TLoadNotes* GCurrent = nullptr;
}

TLoadNotes::TLoadNotes() : FOuter(GCurrent) {
    GCurrent = this;
}

TLoadNotes::~TLoadNotes() {
    GCurrent = FOuter;
}

void TLoadNotes::Add(const QString& note) {
    if (GCurrent && !GCurrent->FNotes.contains(note))
        GCurrent->FNotes << note;
}
