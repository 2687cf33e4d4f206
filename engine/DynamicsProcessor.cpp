#include "engine/DynamicsProcessor.h"

namespace
{
    double decibelsToGain (double db) noexcept
    {
        return std::pow (10.0, db / 20.0);
    }

    double compressorCurve (const DynamicsSettings& s, double d) noexcept
    {
        const double t = s.thresholdDb;
        const double w = s.kneeWidthDb;

        // A knee of zero width is the hard knee; the quadratic would divide by zero.
        if (! s.softKnee || w <= 0.0)
        {
            if (d <= t)
                return d;

            return s.limitOrGate ? t : t + (d - t) / s.ratio;
        }

        if (2.0 * (d - t) < -w)
            return d;

        if (2.0 * std::abs (d - t) <= w)
        {
            const double intoKnee = d - t + w / 2.0;
            const double slopeChange = s.limitOrGate ? -1.0 : 1.0 / s.ratio - 1.0;
            return d + slopeChange * intoKnee * intoKnee / (2.0 * w);
        }

        return s.limitOrGate ? t : t + (d - t) / s.ratio;
    }

    double expanderCurve (const DynamicsSettings& s, double d) noexcept
    {
        const double t = s.thresholdDb;
        const double w = s.kneeWidthDb;

        if (! s.softKnee || s.limitOrGate || w <= 0.0)
        {
            if (d >= t)
                return d;

            return s.limitOrGate ? DynamicsProcessor::gateFloorDb : t + (d - t) * s.ratio;
        }

        // Soft knee: a quadratic that meets the unchanged level at t + w/2 and the
        // expansion line at t - w/2 with equal slopes at both knee edges.
        if (2.0 * (d - t) > w)
            return d;

        if (2.0 * (d - t) >= -w)
        {
            const double belowKnee = d - t - w / 2.0;
            return d - (s.ratio - 1.0) * belowKnee * belowKnee / (2.0 * w);
        }

        return t + (d - t) * s.ratio;
    }
}

bool DynamicsProcessor::reset (double sampleRate)
{
    sideChainSample = 0.0;
    detector.reset (sampleRate);

    auto detectorSettings = detector.getSettings();
    detectorSettings.outputDecibels = true;
    detectorSettings.clampToUnity = false;
    detector.setSettings (detectorSettings);
    return true;
}

double DynamicsProcessor::processAuxInputAudioSample (double x)
{
    sideChainSample = x;
    return x;
}

void DynamicsProcessor::setSettings (const DynamicsSettings& newSettings)
{
    settings = newSettings;
    settings.kneeWidthDb = (double) std::abs ((float) newSettings.kneeWidthDb);
    outputGain = decibelsToGain (settings.outputGainDb);

    auto detectorSettings = detector.getSettings();
    detectorSettings.attackMs = settings.attackMs;
    detectorSettings.releaseMs = settings.releaseMs;
    detector.setSettings (detectorSettings);
}

double DynamicsProcessor::computeGain (const DynamicsSettings& s, double levelDb) noexcept
{
    return s.mode == DynamicsMode::downwardExpander ? expanderCurve (s, levelDb)
                                                    : compressorCurve (s, levelDb);
}

double DynamicsProcessor::processAudioSample (double x)
{
    const double levelDb = detector.detect (settings.useSideChain ? sideChainSample : x);
    const double outDb = computeGain (settings, levelDb);

    settings.gainReductionDb = outDb - levelDb;
    settings.gainReduction = decibelsToGain (settings.gainReductionDb);
    return x * settings.gainReduction * outputGain;
}
