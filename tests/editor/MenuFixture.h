#pragma once

#include "editor/PluginEditor.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "support/Enums.h"
#include "tests/editor/MessageLoop.h"

#include <gtest/gtest.h>

#include <array>

// A real editor on a processor, its menu and an empty preset folder.
struct MenuFixture : testing::Test
{
    MenuFixture()
    {
        Enums::getPresetFolder().deleteRecursively();
        editor = std::make_unique<VelmoraAudioProcessorEditor> (processor);
    }

    GUIMenu& menu() { return editor->menu; }
    static juce::File presetFolder() { return Enums::getPresetFolder(); }
    static juce::File presetFile (const juce::String& relativePath) { return presetFolder().getChildFile (relativePath); }

    std::array<float, ParameterSet::count> values() const
    {
        std::array<float, ParameterSet::count> result {};
        for (int i = 0; i < ParameterSet::count; ++i)
            result[(size_t) i] = processor.params[i]->getValue();
        return result;
    }

    juce::MemoryBlock state()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    // Lets the undo history's recording pass run.
    void settleHistory()
    {
        ASSERT_TRUE (MessageLoop::runUntil ([this] { return ! processor.undoManager.isTimerRunning(); }));
    }

    size_t undoSteps() const { return processor.undoManager.history.size(); }

    void setParameter (int index, float value)
    {
        processor.params[index]->setValueNotifyingHost (value);
        processor.undoManager.sliderValueChanged (nullptr);
        settleHistory();
    }

    // The menu as lines: "---" for separators, " >" after submenus (then their
    // items, indented), " (disabled)" and " (ticked)" where they apply.
    static juce::StringArray describe (const juce::PopupMenu& menu, const juce::String& indent = {})
    {
        juce::StringArray lines;
        for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        {
            const auto& item = items.getItem();
            if (item.isSeparator)
            {
                lines.add (indent + "---");
                continue;
            }
            lines.add (indent + item.text + (item.isEnabled ? "" : " (disabled)") + (item.isTicked ? " (ticked)" : "")
                       + (item.subMenu != nullptr ? " >" : ""));
            if (item.subMenu != nullptr)
                lines.addArray (describe (*item.subMenu, indent + "  "));
        }
        return lines;
    }

    // The first item with this text at any depth, or null.
    static const juce::PopupMenu::Item* find (const juce::PopupMenu& menu, const juce::String& text)
    {
        for (juce::PopupMenu::MenuItemIterator items (menu, true); items.next();)
            if (items.getItem().text == text)
                return &items.getItem();
        return nullptr;
    }

    // Runs the item's action as JUCE does once the menu has closed.
    static void choose (const juce::PopupMenu& menu, const juce::String& text)
    {
        const auto* item = find (menu, text);
        ASSERT_NE (item, nullptr) << text;
        ASSERT_TRUE (item->action != nullptr) << text;
        item->action();
    }

    VelmoraAudioProcessor processor;
    std::unique_ptr<VelmoraAudioProcessorEditor> editor;
};
