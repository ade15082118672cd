#pragma once

#include "ui/panels/ImagePropPanel.h"

class QPushButton;
class TLabelPdf;

// The PDF page's panel: the picture's controls and two buttons that give the
// item, or the item and the label, the size of the page.
class TFmPdfProp : public TImagePropPanel {
    Q_OBJECT
public:
    explicit TFmPdfProp(QWidget* parent = nullptr);

    void UpdateMsg() override;

private:
    TLabelPdf* ShownPdf() const;
    // full: the label and the sheet take the page's size too.
    void PageSize(bool full);

    QPushButton *ButtonFull, *ButtonResetSize;
};
