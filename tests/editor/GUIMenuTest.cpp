/*
 * Drives the editor's menu without opening a popup: buildMenu() returns the items, describe()
 * turns them into lines to compare, and choose() runs one by its text. Presets are real files
 * holding state chunks, and the tests follow them through listing, saving, updating and loading,
 * watching the parameter values, the processor's presetPath and the number of undo steps.
 * settleHistory() runs before a step count that checks an action. Building the menu also checks
 * presetPath and blanks it when it does not name a preset file.
 */
#include "tests/editor/MenuFixture.h"

using namespace juce;

namespace
{
    // The assertions leave only this helper when they fail, so the calling test would go on
    // without the file. createDirectory() also makes missing parents, which nested presets need.
    void writeChunk (const File& file, const MemoryBlock& chunk)
    {
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithData (chunk.getData(), chunk.getSize()));
    }

    // Unreadable data gives "(no chunk)", so it cannot be mistaken for a chunk whose PresetPath is
    // empty.
    String storedPresetPath (const File& file)
    {
        MemoryBlock data;
        file.loadFileAsData (data);
        const auto xml = AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());
        return xml != nullptr ? xml->getStringAttribute ("PresetPath") : String ("(no chunk)");
    }

    using GUIMenuTest = MenuFixture;
}

TEST_F (GUIMenuTest, FreshEditorListsEveryItemInOrderWithUndoAndRedoDisabled)
{
    // Two spaces of indent mark a submenu's items. With no presets on disk the tree holds only the
    // folder item, and with no current preset there is no "Update" line.
    const StringArray expected { "Undo (disabled)", "Redo (disabled)", "---",
                                 "Presets >", "  Open Preset Folder",
                                 "Save Preset As...", "Load Preset...", "Default Preset", "---",
                                 "GUI Scale >", "  80%", "  100%", "  125%", "  150%", "---",
                                 "About Velmora", "Support" };
    EXPECT_EQ (describe (menu().buildMenu()), expected);
}

TEST_F (GUIMenuTest, UndoRedoAndAboutTextsFollowTheCurrentState)
{
    setParameter (0, 0.9f);
    auto lines = describe (menu().buildMenu());
    EXPECT_EQ (lines[0], "Undo");
    EXPECT_EQ (lines[1], "Redo (disabled)");

    choose (menu().buildMenu(), "Undo");
    lines = describe (menu().buildMenu());
    EXPECT_EQ (lines[0], "Undo (disabled)");
    EXPECT_EQ (lines[1], "Redo");

    menu().updateAvailable = true;
    lines = describe (menu().buildMenu());
    EXPECT_TRUE (lines.contains ("* New Update Available"));
    EXPECT_FALSE (lines.contains ("About Velmora"));
}

TEST_F (GUIMenuTest, PresetTreeListsFoldersThatHoldPresetsThenThePresets)
{
    const auto chunk = state();
    writeChunk (presetFile ("A.vlmrpreset"), chunk);
    writeChunk (presetFile ("Vocals/Soft.vlmrpreset"), chunk);
    ASSERT_TRUE (presetFile ("Empty").createDirectory());
    // Deep holds no preset itself, only a folder that does, and is left out just like the empty
    // folder.
    writeChunk (presetFile ("Deep/Inner/Hidden.vlmrpreset"), chunk);

    const StringArray expected { "Presets >", "  Vocals >", "    Soft", "  ---", "  A", "  ---", "  Open Preset Folder" };
    auto lines = describe (menu().buildMenu());
    lines.removeRange (0, 3);
    lines.removeRange (expected.size(), lines.size());
    EXPECT_EQ (lines, expected);

    // Each preset item knows its file.
    ASSERT_EQ (menu().presetPaths.size(), 2u);
    StringArray paths;
    for (const auto& [id, path] : menu().presetPaths)
        paths.add (path);
    EXPECT_TRUE (paths.contains (presetFile ("A.vlmrpreset").getFullPathName()));
    EXPECT_TRUE (paths.contains (presetFile ("Vocals/Soft.vlmrpreset").getFullPathName()));
}

