#pragma once
#if defined(__SSE2__)
#include <emmintrin.h>
#else
#include <cmath>
#endif

namespace physics::common::math {

// Two doubles worked on side by side, one lane each: the solver keeps two
// independent constraints in the two lanes. Every operation is the scalar
// one in each lane, so a lane's result is the bits the scalar code gives. On
// x86-64 the lanes are an SSE2 register; elsewhere a plain pair.
// The outcome of a comparison in each lane.
class PhysLaneMask {
public:
#if defined(__SSE2__)
    __m128d bits;
    static PhysLaneMask of(bool first, bool second) {
        return {_mm_castsi128_pd(_mm_set_epi64x(second ? -1 : 0, first ? -1 : 0))};
    }
    bool all() const { return _mm_movemask_pd(bits) == 3; }
    bool none() const { return _mm_movemask_pd(bits) == 0; }
    bool has(int lane) const { return (_mm_movemask_pd(bits) >> lane) & 1; }
    friend PhysLaneMask operator&(PhysLaneMask a, PhysLaneMask b) { return {_mm_and_pd(a.bits, b.bits)}; }
    // Lanes of a that are set and of b that are not.
    friend PhysLaneMask andNot(PhysLaneMask a, PhysLaneMask b) { return {_mm_andnot_pd(b.bits, a.bits)}; }
    friend PhysLaneMask operator|(PhysLaneMask a, PhysLaneMask b) { return {_mm_or_pd(a.bits, b.bits)}; }
#else
    bool lane[2];
    static PhysLaneMask of(bool first, bool second) { return {{first, second}}; }
    bool all() const { return lane[0] && lane[1]; }
    bool none() const { return !lane[0] && !lane[1]; }
    bool has(int l) const { return lane[l]; }
    friend PhysLaneMask operator&(PhysLaneMask a, PhysLaneMask b) {
        return {{a.lane[0] && b.lane[0], a.lane[1] && b.lane[1]}};
    }
    friend PhysLaneMask andNot(PhysLaneMask a, PhysLaneMask b) {
        return {{a.lane[0] && !b.lane[0], a.lane[1] && !b.lane[1]}};
    }
    friend PhysLaneMask operator|(PhysLaneMask a, PhysLaneMask b) {
        return {{a.lane[0] || b.lane[0], a.lane[1] || b.lane[1]}};
    }
#endif
};

class PhysLanes {
public:
#if defined(__SSE2__)
    __m128d v = _mm_setzero_pd();

    PhysLanes() = default;
    PhysLanes(__m128d value) : v(value) {}
    explicit PhysLanes(double both) : v(_mm_set1_pd(both)) {}
    static PhysLanes of(double first, double second) { return _mm_set_pd(second, first); }

    double get(int lane) const { return v[lane]; }
    void set(int lane, double value) { v[lane] = value; }

    // (first[0], second[0]) and (first[1], second[1]): the same two
    // neighbouring fields of two 16-byte aligned records.
    static void gather2(const double* first, const double* second, PhysLanes& x, PhysLanes& y) {
        const __m128d a = _mm_load_pd(first), b = _mm_load_pd(second);
        x.v = _mm_unpacklo_pd(a, b);
        y.v = _mm_unpackhi_pd(a, b);
    }
    static PhysLanes gather(const double* first, const double* second) {
        return _mm_loadh_pd(_mm_load_sd(first), second);
    }
    // The inverse of gather2 and gather.
    static void scatter2(double* first, double* second, PhysLanes x, PhysLanes y) {
        _mm_store_pd(first, _mm_unpacklo_pd(x.v, y.v));
        _mm_store_pd(second, _mm_unpackhi_pd(x.v, y.v));
    }
    static void scatter(double* first, double* second, PhysLanes x) {
        _mm_storel_pd(first, x.v);
        _mm_storeh_pd(second, x.v);
    }

