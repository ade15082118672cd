#pragma once

#include "content/LabelExp.h"
#include "ui/dialogs/DefinitionList.h"

#include <vector>

// The label's expressions. Each add or edit is written into the label at
// once and every value evaluated again, so the grid shows fresh results;
// a deletion waits for the close.
class TFmLabelExpList : public TDefinitionList {
    Q_OBJECT
public:
    explicit TFmLabelExpList(TLabelPrint& doc, QWidget* parent = nullptr);

    const std::vector<TLabelExp>& Rows() const { return FRows; }

protected:
    void DoAdd() override;
    void DoEdit(int row) override;
    void DoDelete(int row) override;
    void WriteBack() override;

private:
    // The posted row reaches the label; the table comes back from it.
    void Store(int row, const TLabelExp& exp);
    void Refill(int current);
    void ShowTable(int current);

    std::vector<TLabelExp> FRows;
};
