#pragma once

#include <compare>
#include <cstdint>

// A length in millimetres held as a count of ten-thousandths of a millimetre.
// Everything stored is a count; a real only appears while computing, and comes
// back through FromMM, which rounds to the nearest count with ties to even.
class Fixed4 {
public:
    static constexpr int64_t PerMM = 10000;

    constexpr Fixed4() = default;
    static constexpr Fixed4 FromCount(int64_t count) { return Fixed4(count); }
    static constexpr Fixed4 FromWholeMM(int64_t mm) { return Fixed4(mm * PerMM); }
    static Fixed4 FromMM(double mm);

    constexpr int64_t Count() const { return FCount; }
    constexpr double ToMM() const { return double(FCount) / PerMM; }

    constexpr Fixed4 operator-() const { return Fixed4(-FCount); }
    constexpr Fixed4 operator+(Fixed4 b) const { return Fixed4(FCount + b.FCount); }
    constexpr Fixed4 operator-(Fixed4 b) const { return Fixed4(FCount - b.FCount); }
    constexpr Fixed4 operator*(int64_t n) const { return Fixed4(FCount * n); }
    constexpr Fixed4& operator+=(Fixed4 b) {
        FCount += b.FCount;
        return *this;
    }
    constexpr Fixed4& operator-=(Fixed4 b) {
        FCount -= b.FCount;
        return *this;
    }
    constexpr auto operator<=>(const Fixed4&) const = default;

private:
    constexpr explicit Fixed4(int64_t count) : FCount(count) {}
    int64_t FCount = 0;
};

constexpr Fixed4 operator""_mm(unsigned long long mm) {
    return Fixed4::FromWholeMM(int64_t(mm));
}

// Rounds x to the nearest integer, ties to even.
int64_t RoundHalfEven(double x);

// a / b rounded to the nearest integer, ties to even; b must be positive.
int64_t DivRoundHalfEven(int64_t a, int64_t b);