TEST_F (GUIMenuTest, PresetNamesDropOnlyTheLastExtensionAndOtherFilesAreNotListed)
{
    writeChunk (presetFile ("my.vocal.vlmrpreset"), state());
    // Same content as the preset above, so only the extension can keep it off the list.
    writeChunk (presetFile ("x.txt"), state());

    const auto presets = describe (*find (menu().buildMenu(), "Presets")->subMenu);
    EXPECT_EQ (presets, StringArray ({ "my.vocal", "---", "Open Preset Folder" }));
}

TEST_F (GUIMenuTest, SaveAsWritesTheStateAndMakesTheFileTheCurrentPreset)
{
    setParameter (0, 0.25f);
    const auto before = state();
    const auto steps = undoSteps();
    const auto lead = presetFile ("Lead.vlmrpreset");

    ASSERT_TRUE (menu().savePresetAs (lead));
    settleHistory();
    EXPECT_EQ (undoSteps(), steps);   // saving changes no parameter
    MemoryBlock written;
    ASSERT_TRUE (lead.loadFileAsData (written));
    EXPECT_EQ (written, before);
    EXPECT_EQ (storedPresetPath (lead), "");   // the chunk was taken before the path moved
    EXPECT_EQ (processor.presetPath, lead.getFullPathName());
    EXPECT_TRUE (describe (menu().buildMenu()).contains ("Update 'Lead'"));

    // Loading it again from the tree keeps it current, though it stores an empty path.
    setParameter (0, 0.75f);
    choose (menu().buildMenu(), "Lead");
    EXPECT_FLOAT_EQ (processor.params[0]->getValue(), 0.25f);
    EXPECT_EQ (processor.presetPath, lead.getFullPathName());
    EXPECT_TRUE (describe (menu().buildMenu()).contains ("Update 'Lead'"));

    // Nothing but the preset is left in the folder: no temporary files.
    EXPECT_EQ (presetFolder().findChildFiles (File::findFilesAndDirectories, true, "*").size(), 1);
}

TEST_F (GUIMenuTest, SavingOverAnExistingPresetReplacesItWhole)
{
    const auto lead = presetFile ("Lead.vlmrpreset");
    writeChunk (lead, MemoryBlock (5000, true));   // longer than any chunk

    setParameter (3, 0.6f);
    const auto before = state();
    ASSERT_TRUE (menu().savePresetAs (lead));
    MemoryBlock written;
    lead.loadFileAsData (written);
    // Bytes left over from the old 5000 would make the block longer than the chunk and fail here.
    EXPECT_EQ (written, before);
}

TEST_F (GUIMenuTest, UpdateOverwritesTheCurrentPresetWithItsOwnPath)
{
    const auto lead = presetFile ("Lead.vlmrpreset");
    ASSERT_TRUE (menu().savePresetAs (lead));
    setParameter (2, 0.9f);
    const auto steps = undoSteps();

    choose (menu().buildMenu(), "Update 'Lead'");
    settleHistory();
    EXPECT_EQ (undoSteps(), steps);
    MemoryBlock written;
    lead.loadFileAsData (written);
    // Holds with the state read afterwards, because the path was already current before the
    // update. Save As differs: its chunk stores the path from before the save.
    EXPECT_EQ (written, state());
    EXPECT_EQ (storedPresetPath (lead), lead.getFullPathName());
    EXPECT_EQ (processor.presetPath, lead.getFullPathName());
}

