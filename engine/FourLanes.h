#pragma once

// Four floats in one SIMD register, with the one lane move the pipelined band
// needs. juce::dsp::SIMDRegister changes its width with the instruction set a
// build targets and has no lane moves, so the band keeps its own four-lane type.
// Every lane gets exactly the float operation a scalar would. Values go by
// reference: 32-bit MSVC cannot pass a 16-byte aligned type by value.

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
#endif
};
