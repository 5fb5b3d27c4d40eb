#pragma once

// GNU MPFR as the reference for functions on Extended: values pass both ways exactly, and a
// function is evaluated by MPFR with a 64-bit result rounded to nearest (ties to even) in the
// exponent range of the extended format, denormals included.

#include <cstdint>

#include <gmp.h>
#include <mpfr.h>

#include "extended/extended.hpp"

namespace waypoint::test_support {

// The exponent range of the format in MPFR's terms (value = 0.1... x 2^e): the smallest
// denormal is 2^-16445, the largest finite value just below 2^16384.
inline constexpr mpfr_exp_t kMpfrMinExponent = -16444;
inline constexpr mpfr_exp_t kMpfrMaxExponent = 16384;

// An MPFR number of 64 bits holding an extended value.
class MpfrValue {
public:
    explicit MpfrValue(mpfr_prec_t precision = 64) { mpfr_init2(value_, precision); }
    explicit MpfrValue(const Extended& e) : MpfrValue() { Set(e); }
    MpfrValue(const MpfrValue&) = delete;
    MpfrValue& operator=(const MpfrValue&) = delete;
    ~MpfrValue() { mpfr_clear(value_); }

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

    void Set(const Extended& e) {
        if (e.IsNaN()) {
            mpfr_set_nan(value_);
        } else if (e.IsInfinite()) {
            mpfr_set_inf(value_, e.Sign() ? -1 : 1);
        } else if (e.IsZero()) {
            mpfr_set_zero(value_, e.Sign() ? -1 : 1);
        } else {
            const int biased = e.BiasedExponent() == 0 ? 1 : e.BiasedExponent();
            mpfr_set_ui_2exp(value_, static_cast<unsigned long>(e.Significand() >> 32), 32,
                             MPFR_RNDN);
            mpfr_add_ui(value_, value_, static_cast<unsigned long>(e.Significand() & 0xFFFFFFFF),
                        MPFR_RNDN);
            mpfr_mul_2si(value_, value_, biased - Extended::kExponentBias - 63, MPFR_RNDN);
            if (e.Sign()) mpfr_neg(value_, value_, MPFR_RNDN);
        }
    }

    // The value as an extended number; it must have at most 64 bits and lie in the range.
    Extended ToExtended() const {
        if (mpfr_nan_p(value_)) {
            return Extended::DefaultNaN();
        }
        const bool sign = mpfr_signbit(value_) != 0;
        if (mpfr_inf_p(value_)) {
            return Extended::Infinity(sign);
        }
        if (mpfr_zero_p(value_)) return Extended::Zero(sign);
        const mpfr_exp_t e = mpfr_get_exp(value_);
        MpfrValue scaled(mpfr_get_prec(value_));
        mpfr_abs(scaled.get(), value_, MPFR_RNDN);
        mpfr_mul_2si(scaled.get(), scaled.get(), 64 - e, MPFR_RNDN);  // in [2^63, 2^64)
        MpfrValue high(64);
        mpfr_div_2ui(high.get(), scaled.get(), 32, MPFR_RNDN);
        mpfr_floor(high.get(), high.get());
        const std::uint64_t top = mpfr_get_ui(high.get(), MPFR_RNDN);
        mpfr_mul_2ui(high.get(), high.get(), 32, MPFR_RNDN);
        mpfr_sub(scaled.get(), scaled.get(), high.get(), MPFR_RNDN);
        const std::uint64_t significand = (top << 32) | mpfr_get_ui(scaled.get(), MPFR_RNDN);
        const long biased = static_cast<long>(e) + Extended::kExponentBias - 1;
        if (biased <= 0) return Extended::FromFields(sign, 0, significand >> (1 - biased));
        return Extended::FromFields(sign, static_cast<int>(biased), significand);
    }

private:
    mpfr_t value_;
};

// f(x) correctly rounded to the extended format by MPFR.
inline Extended MpfrReference(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), const Extended& x) {
    const mpfr_exp_t saved_min = mpfr_get_emin();
    const mpfr_exp_t saved_max = mpfr_get_emax();
    mpfr_set_emin(kMpfrMinExponent);
    mpfr_set_emax(kMpfrMaxExponent);
    const MpfrValue in(x);
    MpfrValue out(64);
    int ternary = f(out.get(), in.get(), MPFR_RNDN);
    ternary = mpfr_check_range(out.get(), ternary, MPFR_RNDN);
    mpfr_subnormalize(out.get(), ternary, MPFR_RNDN);
    const Extended result = out.ToExtended();
    mpfr_set_emin(saved_min);
    mpfr_set_emax(saved_max);
    return result;
}

}  // namespace waypoint::test_support
