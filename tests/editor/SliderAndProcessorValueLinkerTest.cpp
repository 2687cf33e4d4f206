#include "tests/editor/LinkedControls.h"

#include <atomic>
#include <thread>

namespace
{
    // Counts what a drawn control would redo on each value it is given.
    struct CountingSlider : juce::Slider
    {
        CountingSlider() { setRange (0.0, 1.0); }
        void valueChanged() override { ++valueChangedCalls; }
        int valueChangedCalls = 0;
    };

    struct SliderListenerCount : juce::Slider::Listener
    {
        void sliderValueChanged (juce::Slider*) override { ++calls; }
        int calls = 0;
    };

    struct Linker : ::testing::Test
    {
        Linker()
        {
            mix.setValue (0.25f);
            slider.addListener (&sliderListener);
        }

        ~Linker() override { slider.removeListener (&sliderListener); }

        std::unique_ptr<SliderAndProcessorValueLinker> link()
        {
            return std::make_unique<SliderAndProcessorValueLinker> (&mix, &slider);
        }

        // Waits until the slider shows the value and no change waits for the linker.
        bool waitUntilShown (double value, const SliderAndProcessorValueLinker& linker)
        {
            return MessageLoop::runUntil ([&] { return slider.getValue() == value && ! linker.isChangePending(); });
        }

        VelmoraAudioProcessor processor;
        juce::AudioProcessorParameter& mix = *processor.params[ParameterSet::mix];
        CountingSlider slider;
        SliderListenerCount sliderListener;
    };
}

// The timer runs from the start, so that a change on any thread needs nothing started.
TEST_F (Linker, ConstructionShowsTheParameterWithoutNotifying)
{
    const auto linker = link();

    EXPECT_EQ (slider.getValue(), 0.25);
    EXPECT_EQ (slider.valueChangedCalls, 1);
    EXPECT_EQ (sliderListener.calls, 0);
    EXPECT_TRUE (linker->isTimerRunning());
    EXPECT_FALSE (linker->isChangePending());
}

TEST_F (Linker, HostChangeShowsAfterOneTickWithoutCallingSliderListeners)
{
    const auto linker = link();

    mix.setValueNotifyingHost (1.0f);
    EXPECT_EQ (slider.getValue(), 0.25) << "shown by the timer, not on the writer's call";
    EXPECT_TRUE (linker->isChangePending());
    EXPECT_EQ (linker->getTimerInterval(), SliderAndProcessorValueLinker::pickUpIntervalMs);

    ASSERT_TRUE (waitUntilShown (1.0, *linker));
    MessageLoop::runFor (2 * SliderAndProcessorValueLinker::pickUpIntervalMs);
    EXPECT_EQ (slider.valueChangedCalls, 2) << "ticks without a change leave the slider alone";
    EXPECT_EQ (sliderListener.calls, 0);
}

TEST_F (Linker, BurstOfChangesCostsOneSliderUpdate)
{
    const auto linker = link();

    for (const float last : { 0.0f, 1.0f })
    {
        SCOPED_TRACE (last);
        const auto callsBefore = slider.valueChangedCalls;

        for (int step = 0; step < 50; ++step)
            mix.setValueNotifyingHost ((float) step / 64.0f);
        mix.setValueNotifyingHost (last);

        ASSERT_TRUE (waitUntilShown (last, *linker));
        EXPECT_EQ (slider.valueChangedCalls, callsBefore + 1);
    }

    EXPECT_EQ (sliderListener.calls, 0);
}

// Automation written on another thread while the message loop runs: the slider
// ends on the last value written, and nothing reaches the slider's listeners.
TEST_F (Linker, ChangesFromAnotherThreadEndOnTheLastValue)
{
    const auto linker = link();
    std::atomic<bool> done { false };

    std::thread automation ([this, &done] {
        for (int step = 0; step <= 4000; ++step)
        {
            mix.setValueNotifyingHost ((float) (step % 101) / 100.0f);
            if (step % 100 == 0)
                std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
        mix.setValueNotifyingHost (1.0f);
        done = true;
    });

    MessageLoop::runUntil ([&done] { return done.load(); });
    automation.join();

    EXPECT_TRUE (waitUntilShown (1.0, *linker));
    EXPECT_EQ (sliderListener.calls, 0);
}

// A value set without a drag (typed entry, a reset) reaches the host once,
// without a gesture; the linker's own pick-up of it writes nothing back.
TEST_F (Linker, SliderMoveWritesOnceWithoutGestureOrEcho)
{
    const auto linker = link();
    HostLog host (mix);

    slider.setValue (0.5, juce::sendNotificationSync);
    EXPECT_EQ (mix.getValue(), 0.5f);
    EXPECT_EQ (host.events, (std::vector<std::string> { HostLog::valueEvent (0.5f) }));

    ASSERT_TRUE (waitUntilShown (0.5, *linker));
    MessageLoop::runFor (2 * SliderAndProcessorValueLinker::pickUpIntervalMs);

    EXPECT_EQ (host.events.size(), 1u);
    EXPECT_EQ (sliderListener.calls, 1);
}

TEST_F (Linker, RemovesItselfFromBothSidesWhenDestroyed)
{
    link().reset();

    mix.setValueNotifyingHost (1.0f);
    slider.setValue (0.75, juce::sendNotificationSync);
    MessageLoop::runFor (2 * SliderAndProcessorValueLinker::pickUpIntervalMs);

    EXPECT_EQ (mix.getValue(), 1.0f);
    EXPECT_EQ (slider.getValue(), 0.75);
}
