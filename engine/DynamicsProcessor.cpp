/*
 * Turns a level into a gain for compression, limiting, downward expansion or gating, one sample at
 * a time or over whole blocks. A detector follows the envelope of the audio or side chain, a
 * static curve maps that level in dB to an output level, and the difference between the two
 * becomes the gain. Compressors whose detector gives dB run block work in chunks: the detector
 * first, then the curve in four lanes at a time; the rest goes sample by sample. Both routes are
 * meant to leave the same state behind, so each lane run ends by replaying the last sample's curve
 * in double. Ramped blocks do the same with threshold, knee, ratio and times that change at every
 * sample.
 */
#include "engine/DynamicsProcessor.h"

#include "engine/FourLanesMaths.h"

#include <algorithm>
#include <limits>

namespace
{
    constexpr double decibelsPerNeper = 8.6858896380650366; // 20 / ln 10
    constexpr double nepersPerDecibel = 0.11512925464970228; // ln 10 / 20

    // exp runs at about half the cost of pow; the result lies within a few
    // units in the last place of 10^(db / 20).
    double decibelsToGain (double db) noexcept
    {
        // For example -9 dB becomes exp (-1.036), about 0.355.
        return std::exp (db * nepersPerDecibel);
    }

    constexpr double largestRatio = 1.0e37; // leaves ln of the float well inside its range

    // The compressor's knee in four lanes: the slope in nepers per dB of
    // level, and the knee's half, whole and 1 / (2 width).
    struct LaneKnee
    {
        // nepersSlope already includes the dB to neper factor, so one exp gives the linear gain. A
        // hard knee is stored as zero in the three width fields, which makes the quadratic term
        // vanish without a branch.
        FourLanes nepersSlope, halfWidth, fullWidth, perDoubleWidth;
    };

    // Below the knee no gain, in it the quadratic, above it the ratio's line:
    // gain dB = slope (q^2 / 2w + max (u - w/2, 0)), with u the level over the
    // threshold in dB and q = u + w/2 held to [0, w]. Without a knee, slope max (u, 0).
    inline FourLanes laneGainsOf (const FourLanes& overThreshold, const LaneKnee& knee) noexcept
    {
        // Example with w = 6 and ratio 4 (slope -0.75): at u = 0, q is 3 and the sum 9/12 = 0.75,
        // so the gain is -0.5625 dB. At u = 10, q stops at 6, the sum is 3 + 7 = 10 and the gain
        // -7.5 dB, which is the ratio's line.
        const auto zero = FourLanes::expand (0.0f);

        // A ratio below the smallest normal float lies far below any knee.
        const FourLanes ratio = FourLanes::max (overThreshold, FourLanes::expand (std::numeric_limits<float>::min()));
        const FourLanes u = FourLanesMaths::ln (ratio) * FourLanes::expand ((float) decibelsPerNeper);
        // Holding q to [0, w] removes the choice between the three regions: below the knee q is 0,
        // and above it the quadratic stays at w/2, to which the max term adds u - w/2.
        const FourLanes q = FourLanes::min (FourLanes::max (u + knee.halfWidth, zero), knee.fullWidth);
        const FourLanes gainDb = q * q * knee.perDoubleWidth + FourLanes::max (u - knee.halfWidth, zero);
        return FourLanesMaths::exp (gainDb * knee.nepersSlope);
    }

    // Output level in dB for an input level d in dB. limitOrGate makes the part above the knee
    // flat at the threshold, as an infinite ratio would.
    double compressorCurve (const DynamicsSettings& s, double d) noexcept
    {
        const double t = s.thresholdDb;
        const double w = s.kneeWidthDb;

        // A knee of zero width is the hard knee; the quadratic would divide by zero.
        if (! s.softKnee || w <= 0.0)
        {
            if (d <= t)
                return d;

            // With threshold -20 and ratio 4, a level of -8 lies 12 dB over and comes out at -20 +
            // 3 = -17.
            return s.limitOrGate ? t : t + (d - t) / s.ratio;
        }

        // Comparing twice the distance with the width avoids halving w. A level exactly on the
        // lower edge goes on to the quadratic, which adds nothing there, so the curve has no step.
        if (2.0 * (d - t) < -w)
            return d;

        if (2.0 * std::abs (d - t) <= w)
        {
            // Runs from 0 at the lower knee edge to w at the upper one. With threshold -20, width
            // 10 and ratio 4, a level of -20 gives 5, and the output is -20 - 0.75 * 25 / 20 =
            // -20.9375.
            const double intoKnee = d - t + w / 2.0;
            // The change from the slope 1 below the knee to the slope above it: 1/ratio, or 0 when
            // limiting.
            const double slopeChange = s.limitOrGate ? -1.0 : 1.0 / s.ratio - 1.0;
            return d + slopeChange * intoKnee * intoKnee / (2.0 * w);
        }

        return s.limitOrGate ? t : t + (d - t) / s.ratio;
    }

