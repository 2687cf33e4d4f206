// The latency the plug-in reports to the host against the delay a signal
// actually takes through it, for every Quality with look-ahead off and on.

#include "BundleFixture.h"
#include "HostSignals.h"

#include <iostream>

namespace
{
// The oversampling filters' delay may have a fractional part that the whole
// number reported to the host cannot carry, so the two may differ by less than
// one sample.
constexpr double latencyTolerance = 1.0;

constexpr int blockSize = 512;
constexpr int pulseStart = 3 * blockSize; // after the first blocks' parameter ramps
constexpr int pulseWidth = 32;
constexpr int maxLag = 400;
}

using Latency = BundleFixture;

TEST_F (Latency, ReportedLatencyIsTheMeasuredDelayForEveryQualityLookAheadAndRate)
{
    const char* qualities[] = { "1X", "2X", "4x", "8x", "16x" };
    std::cout << "rate   quality lookahead reported measured\n";

    for (const double sampleRate : { 44100.0, 48000.0 })
    {
        for (const auto* quality : qualities)
        {
            for (const auto* lookAhead : { "Off", "On" })
            {
                SCOPED_TRACE (juce::String (sampleRate) + " Hz, Quality " + quality + ", look-ahead " + lookAhead);
                auto delayed = load ({ sampleRate, blockSize, 2 });
                ASSERT_NE (delayed, nullptr);

                // Mix 0 turns every gain into exactly 1, so the output is the input, delayed.
                HostSignals::apply (*delayed, { "mix:=0", juce::String ("oversample:=") + quality,
                                                juce::String ("lookahead:=") + lookAhead });

                const auto input = HostSignals::hannPulse (2, pulseStart + maxLag + 2 * blockSize, pulseStart, pulseWidth, 0.5f);
                auto output = input;
                delayed->render (output);

                const auto reported = delayed->getReportedLatency();
                for (int channel = 0; channel < 2; ++channel)
                {
                    const auto measured = HostSignals::delayInSamples (input.getReadPointer (channel), output.getReadPointer (channel),
                                                                       input.getNumSamples(), maxLag);
                    EXPECT_LT (std::abs (measured - reported), latencyTolerance) << "channel " << channel;

                    if (channel == 0)
                        std::cout << sampleRate << "  " << quality << "  " << lookAhead << "  " << reported << "  " << measured << "\n";
                }
            }
        }
    }
}
