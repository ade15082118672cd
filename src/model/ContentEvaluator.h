#pragma once

#include <QString>
#include <memory>

class TLabelPrint;

// The evaluation of content tokens, which lives with the variable-content
// code. The document asks the installed evaluator; until one is installed a
// text evaluates to itself.
class TContentEvaluator {
public:
    virtual ~TContentEvaluator() = default;
    virtual QString GetTextValue(const TLabelPrint& doc, const QString& text, bool isGS1) const = 0;
    // Re-evaluates everything in the document that depends on token values.
    virtual void UpdateTextValue(TLabelPrint& doc) const = 0;

    static void Install(std::shared_ptr<const TContentEvaluator> evaluator);
    static std::shared_ptr<const TContentEvaluator> Current();
};
