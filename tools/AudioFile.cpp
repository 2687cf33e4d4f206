/*
 * Loads a whole audio file into samples and sampleRate, and writes the two back out as a WAV file.
 * Both methods report a failure by returning false with a message that names the file.
 */
#include "AudioFile.h"

bool AudioFile::read (const juce::File& file, juce::String& errorMessage)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    // Null covers a file that cannot be opened as well as an unknown format; samples and
    // sampleRate then keep their old values.
    if (reader == nullptr)
    {
        errorMessage = "Cannot read audio file " + file.getFullPathName();
        return false;
    }

    const auto numSamples = (int) reader->lengthInSamples;
    samples.setSize ((int) reader->numChannels, numSamples);
    reader->read (&samples, 0, numSamples, 0, true, true);
    sampleRate = reader->sampleRate;
    return true;
}

bool AudioFile::write (const juce::File& file, juce::String& errorMessage) const
{
    // An output stream on an existing file starts at its end, so the old file is deleted first.
    file.deleteFile();
    auto stream = file.createOutputStream();

    if (stream == nullptr)
    {
        errorMessage = "Cannot write audio file " + file.getFullPathName();
        return false;
    }

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate,
                                                                          (unsigned int) samples.getNumChannels(),
                                                                          32, {}, 0));

    // A failed call has not taken the stream over, so the unique_ptr still holds it and frees it
    // on this return.
    if (writer == nullptr)
    {
        errorMessage = "Cannot write a WAV file with these settings: " + file.getFullPathName();
        return false;
    }

    stream.release(); // the writer owns the stream now

    if (! writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()))
    {
        errorMessage = "Writing failed: " + file.getFullPathName();
        return false;
    }

    return true;
}
