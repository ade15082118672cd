#pragma once

#include "ui/dialogs/DefinitionList.h"
#include "ui/dialogs/ParaTable.h"

// The label's parameters: add, edit, delete, reorder and rename rows of a
// working table that closing writes back. Renaming alone changes the label
// at once, since it rewrites the tokens of the old name.
class TFmParas : public TDefinitionList {
    Q_OBJECT
public:
    explicit TFmParas(TLabelPrint& doc, QWidget* parent = nullptr);

    const TParaTable& Table() const { return FTable; }

    void Up();
    void Down();
    void Rename();

protected:
    void DoAdd() override;
    void DoEdit(int row) override;
    void DoDelete(int row) override;
    void WriteBack() override;

private:
    void ShowTable(int current);

    TParaTable FTable;
};
