/*
 * Keeps the label's parameters in an owning list and looks them up by exact name for the token
 * code. Every lookup takes the first parameter of that name, so with duplicate names the later
 * ones are never read or set. DelPara finds its item by pointer and frees it, so that pointer must
 * not be used afterwards; a pointer not in the list changes nothing.
 */
#include "content/LabelContent.h"

#include "app/GLang.h"
#include "content/LabelPara.h"
#include "platform/KelvoraError.h"

#include <algorithm>

void TLabelContent::AddPara(std::unique_ptr<TLabelPara> item) {
    FParas.push_back(std::move(item));
}

void TLabelContent::DelPara(TLabelPara* item) {
    if (!item)
        return;
    const auto it =
        std::find_if(FParas.begin(), FParas.end(), [item](const auto& para) { return para.get() == item; });
    if (it != FParas.end())
        FParas.erase(it);
}

TLabelPara* TLabelContent::FindPara(const QString& name) const {
    for (const auto& para : FParas)
        if (para->Name == name)
            return para.get();
    return nullptr;
}

QString TLabelContent::GetParaValue(const QString& ParaName) const {
    const TLabelPara* para = FindPara(ParaName);
    return para ? para->Value : QString();
}

void TLabelContent::SetParaValue(const QString& ParaName, const QString& ParaValue) {
    if (TLabelPara* para = FindPara(ParaName)) {
        para->Value = ParaValue;
        return;
    }
    const TGLang& lang = TGLang::Current();
    // An unknown name is an error, never a new parameter; the message puts the bracketed name
    // between two UI texts.
    throw EKelvoraError(QStringLiteral("%1 [%2] %3!").arg(lang.sMsgPara, ParaName, lang.sMsgNotExist));
}

bool TLabelContent::IsParaExist(const QString& ParaName) const {
    return FindPara(ParaName) != nullptr;
}
