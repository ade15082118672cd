/*
 * Keeps the label's serial numbers in an owning list, formats their values for tokens, and
 * advances, counts and resets them. Every lookup by name takes the first match. NextSN_2 and
 * SNGetLeftMin work only on the serial numbers that some text of the label uses, while the reset,
 * save and load loops work on all of them. SaveSNs copies every current value aside and LoadSNs
 * copies it back, so a run can be undone.
 */
#include "content/LabelContent.h"

#include "content/LabelSN.h"
#include "platform/KelvoraError.h"

#include <algorithm>

void TLabelContent::AddSN(std::unique_ptr<TLabelSN> item) {
    FSNs.push_back(std::move(item));
}

void TLabelContent::DelSN(TLabelSN* item) {
    if (!item)
        return;
    const auto it =
        std::find_if(FSNs.begin(), FSNs.end(), [item](const auto& sn) { return sn.get() == item; });
    if (it != FSNs.end())
        FSNs.erase(it);
}

TLabelSN* TLabelContent::FindSN(const QString& name) const {
    for (const auto& sn : FSNs)
        if (sn->Name == name)
            return sn.get();
    return nullptr;
}

QString TLabelContent::GetSNValue(const QString& SNName) const {
    const TLabelSN* sn = FindSN(SNName);
    // An unknown name gives the empty text. Otherwise prefix and suffix wrap the padded value:
    // prefix "A", value "7", SNLen 3, decimal gives "A007".
    return sn ? sn->Prefix + sn->PaddedValue() + sn->Suffix : QString();
}

QString TLabelContent::GetSNCur(const QString& SNName) const {
    const TLabelSN* sn = FindSN(SNName);
    return sn ? sn->PaddedValue() : QString();
}

void TLabelContent::SetSNCur(const QString& SNName, const QString& sCur) {
    TLabelSN* sn = FindSN(SNName);
    if (!sn)
        throw EKelvoraError(QStringLiteral("无此序列号"));
    // The value must fit the serial number's own alphabet, range and length; either failure throws
    // and leaves ValueCur as it was.
    if (!sn->CheckSNValue(sCur))
        throw EKelvoraError(QStringLiteral("序列号的值不符合规范"));
    sn->ValueCur = sCur;
}

void TLabelContent::NextSN(bool& IsEnd) {
    NextSN_2(IsEnd, 1);
}

// Steps one label at a time, so that jumping ahead by nCnt reaches what
// printing nCnt labels would: each step skips its own 4s and starts again at
// the end on its own.
void TLabelContent::NextSN_2(bool& IsEnd, int64_t nCnt) {
    IsEnd = false;
    std::vector<TLabelSN*> used;
    for (const auto& sn : FSNs)
        if (IsUseSN(sn->Name))
            used.push_back(sn.get());
    const auto anyEnded = [&used] {
        return std::any_of(used.begin(), used.end(), [](TLabelSN* sn) { return sn->IsEnd(); });
    };
    // A serial number that has already ended stops everything before any step: nothing moves and
    // IsEnd comes back true.
    if (anyEnded()) {
        IsEnd = true;
        return;
    }
    if (used.empty())
        return;
    for (int64_t i = 0; i < nCnt; ++i) {
        for (TLabelSN* sn : used)
            sn->NextValue(1);
        // The check runs after each label, so the loop stops at the first label on which any used
        // serial number ends, after all of them have moved for that label.
        if (anyEnded()) {
            IsEnd = true;
            return;
        }
    }
}

int64_t TLabelContent::SNGetLeftMin() {
    bool found = false;
    // With no used serial numbers the loop never sets least, so the result is 0.
    int64_t least = 0;
    for (const auto& sn : FSNs) {
        if (!IsUseSN(sn->Name))
            continue;
        const int64_t left = sn->LeftCount();
        least = found ? std::min(least, left) : left;
        found = true;
    }
    return least;
}

void TLabelContent::ResetAllSNCur() {
    for (const auto& sn : FSNs)
        sn->ValueCur = sn->ValueFirst;
}

void TLabelContent::SaveSNs() {
    for (const auto& sn : FSNs)
        sn->SaveCur();
}

void TLabelContent::LoadSNs() {
    for (const auto& sn : FSNs)
        sn->LoadCur();
}
