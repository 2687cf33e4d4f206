#pragma once

#include "engine/IAudioSignalProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

enum class DetectorMode : std::uint32_t
{
    peak = 0,
    meanSquare = 1,
    rms = 2
};

struct DetectorSettings
{
    double attackMs = 0.0;
    double releaseMs = 0.0;
    DetectorMode mode = DetectorMode::peak;
    bool outputDecibels = false;
    bool clampToUnity = true;
};

// Envelope follower with separate attack and release times; its output is the
// envelope, either linear or in dB.
class AudioDetector final : public IAudioSignalProcessor
{
public:
    // The level given back for an envelope of zero when the output is in dB.
    static constexpr double silenceDb = -96.0;

    bool reset (double newSampleRate) override;
    double processAudioSample (double x) override { return detect (x); }
    bool canProcessAudioFrame() override { return false; }
    void setSampleRate (double newSampleRate) override;

    void setSettings (const DetectorSettings& newSettings);

    // The coefficient of an envelope step with a time constant of timeMs.
    static double coefficientFor (double timeMs, double sampleRate) noexcept;

    // coefficientFor of each of count times, within a few units in the last
    // place of it: times of more than a fraction of a millisecond take a short
    // series in place of std::exp.
    static void coefficientsFor (const float* timesMs, double* coefficients, int count, double sampleRate) noexcept;

    double getSampleRate() const noexcept { return sampleRate; }

    // setSettings with new attack and release times only, whose coefficients
    // (coefficientFor at this detector's rate) the caller has already worked out.
    void setTimes (double attackMs, double releaseMs, double attackCoefficient, double releaseCoefficient) noexcept
    {
        settings.attackMs = attackMs;
        settings.releaseMs = releaseMs;
        attackCoeff = attackCoefficient;
        releaseCoeff = releaseCoefficient;
        chooseStep();
    }

    const DetectorSettings& getSettings() const noexcept { return settings; }

    // The last envelope (after the root in rms mode) that gave a dB result.
    double getLinearLevel() const noexcept { return linearLevel; }

    // False once the envelope, its coefficients or the recorded level are NaN or infinite.
    bool hasFiniteState() const noexcept
    {
        return std::isfinite (lastEnvelope) && std::isfinite (attackCoeff) && std::isfinite (releaseCoeff)
               && std::isfinite (linearLevel);
    }

    // One detector step; the non-virtual form the dynamics step calls.
    double detect (double x) noexcept { return toOutput (followEnvelope (x)); }

    // The two halves of detect: the envelope step (with the root in rms mode),
    // then its output, linear or in dB, which also records linearLevel.
    inline double followEnvelope (double x) noexcept;
    inline double toOutput (double envelope) noexcept;

    // For a caller that has no use for the dB value of a positive envelope:
    // records it as toOutput would, without the logarithm.
    void recordLinearLevel (double envelope) noexcept { linearLevel = envelope; }

    // count envelope steps, each followEnvelope of input[i] with a positive
    // envelope recorded by recordLinearLevel, leaving the same state. Each
    // step's envelope goes to envelopes, and levels[i] is raised to the linear
    // level after step i. The state stays in registers for the whole run.
    void followEnvelopes (const float* input, double* envelopes, float* levels, int count) noexcept;

    // followEnvelopes of two detectors side by side, so that their
    // recursions, each waiting on its own last envelope, overlap; both raise
    // the same levels.
    static void followEnvelopePair (AudioDetector& first, AudioDetector& second,
                                    const float* firstInput, const float* secondInput,
                                    double* firstEnvelopes, double* secondEnvelopes, float* levels, int count) noexcept;

    // followEnvelopes with times that move: step i takes attackCoefficients[i]
    // and releaseCoefficients[i], as setTimes before it would give. The
    // coefficients the detector keeps for later steps are not changed.
    void followMovingEnvelopes (const float* input, const double* attackCoefficients, const double* releaseCoefficients,
                                double* envelopes, float* levels, int count) noexcept;

    // followMovingEnvelopes of two detectors side by side, on the same coefficients.
    static void followMovingEnvelopePair (AudioDetector& first, AudioDetector& second,
                                          const float* firstInput, const float* secondInput,
                                          const double* attackCoefficients, const double* releaseCoefficients,
                                          double* firstEnvelopes, double* secondEnvelopes, float* levels, int count) noexcept;

private:
    // How followEnvelope picks between the attack and the release step.
    enum class StepChoice { larger, smaller, byInput };

    // What an envelope step reads, copied out of the detector so that a run
    // of steps keeps it, and the envelope, in registers.
    struct Step
    {
        double attackCoeff, releaseCoeff;
        StepChoice choice;
        DetectorMode mode;
        bool clampToUnity;

