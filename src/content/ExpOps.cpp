// Evaluation of expressions and the run of the data checks.
#include "content/LabelContent.h"

#include "content/LabelCheck.h"
#include "content/LabelExp.h"

#include <algorithm>

namespace {

// Nothing guards against an expression reached again here: the expression
// step of its arguments does, leaving such a token as text.
void Evaluate(TLabelContent& content, TLabelExp& exp, bool IsGS1) {
    exp.ParaA_Value = content.GetTextValue(exp.ParaA, IsGS1);
    exp.ParaB_Value = content.GetTextValue(exp.ParaB, IsGS1);
    exp.ParaC_Value = content.GetTextValue(exp.ParaC, IsGS1);
    exp.DoAction();
}

} // namespace

QString TLabelContent::GetExpValue(const QString& ExpName, bool IsGS1) {
    const auto found = std::find_if(FExpItems.begin(), FExpItems.end(),
                                    [&](const auto& exp) { return exp->Name == ExpName; });
    if (found == FExpItems.end())
        return {};
    Evaluate(*this, **found, IsGS1);
    return (*found)->Value;
}

void TLabelContent::UpdateExpValues() {
    // Each member, even one whose name an earlier member already bears.
    for (const auto& exp : FExpItems)
        Evaluate(*this, *exp, false);
}

bool TLabelContent::CheckValues(QString& sErr) const {
    sErr.clear();
    for (const auto& check : FCheckItems)
        if (!check->DoCheck(sErr))
            return false;
    return true;
}
