#include "editor/GUIMenu.h"

#include "editor/GUIAboutPage.h"
#include "editor/PluginEditor.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "support/Enums.h"

namespace
{
    juce::String presetWildcard() { return "*." + Enums::presetFileExtension; }

    // Writes next to the target and moves the result over it, so that a failed
    // write leaves the old preset (or nothing) rather than half a file.
    bool writeWhole (const juce::File& target, const juce::MemoryBlock& data)
    {
        juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
        {
            juce::FileOutputStream out (temporary.getFile());
            if (! out.openedOk() || ! out.write (data.getData(), data.getSize()))
                return false;

            out.flush();
            if (out.getStatus().failed())
                return false;
        }

        return temporary.overwriteTargetFileWithTemporary();
    }

    // The file a stored path names, when it is one; paths come from preset files
    // and host projects, so a relative or empty one names nothing.
    bool namesExistingFile (const juce::String& path)
    {
        return juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile();
    }

    // Named as the preset list names presets.
    bool hasPresetExtension (const juce::File& file)
    {
        return file.getFileName().matchesWildcard (presetWildcard(), ! juce::File::areFileNamesCaseSensitive());
    }

    // Reads a file that holds a state chunk; a file far larger than any preset
    // is refused unread.
    bool readPresetChunk (const juce::File& file, juce::MemoryBlock& data)
    {
        return file.getSize() <= GUIMenu::largestPresetFileSize && file.loadFileAsData (data)
               && data.getSize() <= (size_t) GUIMenu::largestPresetFileSize
               && VelmoraAudioProcessor::isStateChunk (data.getData(), (int) data.getSize());
    }

    // A preset file: named as the list shows presets, with a chunk inside. The
    // stored path comes from outside, so nothing else may be overwritten.
    bool namesPresetFile (const juce::String& path)
    {
        const juce::File file (path);
        juce::MemoryBlock data;
        return namesExistingFile (path) && hasPresetExtension (file) && readPresetChunk (file, data);
    }

    // Choosers that add no extension of their own leave a typed name without it.
    juce::File withPresetExtension (const juce::File& chosen)
    {
        return hasPresetExtension (chosen) ? chosen
                                           : chosen.getSiblingFile (chosen.getFileName() + "." + Enums::presetFileExtension);
    }
}

// JUCE runs a chosen item's action from the message queue after the menu has
// closed; by then the editor, and this menu with it, may have been closed.
std::function<void()> GUIMenu::whileAlive (std::function<void (GUIMenu&)> action)
{
    return [menu = juce::Component::SafePointer<GUIMenu> (this), action = std::move (action)]
    {
        if (menu != nullptr)
            action (*menu);
    };
}

GUIMenu::GUIMenu (std::shared_ptr<CustomLookAndFeel> look, juce::Component* button)
    : customLookAndFeel (std::move (look)), menuButton (button)
{
    setInterceptsMouseClicks (false, true);

    // Alerts raised by the actions are drawn by the look they are made with.
    setLookAndFeel (customLookAndFeel.get());
}

GUIMenu::~GUIMenu()
{
    juce::PopupMenu::dismissAllActiveMenus();
    setLookAndFeel (nullptr);
}

void GUIMenu::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (dimmingColour));
}

void GUIMenu::visibilityChanged()
{
    if (customLookAndFeel == nullptr || ! isVisible())
        return;

    auto menu = buildMenu();
    const juce::Component::SafePointer<GUIMenu> alive (this);
    showModally (menu);

    // The host may have closed the editor, and this menu with it, meanwhile.
    if (alive != nullptr)
        setVisible (false);
}

void GUIMenu::showModally (juce::PopupMenu& menu)
{
   #if JUCE_MODAL_LOOPS_PERMITTED
    if (menuButton != nullptr)
        menu.showAt (menuButton->localAreaToGlobal (menuButton->getLocalBounds()));
    else
        menu.showMenu (juce::PopupMenu::Options());
   #endif
}

