#pragma once

#include <cstdint>

// What a label can use, for the counts and lengths that files carry. A file
// that asks for more is cut to these (or refused, for whole files), so a
// small file can never make the program build gigabytes or loop for hours.
namespace TFileLimits {
// Digits of a serial number: 64 binary digits hold every 64-bit value.
constexpr int32_t SerialDigits = 64;
// Labels across or down one sheet, and rows or columns of a table item.
constexpr int32_t LabelsAcross = 1000;
constexpr int32_t GridCells = 1000;
// The resolution a label is laid out at on the screen.
constexpr int32_t Dpi = 2400;
// Pixels per module of a 2D symbol.
constexpr int32_t ModulePixels = 255;
// Rows of a data table, and the rows a generator or a scan batch makes.
constexpr int32_t Records = 1'000'000;
// Sizes of the files and streams read whole into memory.
constexpr int64_t LabelFileBytes = int64_t(512) << 20;
constexpr int64_t DataFileBytes = int64_t(256) << 20;
constexpr int64_t PictureFileBytes = int64_t(256) << 20;
constexpr int64_t TableStreamBytes = int64_t(1) << 30;
} // namespace TFileLimits
