#include "items/LabelPic.h"

#include "app/KelvoraApp.h"
#include "app/Log.h"
#include "items/Canvas.h"
#include "items/ItemDrawing.h"
#include "items/PictureBits.h"
#include "model/LabelPrint.h"
#include "platform/BinaryText.h"
#include "platform/XmlNode.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <emf2svg.h>

namespace {
constexpr double MmPerInch = 25.4;

// The decoder for a picture file: the first bytes name JPEG and PNG, anything
// else goes by the file type.
QByteArray FormatOf(const QByteArray& bytes, const QString& fileType) {
    if (bytes.startsWith("\xFF\xD8"))
        return "jpeg";
    if (bytes.startsWith("\x89\x50"))
        return "png";
    return fileType.toLatin1();
}

QImage DecodeRaster(const QByteArray& bytes, const QString& fileType) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, FormatOf(bytes, fileType));
    // A picture whose extension names another format still decodes by its content.
    reader.setAutoDetectImageFormat(true);
    return reader.read();
}

// An enhanced metafile as SVG text; empty when it does not convert.
QByteArray EmfToSvg(const QByteArray& bytes) {
    if (bytes.size() < 88)
        return QByteArray();
    QByteArray contents = bytes;
    generatorOptions options{};
    char nameSpace[] = "svg";
    options.nameSpace = nameSpace;
    options.svgDelimiter = true;
    options.emfplus = true;
    char* out = nullptr;
    size_t length = 0;
    const int ok = emf2svg(contents.data(), size_t(contents.size()), &out, &length, &options);
    QByteArray svg;
    if (ok && out)
        svg = QByteArray(out, qsizetype(length));
    free(out);
    if (svg.isEmpty() || !QSvgRenderer(svg).isValid())
        return QByteArray();
    return svg;
}

// A picture as decoded from its file.
struct TDecoded {
    QImage Image;
    QByteArray Svg;
    bool IsValid() const { return !Image.isNull() || !Svg.isEmpty(); }
};

TDecoded Decode(const QByteArray& bytes, const QString& fileType) {
    TDecoded result;
    if (bytes.isEmpty())
        return result;
    if (fileType == u"svg") {
        if (QSvgRenderer(bytes).isValid())
            result.Svg = bytes;
    } else if (fileType == u"emf") {
        result.Svg = EmfToSvg(bytes);
    } else {
        result.Image = DecodeRaster(bytes, fileType);
    }
    return result;
}

double Round4(double value) {
    return std::round(value * 10000.0) / 10000.0;
}
} // namespace

TLabelPic::TLabelPic(TLabelPrint* owner) : TLabelItem(owner) {
    SetBox(10_mm, 10_mm, 10_mm, 10_mm);
}

std::unique_ptr<TLabelItem> TLabelPic::Copy() const {
    std::unique_ptr<TLabelPic> copy(new TLabelPic(*this));
    copy->AfterCopy();
    copy->UpdatePicBits();
    return copy;
}

void TLabelPic::SetImageData(const QByteArray& bytes, const QString& fileType) {
    FImageData = bytes;
    FFileType = fileType;
    const TDecoded decoded = Decode(bytes, fileType);
    img = decoded.Image;
    // An SVG document is kept as it is, even one the renderer rejects.
    fsvg = IsSvg() ? bytes : decoded.Svg;
    ++FVersion;
}

bool TLabelPic::HasPicture() const {
    return !img.isNull() || !fsvg.isEmpty();
}

