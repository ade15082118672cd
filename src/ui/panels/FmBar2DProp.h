#pragma once

#include "ui/panels/PropertyPanel.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TLabelBar2D;

// The 2D barcode's panel: symbology and rotation, and the options of each
// symbology on a page of its own, the page of the chosen type shown.
class TFmBar2DProp : public TPropertyPanel {
    Q_OBJECT
public:
    explicit TFmBar2DProp(QWidget* parent = nullptr);

    void UpdateShow() override;
    void UpdateState() override;
    void UpdateMsg() override;

private:
    TLabelBar2D* Shown() const;
    // Asks for a code page, starting at the shown one; cancel changes nothing.
    void ChooseCodePage(TItemProperty property, int current);

    QGroupBox* GroupBarcode;
    QLabel* Rotate;
    QComboBox *cb1, *cbRotate;
    QStackedWidget* Pages;
    QGroupBox *PDF417Prop, *DataMatrixProp, *QRProp;
    QLabel *PDF417ErrorLevel, *PDF417ZipMode, *PDF417CodePage;
    QLabel *DataMatrixLevel, *DataMatrixCoding, *DataMatrixCodePage;
    QLabel *QRCoding, *QRErrorLevel;
    QComboBox *cmbPDFErrorCorrection, *cmbPDFCompactionMode;
    QComboBox *cmbDMSymbolSize, *cmbDMEncoding;
    QComboBox *cmbQREncoding, *cmbQRErrorLevels;
    QLineEdit *txtPDFCodePage, *txtDMCodePage;
    QPushButton *bt1, *bt2;
};
