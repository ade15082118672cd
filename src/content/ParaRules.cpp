#include "content/ParaRules.h"

#include "app/GLang.h"
#include "app/KelvoraApp.h"
#include "content/LabelContent.h"
#include "content/LabelPara.h"

#include <algorithm>

namespace {

// The text of a key of a dialog's section; the built-in text without an
// application (as in tests) or without a translation.
QString DialogText(QStringView section, QStringView key, const QString& builtIn) {
    const TGLang* lang = TKelvoraApp::GLang();
    return lang ? lang->Text(section, key, builtIn) : builtIn;
}

QString ListText(QStringView key, const QString& builtIn) {
    return DialogText(u"ParaList", key, builtIn);
}

QString RenameText(QStringView key, const QString& builtIn) {
    return DialogText(u"FmParaRename", key, builtIn);
}

} // namespace

QString TParaRules::NewParaName(qsizetype count) {
    const TGLang* lang = TKelvoraApp::GLang();
    return (lang ? lang->sMsgPara : QStringLiteral("参数")) + QString::number(count + 1);
}

std::unique_ptr<TLabelPara> TParaRules::NewPara(qsizetype count) {
    auto para = std::make_unique<TLabelPara>();
    para->Name = NewParaName(count);
    para->Value = NewParaValue.toString();
    para->Idx = int32_t(count + 1);
    return para;
}

std::optional<QString> TParaRules::CheckName(const QString& name) {
    if (name.isEmpty())
        return ListText(u"memDataNAME", QStringLiteral("参数名称")) +
               ListText(u"sMsgCannotEmpty", QStringLiteral("不能为空"));
    return std::nullopt;
}

std::optional<QString> TParaRules::CheckRename(const TLabelContent& label, const QString& sOldName,
                                               const QString& sNewName) {
    const QString name = sNewName.trimmed();
    if (name.isEmpty())
        return RenameText(u"sMsgNameCannotEmpty", QStringLiteral("参数名不能为空"));
    if (name == sOldName)
        return RenameText(u"sMsgNameSame", QStringLiteral("新旧参数名相同"));
    if (label.IsParaExist(name))
        return RenameText(u"sMsgNameExist", QStringLiteral("该参数名已存在"));
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return ReservedChars.contains(c); }))
        return RenameText(u"sMsgNameIllegal", QStringLiteral("参数名含非法字符"));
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
    label.RenameParaAll(sOldName, name);
    return std::nullopt;
}

std::optional<QString> TParaRules::CheckDelete(const TLabelContent& label, const QString& name) {
    if (label.IsUsePara(name))
        return ListText(u"sMsgParaIsUsed", QStringLiteral("参数已被使用,不能删除"));
    return std::nullopt;
}
