#include "items/LabelPdf.h"

#include "app/KelvoraApp.h"
#include "app/Log.h"
#include "items/Canvas.h"
#include "items/ItemDrawing.h"
#include "items/PictureBits.h"
#include "model/LabelPrint.h"
#include "platform/BinaryText.h"
#include "platform/KelvoraError.h"
#include "platform/XmlNode.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <cmath>

// A PDF document opened from bytes in memory, positioned on page 1.
class TPdfPage {
public:
    // Throws EKelvoraError when the bytes are no readable PDF.
    explicit TPdfPage(const QByteArray& bytes) {
        FBuffer.setData(bytes);
        FBuffer.open(QIODevice::ReadOnly);
        FDocument.load(&FBuffer);
        if (FDocument.status() != QPdfDocument::Status::Ready || FDocument.pageCount() < 1)
            throw EKelvoraError(Message(FDocument.error()), TErrorKind::File);
    }

    QSizeF PointSize() { return FDocument.pagePointSize(0); }

    // Page 1 rendered unturned over the whole image, on white.
    void Render(QPainter& painter, const QSize& size) {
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

double Round4(double value) {
    return std::round(value * 10000.0) / 10000.0;
}
} // namespace

TLabelPdf::TLabelPdf(TLabelPrint* owner) : TLabelItem(owner) {
    SetBox(10_mm, 10_mm, 10_mm, 10_mm);
}

TLabelPdf::~TLabelPdf() = default;

std::unique_ptr<TLabelItem> TLabelPdf::Copy() const {
    std::unique_ptr<TLabelPdf> copy(new TLabelPdf(*this));
    copy->AfterCopy();
    // The copy opens a document of its own.
    copy->Pdf.reset();
    if (!copy->bts.isEmpty()) {
        try {
            copy->Pdf = std::make_shared<TPdfPage>(copy->bts);
        } catch (const EKelvoraError&) {
        }
    }
    copy->UpdatePicBits();
    return copy;
}

void TLabelPdf::LoadImageFromFile(const QString& sFileName) {
    QFile file(sFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EKelvoraError(QStringLiteral("无法读取文件 %1").arg(sFileName), TErrorKind::File);
    const QByteArray bytes = file.readAll();
    try {
        LoadFromBytes(bytes);
    } catch (const EKelvoraError& error) {
        throw EKelvoraError(QStringLiteral("%1: %2").arg(error.Message(), sFileName), TErrorKind::File);
    }
}

void TLabelPdf::LoadFromBytes(const QByteArray& bytes) {
    auto page = std::make_shared<TPdfPage>(bytes);
    bts = bytes;
    Pdf = std::move(page);
    ++FVersion;
}

bool TLabelPdf::IsOpen() const {
    return Pdf != nullptr;
}

QSizeF TLabelPdf::PageSize() const {
    return Pdf ? Pdf->PointSize() : QSizeF();
}

QSizeF TLabelPdf::TurnedPageSizeMM() const {
    const QSizeF points = PageSize();
    const QSizeF mm = points * (MmPerInch / PointsPerInch);
    return FAngle % 2 == 0 ? mm : mm.transposed();
}

void TLabelPdf::GenBits(int theAngle, QImage& theBits, double density, int sheetAngle) const {
    QSize size = TPictureBits::BoxSize(Width(), Height(), density);
    if (sheetAngle % 2 != 0)
        size.transpose();
    // White lets the surface show through, turned or not.
    theBits = TPictureBits::Build(size, theAngle, FIsBlack, true, [this](QPainter& painter, QSize area) {
        if (Pdf)
            Pdf->Render(painter, area);
    });
}

TLabelPdf::TBitsKey TLabelPdf::KeyFor(int theAngle, double density, int sheetAngle) const {
    return TBitsKey{FVersion, Width(), Height(), ((theAngle % 4) + 4) % 4, sheetAngle % 2, density, FIsBlack};
}

double TLabelPdf::ScreenDensity() const {
    return (FOwner ? FOwner->FDPI : 300) / MmPerInch;
}

void TLabelPdf::UpdatePicBits() {
    const double density = ScreenDensity();
    GenBits(FAngle, bits, density);
    FBitsKey = KeyFor(FAngle, density, 0);
}

void TLabelPdf::UpdatePicBitsP(double density, int sheetAngle) {
    sheetAngle = ((sheetAngle % 4) + 4) % 4;
    const int angle = (FAngle + sheetAngle) % 4;
    GenBits(angle, bitsP, density, sheetAngle);
    FBitsPKey = KeyFor(angle, density, sheetAngle);
}

void TLabelPdf::DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double, bool) {
    const double density = ScreenDensity();
    const QRect box = TItemDrawing::Box(*this, xOff, yOff, density, density).normalized();
    TItemDrawing::Guarded(canvas, box, [&] {
        if (!FPathPara.isEmpty() && FOwner) {
            const QString path = FOwner->GetParaValue(FPathPara);
            if (path != FPathParaValue && QFileInfo(path).isFile()) {
                FPathParaValue = path;
                LoadImageFromFile(path);
                UpdatePicBits();
            }
        }
        if (KeyFor(FAngle, density, 0) != FBitsKey)
            UpdatePicBits();
        canvas.StretchDraw(box, bits);
        if (!bts.isEmpty() && !Pdf)
            TItemDrawing::DrawErrorText(canvas, box, QStringLiteral("不是有效的PDF文件"));
    });
}

void TLabelPdf::Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int angle) {
    if (FIsJustShow)
        return;
    const TSheetRotation sheet = TItemDrawing::Sheet(FOwner, angle, dx, dy);
    const QRect box = TItemDrawing::Box(*this, xOff, yOff, dx, dy).normalized();
    const QRect onSheet =
        sheet.MapRect(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
    TItemDrawing::Guarded(canvas, onSheet, [&] {
        if (!FPathPara.isEmpty() && FOwner) {
            const QString path = FOwner->GetParaValue(FPathPara);
            if (path != FPathParaValue) {
                if (QFileInfo(path).isFile()) {
                    FPathParaValue = path;
                    LoadImageFromFile(path);
                } else if (TLog* log = TKelvoraApp::Log()) {
                    log->WriteString(QStringLiteral("该图像文件不存在"));
                }
            }
        }
        if (KeyFor(FAngle + sheet.angle, dx, sheet.angle) != FBitsPKey)
            UpdatePicBitsP(dx, sheet.angle);
        canvas.StretchDraw(onSheet, bitsP);
    });
}

void TLabelPdf::PrintSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) {
    Print_com(canvas, xOff, yOff, dx, dy, 0);
}

