#pragma once

#include "platform/Fixed4.h"

#include <QString>
#include <cstdint>
#include <variant>

// The properties the property panels set on every selected item at once
// (the document's SetSelectedItem family). Each kind takes those it has and
// ignores the rest.
enum class TItemProperty {
    // Every kind.
    Left,
    Top,
    Width,
    Height,
    IsLock,
    // Linear barcode; the font properties also for text.
    BarcodeType,
    Rotation,
    PrintBetter,
    ShowText,
    FontName,
    FontSize,
    FontHeight,
    FontWidth,
    CharSpace,
    HAlign,
    FontWeight,
    // Text.
    LineSpace,
    CharFace,
    VAlign,
    Italic,
    UnderLine,
    WordWrap,
    AutoWidth,
    AutoHeight,
    AutoSmall,
    // 2D barcode.
    BarcodeType2D,
    Rotation2D,
    PDFErrorCorrection,
    PDFCodePage,
    PDFCompactionMode,
    DMCodePage,
    DMSymbolSize,
    DMEncoding,
    QREncoding,
    QRErrorLevels,
    // Picture and PDF page (Rotate and Rotate2 take no value).
    IsJustShow,
    Rotate,
    Rotate2,
    IsBlack,
    PicPathPara,
    PdfPathPara,
    // Table (EqualRows and EqualCols take no value).
    LineWidthBorder,
    LineWidthInner,
    RowCnt,
    ColumnCnt,
    RowHeights,
    ColumnWidths,
    HasTopLine,
    HasLeftLine,
    HasRightLine,
    HasBottomLine,
    EqualRows,
    EqualCols,
    // Line and rectangle.
    LineWidth,
    PenStyle,
    CapStart,
    CapEnd,
    CapDash,
    RectShape,
    Radius,
    IsFill,
};

// A property's new value: a switch, a number or code, a length, or a text.
using TPropertyValue = std::variant<bool, int32_t, Fixed4, QString>;

// The value as the property expects it (a value of another type reads as
// the type's default).
inline bool AsBool(const TPropertyValue& v) {
    const bool* p = std::get_if<bool>(&v);
    return p && *p;
}
inline int32_t AsInt(const TPropertyValue& v) {
    const int32_t* p = std::get_if<int32_t>(&v);
    return p ? *p : 0;
}
inline Fixed4 AsLength(const TPropertyValue& v) {
    const Fixed4* p = std::get_if<Fixed4>(&v);
    return p ? *p : Fixed4();
}
inline QString AsText(const TPropertyValue& v) {
    const QString* p = std::get_if<QString>(&v);
    return p ? *p : QString();
}
