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
