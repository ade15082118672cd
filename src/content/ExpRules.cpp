/*
 * Checks edited expressions and data checks before their dialogs store them, and builds default
 * names for new ones. CheckExp collects the expression names used by the three arguments and
 * expands them through GetSonExpsFromSon over the stored expressions. If the expression's own name
 * is among them, it refuses; otherwise the list becomes its SonExps. Refusals are messages from
 * the dialog's section in the UI language.
 */
#include "content/ExpRules.h"

#include "app/GLang.h"
#include "content/LabelCheck.h"
#include "content/LabelContent.h"
#include "content/LabelExp.h"

namespace {

// A message of an edit dialog, translated in the dialog's own section.
QString DialogText(QStringView section, QStringView key) {
    return TGLang::Current().Text(section, key);
}

} // namespace

TExpRules::TExpSave TExpRules::CheckExp(const TLabelContent& content, const TLabelExp& exp) {
    constexpr QStringView Section = u"FmLabelExpEdit";
    const QString name = exp.Name.trimmed();
    // A blank name could never be referred to: the dependency lists skip it.
    if (name.isEmpty())
        return {DialogText(Section, u"sMsgNameCannotEmpty"), {}};
    QStringList direct;
    TLabelContent::GetSonExps(exp.ParaA, direct);
    TLabelContent::GetSonExps(exp.ParaB, direct);
    TLabelContent::GetSonExps(exp.ParaC, direct);
    QStringList all;
    content.GetSonExpsFromSon(direct, all);
    // The directly named expressions go after the ones GetSonExpsFromSon reported, unless already
    // present, so the joined list holds no name twice.
    for (const QString& son : direct)
        if (!all.contains(son))
            all << son;
    // The trimmed name is compared, so an expression "Exp1 " whose argument uses Exp1 is refused
    // as circular.
    if (all.contains(name))
        return {DialogText(Section, u"sMsgCircularRef"), {}};
    return {{}, all.join(u';')};
}

QString TExpRules::CheckCheck(const TLabelCheck& check) {
    constexpr QStringView Section = u"FmLabelCheckEdit";
    if (check.Name.trimmed().isEmpty())
        return DialogText(Section, u"sMsgNameCannotEmpty");
    if (check.ParaA.isEmpty())
        return DialogText(Section, u"sMsgParaCannotEmpty");
    return {};
}

QString TExpRules::NewExpName(qsizetype count) {
    return NewExpName(count, DialogText(u"FmLabelExpList", u"Caption"));
}

// count is the number of existing items, so the first new one gets count 0 and the suffix "1".
QString TExpRules::NewExpName(qsizetype count, const QString& title) {
    return title + QString::number(count + 1);
}

QString TExpRules::NewCheckName(qsizetype count) {
    return NewCheckName(count, DialogText(u"FmLabelCheckList", u"Caption"));
}

QString TExpRules::NewCheckName(qsizetype count, const QString& title) {
    return title + QString::number(count + 1);
}
