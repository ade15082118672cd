#pragma once

#include <QString>
#include <QStringView>
#include <span>

class TXmlNode;

// A named rule that the evaluated content of a label must satisfy before it
// may print.
class TLabelCheck {
public:
    QString Name;
    QString CheckAction;
    QString ParaA;
    // Bounds; empty means no bound.
    QString MinV;
    QString MaxV;
    // The argument as last evaluated.
    QString ParaA_Value;

    struct TRuleInfo {
        QStringView Name;
        // What the definition dialog shows beside the name, in Chinese and
        // in English for the other languages.
        QStringView Description;
        QStringView DescriptionEnglish;
    };
    // The rules in the order the dialog offers them.
    static std::span<const TRuleInfo> Rules();

    // Whether ParaA_Value satisfies the rule; a rule of any other name always
    // passes. On failure message is Name + " Fail", otherwise empty.
    bool DoCheck(QString& message) const;

    void Save2Node(TXmlNode* node) const;
    void Load4Node(const TXmlNode* node);

private:
    bool Passes() const;
    bool LengthWithinBounds() const;
};
