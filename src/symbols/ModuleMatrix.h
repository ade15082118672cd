/*
 * A width × height grid of dark or light modules, stored row by row with one byte per module at
 * index y * width + x. Get and Set do no range checks, so callers must keep x and y inside the
 * size.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The neutral result of a 2D encoder: rows x columns of modules, dark or light.
class TModuleMatrix {
public:
    TModuleMatrix() = default;
    TModuleMatrix(int width, int height)
        : FWidth(width), FHeight(height), FBits(size_t(width) * size_t(height)) {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Get(int x, int y) const { return FBits[size_t(y) * size_t(FWidth) + size_t(x)] != 0; }
    void Set(int x, int y, bool dark) { FBits[size_t(y) * size_t(FWidth) + size_t(x)] = dark ? 1 : 0; }
    // A default-constructed matrix is empty too.
    bool IsEmpty() const { return FWidth == 0 || FHeight == 0; }
    friend bool operator==(const TModuleMatrix&, const TModuleMatrix&) = default;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<uint8_t> FBits;
};