    // The mirror of compressorCurve: levels above the threshold pass and those below are pushed
    // down by the ratio. With a hard knee at -40 and ratio 2, a level of -50 comes out at -60.
    double expanderCurve (const DynamicsSettings& s, double d) noexcept
    {
        const double t = s.thresholdDb;
        const double w = s.kneeWidthDb;

        // A gate takes this branch even with softKnee set, since it jumps straight to its floor at
        // the threshold and has no line for a quadratic to meet.
        if (! s.softKnee || s.limitOrGate || w <= 0.0)
        {
            if (d >= t)
                return d;

            // gateFloorDb is an output level and not a gain, so the gain applyCurve derives from
            // it varies with the input level.
            return s.limitOrGate ? DynamicsProcessor::gateFloorDb : t + (d - t) * s.ratio;
        }

        // Soft knee: a quadratic that meets the unchanged level at t + w/2 and the
        // expansion line at t - w/2 with equal slopes at both knee edges.
        if (2.0 * (d - t) > w)
            return d;

        if (2.0 * (d - t) >= -w)
        {
            // Runs from -w at the lower edge to 0 at the upper one. With threshold -40, width 10
            // and ratio 2, a level of -45 gives -10 and an output of -45 - 100/20 = -50, the same
            // as the expansion line below.
            const double belowKnee = d - t - w / 2.0;
            return d - (s.ratio - 1.0) * belowKnee * belowKnee / (2.0 * w);
        }

        return t + (d - t) * s.ratio;
    }
}

bool DynamicsProcessor::reset (double sampleRate)
{
    // Keeps a side-chain sample from before the reset out of the next processAudioSample.
    sideChainSample = 0.0;
    detector.reset (sampleRate);

    // The curves work in dB, and hasLaneCurve and passThroughEnvelope both test outputDecibels, so
    // the lane route depends on this setting. Without the clamp, input above full scale keeps its
    // true level and is reduced by the full amount.
    auto detectorSettings = detector.getSettings();
    detectorSettings.outputDecibels = true;
    detectorSettings.clampToUnity = false;
    detector.setSettings (detectorSettings);
    return true;
}

// The detector is included because its envelope feeds back into itself: a NaN that gets in stays
// through the steps that follow.
bool DynamicsProcessor::hasFiniteState() const noexcept
{
    const double values[] = { settings.ratio, settings.thresholdDb, settings.kneeWidthDb, settings.attackMs,
                              settings.releaseMs, settings.gainReduction, settings.gainReductionDb,
                              sideChainSample, outputGain };
    bool finite = detector.hasFiniteState();
    for (const double value : values)
        finite &= std::isfinite (value);
    return finite;
}

double DynamicsProcessor::processAuxInputAudioSample (double x)
{
    // Stored for the next processAudioSample, so with useSideChain set this call has to come
    // before that one for the same sample.
    sideChainSample = x;
    return x;
}

