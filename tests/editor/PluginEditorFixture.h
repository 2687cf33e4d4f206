#pragma once

#include "editor/PluginEditor.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "support/Enums.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A real processor and its editor, opened on a settings file the test writes:
// by default one that turns the update check off, so that no test reaches for
// the network unless it means to.
class PluginEditorTest : public testing::Test
{
protected:
    void SetUp() override { writeSettings ("uiscale:0.52\ncheckforupdates:0"); }

    void TearDown() override
    {
        editor.reset();
        Enums::_settings.clear();
        settingsFile().deleteFile();
    }

    static juce::File productFolder() { return Enums::getCorvanelFolder ("Velmora"); }
    static juce::File settingsFile() { return productFolder().getChildFile ("settings.txt"); }

    // Replaces the settings file and makes the next reader load it afresh.
    static void writeSettings (const std::string& bytes)
    {
        Enums::_settings.clear();
        productFolder().createDirectory();
        settingsFile().replaceWithData (bytes.data(), bytes.size());
    }

    // Opened as a host opens it, so that the processor knows it as its active editor.
    VelmoraAudioProcessorEditor& openEditor()
    {
        editor.reset (dynamic_cast<VelmoraAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        return *editor;
    }

    juce::AudioProcessorParameter& parameter (ParameterSet::Index index) { return *processor.params[index]; }

    // Whether every change of a parameter has reached its control: no linker
    // of the open editor holds one back for its next tick.
    bool linkersHoldNoChange() const
    {
        for (auto* linker : editor->linkers)
            if (linker->isChangePending())
                return false;

        return true;
    }

    VelmoraAudioProcessor processor;
    std::unique_ptr<VelmoraAudioProcessorEditor> editor;
};
