#include "tests/editor/MessageLoop.h"
#include "tests/editor/PluginEditorFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

// Built with ThreadSanitizer: a host restores and saves its project on a
// thread of its own, and plays automation on its audio thread, while the user
// works in the open editor. Any member both sides touch without an order
// between them stops the run.
namespace
{
juce::MemoryBlock chunkWith (float threshold, const juce::String& presetPath)
{
    VelmoraAudioProcessor source;
    source.params[ParameterSet::thresh]->setValue (threshold);
    source.presetPath = presetPath;

    juce::MemoryBlock chunk;
    source.getStateInformation (chunk);
    return chunk;
}

TEST_F (PluginEditorTest, RestoresOnAHostThreadWhileTheEditorWorksShareNothingUnguarded)
{
    auto& e = openEditor();
    const juce::MemoryBlock chunks[] = { chunkWith (0.2f, "Presets/Soft.vlmrpreset"),
                                         chunkWith (0.8f, "Presets/Hard.vlmrpreset") };
    std::atomic<bool> running { true };
    std::atomic<int> restores { 0 };

    std::thread host ([&]
    {
        for (int i = 0; running; ++i)
        {
            const auto& chunk = chunks[i % 2];
            processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
            ++restores;

            juce::MemoryBlock saved;
            processor.getStateInformation (saved);
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    std::thread audio ([&]
    {
        for (int i = 0; running; ++i)
        {
            const auto value = (float) (i % 11) / 10.0f;
            for (auto index : { ParameterSet::atk, ParameterSet::mix, ParameterSet::lookahead })
            {
                processor.params[index]->setValue (value);
                processor.params[index]->sendValueChangedMessageToListeners (value);
            }

            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }
    });

    // The message thread meanwhile: the A/B switch and its copy button, the
    // menu's preset path, undo and redo, the history's passes, the linkers'
    // ticks and the refreshes the restores hand over.
    for (int step = 0; step < 150; ++step)
    {
        e.abButton.aIsActive = ! e.abButton.aIsActive;
        e.buttonClicked (&e.abButton);
        e.buttonClicked (&e.abButton.copyButton);
        processor.presetPath = "Presets/Menu.vlmrpreset";
        processor.undoManager.sliderValueChanged (nullptr);
        processor.undoManager.undo();
        processor.undoManager.redo();
        MessageLoop::runFor (2);
    }

    running = false;
    host.join();
    audio.join();
    MessageLoop::runFor (50);

    EXPECT_GT (restores.load(), 10);
    EXPECT_TRUE (processor.undoManager.seededFromState);
    EXPECT_TRUE (processor.abSlotsFilled);
}
}