void TLabelPdf::PrintSelf90(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) {
    Print_com(canvas, xOff, yOff, dx, dy, 1);
}

void TLabelPdf::PrintSelf180(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) {
    Print_com(canvas, xOff, yOff, dx, dy, 2);
}

void TLabelPdf::PrintSelf270(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) {
    Print_com(canvas, xOff, yOff, dx, dy, 3);
}

void TLabelPdf::StopSizing() {
    TLabelItem::StopSizing();
    UpdatePicBits();
}

void TLabelPdf::Rotate() {
    FAngle = (FAngle + 3) % 4;
    const Fixed4 width = Width(), height = Height();
    SetWidth(height);
    SetHeight(width);
    UpdatePicBits();
}

void TLabelPdf::Rotate2() {
    FAngle = (FAngle + 1) % 4;
    const Fixed4 width = Width(), height = Height();
    SetWidth(height);
    SetHeight(width);
    UpdatePicBits();
}

void TLabelPdf::SyncWidth() {
    const QSizeF page = TurnedPageSizeMM();
    if (page.isEmpty())
        return;
    const double r = Round4(page.width() / page.height());
    SetWidth(Fixed4::FromMM(Height().ToMM() * r));
}

void TLabelPdf::SyncHeight() {
    const QSizeF page = TurnedPageSizeMM();
    if (page.isEmpty())
        return;
    const double r = Round4(page.width() / page.height());
    SetHeight(Fixed4::FromMM(Width().ToMM() / r));
}

void TLabelPdf::SetPathPara(const QString& Value) {
    if (Value == FPathPara)
        return;
    FPathPara = Value;
    // The next drawing loads the file the parameter names now.
    FPathParaValue.clear();
}

void TLabelPdf::ButtonFull() {
    const QSizeF page = TurnedPageSizeMM();
    if (page.isEmpty())
        return;
    OffsetTo(Fixed4(), Fixed4());
    SetWidth(Fixed4::FromMM(page.width()));
    SetHeight(Fixed4::FromMM(page.height()));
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

void TLabelPdf::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    node->WriteBool(u"IsJustShow", FIsJustShow);
    node->WriteString(u"PathPara", FPathPara);
    node->WriteString(u"PathParaValue", FPathParaValue);
    // PDF files are compressed already; the data goes in as it is.
    node->NodeFindOrCreate(u"Data")->SetBinaryText(TBinaryText::EncodeBase64Lines(bts));
    node->WriteInteger(u"Angle", FAngle);
    node->WriteBool(u"IsBlack", FIsBlack);
}

void TLabelPdf::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    FIsJustShow = node->ReadBool(u"IsJustShow", false);
    FPathPara = node->ReadString(u"PathPara");
    FPathParaValue = node->ReadString(u"PathParaValue");
    bts = TBinaryText::DecodeBase64(node->ReadString(u"Data"));
    Pdf.reset();
    ++FVersion;
    // A label whose PDF data is damaged still loads; the item shows its error.
    if (!bts.isEmpty()) {
        try {
            Pdf = std::make_shared<TPdfPage>(bts);
        } catch (const EKelvoraError&) {
        }
    }
    FAngle = node->ReadInteger(u"Angle", 0);
    FIsBlack = node->ReadBool(u"IsBlack", false);
}
