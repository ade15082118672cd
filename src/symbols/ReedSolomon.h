#pragma once

#include "symbols/GaloisField.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

// A Reed-Solomon code over a field: the generator polynomial
//   g(x) = (x - a^FirstRoot)(x - a^(FirstRoot + 1)) ... (x - a^(FirstRoot + degree - 1))
// of the field's primitive element a, and the check symbols that, appended to
// a message, make it a multiple of g. The symbologies differ only in the field
// and the first root: QR Code counts the roots from a^0, Data Matrix and
// PDF417 from a^1.
template <class TField, int FirstRoot> class TReedSolomon {
public:
    using TElement = typename TField::TElement;

    explicit TReedSolomon(int degree) : FCoefficients(size_t(degree) + 1, 0) {
        // Multiplies by one factor (x - root) at a time, lowest power first.
        FCoefficients[0] = 1;
        for (int i = 0; i < degree; ++i) {
            const TElement root = TField::Power(FirstRoot + i);
            for (int k = i + 1; k >= 1; --k)
                FCoefficients[size_t(k)] = TField::Subtract(FCoefficients[size_t(k - 1)],
                                                            TField::Multiply(root, FCoefficients[size_t(k)]));
            FCoefficients[0] = TField::Negate(TField::Multiply(root, FCoefficients[0]));
        }
        FCoefficients.pop_back(); // the leading 1
        for (int k = degree - 1; k >= 0; --k) {
            const TElement c = FCoefficients[size_t(k)];
            FLogs.push_back(c == 0 ? -1 : TField::Log(c));
        }
    }

    // The code of a degree, built on first use; safe from any thread.
    static const TReedSolomon& OfDegree(int degree) {
        static std::array<std::once_flag, TField::Size> once;
        static std::array<std::optional<TReedSolomon>, TField::Size> codes;
        std::call_once(once[size_t(degree)], [degree] { codes[size_t(degree)].emplace(degree); });
        return *codes[size_t(degree)];
    }

    int Degree() const { return int(FCoefficients.size()); }
    // g's coefficients of x^0 to x^(degree - 1); the leading 1 is left out.
    std::span<const TElement> Coefficients() const { return FCoefficients; }

    // The Degree() check symbols of count data symbols, highest power first:
    // the remainder of data(x) x^degree divided by g, negated. T is any
    // integer type that holds the field's elements.
    template <class T> void Encode(const T* data, int count, T* check) const {
        const int n = Degree();
        if (n == 0)
            return;
        std::fill(check, check + n, T(0));
        for (int i = 0; i < count; ++i) {
            // The coefficient that the next shift pushes out, to be cancelled
            // by a multiple of g.
            const TElement feedback = TField::Add(TElement(data[i]), TElement(check[0]));
            std::copy(check + 1, check + n, check);
            check[n - 1] = 0;
            if (feedback == 0)
                continue;
            const int logFeedback = TField::Log(feedback);
            for (int j = 0; j < n; ++j)
                if (FLogs[size_t(j)] >= 0)
                    check[j] = T(TField::Subtract(TElement(check[j]),
                                                  TField::PowerOfSum(logFeedback, FLogs[size_t(j)])));
        }
        for (int j = 0; j < n; ++j)
            check[j] = T(TField::Negate(TElement(check[j])));
    }

private:
    std::vector<TElement> FCoefficients;
    // The coefficients' logarithms, highest power first; -1 for a zero.
    std::vector<int> FLogs;
};

// The codes of the three 2D symbologies: QR Code over x^8 + x^4 + x^3 + x^2 + 1,
// Data Matrix over x^8 + x^5 + x^3 + x^2 + 1, PDF417 modulo the prime 929 with
// 3 as its primitive element.
using TQRReedSolomon = TReedSolomon<TGaloisField<256, 0x11D>, 0>;
using TDataMatrixReedSolomon = TReedSolomon<TGaloisField<256, 0x12D>, 1>;
using TPDF417ReedSolomon = TReedSolomon<TGaloisField<929, 0, 3>, 1>;
