#include "engine/AudioDetector.h"

namespace
{
    // The logarithm of the coefficient for a time constant of timeMs. A time
    // of 0 gives -inf, whose exp is 0, so the envelope follows the input at once.
    double coefficientLog (double timeMs, double sampleRate) noexcept
    {
        // ln (0.368): after one time constant the envelope has covered 63.2 % of a step.
        constexpr double timeConstantLog = -0.9996723408132061;
        return timeConstantLog / (timeMs * sampleRate * 0.001);
    }

    // Up to this magnitude expOfSmall serves; it covers every time from
    // about 0.36 ms at 44.1 kHz.
    constexpr double smallLog = 1.0 / 16.0;

    // e^x for |x| <= smallLog as 1 + x q (x), with q the Taylor series of
    // (e^x - 1) / x to x^8, whose first term left out is below 5e-18 of it:
    // 1 - e^x, what sets the envelope's speed, keeps its precision. The terms
    // are summed in pairs, then pairs of pairs, so that few steps wait on others.
    double expOfSmall (double x) noexcept
    {
        const double x2 = x * x;
        const double x4 = x2 * x2;
        const double x8 = x4 * x4;
        const double t01 = 1.0 + x * (1.0 / 2.0);
        const double t23 = 1.0 / 6.0 + x * (1.0 / 24.0);
        const double t45 = 1.0 / 120.0 + x * (1.0 / 720.0);
        const double t67 = 1.0 / 5040.0 + x * (1.0 / 40320.0);
        const double q = (t01 + x2 * t23) + x4 * (t45 + x2 * t67) + x8 * (1.0 / 362880.0);
        return 1.0 + x * q;
    }
}

double AudioDetector::coefficientFor (double timeMs, double sampleRate) noexcept
{
    return std::exp (coefficientLog (timeMs, sampleRate));
}

// The series for every time first, in a loop without branches that the
// compiler runs two samples at a time (it does so only once the float times
// are doubles already); then std::exp for the few times too short for the
// series, when there are any.
void AudioDetector::coefficientsFor (const float* timesMs, double* coefficients, int count, double sampleRate) noexcept
{
    std::copy (timesMs, timesMs + count, coefficients);

    double shortTimes = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const double x = coefficientLog (coefficients[i], sampleRate);
        coefficients[i] = expOfSmall (x);
        shortTimes += std::abs (x) <= smallLog ? 0.0 : 1.0;
    }

    if (shortTimes == 0.0)
        return;

    for (int i = 0; i < count; ++i)
    {
        const double x = coefficientLog ((double) timesMs[i], sampleRate);
        if (! (std::abs (x) <= smallLog))
            coefficients[i] = std::exp (x);
    }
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