void DynamicsProcessor::setSettings (const DynamicsSettings& newSettings)
{
    // This copies gainReduction and gainReductionDb from the caller too; they stand until the next
    // curve step overwrites them.
    settings = newSettings;
    // A negative width counts as its magnitude, -6 as 6. Going through float gives the same value
    // as the ramps, whose widths are floats.
    settings.kneeWidthDb = (double) std::abs ((float) newSettings.kneeWidthDb);
    outputGain = decibelsToGain (settings.outputGainDb);

    // Starting from the detector's current settings keeps its mode and the dB and clamp choices
    // made in reset; the two times are all that changes.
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

// A level the curve leaves unchanged gives a gain of 0 dB, and 10^0 is exactly 1.
void DynamicsProcessor::applyCurve (double levelDb) noexcept
{
    // For a level of -8 and an output of -17 the gain is -9 dB, or about 0.355 linear.
    const double outDb = computeGain (settings, levelDb);

    settings.gainReductionDb = outDb - levelDb;
    settings.gainReduction = settings.gainReductionDb == 0.0 ? 1.0 : decibelsToGain (settings.gainReductionDb);
}

double DynamicsProcessor::processAudioSample (double x)
{
    applyCurve (detector.detect (settings.useSideChain ? sideChainSample : x));
    // outputGain is applied here. The gains written by the block methods hold the gain reduction
    // alone, without outputGain.
    return x * settings.gainReduction * outputGain;
}

// The compressor leaves every level below the knee unchanged. Envelopes below
// the returned value lie there with a margin (1e-9, about 9e-9 dB) far wider
// than the rounding of the logarithm, so their dB value need not be computed.
// 0 when no envelope qualifies.
double DynamicsProcessor::passThroughEnvelope() const noexcept
{
    // For example threshold -20 with a soft knee of 10 starts at -25 dB, an envelope of about
    // 0.0562. With a hard knee the stored width has no effect.
    const double kneeStartDb = settings.softKnee ? settings.thresholdDb - settings.kneeWidthDb / 2.0
                                                 : settings.thresholdDb;
    return passThroughEnvelope (kneeStartDb);
}

double DynamicsProcessor::passThroughEnvelope (double kneeStartDb) const noexcept
{
    // An expander changes the quiet levels and passes the loud ones, so no upper bound on the
    // envelope could mark its levels as unchanged. With linear detector output the curve's input
    // is not the dB value this bound is built on.
    if (settings.mode != DynamicsMode::compressor || ! detector.getSettings().outputDecibels)
        return 0.0;

    return decibelsToGain (kneeStartDb) * (1.0 - 1.0e-9);
}

// Where the knee starts lowest over a block of moving settings: an envelope
// below that knee start passes every sample's curve unchanged.
double DynamicsProcessor::lowestKneeStartDb (const DynamicsRamps& ramps, int count) const noexcept
{
    // Starting at infinity lets the first sample set the value, but it is also what an empty block
    // returns, which startRamping has to guard against.
    double lowest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < count; ++i)
    {
        const double thresholdDb = (double) ramps.thresholdDb[i];
        const double widthDb = (double) std::abs (ramps.kneeWidthDb[i]);
        // Thresholds of -20 and -18 with soft widths of 10 and 20 start their knees at -25 and
        // -28, so -28 is the result although its threshold is the higher one.
        lowest = std::min (lowest, settings.softKnee ? thresholdDb - widthDb / 2.0 : thresholdDb);
    }
    return lowest;
}

inline float DynamicsProcessor::sideChainStep (float x, double passThrough, float& gain) noexcept
{
    // The given sample drives the detector here whatever useSideChain says; in a ramped block
    // rampStep makes that choice.
    sideChainSample = x;
    return curveStep (sideChainSample, passThrough, gain);
}

inline float DynamicsProcessor::curveStep (double detectorInput, double passThrough, float& gain) noexcept
{
    const double envelope = detector.followEnvelope (detectorInput);

    // An envelope of zero is left to toOutput, which maps it to silenceDb and keeps the recorded
    // linear level. A passThrough of 0 turns the shortcut off, since no envelope is both above and
    // below it.
    if (envelope > 0.0 && envelope < passThrough)
    {
        // toOutput is skipped on this path, and it is what normally records the level returned
        // below, so the level has to be recorded here.
        detector.recordLinearLevel (envelope);
        settings.gainReductionDb = 0.0;
        settings.gainReduction = 1.0;
    }
    else
    {
        applyCurve (detector.toOutput (envelope));
    }

    gain = (float) settings.gainReduction;
    return (float) detector.getLinearLevel();
}

// The compressor's curve depends on nothing but the level, so it can run over
// a whole chunk after the detector; the lane form covers every compressor.
bool DynamicsProcessor::hasLaneCurve() const noexcept
{
    return settings.mode == DynamicsMode::compressor && detector.getSettings().outputDecibels;
}

DynamicsProcessor::ChunkCurve DynamicsProcessor::chunkCurve() const noexcept
{
    ChunkCurve curve;
    // A threshold of -20 dB gives a factor of 10. The reciprocal is taken once per block, so each
    // sample costs a multiplication.
    curve.perThreshold = 1.0 / decibelsToGain (settings.thresholdDb);
    curve.silentRatio = decibelsToGain (AudioDetector::silenceDb) * curve.perThreshold;
    // The pass-through bound in the same unit as the ratios. With threshold -20 and a soft knee of
    // 10 it is 0.0562 * 10, about 0.562.
    curve.passThroughRatio = passThroughEnvelope() * curve.perThreshold;
    return curve;
}

namespace
{
    // applyCurve's gain for one envelope, in double.
    float scalarGain (const DynamicsSettings& s, double envelope) noexcept
    {
        // The same mapping as the detector's toOutput, but from the envelope alone, so it can run
        // for any sample of a chunk without touching the detector or the settings.
        const double levelDb = envelope > 0.0 ? std::log (envelope) * decibelsPerNeper : AudioDetector::silenceDb;
        const double gainDb = DynamicsProcessor::computeGain (s, levelDb) - levelDb;
        return gainDb == 0.0 ? 1.0f : (float) decibelsToGain (gainDb);
    }
}

