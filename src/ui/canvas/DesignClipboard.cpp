// Copy and paste on the design canvas: items travel as the item clipboard
// XML under our own format; plain text, pictures and picture or PDF files
// from other programs become new items.
#include "app/GVar.h"
#include "items/LabelPdf.h"
#include "items/LabelPic.h"
#include "items/LabelText.h"
#include "model/LabelPrint.h"
#include "ui/canvas/LabelDesign.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace {

QString ItemFormat() {
    return TGVar::LabelItemMimeType.toString();
}

// The picture of the clipboard as PNG data: the PNG a program put there as
// it is, else the bitmap encoded.
QByteArray ClipboardPng(const QMimeData& data) {
    for (const QString& format : {QStringLiteral("QQ_RichEdit_Format"), QStringLiteral("image/png")})
        if (data.hasFormat(format)) {
            const QByteArray bytes = data.data(format);
            if (!QImage::fromData(bytes, "PNG").isNull())
                return bytes;
        }
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

void TLabelDesign::CopyToClipboard() {
    if (!FLabelPrint || !FLabelPrint->CurPrintItem)
        return;
    auto* data = new QMimeData;
    data->setData(ItemFormat(), FLabelPrint->SaveSelectedItemsToString().toUtf8());
    QGuiApplication::clipboard()->setMimeData(data);
}

void TLabelDesign::PasteFromClipboard() {
    if (!FLabelPrint)
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    TLabelPrint& doc = *FLabelPrint;
    // Each kind of content is checked on its own, in this order.
    if (data->hasText() && !data->hasFormat(ItemFormat()) && !data->hasUrls()) {
        auto text = std::make_unique<TLabelText>(&doc);
        text->SetText(data->text());
        TLabelText* added = text.get();
        doc.AddItem(std::move(text));
        added->ChangeSizeByFontSize();
    }
    if (data->hasImage()) {
        const QByteArray png = ClipboardPng(*data);
        if (!png.isEmpty()) {
            auto picture = std::make_unique<TLabelPic>(&doc);
            picture->SetImageData(png, QStringLiteral("png"));
            picture->SyncWidth();
            doc.AddItem(std::move(picture));
        }
    }
    if (data->hasUrls()) {
        static const QStringList pictures = {QStringLiteral("bmp"), QStringLiteral("jpg"),
                                             QStringLiteral("jpeg"), QStringLiteral("png"),
                                             QStringLiteral("gif")};
        for (const QUrl& url : data->urls()) {
            if (!url.isLocalFile())
                continue;
            const QString path = url.toLocalFile();
            const QString suffix = QFileInfo(path).suffix().toLower();
            if (suffix == u"pdf") {
                auto pdf = std::make_unique<TLabelPdf>(&doc);
                pdf->LoadImageFromFile(path);
                pdf->SyncWidth();
                pdf->UpdatePicBits();
                doc.AddItem(std::move(pdf));
                break;
            }
            if (pictures.contains(suffix)) {
                auto picture = std::make_unique<TLabelPic>(&doc);
                picture->LoadImageFromFile(path);
                picture->SyncWidth();
                doc.AddItem(std::move(picture));
                break;
            }
        }
    }
    if (data->hasFormat(ItemFormat()))
        doc.LoadItemsFromString(QString::fromUtf8(data->data(ItemFormat())));
}