bool TLabelPic::LoadImageFromFile(const QString& sFileName) {
    QFile file(sFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const QString fileType = QFileInfo(sFileName).suffix().toLower();
    const TDecoded decoded = Decode(bytes, fileType);
    if (!decoded.IsValid())
        return false;
    FImageData = bytes;
    FFileType = fileType;
    img = decoded.Image;
    fsvg = decoded.Svg;
    ++FVersion;
    return true;
}

QSizeF TLabelPic::PictureSize() const {
    if (!img.isNull())
        return QSizeF(img.size());
    if (!fsvg.isEmpty()) {
        const QSvgRenderer renderer(fsvg);
        if (renderer.isValid())
            return QSizeF(renderer.defaultSize());
    }
    return QSizeF();
}

void TLabelPic::GenBits(int theAngle, QImage& theBits, double density, int sheetAngle) const {
    QSize size = TPictureBits::BoxSize(Width(), Height(), density);
    if (sheetAngle % 2 != 0)
        size.transpose();
    theAngle = ((theAngle % 4) + 4) % 4;
    theBits =
        TPictureBits::Build(size, theAngle, FIsBlack, theAngle != 0, [this](QPainter& painter, QSize area) {
            const QRect whole(QPoint(0, 0), area);
            if (!fsvg.isEmpty()) {
                QSvgRenderer renderer(fsvg);
                if (renderer.isValid())
                    renderer.render(&painter, QRectF(whole));
            } else if (!img.isNull()) {
                painter.drawImage(whole, img);
            }
        });
}

TLabelPic::TBitsKey TLabelPic::KeyFor(int theAngle, double density, int sheetAngle) const {
    return TBitsKey{FVersion, Width(), Height(), ((theAngle % 4) + 4) % 4, sheetAngle % 2, density, FIsBlack};
}

double TLabelPic::ScreenDensity() const {
    return (FOwner ? FOwner->FDPI : 300) / MmPerInch;
}

void TLabelPic::UpdatePicBits() {
    const double density = ScreenDensity();
    GenBits(FAngle, bits, density);
    FBitsKey = KeyFor(FAngle, density, 0);
}

void TLabelPic::UpdatePicBitsP(double density, int sheetAngle) {
    sheetAngle = ((sheetAngle % 4) + 4) % 4;
    const int angle = (FAngle + sheetAngle) % 4;
    GenBits(angle, bitsP, density, sheetAngle);
    FBitsPKey = KeyFor(angle, density, sheetAngle);
}

void TLabelPic::DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double, bool) {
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
    });
}

void TLabelPic::Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int angle) {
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

void TLabelPic::PrintSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) {
    Print_com(canvas, xOff, yOff, dx, dy, 0);
}

void TLabelPic::PrintSelf90(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) {
    Print_com(canvas, xOff, yOff, dx, dy, 1);
}

void TLabelPic::PrintSelf180(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) {
    Print_com(canvas, xOff, yOff, dx, dy, 2);
}

void TLabelPic::PrintSelf270(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) {
    Print_com(canvas, xOff, yOff, dx, dy, 3);
}

void TLabelPic::StopSizing() {
    TLabelItem::StopSizing();
    UpdatePicBits();
}

void TLabelPic::Rotate() {
    FAngle = (FAngle + 3) % 4;
    const Fixed4 width = Width(), height = Height();
    SetWidth(height);
    SetHeight(width);
    UpdatePicBits();
}

void TLabelPic::Rotate2() {
    FAngle = (FAngle + 1) % 4;
    const Fixed4 width = Width(), height = Height();
    SetWidth(height);
    SetHeight(width);
    UpdatePicBits();
}

void TLabelPic::SyncWidth() {
    const QSizeF size = PictureSize();
    if (size.isEmpty())
        return;
    const double r = Round4(size.width() / size.height());
    // A picture turned a quarter lies on its side in the box.
    SetWidth(Fixed4::FromMM(FAngle % 2 == 0 ? Height().ToMM() * r : Height().ToMM() / r));
}

void TLabelPic::SyncHeight() {
    const QSizeF size = PictureSize();
    if (size.isEmpty())
        return;
    const double r = Round4(size.width() / size.height());
    SetHeight(Fixed4::FromMM(FAngle % 2 == 0 ? Width().ToMM() / r : Width().ToMM() * r));
}

void TLabelPic::SetPathPara(const QString& Value) {
    if (Value == FPathPara)
        return;
    FPathPara = Value;
    // The next drawing loads the file the parameter names now.
    FPathParaValue.clear();
}

void TLabelPic::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    node->WriteBool(u"IsJustShow", FIsJustShow);
    node->WriteString(u"PathPara", FPathPara);
    node->WriteString(u"PathParaValue", FPathParaValue);
    node->WriteString(u"FileType", FFileType);
    TXmlNode* image = node->NodeFindOrCreate(u"Image");
    if (IsSvg())
        image->SetText(QString::fromUtf8(FImageData));
    else if (!FImageData.isEmpty())
        image->SetBinaryText(TBinaryText::EncodeBase64Lines(TBinaryText::Deflate(FImageData)));
    else
        image->SetText(QString());
    node->WriteInteger(u"Angle", FAngle);
    node->WriteBool(u"IsBlack", FIsBlack);
}

void TLabelPic::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    FIsJustShow = node->ReadBool(u"IsJustShow", false);
    FPathParaValue = node->ReadString(u"PathParaValue");
    FPathPara = node->ReadString(u"PathPara");
    const QString fileType = node->ReadString(u"FileType");
    const QString image = node->ReadString(u"Image");
    if (fileType == u"svg")
        SetImageData(image.toUtf8(), fileType);
    else
        SetImageData(TBinaryText::Inflate(TBinaryText::DecodeBase64(image)).value_or(QByteArray()), fileType);
    FAngle = node->ReadInteger(u"Angle", 0);
    FIsBlack = node->ReadBool(u"IsBlack", false);
}
