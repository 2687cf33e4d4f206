// The undo history's recording pass, and what the history holds after many
// edits: it keeps every transaction for the life of the processor.

#include "engine/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
    // The heap the transactions hold, without the allocator's own overhead.
    size_t historyBytes (const GUIUndoRedo& history)
    {
        auto bytes = history.history.capacity() * sizeof (history.history.front());
        for (const auto& transaction : history.history)
            bytes += transaction.capacity() * sizeof (ParameterChange);
        return bytes;
    }

    // Each iteration is one edit of range(0) parameters and the pass that
    // records it, as when a knob is moved (1) or a preset loaded (18).
    void recordEdits (benchmark::State& state)
    {
        const auto parametersPerEdit = (int) state.range (0);
        VelmoraAudioProcessor processor;
        auto& history = processor.undoManager;
        int edit = 0;

        for (auto _ : state)
        {
            const auto value = (float) (++edit % 2);
            for (int index = 0; index < parametersPerEdit; ++index)
                processor.params[index]->setValue (value);
            history.timerCallback();
        }

        const auto bytes = (double) historyBytes (history);
        state.counters["transactions"] = (double) history.history.size();
        state.counters["history_bytes"] = bytes;
        state.counters["bytes_per_edit"] = bytes / (double) history.history.size();
    }
}

BENCHMARK (recordEdits)->Arg (1)->Arg (18)->Iterations (100000);
