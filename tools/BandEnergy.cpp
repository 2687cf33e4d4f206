/*
 * Slides overlapping frames over each channel, transforms them and adds up the energy of the bins
 * in the band; changeInDecibels does this for two signals and compares the totals. The totals grow
 * with length and channel count, so both signals should match in these: the same sound played
 * twice over would read as about +3 dB.
 */
#include "BandEnergy.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
constexpr int fftOrder = 12;
constexpr int frameSize = 1 << fftOrder;
constexpr int hopSize = frameSize / 4;

double sumOfBandBins (const std::vector<float>& magnitudes, int firstBin, int endBin)
{
    double sum = 0.0;

    for (int bin = firstBin; bin < endBin; ++bin)
        sum += (double) magnitudes[(size_t) bin] * (double) magnitudes[(size_t) bin];

    return sum;
}
}

double BandEnergy::measure (const juce::AudioBuffer<float>& signal, double sampleRate, Band band)
{
    juce::dsp::FFT fft (fftOrder);
    juce::dsp::WindowingFunction<float> window ((size_t) frameSize, juce::dsp::WindowingFunction<float>::hann, false);

    const auto binWidth = sampleRate / frameSize;
    // Rounding both limits up includes a bin centred on lowHz and leaves out one on highHz. At 48
    // kHz a bin is 11.71875 Hz wide, so 4000 to 10000 Hz gives bins 342 to 853, with endBin 854.
    const auto firstBin = juce::jlimit (0, frameSize / 2, (int) std::ceil (band.lowHz / binWidth));
    const auto endBin = juce::jlimit (0, frameSize / 2, (int) std::ceil (band.highHz / binWidth));

    // The transform works in place and needs room for twice the frame; it leaves magnitudes
    // behind, hence the refill with zeros each time.
    std::vector<float> frame ((size_t) frameSize * 2);
    double energy = 0.0;

    // The first frame is the first one that reaches into the signal, so that its
    // first and last samples weigh like all the others.
    for (int channel = 0; channel < signal.getNumChannels(); ++channel)
    {
        // Starting at -3072 puts sample 0 into four frames (-3072, -2048, -1024 and 0), as many as
        // later samples get.
        for (int start = hopSize - frameSize; start < signal.getNumSamples(); start += hopSize)
        {
            std::fill (frame.begin(), frame.end(), 0.0f);
            const auto from = juce::jmax (0, start);
            const auto to = juce::jmin (signal.getNumSamples(), start + frameSize);

            if (to > from)
                std::copy (signal.getReadPointer (channel, from), signal.getReadPointer (channel, to),
                           frame.begin() + (from - start));

            window.multiplyWithWindowingTable (frame.data(), (size_t) frameSize);
            fft.performFrequencyOnlyForwardTransform (frame.data(), true);
            energy += sumOfBandBins (frame, firstBin, endBin);
        }
    }

    return energy;
}

double BandEnergy::changeInDecibels (const juce::AudioBuffer<float>& before,
                                     const juce::AudioBuffer<float>& after,
                                     double sampleRate, Band band)
{
    const auto energyBefore = measure (before, sampleRate, band);
    const auto energyAfter = measure (after, sampleRate, band);

    if (energyBefore <= 0.0 && energyAfter <= 0.0)
        return 0.0;

    // A silent side stands for the quietest float signal rather than minus infinity.
    const auto floor = (double) std::numeric_limits<float>::min();
    return 10.0 * std::log10 (juce::jmax (energyAfter, floor) / juce::jmax (energyBefore, floor));
}