// The compressor's gain for each envelope, as applyCurve gives it. The level
// enters as its ratio to the threshold, so that the logarithm near the knee,
// where the gain is near 1, is of a value near 1 and keeps its precision.
void DynamicsProcessor::curveOverChunk (const ChunkCurve& curve, const double* envelopes, float* gains, int count) const noexcept
{
    // The lanes read in steps of 8, so the array must hold count rounded up to a multiple of 8,
    // for example 16 for a count of 13. That requires chunkLength to be a multiple of 8 itself.
    alignas (16) float overThreshold[chunkLength];
    double highest = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const double ratio = curve.ratioOf (envelopes[i]);
        // The highest ratio settles both shortcuts below for the whole chunk, so the lane loop
        // needs no test per sample.
        highest = std::max (highest, ratio);
        overThreshold[i] = (float) ratio;
    }

    // A chunk that lies wholly below the knee has no gain to compute.
    if (highest < curve.passThroughRatio)
    {
        std::fill (gains, gains + count, 1.0f);
        return;
    }

    // Levels beyond the float range of the ratio take the scalar curve.
    if (! (highest < largestRatio))
    {
        for (int i = 0; i < count; ++i)
            gains[i] = scalarGain (settings, envelopes[i]);
        return;
    }

    // Two sets of lanes per step, so that the two polynomial chains overlap.
    std::fill (overThreshold + count, overThreshold + (count + 7) / 8 * 8, 1.0f);

    // The same slope change as in compressorCurve. Ratio 4 gives -0.75, which becomes about
    // -0.0863 nepers per dB of level. The arithmetic stays in double and is narrowed to float at
    // the end.
    const double slope = settings.limitOrGate ? -1.0 : 1.0 / settings.ratio - 1.0;
    const double width = settings.softKnee ? settings.kneeWidthDb : 0.0;
    const LaneKnee knee { FourLanes::expand ((float) (slope * nepersPerDecibel)),
                          FourLanes::expand ((float) (width / 2.0)),
                          FourLanes::expand ((float) width),
                          FourLanes::expand (width > 0.0 ? (float) (1.0 / (2.0 * width)) : 0.0f) };

    // Results go through this scratch array because the last step also writes the padding lanes,
    // and gains has room for count values at least but not necessarily for the rounded-up number.
    alignas (16) float laneGains[chunkLength];
    for (int i = 0; i < count; i += 8)
    {
        const FourLanes lower = laneGainsOf (FourLanes::load (overThreshold + i), knee);
        const FourLanes upper = laneGainsOf (FourLanes::load (overThreshold + i + 4), knee);
        lower.store (laneGains + i);
        upper.store (laneGains + i + 4);
    }

    std::copy (laneGains, laneGains + count, gains);
}

// Leaves the latest side-chain sample, gain and detector output as the per-sample form would.
void DynamicsProcessor::finishBlock (float lastSideChain, double lastEnvelope) noexcept
{
    sideChainSample = lastSideChain;
    // The lane route does not write gainReduction, so the last sample's curve is worked out again
    // here in double. toOutput also records the linear level when the envelope is positive. The
    // detector has already stored its own envelope.
    applyCurve (detector.toOutput (lastEnvelope));
}

void DynamicsProcessor::processSideChainInLanes (const float* sideChain, float* gains, float* levels, int count) noexcept
{
    double envelopes[chunkLength];
    // The settings hold still for the block, so one curve serves all its chunks.
    const auto curve = chunkCurve();

    for (int start = 0; start < count; start += chunkLength)
    {
        const int length = std::min (chunkLength, count - start);
        // The detector carries its envelope from one chunk to the next, so chunks must run in time
        // order. It also raises levels, which the caller has to initialise.
        detector.followEnvelopes (sideChain + start, envelopes, levels + start, length);
        curveOverChunk (curve, envelopes, gains + start, length);

        // Done inside the loop because envelopes holds just the latest chunk. With a count of 0
        // the loop does not run and the state stays as it was.
        if (start + length == count)
            finishBlock (sideChain[count - 1], envelopes[length - 1]);
    }
}

// The curve falls as the ratio rises, so the lower of two gains is the gain of
// the higher ratio: one curve serves both channels.
void DynamicsProcessor::processLinkedPair (DynamicsProcessor& first, DynamicsProcessor& second,
                                           const float* firstSideChain, const float* secondSideChain,
                                           float* firstGains, float* secondGains, float* levels, int count) noexcept
{
    double firstEnvelopes[chunkLength];
    double secondEnvelopes[chunkLength];
    double louderEnvelopes[chunkLength];
    // Taken from the first channel for both, which holds because the caller has checked
    // hasSameLaneCurve.
    const auto curve = first.chunkCurve();

    for (int start = 0; start < count; start += chunkLength)
    {
        const int length = std::min (chunkLength, count - start);
        AudioDetector::followEnvelopePair (first.detector, second.detector, firstSideChain + start, secondSideChain + start,
                                           firstEnvelopes, secondEnvelopes, levels + start, length);

        for (int i = 0; i < length; ++i)
            louderEnvelopes[i] = curve.ratioOf (firstEnvelopes[i]) >= curve.ratioOf (secondEnvelopes[i]) ? firstEnvelopes[i]
                                                                                                        : secondEnvelopes[i];

        first.curveOverChunk (curve, louderEnvelopes, firstGains + start, length);
        std::copy (firstGains + start, firstGains + start + length, secondGains + start);

        if (start + length == count)
        {
            // Each channel finishes with its own last envelope, so its stored gain reduction is
            // its own, while both gain arrays hold the shared lower gain.
            first.finishBlock (firstSideChain[count - 1], firstEnvelopes[length - 1]);
            second.finishBlock (secondSideChain[count - 1], secondEnvelopes[length - 1]);
        }
    }
}