juce::PopupMenu GUIMenu::buildMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (customLookAndFeel.get());

    auto& history = processor().undoManager;
    menu.addItem ("Undo", history.hasUndoStep(), false, whileAlive ([] (GUIMenu& m) { m.processor().undoManager.undo(); }));
    menu.addItem ("Redo", history.hasRedoStep(), false, whileAlive ([] (GUIMenu& m) { m.processor().undoManager.redo(); }));
    menu.addSeparator();

    menu.addSubMenu ("Presets", buildPresetMenu());
    addCurrentPresetItem (menu);
    menu.addItem ("Save Preset As...", whileAlive ([] (GUIMenu& m) { m.chooseAndSavePreset(); }));
    menu.addItem ("Load Preset...", whileAlive ([] (GUIMenu& m) { m.chooseAndLoadPreset(); }));
    menu.addItem ("Default Preset", whileAlive ([] (GUIMenu& m) { m.loadDefaultPreset(); }));
    menu.addSeparator();

    menu.addSubMenu ("GUI Scale", buildScaleMenu());
    menu.addSeparator();

    menu.addItem (updateAvailable ? juce::String ("* New Update Available") : juce::String ("About ") + "Velmora",
                  whileAlive ([] (GUIMenu& m) { m.showAboutPage(); }));
    menu.addItem ("Support", [] { juce::URL (VELMORA_SUPPORT_URL).launchInDefaultBrowser(); });
    return menu;
}

void GUIMenu::addCurrentPresetItem (juce::PopupMenu& menu)
{
    auto& path = processor().presetPath;

    // A path to anything but a preset counts as no current preset.
    if (! namesPresetFile (path))
    {
        path.clear();
        return;
    }

    menu.addItem ("Update '" + presetNameOf (juce::File (path)) + "'",
                  whileAlive ([] (GUIMenu& m) { m.updateCurrentPreset(); }));
}

juce::PopupMenu GUIMenu::buildPresetMenu()
{
    presetPaths.clear();
    nextPresetId = 1;

    const auto folder = Enums::getPresetFolder();
    juce::PopupMenu presets;
    addPresetFolder (folder, presets);
    presets.addSeparator();
    presets.addItem ("Open Preset Folder", [folder] { juce::URL (folder).launchInDefaultBrowser(); });
    return presets;
}

void GUIMenu::addPresetFolder (const juce::File& folder, juce::PopupMenu& menu)
{
    const auto subfolders = folder.findChildFiles (juce::File::findDirectories, false, "*");
    const auto presetFiles = folder.findChildFiles (juce::File::findFiles, false, presetWildcard());
    bool addedSubmenu = false;

    for (const auto& subfolder : subfolders)
    {
        if (subfolder.getNumberOfChildFiles (juce::File::findFiles, presetWildcard()) == 0)
            continue;

        juce::PopupMenu submenu;
        addPresetFolder (subfolder, submenu);
        menu.addSubMenu (subfolder.getFileNameWithoutExtension(), submenu);
        addedSubmenu = true;
    }

    if (addedSubmenu)
        menu.addSeparator();

    for (const auto& file : presetFiles)
    {
        const auto id = nextPresetId++;
        presetPaths[id] = file.getFullPathName();
        juce::PopupMenu::Item item (presetNameOf (file));
        item.itemID = id;
        item.action = whileAlive ([id] (GUIMenu& m) { m.loadPresetItem (id); });
        menu.addItem (std::move (item));
    }
}

juce::PopupMenu GUIMenu::buildScaleMenu()
{
    juce::PopupMenu scales;
    scales.setLookAndFeel (customLookAndFeel.get());

    for (const auto& scale : windowScales)
        scales.addItem (scale.text, whileAlive ([factor = scale.factor] (GUIMenu& m) { m.setWindowScale (factor); }));

    return scales;
}

juce::String GUIMenu::presetNameOf (const juce::File& file)
{
    return file.getFileNameWithoutExtension();
}

VelmoraAudioProcessor& GUIMenu::processor() const
{
    jassert (editor != nullptr);
    return editor->audioProcessor;
}

void GUIMenu::recordUndoStep()
{
    processor().undoManager.sliderValueChanged (nullptr);
}

void GUIMenu::loadPresetItem (int presetId)
{
    const auto found = presetPaths.find (presetId);

    if (found != presetPaths.end() && namesExistingFile (found->second))
        loadPreset (juce::File (found->second));
}

bool GUIMenu::loadPreset (const juce::File& file)
{
    juce::MemoryBlock data;

    if (! readPresetChunk (file, data))
    {
        tellPresetRefused (file);
        return false;
    }

    processor().setStateInformation (data.getData(), (int) data.getSize());
    editor->refreshAllSliders();
    processor().presetPath = file.getFullPathName();
    recordUndoStep();
    return true;
}