        // The envelope after input x, from the last one; with the root in rms mode.
        inline double operator() (double x, double& lastEnvelope) const noexcept;
    };

    // A run of steps from the detector's state; finish puts the state back.
    struct Run
    {
        explicit Run (const AudioDetector& d) noexcept
            : step (d.currentStep()), lastEnvelope (d.lastEnvelope), linearLevel (d.linearLevel) {}

        // The step of setTimes with these coefficients.
        void retime (double attack, double release) noexcept
        {
            step.attackCoeff = attack;
            step.releaseCoeff = release;
            step.choice = choiceFor (attack, release);
        }

        double next (float x, float& level) noexcept
        {
            const double envelope = step ((double) x, lastEnvelope);
            linearLevel = envelope > 0.0 ? envelope : linearLevel;
            level = (float) linearLevel;
            return envelope;
        }

        void finish (AudioDetector& d) const noexcept
        {
            d.lastEnvelope = lastEnvelope;
            d.linearLevel = linearLevel;
        }

        Step step;
        double lastEnvelope, linearLevel;
    };

    Step currentStep() const noexcept { return { attackCoeff, releaseCoeff, stepChoice, settings.mode, settings.clampToUnity }; }
    void updateCoefficients() noexcept;
    inline void chooseStep() noexcept;
    static inline StepChoice choiceFor (double attack, double release) noexcept;

    double linearLevel = (double) 1.0e-5f;
    DetectorSettings settings;
    double attackCoeff = 0.0;
    double releaseCoeff = 0.0;
    StepChoice stepChoice = StepChoice::larger;
    double sampleRate = 44100.0;
    double lastEnvelope = 0.0;
};

namespace DetectorMaths
{
    // Replaces values below the smallest normal float magnitude by zero (-0
    // too): one comparison of the magnitude rather than four of the value.
    inline double flushUnderflow (double v) noexcept
    {
        constexpr double smallest = 1.175494351e-38;
        return std::abs (v) < smallest ? 0.0 : v;
    }
}

inline double AudioDetector::Step::operator() (double x, double& lastEnvelope) const noexcept
{
    // std::abs rather than a comparison, which compilers turn into a branch on
    // the sign of the audio that the CPU guesses wrong about every other
    // sample. The two differ only on -0, whose steps give the same values.
    const bool squared = mode == DetectorMode::meanSquare || mode == DetectorMode::rms;
    const double in = squared ? x * x : std::abs (x);

    // The attack step when the input lies above the envelope, else the release
    // step. Rounding keeps the order of the two, so with finite coefficients
    // the step wanted is the larger one when the attack's coefficient is no
    // larger than the release's, and the smaller one otherwise: no branch on
    // the signal, which a CPU cannot predict.
    const double distance = lastEnvelope - in;
    const double attackStep = attackCoeff * distance + in;
    const double releaseStep = releaseCoeff * distance + in;
    const double step = choice == StepChoice::larger  ? std::max (attackStep, releaseStep)
                        : choice == StepChoice::smaller ? std::min (attackStep, releaseStep)
                        : in > lastEnvelope             ? attackStep
                                                        : releaseStep;

    double envelope = DetectorMaths::flushUnderflow (step);

    envelope = clampToUnity ? std::min (envelope, 1.0) : envelope;
    envelope = envelope < 0.0 ? 0.0 : envelope;

    lastEnvelope = envelope;

    if (mode == DetectorMode::rms)
        envelope = std::sqrt (envelope);

    return envelope;
}

inline double AudioDetector::followEnvelope (double x) noexcept
{
    return currentStep() (x, lastEnvelope);
}

inline AudioDetector::StepChoice AudioDetector::choiceFor (double attack, double release) noexcept
{
    if (! (std::isfinite (attack) && std::isfinite (release)))
        return StepChoice::byInput;

    return attack <= release ? StepChoice::larger : StepChoice::smaller;
}

inline void AudioDetector::chooseStep() noexcept
{
    stepChoice = choiceFor (attackCoeff, releaseCoeff);
}

inline double AudioDetector::toOutput (double envelope) noexcept
{
    if (! settings.outputDecibels)
        return envelope;

    if (envelope <= 0.0)
        return silenceDb;

    // The natural logarithm costs far less than log10 and lies within a few
    // units in the last place of 20 log10 once scaled.
    constexpr double decibelsPerNeper = 8.6858896380650366; // 20 / ln 10
    linearLevel = envelope;
    return std::log (envelope) * decibelsPerNeper;
}