bool DynamicsProcessor::hasSameLaneCurve (const DynamicsProcessor& other) const noexcept
{
    // Attack, release and detector mode are not compared: they shape the envelopes, which stay
    // separate, and not the curve. The values must match exactly, because one curve stands in for
    // both.
    const auto& a = settings;
    const auto& b = other.settings;
    return hasLaneCurve() && other.hasLaneCurve() && a.thresholdDb == b.thresholdDb && a.kneeWidthDb == b.kneeWidthDb
           && a.ratio == b.ratio && a.softKnee == b.softKnee && a.limitOrGate == b.limitOrGate;
}

void DynamicsProcessor::processLinkedSideChains (DynamicsProcessor* computers, const float* const* sideChains,
                                                 float* const* gains, float* levels, int channels, int count) noexcept
{
    // The linked route writes the lower gain of the two channels to both arrays. The other route
    // leaves each channel its own gain, so linking is still to be done by the caller there.
    if (channels == 2 && computers[0].hasSameLaneCurve (computers[1]))
        processLinkedPair (computers[0], computers[1], sideChains[0], sideChains[1], gains[0], gains[1], levels, count);
    else
        processSideChains (computers, sideChains, gains, levels, channels, count);
}

void DynamicsProcessor::processSideChain (const float* sideChain, float* gains, float* levels, int count) noexcept
{
    if (hasLaneCurve())
    {
        processSideChainInLanes (sideChain, gains, levels, count);
        return;
    }

    const double passThrough = passThroughEnvelope();

    for (int i = 0; i < count; ++i)
        levels[i] = std::max (levels[i], sideChainStep (sideChain[i], passThrough, gains[i]));
}

void DynamicsProcessor::processPairInLanes (DynamicsProcessor& first, DynamicsProcessor& second,
                                            const float* firstSideChain, const float* secondSideChain,
                                            float* firstGains, float* secondGains, float* levels, int count) noexcept
{
    double firstEnvelopes[chunkLength];
    double secondEnvelopes[chunkLength];
    // Unlike processLinkedPair, the channels may differ in threshold, knee and ratio, so each has
    // its own curve. What they share is the side-by-side detector run and the levels array.
    const auto firstCurve = first.chunkCurve();
    const auto secondCurve = second.chunkCurve();

    for (int start = 0; start < count; start += chunkLength)
    {
        const int length = std::min (chunkLength, count - start);
        AudioDetector::followEnvelopePair (first.detector, second.detector, firstSideChain + start, secondSideChain + start,
                                           firstEnvelopes, secondEnvelopes, levels + start, length);
        first.curveOverChunk (firstCurve, firstEnvelopes, firstGains + start, length);
        second.curveOverChunk (secondCurve, secondEnvelopes, secondGains + start, length);

        if (start + length == count)
        {
            first.finishBlock (firstSideChain[count - 1], firstEnvelopes[length - 1]);
            second.finishBlock (secondSideChain[count - 1], secondEnvelopes[length - 1]);
        }
    }
}

void DynamicsProcessor::processSideChains (DynamicsProcessor* computers, const float* const* sideChains,
                                           float* const* gains, float* levels, int channels, int count) noexcept
{
    int c = 0;
    // Channels go in twos so that the detectors can overlap. With 5 channels the pairs are 0-1 and
    // 2-3, and channel 4 is handled after the loop.
    for (; c + 1 < channels; c += 2)
    {
        auto& first = computers[c];
        auto& second = computers[c + 1];

        if (first.hasLaneCurve() && second.hasLaneCurve())
        {
            processPairInLanes (first, second, sideChains[c], sideChains[c + 1], gains[c], gains[c + 1], levels, count);
            continue;
        }

        // Reached when at least one of the two has no lane curve. Both then go sample by sample,
        // and a compressor in the pair still has its pass-through shortcut.
        const double firstPassThrough = first.passThroughEnvelope();
        const double secondPassThrough = second.passThroughEnvelope();

        for (int i = 0; i < count; ++i)
        {
            const float firstLevel = first.sideChainStep (sideChains[c][i], firstPassThrough, gains[c][i]);
            const float secondLevel = second.sideChainStep (sideChains[c + 1][i], secondPassThrough, gains[c + 1][i]);
            levels[i] = std::max (std::max (levels[i], firstLevel), secondLevel);
        }
    }

    if (c < channels)
        computers[c].processSideChain (sideChains[c], gains[c], levels, count);
}

