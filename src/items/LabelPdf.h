#pragma once

#include "model/LabelItem.h"

#include <QByteArray>

// The first page of a PDF file rendered into the box, with the turning,
// black-and-white, screen-only and per-record options of pictures. The item
// keeps the whole PDF file, so a label does not depend on where it came from.
class TLabelPdf : public TLabelItem {
public:
    explicit TLabelPdf(TLabelPrint* owner);

    QString KindName() const override { return QStringLiteral("TLabelPdf"); }
    // PDF items are named by number alone.
    QString NamePrefix() const override { return QString(); }
    std::unique_ptr<TLabelItem> Copy() const override;
    void Save2Node(TXmlNode* node) const override;
    void Load4Node(const TXmlNode* node) override;

    // Shown on the design canvas only; never printed or previewed.
    bool FIsJustShow = false;
    // The parameter whose value is the path of the PDF file; empty for a fixed page.
    QString FPathPara;
    // The path last loaded through FPathPara.
    QString FPathParaValue;
    // Quarter turns counter-clockwise.
    int32_t FAngle = 0;
    bool FIsBlack = false;
    // The whole PDF file.
    QByteArray bts;

protected:
    TLabelPdf(const TLabelPdf&) = default;
};
