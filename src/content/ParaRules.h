#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <optional>

class TLabelContent;
class TLabelPara;

// What the parameter dialogs let through: the pre-filled new parameter, the
// name a parameter may have or take, and when it may go. Each check gives the
// message of the first rule broken, in the UI language, or nothing.
class TParaRules {
public:
    // Characters a parameter name may not hold: they would break its tokens.
    static constexpr QStringView ReservedChars = u",;.!~@#$%^&*()[]{}<>";
    static constexpr QStringView NewParaValue = u"1234567890";

    // The parameter a dialog holding count parameters adds: "参数" (the UI
    // text sMsgPara) followed by count + 1, at place count + 1.
    static QString NewParaName(qsizetype count);
    static std::unique_ptr<TLabelPara> NewPara(qsizetype count);

    // A name must not be empty.
    static std::optional<QString> CheckName(const QString& name);
    // Renaming takes the new name trimmed; it must not be empty, nor the old
    // name, nor the name of a parameter of the label, nor hold a reserved
    // character.
    static std::optional<QString> CheckRename(const TLabelContent& label, const QString& sOldName,
                                              const QString& sNewName);
    // CheckRename, then the label's tokens of the parameter and the first
    // parameter of the old name take the new name.
    static std::optional<QString> Rename(TLabelContent& label, const QString& sOldName,
                                         const QString& sNewName);
    // A parameter that a text of the label uses cannot be deleted.
    static std::optional<QString> CheckDelete(const TLabelContent& label, const QString& name);
};