    friend PhysLanes operator+(PhysLanes a, PhysLanes b) { return _mm_add_pd(a.v, b.v); }
    friend PhysLanes operator-(PhysLanes a, PhysLanes b) { return _mm_sub_pd(a.v, b.v); }
    friend PhysLanes operator*(PhysLanes a, PhysLanes b) { return _mm_mul_pd(a.v, b.v); }
    friend PhysLanes operator/(PhysLanes a, PhysLanes b) { return _mm_div_pd(a.v, b.v); }
    // Flips the sign bit, as the scalar -x does.
    friend PhysLanes operator-(PhysLanes a) { return _mm_xor_pd(a.v, _mm_set1_pd(-0.0)); }
    friend PhysLanes abs(PhysLanes a) { return _mm_andnot_pd(_mm_set1_pd(-0.0), a.v); }
    friend PhysLanes sqrt(PhysLanes a) { return _mm_sqrt_pd(a.v); }
    friend PhysLaneMask operator>=(PhysLanes a, PhysLanes b) { return {_mm_cmpge_pd(a.v, b.v)}; }
    friend PhysLaneMask operator<=(PhysLanes a, PhysLanes b) { return {_mm_cmple_pd(a.v, b.v)}; }
    friend PhysLaneMask operator>(PhysLanes a, PhysLanes b) { return {_mm_cmpgt_pd(a.v, b.v)}; }
    friend PhysLaneMask operator!=(PhysLanes a, PhysLanes b) { return {_mm_cmpneq_pd(a.v, b.v)}; }
    // a < b ? a : b and a > b ? a : b, lane by lane.
    friend PhysLanes lessOf(PhysLanes a, PhysLanes b) { return _mm_min_pd(a.v, b.v); }
    friend PhysLanes greaterOf(PhysLanes a, PhysLanes b) { return _mm_max_pd(a.v, b.v); }
    // a where the mask is set, else b.
    friend PhysLanes select(PhysLaneMask m, PhysLanes a, PhysLanes b) {
        return _mm_or_pd(_mm_and_pd(m.bits, a.v), _mm_andnot_pd(m.bits, b.v));
    }
#else
    double v[2] = {0, 0};

    PhysLanes() = default;
    PhysLanes(double first, double second) : v{first, second} {}
    explicit PhysLanes(double both) : v{both, both} {}
    static PhysLanes of(double first, double second) { return PhysLanes(first, second); }

    double get(int lane) const { return v[lane]; }
    void set(int lane, double value) { v[lane] = value; }

    static void gather2(const double* first, const double* second, PhysLanes& x, PhysLanes& y) {
        x = PhysLanes(first[0], second[0]);
        y = PhysLanes(first[1], second[1]);
    }
    static PhysLanes gather(const double* first, const double* second) { return PhysLanes(*first, *second); }
    static void scatter2(double* first, double* second, PhysLanes x, PhysLanes y) {
        first[0] = x.v[0];
        first[1] = y.v[0];
        second[0] = x.v[1];
        second[1] = y.v[1];
    }
    static void scatter(double* first, double* second, PhysLanes x) {
        *first = x.v[0];
        *second = x.v[1];
    }

    friend PhysLanes operator+(PhysLanes a, PhysLanes b) { return {a.v[0] + b.v[0], a.v[1] + b.v[1]}; }
    friend PhysLanes operator-(PhysLanes a, PhysLanes b) { return {a.v[0] - b.v[0], a.v[1] - b.v[1]}; }
    friend PhysLanes operator*(PhysLanes a, PhysLanes b) { return {a.v[0] * b.v[0], a.v[1] * b.v[1]}; }
    friend PhysLanes operator/(PhysLanes a, PhysLanes b) { return {a.v[0] / b.v[0], a.v[1] / b.v[1]}; }
    friend PhysLanes operator-(PhysLanes a) { return {-a.v[0], -a.v[1]}; }
    friend PhysLanes abs(PhysLanes a) { return {std::fabs(a.v[0]), std::fabs(a.v[1])}; }
    friend PhysLanes sqrt(PhysLanes a) { return {std::sqrt(a.v[0]), std::sqrt(a.v[1])}; }
    friend PhysLaneMask operator>=(PhysLanes a, PhysLanes b) { return {{a.v[0] >= b.v[0], a.v[1] >= b.v[1]}}; }
    friend PhysLaneMask operator<=(PhysLanes a, PhysLanes b) { return {{a.v[0] <= b.v[0], a.v[1] <= b.v[1]}}; }
    friend PhysLaneMask operator>(PhysLanes a, PhysLanes b) { return {{a.v[0] > b.v[0], a.v[1] > b.v[1]}}; }
    friend PhysLaneMask operator!=(PhysLanes a, PhysLanes b) { return {{a.v[0] != b.v[0], a.v[1] != b.v[1]}}; }
    friend PhysLanes lessOf(PhysLanes a, PhysLanes b) {
        return {a.v[0] < b.v[0] ? a.v[0] : b.v[0], a.v[1] < b.v[1] ? a.v[1] : b.v[1]};
    }
    friend PhysLanes greaterOf(PhysLanes a, PhysLanes b) {
        return {a.v[0] > b.v[0] ? a.v[0] : b.v[0], a.v[1] > b.v[1] ? a.v[1] : b.v[1]};
    }
    friend PhysLanes select(PhysLaneMask m, PhysLanes a, PhysLanes b) {
        return {m.lane[0] ? a.v[0] : b.v[0], m.lane[1] ? a.v[1] : b.v[1]};
    }
#endif
};

// x < low ? low : (x > high ? high : x), lane by lane, for low <= high.
inline PhysLanes clamp(PhysLanes x, PhysLanes low, PhysLanes high) { return greaterOf(low, lessOf(high, x)); }

}  // namespace physics::common::math