// Readies a block of moving settings and returns its pass-through envelope.
double DynamicsProcessor::startRamping (const DynamicsRamps& ramps, int count) noexcept
{
    // The output gain does not move, so its linear form stands for the block.
    outputGain = decibelsToGain (settings.outputGainDb);
    // An empty block would give an infinite knee start, so it gets 0, which means no shortcut.
    return count > 0 ? passThroughEnvelope (lowestKneeStartDb (ramps, count)) : 0.0;
}

inline float DynamicsProcessor::rampStep (const DynamicsRamps& ramps, int i, float sideChain, float audio,
                                          double passThrough, float& gain) noexcept
{
    // The sample's values go into settings first because applyCurve reads its curve from there.
    settings.kneeWidthDb = (double) std::abs (ramps.kneeWidthDb[i]);
    settings.ratio = (double) ramps.ratio[i];
    settings.thresholdDb = (double) ramps.thresholdDb[i];
    settings.attackMs = (double) ramps.attackMs[i];
    settings.releaseMs = (double) ramps.releaseMs[i];
    // Must come before curveStep, whose envelope step uses these coefficients. They are worked out
    // beforehand, so no exp is needed per sample for the times.
    detector.setTimes (settings.attackMs, settings.releaseMs, ramps.attackCoefficients[i], ramps.releaseCoefficients[i]);

    // Stored even when the detector listens to the audio, to match what finishRamping leaves
    // behind.
    sideChainSample = (double) sideChain;
    return curveStep (settings.useSideChain ? sideChainSample : (double) audio, passThrough, gain);
}

bool DynamicsProcessor::hasRampLaneCurve() const noexcept
{
    // rampCurveInLanes can hold ramped blocks to the per-sample form; blocks with fixed settings
    // do not look at it.
    return hasLaneCurve() && rampCurveInLanes;
}

bool DynamicsProcessor::hasSameKnee (const DynamicsProcessor& other) const noexcept
{
    // Two channels on the same ramps share thresholds, widths and ratios, so these two flags are
    // all that could make their RampChunk contents differ.
    return settings.softKnee == other.settings.softKnee && settings.limitOrGate == other.settings.limitOrGate;
}

// The lane curve's form of samples start to start + length of the ramps.
void DynamicsProcessor::fillRampChunk (const DynamicsRamps& ramps, int start, int length, RampChunk& chunk) const noexcept
{
    for (int i = 0; i < length; ++i)
    {
        const int k = start + i;
        const double thresholdDb = (double) ramps.thresholdDb[k];
        // An unchanged threshold reuses the previous reciprocal and saves an exp. The first sample
        // of a chunk is always computed, because the array has no entry of this chunk before it.
        chunk.perThreshold[i] = i > 0 && ramps.thresholdDb[k] == ramps.thresholdDb[k - 1]
                                    ? chunk.perThreshold[i - 1]
                                    : 1.0 / decibelsToGain (thresholdDb);

        const double slope = settings.limitOrGate ? -1.0 : 1.0 / (double) ramps.ratio[k] - 1.0;
        const double width = settings.softKnee ? (double) std::abs (ramps.kneeWidthDb[k]) : 0.0;
        chunk.nepersSlope[i] = (float) (slope * nepersPerDecibel);
        chunk.halfWidth[i] = (float) (width / 2.0);
        chunk.fullWidth[i] = (float) width;
        chunk.perDoubleWidth[i] = width > 0.0 ? (float) (1.0 / (2.0 * width)) : 0.0f;
    }

    // Rounds up to whole steps of 8 lanes, 13 to 16. The padding gives the lanes defined values to
    // read, and its results are dropped when the gains are copied out.
    const int padded = (length + 7) / 8 * 8;
    // Marks which samples the chunk describes. The length is not recorded, so users of one chunk
    // must pass the same length for the same start.
    chunk.filledFrom = start;
    std::fill (chunk.nepersSlope + length, chunk.nepersSlope + padded, 0.0f);
    std::fill (chunk.halfWidth + length, chunk.halfWidth + padded, 0.0f);
    std::fill (chunk.fullWidth + length, chunk.fullWidth + padded, 0.0f);
    std::fill (chunk.perDoubleWidth + length, chunk.perDoubleWidth + padded, 0.0f);
}

