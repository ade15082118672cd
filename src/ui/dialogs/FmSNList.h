#pragma once

#include "content/SNRules.h"
#include "ui/dialogs/DefinitionList.h"

#include <vector>

// The label's serial numbers: rows of a working table that closing writes
// back, each member counting in the alphabet of its style.
class TFmSNList : public TDefinitionList {
    Q_OBJECT
public:
    explicit TFmSNList(TLabelPrint& doc, QWidget* parent = nullptr);

    const std::vector<TSNRules::TFields>& Rows() const { return FRows; }

protected:
    void DoAdd() override;
    void DoEdit(int row) override;
    void DoDelete(int row) override;
    void WriteBack() override;

private:
    void ShowTable(int current);

    std::vector<TSNRules::TFields> FRows;
};
