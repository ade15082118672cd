#pragma once

#include "content/LabelCheck.h"
#include "ui/dialogs/DefinitionList.h"

#include <vector>

// The label's data checks: rows of a working table that closing writes back.
class TFmLabelCheckList : public TDefinitionList {
    Q_OBJECT
public:
    explicit TFmLabelCheckList(TLabelPrint& doc, QWidget* parent = nullptr);

    const std::vector<TLabelCheck>& Rows() const { return FRows; }

protected:
    void DoAdd() override;
    void DoEdit(int row) override;
    void DoDelete(int row) override;
    void WriteBack() override;

private:
    void ShowTable(int current);

    std::vector<TLabelCheck> FRows;
};
