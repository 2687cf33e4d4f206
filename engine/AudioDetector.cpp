#include "engine/AudioDetector.h"

// A time of 0 gives exp (-inf) = 0, so the envelope follows the input at once.
double AudioDetector::coefficientFor (double timeMs, double sampleRate) noexcept
{
    // ln (0.368): after one time constant the envelope has covered 63.2 % of a step.
    constexpr double timeConstantLog = -0.9996723408132061;
    return std::exp (timeConstantLog / (timeMs * sampleRate * 0.001));
}

bool AudioDetector::reset (double newSampleRate)
{
    setSampleRate (newSampleRate);
    lastEnvelope = 0.0;
    linearLevel = (double) 1.0e-5f;
    return true;
}

void AudioDetector::setSampleRate (double newSampleRate)
{
    if (newSampleRate == sampleRate)
        return;

    sampleRate = newSampleRate;
    updateCoefficients();
}

void AudioDetector::setSettings (const DetectorSettings& newSettings)
{
    settings = newSettings;
    updateCoefficients();
}

void AudioDetector::updateCoefficients() noexcept
{
    attackCoeff = coefficientFor (settings.attackMs, sampleRate);
    releaseCoeff = coefficientFor (settings.releaseMs, sampleRate);
    chooseStep();
}

void AudioDetector::followEnvelopes (const float* input, double* envelopes, float* levels, int count) noexcept
{
    Run run (*this);
    for (int i = 0; i < count; ++i)
    {
        float level;
        envelopes[i] = run.next (input[i], level);
        levels[i] = std::max (levels[i], level);
    }
    run.finish (*this);
}

void AudioDetector::followEnvelopePair (AudioDetector& first, AudioDetector& second,
                                        const float* firstInput, const float* secondInput,
                                        double* firstEnvelopes, double* secondEnvelopes, float* levels, int count) noexcept
{
    Run firstRun (first), secondRun (second);
    for (int i = 0; i < count; ++i)
    {
        float firstLevel, secondLevel;
        firstEnvelopes[i] = firstRun.next (firstInput[i], firstLevel);
        secondEnvelopes[i] = secondRun.next (secondInput[i], secondLevel);
        levels[i] = std::max (std::max (levels[i], firstLevel), secondLevel);
    }
    firstRun.finish (first);
    secondRun.finish (second);
}

void AudioDetector::followMovingEnvelopes (const float* input, const double* attackCoefficients,
                                           const double* releaseCoefficients, double* envelopes, float* levels,
                                           int count) noexcept
{
    Run run (*this);
    for (int i = 0; i < count; ++i)
    {
        float level;
        run.retime (attackCoefficients[i], releaseCoefficients[i]);
        envelopes[i] = run.next (input[i], level);
        levels[i] = std::max (levels[i], level);
    }
    run.finish (*this);
}

void AudioDetector::followMovingEnvelopePair (AudioDetector& first, AudioDetector& second,
                                              const float* firstInput, const float* secondInput,
                                              const double* attackCoefficients, const double* releaseCoefficients,
                                              double* firstEnvelopes, double* secondEnvelopes, float* levels,
                                              int count) noexcept
{
    Run firstRun (first), secondRun (second);
    for (int i = 0; i < count; ++i)
    {
        float firstLevel, secondLevel;
        firstRun.retime (attackCoefficients[i], releaseCoefficients[i]);
        secondRun.retime (attackCoefficients[i], releaseCoefficients[i]);
        firstEnvelopes[i] = firstRun.next (firstInput[i], firstLevel);
        secondEnvelopes[i] = secondRun.next (secondInput[i], secondLevel);
        levels[i] = std::max (std::max (levels[i], firstLevel), secondLevel);
    }
    firstRun.finish (first);
    secondRun.finish (second);
}
