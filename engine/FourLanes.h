#pragma once

// Four floats in one SIMD register, with the one lane move the pipelined band
// needs. juce::dsp::SIMDRegister changes its width with the instruction set a
// build targets and has no lane moves, so the band keeps its own four-lane type.
// Every lane gets exactly the float operation a scalar would. min (a, b) is
// a < b ? a : b and max (a, b) is a > b ? a : b in every form, as SSE2's
// instructions define them: with NaN in either lane, or a zero against a zero
// of the other sign, the lane of b. Values go by reference: 32-bit MSVC cannot
// pass a 16-byte aligned type by value.

#include <cstdint>
#include <cstring>

// VELMORA_FOUR_LANES_PORTABLE picks the plain C++ form on any machine (its tests do).
#if VELMORA_FOUR_LANES_PORTABLE
#elif defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
 #include <emmintrin.h>
 #define VELMORA_FOUR_LANES_SSE 1
#elif defined(__ARM_NEON) || defined(__ARM_NEON__) || defined(_M_ARM64)
 #include <arm_neon.h>
 #define VELMORA_FOUR_LANES_NEON 1
#endif

struct FourLanes
{
#if VELMORA_FOUR_LANES_SSE
    __m128 v;

    static FourLanes load (const float* p) noexcept          { return { _mm_loadu_ps (p) }; }
    static FourLanes expand (float x) noexcept               { return { _mm_set1_ps (x) }; }
    void store (float* p) const noexcept                     { _mm_storeu_ps (p, v); }
    void storeUpperPair (float* p) const noexcept            { _mm_storeh_pi (reinterpret_cast<__m64*> (p), v); }

    // [a2, a3, b0, b1]: the upper pair of a, then the lower pair of b.
    static FourLanes join (const FourLanes& a, const FourLanes& b) noexcept { return { _mm_shuffle_ps (a.v, b.v, _MM_SHUFFLE (1, 0, 3, 2)) }; }

    friend FourLanes operator+ (const FourLanes& a, const FourLanes& b) noexcept { return { _mm_add_ps (a.v, b.v) }; }
    friend FourLanes operator- (const FourLanes& a, const FourLanes& b) noexcept { return { _mm_sub_ps (a.v, b.v) }; }
    friend FourLanes operator* (const FourLanes& a, const FourLanes& b) noexcept { return { _mm_mul_ps (a.v, b.v) }; }
    friend FourLanes operator/ (const FourLanes& a, const FourLanes& b) noexcept { return { _mm_div_ps (a.v, b.v) }; }

    static FourLanes min (const FourLanes& a, const FourLanes& b) noexcept { return { _mm_min_ps (a.v, b.v) }; }
    static FourLanes max (const FourLanes& a, const FourLanes& b) noexcept { return { _mm_max_ps (a.v, b.v) }; }

    // a < b ? ifLess : otherwise, lane by lane.
    static FourLanes whereLess (const FourLanes& a, const FourLanes& b, const FourLanes& ifLess, const FourLanes& otherwise) noexcept
    {
        const __m128 less = _mm_cmplt_ps (a.v, b.v);
        return { _mm_or_ps (_mm_and_ps (less, ifLess.v), _mm_andnot_ps (less, otherwise.v)) };
    }

    // Each lane rounded toward zero to a whole number (lanes within the int range).
    static FourLanes truncate (const FourLanes& a) noexcept { return { _mm_cvtepi32_ps (_mm_cvttps_epi32 (a.v)) }; }

    // For positive normal lanes: the mantissa in [1, 2), and the exponent in exponent.
    static FourLanes splitExponent (const FourLanes& a, FourLanes& exponent) noexcept
    {
        const __m128i bits = _mm_castps_si128 (a.v);
        exponent.v = _mm_cvtepi32_ps (_mm_sub_epi32 (_mm_srli_epi32 (bits, 23), _mm_set1_epi32 (127)));
        const __m128i mantissa = _mm_or_si128 (_mm_and_si128 (bits, _mm_set1_epi32 (0x007fffff)), _mm_set1_epi32 (0x3f800000));
        return { _mm_castsi128_ps (mantissa) };
    }

    // a times 2^n, for whole n in [-126, 127].
    static FourLanes timesPowerOfTwo (const FourLanes& a, const FourLanes& n) noexcept
    {
        const __m128i bits = _mm_slli_epi32 (_mm_add_epi32 (_mm_cvttps_epi32 (n.v), _mm_set1_epi32 (127)), 23);
        return { _mm_mul_ps (a.v, _mm_castsi128_ps (bits)) };
    }
#elif VELMORA_FOUR_LANES_NEON
    float32x4_t v;

    static FourLanes load (const float* p) noexcept          { return { vld1q_f32 (p) }; }
    static FourLanes expand (float x) noexcept               { return { vdupq_n_f32 (x) }; }
    void store (float* p) const noexcept                     { vst1q_f32 (p, v); }
    void storeUpperPair (float* p) const noexcept            { vst1_f32 (p, vget_high_f32 (v)); }

    static FourLanes join (const FourLanes& a, const FourLanes& b) noexcept { return { vextq_f32 (a.v, b.v, 2) }; }

    friend FourLanes operator+ (const FourLanes& a, const FourLanes& b) noexcept { return { vaddq_f32 (a.v, b.v) }; }
    friend FourLanes operator- (const FourLanes& a, const FourLanes& b) noexcept { return { vsubq_f32 (a.v, b.v) }; }
    friend FourLanes operator* (const FourLanes& a, const FourLanes& b) noexcept { return { vmulq_f32 (a.v, b.v) }; }
    friend FourLanes operator/ (const FourLanes& a, const FourLanes& b) noexcept
    {
   #if defined(__aarch64__) || defined(_M_ARM64)
        return { vdivq_f32 (a.v, b.v) };
   #else
        // The reciprocal estimate refined twice lies within a unit or two in the last place.
        float32x4_t r = vrecpeq_f32 (b.v);
        r = vmulq_f32 (r, vrecpsq_f32 (b.v, r));
        r = vmulq_f32 (r, vrecpsq_f32 (b.v, r));
        return { vmulq_f32 (a.v, r) };
   #endif
    }

