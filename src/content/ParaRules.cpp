/*
 * Builds the pre-filled parameter a dialog adds and checks names for creation, renaming and
 * deletion, with messages from the UI texts of the ParaList and FmParaRename sections. Rename runs
 * CheckRename first and changes nothing when it reports an error. Otherwise it renames the
 * parameter object and then the tokens in the label's texts.
 */
#include "content/ParaRules.h"

#include "app/GLang.h"
#include "content/LabelContent.h"
#include "content/LabelPara.h"

#include <algorithm>

namespace {

QString ListText(QStringView key) {
    return TGLang::Current().Text(u"ParaList", key);
}

QString RenameText(QStringView key) {
    return TGLang::Current().Text(u"FmParaRename", key);
}

} // namespace

QString TParaRules::NewParaName(qsizetype count) {
    return TGLang::Current().sMsgPara + QString::number(count + 1);
}

std::unique_ptr<TLabelPara> TParaRules::NewPara(qsizetype count) {
    auto para = std::make_unique<TLabelPara>();
    para->Name = NewParaName(count);
    para->Value = NewParaValue.toString();
    // Name and Idx both count from 1: a dialog holding 3 parameters gets one named sMsgPara
    // followed by "4", with Idx 4.
    para->Idx = int32_t(count + 1);
    return para;
}

std::optional<QString> TParaRules::CheckName(const QString& name) {
    if (name.isEmpty())
        return ListText(u"memDataNAME") + ListText(u"sMsgCannotEmpty");
    return std::nullopt;
}

std::optional<QString> TParaRules::CheckRename(const TLabelContent& label, const QString& sOldName,
                                               const QString& sNewName) {
    const QString name = sNewName.trimmed();
    if (name.isEmpty())
        return RenameText(u"sMsgNameCannotEmpty");
    if (name == sOldName)
        return RenameText(u"sMsgNameSame");
    // IsParaExist compares exactly, so a name that differs only in letter case is accepted.
    if (label.IsParaExist(name))
        return RenameText(u"sMsgNameExist");
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return ReservedChars.contains(c); }))
        return RenameText(u"sMsgNameIllegal");
    return std::nullopt;
}

std::optional<QString> TParaRules::Rename(TLabelContent& label, const QString& sOldName,
                                          const QString& sNewName) {
    if (std::optional<QString> error = CheckRename(label, sOldName, sNewName))
        return error;
    const QString name = sNewName.trimmed();
    // The parameter first: rewriting a token evaluates its text again.
    if (TLabelPara* para = label.FindPara(sOldName))
        para->Name = name;
    // This runs even when no parameter has the old name, so tokens of that name are rewritten
    // anyway.
    label.RenameParaAll(sOldName, name);
    return std::nullopt;
}

std::optional<QString> TParaRules::CheckDelete(const TLabelContent& label, const QString& name) {
    if (label.IsUsePara(name))
        return ListText(u"sMsgParaIsUsed");
    return std::nullopt;
}