// curveOverChunk with each sample's own threshold, knee and ratio. Envelopes
// below passThrough lie under every sample's knee.
void DynamicsProcessor::curveOverRampChunk (RampChunk& chunk, const DynamicsRamps& ramps, int start,
                                            double passThrough, const double* envelopes, float* gains,
                                            int count) const noexcept
{
    // The test is on the envelope and not on a ratio, since every sample has its own threshold. It
    // comes before the fill, so a quiet chunk skips that work too.
    double highestEnvelope = 0.0;
    for (int i = 0; i < count; ++i)
        highestEnvelope = std::max (highestEnvelope, envelopes[i]);

    if (highestEnvelope < passThrough)
    {
        std::fill (gains, gains + count, 1.0f);
        return;
    }

    // Lets the second channel of a pair reuse what the first one filled. If the first returned
    // early above, the second fills it here.
    if (chunk.filledFrom != start)
        fillRampChunk (ramps, start, count, chunk);

    // The level that stands for a zero envelope, as in toOutput. It matters for very low
    // thresholds: at -100 dB, silence counts as -96 and so lies 4 dB over.
    const double silentLevel = decibelsToGain (AudioDetector::silenceDb);

    alignas (16) float overThreshold[chunkLength];
    double highestRatio = 0.0;
    for (int i = 0; i < count; ++i)
    {
        // With a threshold of -20 an envelope of 0.5 gives 5, which the lanes turn into about
        // 13.98 dB over the threshold.
        const double ratio = (envelopes[i] > 0.0 ? envelopes[i] : silentLevel) * chunk.perThreshold[i];
        highestRatio = std::max (highestRatio, ratio);
        overThreshold[i] = (float) ratio;
    }

    if (! (highestRatio < largestRatio))
    {
        // A copy, because computeGain takes whole settings while this method leaves its own
        // unchanged. softKnee and limitOrGate keep the values of the block.
        auto sampleSettings = settings;
        for (int i = 0; i < count; ++i)
        {
            sampleSettings.thresholdDb = (double) ramps.thresholdDb[start + i];
            sampleSettings.kneeWidthDb = (double) std::abs (ramps.kneeWidthDb[start + i]);
            sampleSettings.ratio = (double) ramps.ratio[start + i];
            gains[i] = scalarGain (sampleSettings, envelopes[i]);
        }
        return;
    }

    std::fill (overThreshold + count, overThreshold + (count + 7) / 8 * 8, 1.0f);

    alignas (16) float laneGains[chunkLength];
    const auto kneeAt = [&chunk] (int i)
    {
        return LaneKnee { FourLanes::load (chunk.nepersSlope + i), FourLanes::load (chunk.halfWidth + i),
                          FourLanes::load (chunk.fullWidth + i), FourLanes::load (chunk.perDoubleWidth + i) };
    };

    for (int i = 0; i < count; i += 8)
    {
        const FourLanes lower = laneGainsOf (FourLanes::load (overThreshold + i), kneeAt (i));
        const FourLanes upper = laneGainsOf (FourLanes::load (overThreshold + i + 4), kneeAt (i + 4));
        lower.store (laneGains + i);
        upper.store (laneGains + i + 4);
    }

    std::copy (laneGains, laneGains + count, gains);
}

// Leaves the settings, the detector's times and the latest gain as the last
// sample's rampStep would.
void DynamicsProcessor::finishRamping (const DynamicsRamps& ramps, int count, float lastSideChain, double lastEnvelope) noexcept
{
    // Needs a count of at least 1; the callers reach it from inside their chunk loops, which do
    // not run for an empty block.
    const int last = count - 1;
    settings.kneeWidthDb = (double) std::abs (ramps.kneeWidthDb[last]);
    settings.ratio = (double) ramps.ratio[last];
    settings.thresholdDb = (double) ramps.thresholdDb[last];
    settings.attackMs = (double) ramps.attackMs[last];
    settings.releaseMs = (double) ramps.releaseMs[last];
    // followMovingEnvelopes does not change the detector's stored coefficients, so they are set
    // here for whatever runs after the block.
    detector.setTimes (settings.attackMs, settings.releaseMs, ramps.attackCoefficients[last],
                       ramps.releaseCoefficients[last]);
    // Comes last because its curve reads the settings written above.
    finishBlock (lastSideChain, lastEnvelope);
}

