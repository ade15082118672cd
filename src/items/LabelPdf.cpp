/*
 * A picture item showing page 1 of a PDF that it holds as raw bytes in bts. TPdfPage opens those
 * bytes from an in-memory buffer and throws when they do not give a ready document with at least
 * one page. Loading from a file or bytes opens the page before any member changes. Loading from
 * the label, and copying, reopen it while ignoring failures, so bytes without a document give the
 * shown error. The page's point size, turned with the item, drives the proportions and the
 * full-label and reset-size buttons.
 */
#include "items/LabelPdf.h"

#include "model/LabelPrint.h"
#include "platform/BinaryText.h"
#include "platform/FileBytes.h"
#include "platform/FileLimits.h"
#include "platform/KelvoraError.h"
#include "platform/XmlNode.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>

// A PDF document opened from bytes in memory, positioned on page 1.
class TPdfPage {
public:
    // Throws EKelvoraError when the bytes are no readable PDF.
    explicit TPdfPage(const QByteArray& bytes) {
        // The buffer is opened before loading, and stays open for the document's lifetime.
        FBuffer.setData(bytes);
        FBuffer.open(QIODevice::ReadOnly);
        FDocument.load(&FBuffer);
        // A document that loads but has no pages is rejected too, so callers can always ask for
        // page 0.
        if (FDocument.status() != QPdfDocument::Status::Ready || FDocument.pageCount() < 1)
            throw EKelvoraError(Message(FDocument.error()), TErrorKind::File);
    }

    // Page 0 only; the size is in points.
    QSizeF PointSize() { return FDocument.pagePointSize(0); }

    // Page 1 rendered unturned over the whole image, on white.
    void Render(QPainter& painter, const QSize& size) {
        // The page is rasterised at exactly the requested pixel size and drawn over the whole
        // target.
        const QImage page = FDocument.render(0, size);
        painter.drawImage(QRect(QPoint(0, 0), size), page);
    }

private:
    static QString Message(QPdfDocument::Error error) {
        switch (error) {
        case QPdfDocument::Error::IncorrectPassword:
        case QPdfDocument::Error::UnsupportedSecurityScheme:
            return QStringLiteral("PDF文件已加密，无法打开");
        case QPdfDocument::Error::None:
            // A ready document with no pages reports no error, and it takes this branch.
            return QStringLiteral("PDF文件没有页面");
        default:
            return QStringLiteral("不是有效的PDF文件");
        }
    }

    // Declared first: the document reads from the buffer until it is gone.
    QBuffer FBuffer;
    QPdfDocument FDocument;
};

namespace {
constexpr double MmPerInch = 25.4;
constexpr double PointsPerInch = 72.0;
} // namespace

TLabelPdf::TLabelPdf(TLabelPrint* owner) : TLabelPicture(owner) {}

TLabelPdf::~TLabelPdf() = default;

std::unique_ptr<TLabelItem> TLabelPdf::Copy() const {
    std::unique_ptr<TLabelPdf> copy(new TLabelPdf(*this));
    copy->AfterCopy();
    // The copy opens a document of its own.
    copy->Pdf.reset();
    if (!copy->bts.isEmpty()) {
        try {
            // A failure is swallowed: the copy keeps bts without a document, and ShownError
            // reports it.
            copy->Pdf = std::make_shared<TPdfPage>(copy->bts);
        } catch (const EKelvoraError&) {
        }
    }
    copy->UpdatePicBits();
    return copy;
}

void TLabelPdf::LoadImageFromFile(const QString& sFileName) {
    const std::optional<QByteArray> read = TFileBytes::Read(sFileName, TFileLimits::PictureFileBytes);
    // TFileBytes::Read gives nothing when the file cannot be read within the picture size limit.
    if (!read)
        throw EKelvoraError(QStringLiteral("无法读取文件 %1").arg(sFileName), TErrorKind::File);
    const QByteArray& bytes = *read;
    try {
        LoadFromBytes(bytes);
    } catch (const EKelvoraError& error) {
        // The error keeps its message and gets the file name appended, as "message: path".
        throw EKelvoraError(QStringLiteral("%1: %2").arg(error.Message(), sFileName), TErrorKind::File);
    }
}