    // NEON's own minimum and maximum give NaN for NaN and order the zeros.
    static FourLanes min (const FourLanes& a, const FourLanes& b) noexcept { return { vbslq_f32 (vcltq_f32 (a.v, b.v), a.v, b.v) }; }
    static FourLanes max (const FourLanes& a, const FourLanes& b) noexcept { return { vbslq_f32 (vcgtq_f32 (a.v, b.v), a.v, b.v) }; }

    static FourLanes whereLess (const FourLanes& a, const FourLanes& b, const FourLanes& ifLess, const FourLanes& otherwise) noexcept
    {
        return { vbslq_f32 (vcltq_f32 (a.v, b.v), ifLess.v, otherwise.v) };
    }

    static FourLanes truncate (const FourLanes& a) noexcept { return { vcvtq_f32_s32 (vcvtq_s32_f32 (a.v)) }; }

    static FourLanes splitExponent (const FourLanes& a, FourLanes& exponent) noexcept
    {
        const int32x4_t bits = vreinterpretq_s32_f32 (a.v);
        exponent.v = vcvtq_f32_s32 (vsubq_s32 (vshrq_n_s32 (bits, 23), vdupq_n_s32 (127)));
        const int32x4_t mantissa = vorrq_s32 (vandq_s32 (bits, vdupq_n_s32 (0x007fffff)), vdupq_n_s32 (0x3f800000));
        return { vreinterpretq_f32_s32 (mantissa) };
    }

    static FourLanes timesPowerOfTwo (const FourLanes& a, const FourLanes& n) noexcept
    {
        const int32x4_t bits = vshlq_n_s32 (vaddq_s32 (vcvtq_s32_f32 (n.v), vdupq_n_s32 (127)), 23);
        return { vmulq_f32 (a.v, vreinterpretq_f32_s32 (bits)) };
    }
#else
    float v[4];

    static FourLanes load (const float* p) noexcept          { return { { p[0], p[1], p[2], p[3] } }; }
    static FourLanes expand (float x) noexcept               { return { { x, x, x, x } }; }
    void store (float* p) const noexcept                     { for (int i = 0; i < 4; ++i) p[i] = v[i]; }
    void storeUpperPair (float* p) const noexcept            { p[0] = v[2]; p[1] = v[3]; }

    static FourLanes join (const FourLanes& a, const FourLanes& b) noexcept { return { { a.v[2], a.v[3], b.v[0], b.v[1] } }; }

    template <typename Op>
    static FourLanes each (const FourLanes& a, const FourLanes& b, Op op) noexcept
    {
        return { { op (a.v[0], b.v[0]), op (a.v[1], b.v[1]), op (a.v[2], b.v[2]), op (a.v[3], b.v[3]) } };
    }

    friend FourLanes operator+ (const FourLanes& a, const FourLanes& b) noexcept { return each (a, b, [] (float x, float y) { return x + y; }); }
    friend FourLanes operator- (const FourLanes& a, const FourLanes& b) noexcept { return each (a, b, [] (float x, float y) { return x - y; }); }
    friend FourLanes operator* (const FourLanes& a, const FourLanes& b) noexcept { return each (a, b, [] (float x, float y) { return x * y; }); }
    friend FourLanes operator/ (const FourLanes& a, const FourLanes& b) noexcept { return each (a, b, [] (float x, float y) { return x / y; }); }

    static FourLanes min (const FourLanes& a, const FourLanes& b) noexcept { return each (a, b, [] (float x, float y) { return x < y ? x : y; }); }
    static FourLanes max (const FourLanes& a, const FourLanes& b) noexcept { return each (a, b, [] (float x, float y) { return x > y ? x : y; }); }

    static FourLanes whereLess (const FourLanes& a, const FourLanes& b, const FourLanes& ifLess, const FourLanes& otherwise) noexcept
    {
        FourLanes r;
        for (int i = 0; i < 4; ++i)
            r.v[i] = a.v[i] < b.v[i] ? ifLess.v[i] : otherwise.v[i];
        return r;
    }

    static FourLanes truncate (const FourLanes& a) noexcept
    {
        FourLanes r;
        for (int i = 0; i < 4; ++i)
            r.v[i] = (float) (int) a.v[i];
        return r;
    }

    static FourLanes splitExponent (const FourLanes& a, FourLanes& exponent) noexcept
    {
        FourLanes r;
        for (int i = 0; i < 4; ++i)
        {
            std::uint32_t bits;
            std::memcpy (&bits, &a.v[i], sizeof (bits));
            exponent.v[i] = (float) ((int) (bits >> 23) - 127);
            bits = (bits & 0x007fffffu) | 0x3f800000u;
            std::memcpy (&r.v[i], &bits, sizeof (bits));
        }
        return r;
    }

    static FourLanes timesPowerOfTwo (const FourLanes& a, const FourLanes& n) noexcept
    {
        FourLanes r;
        for (int i = 0; i < 4; ++i)
        {
            const std::uint32_t bits = (std::uint32_t) ((int) n.v[i] + 127) << 23;
            float scale;
            std::memcpy (&scale, &bits, sizeof (scale));
            r.v[i] = a.v[i] * scale;
        }
        return r;
    }
#endif
};