void GUIMenu::tellPresetRefused (const juce::File& file)
{
    juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                      .withIconType (juce::MessageBoxIconType::WarningIcon)
                                      .withTitle (refusedPresetTitle)
                                      .withMessage ("'" + file.getFileName() + "' is not a preset that can be read.")
                                      .withButton ("OK")
                                      .withAssociatedComponent (this),
                                  nullptr);
}

bool GUIMenu::updateCurrentPreset()
{
    // A host restore may have changed the path since the menu was built.
    if (! namesPresetFile (processor().presetPath.get()))
        return false;

    juce::MemoryBlock state;
    processor().getStateInformation (state);
    const bool written = writeWhole (juce::File (processor().presetPath), state);
    recordUndoStep();
    return written;
}

bool GUIMenu::savePresetAs (const juce::File& file)
{
    // Taken before the path changes: the chunk names the preset that was current.
    juce::MemoryBlock state;
    processor().getStateInformation (state);
    processor().presetPath = file.getFullPathName();
    const bool written = writeWhole (file, state);
    recordUndoStep();
    return written;
}

// The chooser and any question after it run modally: the host may close the
// editor, and this menu with it, meanwhile.
void GUIMenu::chooseAndSavePreset()
{
   #if JUCE_MODAL_LOOPS_PERMITTED
    const juce::Component::SafePointer<GUIMenu> alive (this);
    juce::FileChooser chooser ("Save Preset", Enums::getPresetFolder(), presetWildcard());
    const bool chosen = chooser.showDialog (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                                | juce::FileBrowserComponent::warnAboutOverwriting,
                                            nullptr);

    if (alive == nullptr || ! chosen)
        return;

    // The chooser asked about the name as typed; a file it did not ask about gets the same question.
    const auto file = withPresetExtension (chooser.getResult());
    const bool overwriteAllowed = file == chooser.getResult() || ! file.exists() || askToOverwrite (file);

    if (alive != nullptr && overwriteAllowed)
        savePresetAs (file);
   #endif
}

// The question JUCE's own chooser asks before it overwrites a file.
bool GUIMenu::askToOverwrite (const juce::File& file)
{
   #if JUCE_MODAL_LOOPS_PERMITTED
    return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, TRANS ("File already exists"),
                                               TRANS ("There's already a file called: FLNM")
                                                       .replace ("FLNM", file.getFullPathName())
                                                   + "\n\n" + TRANS ("Are you sure you want to overwrite it?"),
                                               TRANS ("Overwrite"), TRANS ("Cancel"), this, nullptr);
   #else
    juce::ignoreUnused (file);
    return false;
   #endif
}

void GUIMenu::chooseAndLoadPreset()
{
   #if JUCE_MODAL_LOOPS_PERMITTED
    const juce::Component::SafePointer<GUIMenu> alive (this);
    juce::FileChooser chooser ("Load Preset", Enums::getPresetFolder(), presetWildcard());
    const bool chosen = chooser.showDialog (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                            nullptr);

    if (alive != nullptr && chosen)
        loadPreset (chooser.getResult());
   #endif
}

void GUIMenu::loadDefaultPreset()
{
    for (int index = 0; index < ParameterSet::count; ++index)
    {
        auto* parameter = processor().params[index];
        const auto defaultValue = parameter->getDefaultValue();
        parameter->setValue (defaultValue);
        parameter->sendValueChangedMessageToListeners (defaultValue);
    }

    recordUndoStep();
    editor->refreshAllSliders();
}

void GUIMenu::setWindowScale (float factor)
{
    editor->setBounds (editor->getX(), editor->getY(), (int) (editor->baseWidth * factor),
                       (int) (editor->baseHeight * factor));
}

void GUIMenu::showAboutPage()
{
   #if JUCE_MODAL_LOOPS_PERMITTED
    // The page runs modally; the host may close the editor, and this menu with it, meanwhile.
    const juce::Component::SafePointer<GUIMenu> alive (this);
    editor->bypassOverlay.setVisible (true);
    {
        GUIAboutPage page (processor(), customLookAndFeel);
        page.runModalLoop();
    }

    if (alive != nullptr)
        editor->bypassOverlay.setVisible (false);
   #endif
}
