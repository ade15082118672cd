#pragma once

#include "ui/panels/PropertyPanel.h"

// The reverse block's panel: the block has its box alone, so the position
// group is all it shows.
class TFmConvertProp : public TPropertyPanel {
    Q_OBJECT
public:
    explicit TFmConvertProp(QWidget* parent = nullptr)
        : TPropertyPanel(QStringLiteral("PropertyReverse"), parent) {}
};