// The detector runs first with each sample's times, then the curve over the
// chunk: nothing the curve gives feeds back into the detector.
void DynamicsProcessor::processRampingInLanes (const DynamicsRamps& ramps, const float* sideChain, const float* audio,
                                               float* gains, float* levels, int count) noexcept
{
    const double passThrough = startRamping (ramps, count);
    const float* input = settings.useSideChain ? sideChain : audio;
    double envelopes[chunkLength];
    // Local to the call, so filledFrom cannot match a chunk filled from an earlier block's ramps.
    RampChunk chunk;

    for (int start = 0; start < count; start += chunkLength)
    {
        const int length = std::min (chunkLength, count - start);
        detector.followMovingEnvelopes (input + start, ramps.attackCoefficients + start,
                                        ramps.releaseCoefficients + start, envelopes, levels + start, length);
        curveOverRampChunk (chunk, ramps, start, passThrough, envelopes, gains + start, length);

        // Takes the last sample of the side chain and not of input, as rampStep does, so sideChain
        // must be readable even when the audio drives the detector.
        if (start + length == count)
            finishRamping (ramps, count, sideChain[count - 1], envelopes[length - 1]);
    }
}

void DynamicsProcessor::processRampingPairInLanes (DynamicsProcessor& first, DynamicsProcessor& second,
                                                   const DynamicsRamps& ramps, const float* const* sideChains,
                                                   const float* const* audio, float* const* gains, float* levels,
                                                   int count) noexcept
{
    // Called for each channel, since it also refreshes that channel's outputGain.
    const double firstPassThrough = first.startRamping (ramps, count);
    const double secondPassThrough = second.startRamping (ramps, count);
    const float* firstInput = first.settings.useSideChain ? sideChains[0] : audio[0];
    const float* secondInput = second.settings.useSideChain ? sideChains[1] : audio[1];
    double firstEnvelopes[chunkLength];
    double secondEnvelopes[chunkLength];
    // One chunk for both channels, which relies on the caller having checked hasSameKnee.
    RampChunk chunk;

    for (int start = 0; start < count; start += chunkLength)
    {
        const int length = std::min (chunkLength, count - start);
        AudioDetector::followMovingEnvelopePair (first.detector, second.detector, firstInput + start, secondInput + start,
                                                 ramps.attackCoefficients + start, ramps.releaseCoefficients + start,
                                                 firstEnvelopes, secondEnvelopes, levels + start, length);
        first.curveOverRampChunk (chunk, ramps, start, firstPassThrough, firstEnvelopes, gains[0] + start, length);
        second.curveOverRampChunk (chunk, ramps, start, secondPassThrough, secondEnvelopes, gains[1] + start, length);

        if (start + length == count)
        {
            first.finishRamping (ramps, count, sideChains[0][count - 1], firstEnvelopes[length - 1]);
            second.finishRamping (ramps, count, sideChains[1][count - 1], secondEnvelopes[length - 1]);
        }
    }
}

void DynamicsProcessor::processRamping (const DynamicsRamps& ramps, const float* sideChain, const float* audio,
                                        float* gains, float* levels, int count) noexcept
{
    if (hasRampLaneCurve())
    {
        processRampingInLanes (ramps, sideChain, audio, gains, levels, count);
        return;
    }

    const double passThrough = startRamping (ramps, count);

    // Both sideChain and audio are read at every sample here, whichever of them drives the
    // detector.
    for (int i = 0; i < count; ++i)
        levels[i] = std::max (levels[i], rampStep (ramps, i, sideChain[i], audio[i], passThrough, gains[i]));
}

void DynamicsProcessor::processRampingChannels (DynamicsProcessor* computers, const DynamicsRamps& ramps,
                                                const float* const* sideChains, const float* const* audio,
                                                float* const* gains, float* levels, int channels, int count) noexcept
{
    int c = 0;
    for (; c + 1 < channels; c += 2)
    {
        auto& first = computers[c];
        auto& second = computers[c + 1];

        // Pairs that differ in softKnee or limitOrGate cannot share a RampChunk and fall through
        // to the per-sample loop, even if each could run in lanes alone.
        if (first.hasRampLaneCurve() && second.hasRampLaneCurve() && first.hasSameKnee (second))
        {
            processRampingPairInLanes (first, second, ramps, sideChains + c, audio + c, gains + c, levels, count);
            continue;
        }

        const double firstPassThrough = first.startRamping (ramps, count);
        const double secondPassThrough = second.startRamping (ramps, count);

        for (int i = 0; i < count; ++i)
        {
            const float firstLevel = first.rampStep (ramps, i, sideChains[c][i], audio[c][i], firstPassThrough, gains[c][i]);
            const float secondLevel = second.rampStep (ramps, i, sideChains[c + 1][i], audio[c + 1][i], secondPassThrough,
                                                       gains[c + 1][i]);
            levels[i] = std::max (std::max (levels[i], firstLevel), secondLevel);
        }
    }

    // The odd channel left over goes through processRamping, which makes its own choice between
    // lanes and samples.
    if (c < channels)
        computers[c].processRamping (ramps, sideChains[c], audio[c], gains[c], levels, count);
}