TEST_F (GUIMenuTest, PresetLoadsAfterTheFirstAreOneUndoStep)
{
    setParameter (0, 0.2f);
    const auto first = presetFile ("First.vlmrpreset");
    ASSERT_TRUE (menu().savePresetAs (first));
    setParameter (0, 0.7f);
    setParameter (5, 1.0f);
    const auto second = presetFile ("Second.vlmrpreset");
    ASSERT_TRUE (menu().savePresetAs (second));

    // The first restore of a processor's life seeds the history instead.
    const auto steps = undoSteps();
    ASSERT_TRUE (menu().loadPreset (first));
    settleHistory();
    EXPECT_EQ (undoSteps(), steps);
    EXPECT_FLOAT_EQ (processor.params[0]->getValue(), 0.2f);

    // Taken after the first load, so undoing the second one must bring parameters 0 and 5 back
    // together.
    const auto loadedFirst = values();
    ASSERT_TRUE (menu().loadPreset (second));
    settleHistory();
    EXPECT_EQ (undoSteps(), steps + 1);
    EXPECT_EQ (processor.presetPath, second.getFullPathName());

    processor.undoManager.undo();
    EXPECT_EQ (values(), loadedFirst);
}

TEST_F (GUIMenuTest, DefaultPresetResetsEveryParameterInOneUndoStep)
{
    for (const auto& [index, value] : { std::pair { 0, 0.9f }, { 4, 0.0f }, { 9, 1.0f }, { 17, 0.3f } })
        setParameter (index, value);
    const auto changed = values();
    const auto steps = undoSteps();
    const auto current = presetFile ("Current.vlmrpreset");
    // Has to be a real preset: building the menu blanks a path that does not name one, and the
    // check below that presetPath is unchanged would fail.
    writeChunk (current, state());
    processor.presetPath = current.getFullPathName();

    choose (menu().buildMenu(), "Default Preset");
    settleHistory();

    for (int i = 0; i < ParameterSet::count; ++i)
        EXPECT_FLOAT_EQ (processor.params[i]->getValue(), processor.params[i]->getDefaultValue()) << i;
    EXPECT_EQ (undoSteps(), steps + 1);
    EXPECT_EQ (processor.presetPath, current.getFullPathName());

    processor.undoManager.undo();
    EXPECT_EQ (values(), changed);
}

TEST_F (GUIMenuTest, APresetFileThatVanishedChangesNothing)
{
    const auto lead = presetFile ("Lead.vlmrpreset");
    writeChunk (lead, state());
    // Built while the file is still there, so the item exists and its file is gone only by the
    // time it is chosen.
    const auto built = menu().buildMenu();
    ASSERT_TRUE (lead.deleteFile());
    setParameter (1, 0.8f);
    const auto before = values();
    const auto steps = undoSteps();

    choose (built, "Lead");
    settleHistory();
    EXPECT_EQ (values(), before);
    EXPECT_EQ (processor.presetPath, "");
    EXPECT_EQ (undoSteps(), steps);
    // A missing file is passed over silently; no alert is opened.
    EXPECT_EQ (Component::getCurrentlyModalComponent(), nullptr);

    // Neither does an ID the last menu never gave out.
    menu().loadPresetItem (9999);
    EXPECT_EQ (values(), before);
}

// The blanking happens inside buildMenu(), so both presetPath and the state saved afterwards must
// hold an empty path. The first case counts as deleted because its file is never written.
TEST_F (GUIMenuTest, APresetPathThatNoLongerNamesAFileClearsTheUpdateItem)
{
    struct Case { const char* label; String path; };
    const auto lead = presetFile ("Lead.vlmrpreset");
    for (const auto& c : { Case { "deleted", lead.getFullPathName() }, Case { "a folder", presetFolder().getFullPathName() },
                           Case { "relative", "Lead.vlmrpreset" } })
    {
        SCOPED_TRACE (c.label);
        processor.presetPath = c.path;
        const auto lines = describe (menu().buildMenu());
        // contains() on a StringArray matches whole lines, so the lines are joined to find the
        // word anywhere. "New Update Available" would match too, but updateAvailable is not set
        // here.
        EXPECT_FALSE (lines.joinIntoString ("|").contains ("Update"));
        EXPECT_EQ (processor.presetPath, "");
        EXPECT_EQ (AudioProcessor::getXmlFromBinary (state().getData(), (int) state().getSize())->getStringAttribute ("PresetPath"), "");
    }
}

