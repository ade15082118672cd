#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A finite field in which the 2D symbols compute their error correction.
// With a Polynomial it is GF(Order) for Order a power of two: elements are
// bit vectors, added by exclusive or and multiplied modulo the polynomial.
// Without one, Order is a prime and the field is the integers modulo Order.
// Primitive is an element whose powers run through every non-zero element
// (for the bit-vector fields always x, the number 2); Power and Log convert
// between an element and its exponent of Primitive.
template <int Order, int Polynomial = 0, int Primitive = 2> class TGaloisField {
    static_assert(Polynomial == 0 || Primitive == 2);

public:
    using TElement = uint16_t;
    static constexpr int Size = Order;
    static constexpr bool Binary = Polynomial != 0;

    static constexpr TElement Add(TElement a, TElement b) {
        if constexpr (Binary)
            return TElement(a ^ b);
        else
            return TElement(a + b >= Order ? a + b - Order : a + b);
    }
    static constexpr TElement Negate(TElement a) {
        if constexpr (Binary)
            return a;
        else
            return TElement(a == 0 ? 0 : Order - a);
    }
    static constexpr TElement Subtract(TElement a, TElement b) { return Add(a, Negate(b)); }
    static constexpr TElement Multiply(TElement a, TElement b) {
        return (a == 0 || b == 0) ? 0 : FTables.Exp[FTables.Log[a] + FTables.Log[b]];
    }
    // Primitive to the power of any exponent from 0 up.
    static constexpr TElement Power(int exponent) { return FTables.Exp[exponent % (Order - 1)]; }
    // The exponent of a non-zero element, 0 to Order - 2.
    static constexpr int Log(TElement a) { return FTables.Log[a]; }
    // Primitive to the power of two exponents' sum, each at most Order - 2: a
    // product whose factors' logarithms are known already.
    static constexpr TElement PowerOfSum(int a, int b) { return FTables.Exp[a + b]; }

private:
    struct TTables {
        // Twice the period, so that a sum of two logarithms needs no reduction.
        std::array<TElement, 2 * (Order - 1)> Exp{};
        std::array<uint16_t, Order> Log{};
    };

    static constexpr TTables MakeTables() {
        TTables t;
        int x = 1;
        for (int i = 0; i < Order - 1; ++i) {
            t.Exp[std::size_t(i)] = t.Exp[std::size_t(i + Order - 1)] = TElement(x);
            t.Log[std::size_t(x)] = uint16_t(i);
            if constexpr (Binary) {
                x <<= 1;
                if (x & Order)
                    x ^= Polynomial;
            } else {
                x = x * Primitive % Order;
            }
        }
        return t;
    }

    static const TTables FTables;
};

template <int Order, int Polynomial, int Primitive>
constexpr typename TGaloisField<Order, Polynomial, Primitive>::TTables
    TGaloisField<Order, Polynomial, Primitive>::FTables = MakeTables();