void TLabelPdf::LoadFromBytes(const QByteArray& bytes) {
    // The page is opened before bts or Pdf change, so a throwing constructor leaves the item as it
    // was.
    auto page = std::make_shared<TPdfPage>(bytes);
    bts = bytes;
    Pdf = std::move(page);
    ContentChanged();
}

void TLabelPdf::LoadPathFile(const QString& path) {
    LoadImageFromFile(path);
}

bool TLabelPdf::IsOpen() const {
    return Pdf != nullptr;
}

QSizeF TLabelPdf::PageSize() const {
    return Pdf ? Pdf->PointSize() : QSizeF();
}

QSizeF TLabelPdf::TurnedPageSizeMM() const {
    const QSizeF points = PageSize();
    // Points to millimetres: 25.4 / 72 ≈ 0.3528. A 595 × 842 point page is about 209.9 × 297.0 mm.
    const QSizeF mm = points * (MmPerInch / PointsPerInch);
    // Odd angles are quarter turns that lie the page on its side, so width and height swap.
    return FAngle % 2 == 0 ? mm : mm.transposed();
}

TLabelPicture::TProportions TLabelPdf::Proportions() const {
    // The size passed is already swapped for odd angles, and the flag is false. TLabelPic instead
    // passes its unturned size with the odd-angle flag.
    return TProportions{TurnedPageSizeMM(), false};
}

void TLabelPdf::PaintUnturned(QPainter& painter, const QSize& size) const {
    if (Pdf)
        Pdf->Render(painter, size);
}

QString TLabelPdf::ShownError() const {
    if (!bts.isEmpty() && !Pdf)
        return QStringLiteral("不是有效的PDF文件");
    return QString();
}

void TLabelPdf::ButtonFull() {
    const QSizeF page = TurnedPageSizeMM();
    // Without a document the page size is empty, and both buttons leave the item alone.
    if (page.isEmpty())
        return;
    OffsetTo(Fixed4(), Fixed4());
    SetWidth(Fixed4::FromMM(page.width()));
    SetHeight(Fixed4::FromMM(page.height()));
    // The paper and label sizes both take the item's size, so the label becomes exactly one page.
    if (FOwner) {
        FOwner->FPaperWidth = Width();
        FOwner->FPaperHeight = Height();
        FOwner->FWidth = Width();
        FOwner->FHeight = Height();
    }
    UpdatePicBits();
}

void TLabelPdf::ButtonResetSize() {
    const QSizeF page = TurnedPageSizeMM();
    if (page.isEmpty())
        return;
    SetWidth(Fixed4::FromMM(page.width()));
    SetHeight(Fixed4::FromMM(page.height()));
    UpdatePicBits();
}

void TLabelPdf::SaveContent(TXmlNode* node) const {
    // PDF files are compressed already; the data goes in as it is.
    node->NodeFindOrCreate(u"Data")->SetBinaryText(TBinaryText::EncodeBase64Lines(bts));
}

void TLabelPdf::LoadContent(const TXmlNode* node) {
    // The bytes are replaced and the old document dropped before reopening, so a failed open never
    // shows the previous PDF.
    bts = TBinaryText::DecodeBase64(node->ReadString(u"Data"));
    Pdf.reset();
    ContentChanged();
    // A label whose PDF data is damaged still loads; the item shows its error.
    if (!bts.isEmpty()) {
        try {
            // An exception from a bad PDF is swallowed here, unlike in LoadFromBytes.
            Pdf = std::make_shared<TPdfPage>(bts);
        } catch (const EKelvoraError&) {
        }
    }
}