TEST_F (GUIMenuTest, WindowSizesScaleTheDesignSizeAndKeepTheTopLeftCorner)
{
    editor->setTopLeftPosition (30, 40);
    for (const auto& scale : GUIMenu::windowScales)
    {
        SCOPED_TRACE (scale.text);
        choose (*find (menu().buildMenu(), "GUI Scale")->subMenu, scale.text);
        // The factors apply to 738 by 1046 with the fraction dropped, and they are not the
        // percentages shown: 150% ends at 575 wide, a factor of about 0.78.
        EXPECT_EQ (editor->getBounds(), Rectangle<int> (30, 40, (int) (738.0f * scale.factor), (int) (1046.0f * scale.factor)));
    }
    EXPECT_EQ (editor->getWidth(), 575);   // 150%
}

TEST_F (GUIMenuTest, TheMenuDimsTheEditorAndTakesNoClicksItself)
{
    menu().setBounds (0, 0, 40, 30);
    Image image (Image::ARGB, 40, 30, true);
    Graphics g (image);
    menu().paint (g);
    EXPECT_EQ (image.getPixelAt (20, 15).getARGB(), Colour (0x66000000).getARGB());

    // Each starts as the opposite of what is expected, so a call that sets nothing fails.
    bool self = true, children = false;
    menu().getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);
    EXPECT_FALSE (menu().isVisible());
}

TEST_F (GUIMenuTest, AnActionThatRunsAfterTheEditorClosedDoesNothing)
{
    setParameter (0, 0.9f);
    const auto built = menu().buildMenu();
    const auto* item = find (built, "Default Preset");
    ASSERT_NE (item, nullptr);
    // This copy of the callback outlives the editor and its menu, so the action has to notice by
    // itself that they are gone. The processor is still alive and shows whether anything was
    // reset.
    const auto lateAction = item->action;

    editor.reset();
    lateAction();
    EXPECT_FLOAT_EQ (processor.params[0]->getValue(), 0.9f);
}

// The stored path comes from chunks that projects and presets carry: only a
// preset may be overwritten through it.
TEST_F (GUIMenuTest, UpdateIsOfferedOnlyForAFileThatIsAPreset)
{
    const auto chunk = state();
    const std::string text = "shopping list\n";
    struct Case { const char* label; const char* name; const void* data; size_t size; };
    // Both the extension and the content have to fit: a good chunk named notes.txt is turned down,
    // and so is plain text with the preset extension.
    const Case cases[] {
        { "text file", "notes.txt", text.data(), text.size() },
        { "chunk under another extension", "notes.txt", chunk.getData(), chunk.getSize() },
        { "chunk with no extension", "Lead", chunk.getData(), chunk.getSize() },
        { "text under the preset extension", "Fake.vlmrpreset", text.data(), text.size() },
        { "empty preset file", "Empty.vlmrpreset", "", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // Beside the preset folder, not in it, so these files stay out of the preset tree.
        const auto file = presetFolder().getSiblingFile (c.name);
        ASSERT_TRUE (file.replaceWithData (c.data, c.size));
        processor.presetPath = file.getFullPathName();

        EXPECT_FALSE (describe (menu().buildMenu()).joinIntoString ("|").contains ("Update"));
        EXPECT_EQ (processor.presetPath, "");

        // Nor does an update reach it when the path changed after the menu was built.
        processor.presetPath = file.getFullPathName();
        // updateCurrentPreset() checks the file again itself. The size would show a write even
        // where the file already holds a chunk, since the new one would carry the path.
        EXPECT_FALSE (menu().updateCurrentPreset());
        EXPECT_EQ (file.getSize(), (juce::int64) c.size);
        file.deleteFile();
    }

    // The same chunk under a proper name is offered, which shows that the refusals above come from
    // the files and not from the state.
    const auto lead = presetFile ("Lead.vlmrpreset");
    writeChunk (lead, chunk);
    processor.presetPath = lead.getFullPathName();
    EXPECT_TRUE (describe (menu().buildMenu()).contains ("Update 'Lead'"));
}
