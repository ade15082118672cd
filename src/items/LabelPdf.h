#pragma once

#include "items/LabelPicture.h"

#include <QByteArray>
#include <QSizeF>
#include <memory>

class TPdfPage;

// The first page of a PDF file rendered into the box, with the turning,
// black-and-white, screen-only and per-record options of pictures. The item
// keeps the whole PDF file, so a label does not depend on where it came from.
class TLabelPdf : public TLabelPicture {
public:
    explicit TLabelPdf(TLabelPrint* owner);
    ~TLabelPdf() override;

    QString KindName() const override { return QStringLiteral("TLabelPdf"); }
    // PDF items are named by number alone.
    QString NamePrefix() const override { return QString(); }
    std::unique_ptr<TLabelItem> Copy() const override;

    // Takes a PDF file: its bytes become bts and the document is opened at
    // page 1. Throws EKelvoraError when the file cannot be read or is no
    // readable PDF; the item then keeps its previous document.
    void LoadImageFromFile(const QString& sFileName);
    void LoadFromBytes(const QByteArray& bytes);
    // Whether bts holds a document that is open.
    bool IsOpen() const;
    // The size of page 1 in points; empty without a document.
    QSizeF PageSize() const;

    // The item takes the page's size and the top-left corner of the label,
    // and the sheet and the label take the item's size.
    void ButtonFull();
    // The item takes the page's size.
    void ButtonResetSize();

    // The whole PDF file.
    QByteArray bts;

protected:
    TLabelPdf(const TLabelPdf&) = default;

    void LoadPathFile(const QString& path) override;
    // The page as it lies in the box (turned with the item).
    TProportions Proportions() const override;
    void PaintUnturned(QPainter& painter, const QSize& size) const override;
    // White lets the surface show through, turned or not.
    bool WhiteTransparent(int) const override { return true; }
    // Data that is there but does not open shows why.
    QString ShownError() const override;
    // The file as Data, in base64 lines.
    void SaveContent(TXmlNode* node) const override;
    void LoadContent(const TXmlNode* node) override;

private:
    // The page's size in millimetres as it lies in the box (turned with the item).
    QSizeF TurnedPageSizeMM() const;

    // The open document; shared by copies until they reopen their own.
    std::shared_ptr<TPdfPage> Pdf;
};
