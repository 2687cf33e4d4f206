#pragma once

#include <benchmark/benchmark.h>

namespace BenchReport
{
    // Items are host frames; per_frame is the CPU time per frame and realtime the
    // audio time processed per CPU second, at 48 kHz.
    inline void perHostFrame (benchmark::State& state, int framesPerIteration, double sampleRate = 48000.0)
    {
        const auto frames = (double) state.iterations() * framesPerIteration;
        state.SetItemsProcessed ((int64_t) frames);
        state.counters["per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["realtime"] = benchmark::Counter (frames / sampleRate, benchmark::Counter::kIsRate);
    }
}
