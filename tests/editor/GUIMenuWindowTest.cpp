#include "editor/GUIAboutPage.h"
#include "support/VersionChecker.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/MenuFixture.h"

using namespace juce;

namespace
{
    // Checks still waiting in the message queue; each test lets them all run
    // out before it ends, so none outlives what it looks at.
    int pendingChecks = 0;

    // The editor as a window of its own on the display, as a host shows it.
    struct GUIMenuWindowTest : MenuFixture
    {
        GUIMenuWindowTest()
        {
            editor->setTopLeftPosition (60, 60);
            editor->addToDesktop (0);
            editor->setVisible (true);
            MessageLoop::runFor (50);
        }

        ~GUIMenuWindowTest() override
        {
            closeAlerts();
            MessageLoop::runUntil ([] { return pendingChecks == 0; });
        }

        static AlertWindow* openAlert() { return dynamic_cast<AlertWindow*> (Component::getCurrentlyModalComponent()); }

        static void closeAlerts()
        {
            while (auto* alert = openAlert())
                alert->exitModalState (0);
            MessageLoop::runFor (1);
        }
    };

    // Runs the check from the message queue until it returns true, while
    // whatever modal loop the test started is running; gives up after about
    // six seconds of tries.
    void whileModal (std::function<bool()> check, int triesLeft = 200)
    {
        ++pendingChecks;
        Timer::callAfterDelay (30, [check, triesLeft]
        {
            --pendingChecks;
            if (! check() && triesLeft > 0)
                whileModal (check, triesLeft - 1);
        });
    }

    template <typename Type>
    Type* findChild (Component& parent, std::function<bool (Type&)> matches = [] (Type&) { return true; })
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* found = dynamic_cast<Type*> (child); found != nullptr && matches (*found))
                return found;
            if (auto* deeper = findChild<Type> (*child, matches))
                return deeper;
        }
        return nullptr;
    }

    // Answers the next file chooser with a file name and its confirm button,
    // and any overwrite question that follows with its first button.
    void answerChooser (const String& fileName, const String& confirmText, bool& overwriteAsked)
    {
        whileModal ([=, &overwriteAsked] {
            auto* dialog = dynamic_cast<FileChooserDialogBox*> (Component::getCurrentlyModalComponent());
            if (dialog == nullptr)
                return false;

            findChild<FileBrowserComponent> (*dialog)->setFileName (fileName);
            findChild<TextButton> (*dialog, [&] (TextButton& b) { return b.getButtonText() == confirmText; })->triggerClick();
            whileModal ([&overwriteAsked] {
                auto* modal = Component::getCurrentlyModalComponent();
                if (auto* alert = dynamic_cast<AlertWindow*> (modal))
                {
                    overwriteAsked = true;
                    alert->exitModalState (1);
                    return true;
                }
                return dynamic_cast<FileChooserDialogBox*> (modal) == nullptr;   // closed without asking
            });
            return true;
        });
    }

    float meanBrightness (const Image& image)
    {
        float sum = 0.0f;
        int count = 0;
        for (int y = 0; y < image.getHeight(); y += 5)
            for (int x = 0; x < image.getWidth(); x += 5, ++count)
                sum += image.getPixelAt (x, y).getBrightness();
        return sum / (float) jmax (1, count);
    }

    Component* openMenuWindow (Component* editorWindow)
    {
        for (int i = 0; i < Desktop::getInstance().getNumComponents(); ++i)
            if (auto* c = Desktop::getInstance().getComponent (i); c != editorWindow && c->isShowing() && ! c->getBounds().isEmpty())
                return c;
        return nullptr;
    }
}

TEST_F (GUIMenuWindowTest, MenuOpensOnItsButtonDimsTheEditorAndClosesItself)
{
    setParameter (0, 0.8f);
    const auto undimmed = editor->createComponentSnapshot (editor->getLocalBounds());
    Image editorImage, menuImage;
    Rectangle<int> menuBounds;
    bool dimmedWhileOpen = false;

    whileModal ([&] {
        auto* window = openMenuWindow (editor.get());
        if (window == nullptr)
            return false;
        dimmedWhileOpen = menu().isVisible();
        menuBounds = window->getScreenBounds();
        menuImage = window->createComponentSnapshot (window->getLocalBounds());
        editorImage = editor->createComponentSnapshot (editor->getLocalBounds());
        PopupMenu::dismissAllActiveMenus();
        return true;
    });
    editor->buttonClicked (&editor->menuButton);   // returns when the menu has closed

    EXPECT_TRUE (dimmedWhileOpen);
    EXPECT_FALSE (menu().isVisible());
    ASSERT_TRUE (menuImage.isValid());
    EXPECT_LT (meanBrightness (editorImage), meanBrightness (undimmed) * 0.8f);

    // The popup hangs from the menu button.
    const auto button = editor->menuButton.getScreenBounds();
    EXPECT_LE (std::abs (menuBounds.getY() - button.getBottom()), 4);

    // One picture of the window with its menu open.
    Image shot (Image::ARGB, jmax (editor->getRight(), menuBounds.getRight()) - editor->getX() + 10,
                jmax (editor->getBottom(), menuBounds.getBottom()) - editor->getY() + 10, true);
    {
        Graphics g (shot);
        g.drawImageAt (editorImage, 0, 0);
        g.drawImageAt (menuImage, menuBounds.getX() - editor->getX(), menuBounds.getY() - editor->getY());
    }
    savePicture (shot, "menu-open");
}

TEST_F (GUIMenuWindowTest, AboutItemShadesTheEditorWhileItsPageRuns)
{
    // A fresh check record: the page's check reads it instead of the network.
    ASSERT_TRUE (VersionChecker::getVerCheckFile().replaceWithText ("1.0.3\n\n"));

    bool shadedWhileOpen = false;
    whileModal ([&] {
        auto* page = dynamic_cast<GUIAboutPage*> (Component::getCurrentlyModalComponent());
        if (page == nullptr)
            return false;
        shadedWhileOpen = editor->bypassOverlay.isVisible();
        page->exitModalState (0);
        return true;
    });
    choose (menu().buildMenu(), "About Velmora");

    EXPECT_TRUE (shadedWhileOpen);
    EXPECT_FALSE (editor->bypassOverlay.isVisible());
}

TEST_F (GUIMenuWindowTest, ARefusedPresetChangesNothingAndTellsTheUserInTheLooksAlert)
{
    setParameter (0, 0.3f);
    const auto current = presetFile ("Current.vlmrpreset");
    ASSERT_TRUE (menu().savePresetAs (current));
    const auto before = state();
    const auto steps = undoSteps();
    const auto bad = presetFile ("Bad.vlmrpreset");
    ASSERT_TRUE (bad.replaceWithText ("<Velmora Intensity=\"1\"/>"));   // XML, but not a chunk

    choose (menu().buildMenu(), "Bad");
    settleHistory();

    EXPECT_EQ (state(), before);
    EXPECT_EQ (undoSteps(), steps);
    auto* alert = openAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (&alert->getLookAndFeel(), editor->customLookAndFeel.get());
    EXPECT_EQ (alert->getName(), GUIMenu::refusedPresetTitle);
    savePicture (alert->createComponentSnapshot (alert->getLocalBounds()), "menu-refused-preset");
}

TEST_F (GUIMenuWindowTest, HundredsOfBrokenPresetFilesChangeNothing)
{
    setParameter (7, 0.65f);
    const auto original = presetFile ("Original.vlmrpreset");
    ASSERT_TRUE (menu().savePresetAs (original));
    MemoryBlock good;
    ASSERT_TRUE (original.loadFileAsData (good));
    ASSERT_TRUE (menu().loadPreset (original));   // seeds the history, so later loads would record steps
    settleHistory();

    Random random (1234);
    const auto* bytes = static_cast<const uint8*> (good.getData());
    std::vector<std::pair<String, MemoryBlock>> broken;
    for (int i = 0; i < 100; ++i)
    {
        MemoryBlock noise ((size_t) random.nextInt (400));
        random.fillBitsRandomly (noise.getData(), noise.getSize());
        broken.emplace_back ("random", noise);
    }
    for (size_t length = 0; length + 1 < good.getSize(); length += 1 + good.getSize() / 150)
        broken.emplace_back ("truncated to " + String (length), MemoryBlock (bytes, length));
    for (int i = 0; i < 100; ++i)
    {
        MemoryBlock flipped (good);
        const auto at = (size_t) random.nextInt ((int) good.getSize());
        static_cast<uint8*> (flipped.getData())[at] ^= (uint8) (1 << random.nextInt (8));
        broken.emplace_back ("bit flip at " + String ((int) at), flipped);
    }

    const auto target = presetFile ("Broken.vlmrpreset");
    int refused = 0;
    for (const auto& [label, data] : broken)
    {
        SCOPED_TRACE (label);
        const auto before = state();
        const auto steps = undoSteps();
        ASSERT_TRUE (target.replaceWithData (data.getData(), data.getSize()) || data.isEmpty());

        if (! menu().loadPreset (target))
        {
            ++refused;
            EXPECT_EQ (state(), before);
            EXPECT_NE (openAlert(), nullptr);
            closeAlerts();
            settleHistory();
            EXPECT_EQ (undoSteps(), steps);
            continue;
        }

        // A flip inside a number or a name can leave a chunk that reads; what it
        // loads must still be a valid setting for every parameter.
        EXPECT_TRUE (label.startsWith ("bit flip")) << "accepted";
        for (const auto value : values())
            EXPECT_TRUE (value >= 0.0f && value <= 1.0f);
        ASSERT_TRUE (menu().loadPreset (original));
        settleHistory();
    }

    EXPECT_GT (refused, 200);
    std::cout << refused << " of " << broken.size() << " broken presets refused\n";
}

// A preset file nested far deeper than the XML parser's recursion could take
// on a small stack, chosen through "Load Preset...", and a file far larger
// than a preset, whose state chunk reads well: each is refused as it stands.
TEST_F (GUIMenuWindowTest, ADeepNestThroughLoadPresetAndAnOversizedFileAreRefused)
{
    setParameter (0, 0.35f);
    const auto before = state();
    const auto steps = undoSteps();

    const auto nested = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Velmora Mix=\"0.5\">"
                        + String::repeatedString ("<a>", 100000) + String::repeatedString ("</a>", 100000)
                        + "</Velmora>";
    MemoryOutputStream chunk;
    chunk.writeInt (0x21324356);
    chunk.writeInt ((int) nested.getNumBytesAsUTF8());
    chunk << nested;
    chunk.writeByte (0);
    const auto deep = presetFile ("Deep.vlmrpreset");
    ASSERT_TRUE (deep.replaceWithData (chunk.getData(), chunk.getDataSize()));

    bool overwriteAsked = false;
    answerChooser (deep.getFullPathName(), "Open", overwriteAsked);
    choose (menu().buildMenu(), "Load Preset...");
    settleHistory();
    EXPECT_EQ (state(), before);
    EXPECT_EQ (undoSteps(), steps);
    EXPECT_NE (openAlert(), nullptr);
    closeAlerts();

    MemoryBlock oversized;
    processor.params[0]->setValue (0.9f);
    processor.getStateInformation (oversized);
    processor.params[0]->setValue (0.35f);
    oversized.ensureSize ((size_t) GUIMenu::largestPresetFileSize + 1, true);
    const auto large = presetFile ("Large.vlmrpreset");
    ASSERT_TRUE (large.replaceWithData (oversized.getData(), oversized.getSize()));

    EXPECT_FALSE (menu().loadPreset (large));
    settleHistory();
    EXPECT_EQ (state(), before);
    EXPECT_EQ (undoSteps(), steps);
}

TEST_F (GUIMenuWindowTest, CancellingEitherFileChooserChangesNothingAndRecordsNothing)
{
    for (const auto* item : { "Save Preset As...", "Load Preset..." })
    {
        SCOPED_TRACE (item);
        const auto before = state();
        const auto steps = undoSteps();
        String title;

        whileModal ([&] {
            auto* dialog = dynamic_cast<FileChooserDialogBox*> (Component::getCurrentlyModalComponent());
            if (dialog == nullptr)
                return false;
            title = dialog->getName();
            dialog->exitModalState (0);
            return true;
        });
        choose (menu().buildMenu(), item);
        settleHistory();

        EXPECT_EQ (title, String (item).startsWith ("Save") ? "Save Preset" : "Load Preset");
        EXPECT_EQ (state(), before);
        EXPECT_EQ (undoSteps(), steps);
        EXPECT_EQ (presetFolder().getNumberOfChildFiles (File::findFilesAndDirectories), 0);
    }
}

TEST_F (GUIMenuWindowTest, SaveAsAndLoadThroughTheirChoosersAskBeforeOverwriting)
{
    setParameter (0, 0.35f);
    const auto lead = presetFile ("Lead.vlmrpreset");
    bool overwriteAsked = false;

    answerChooser (lead.getFullPathName(), "Save", overwriteAsked);
    choose (menu().buildMenu(), "Save Preset As...");
    ASSERT_TRUE (lead.existsAsFile());
    EXPECT_FALSE (overwriteAsked);
    EXPECT_EQ (processor.presetPath, lead.getFullPathName());

    setParameter (0, 0.9f);
    answerChooser (lead.getFullPathName(), "Save", overwriteAsked);
    choose (menu().buildMenu(), "Save Preset As...");
    EXPECT_TRUE (overwriteAsked);
    MemoryBlock written;
    lead.loadFileAsData (written);
    EXPECT_EQ (written, state());   // it now names itself, as the chunk taken before did

    setParameter (0, 0.1f);
    processor.presetPath.clear();
    answerChooser (lead.getFullPathName(), "Open", overwriteAsked);
    choose (menu().buildMenu(), "Load Preset...");
    EXPECT_FLOAT_EQ (processor.params[0]->getValue(), 0.9f);
    EXPECT_EQ (processor.presetPath, lead.getFullPathName());
}

// A host may close the editor while one of its modal loops runs: the editor is
// deleted from inside each loop, which then ends as its user would end it.
// Nothing may touch the editor afterwards (the sanitizer build sees any use of
// its memory), and the processor keeps its settings.
TEST_F (GUIMenuWindowTest, ClosingTheEditorInsideAModalLoopLeavesItAlone)
{
    ASSERT_TRUE (VersionChecker::getVerCheckFile().replaceWithText ("1.0.3\n\n"));   // the page reads, never fetches
    setParameter (0, 0.4f);
    const auto kept = presetFile ("Kept.vlmrpreset");
    ASSERT_TRUE (menu().savePresetAs (kept));
    setParameter (0, 0.7f);

    // Each loop: how to start it, and how its user ends it once the editor is gone.
    struct Loop
    {
        const char* label;
        std::function<void (MenuFixture&)> start;
        std::function<bool()> endOnceOpen;
    };

    const auto endChooser = [] (const String& fileName, const String& confirmText) {
        return [=] {
            auto* dialog = dynamic_cast<FileChooserDialogBox*> (Component::getCurrentlyModalComponent());
            if (dialog == nullptr)
                return false;
            findChild<FileBrowserComponent> (*dialog)->setFileName (fileName);
            findChild<TextButton> (*dialog, [&] (TextButton& b) { return b.getButtonText() == confirmText; })->triggerClick();
            return true;
        };
    };

    const Loop loops[] {
        { "popup menu", [] (MenuFixture& f) { f.editor->buttonClicked (&f.editor->menuButton); },
          [] { return PopupMenu::dismissAllActiveMenus(), true; } },
        { "about page", [] (MenuFixture& f) { choose (f.menu().buildMenu(), "About Velmora"); },
          [] {
              auto* page = dynamic_cast<GUIAboutPage*> (Component::getCurrentlyModalComponent());
              return page != nullptr && (page->exitModalState (0), true);
          } },
        { "save chooser", [] (MenuFixture& f) { choose (f.menu().buildMenu(), "Save Preset As..."); },
          endChooser ("Closed", "Save") },
        { "load chooser", [] (MenuFixture& f) { choose (f.menu().buildMenu(), "Load Preset..."); },
          endChooser (kept.getFileName(), "Open") },
    };

    for (const auto& loop : loops)
    {
        SCOPED_TRACE (loop.label);
        if (editor == nullptr)
        {
            editor = std::make_unique<VelmoraAudioProcessorEditor> (processor);
            editor->addToDesktop (0);
            editor->setVisible (true);
        }

        const auto before = state();
        const auto modalBefore = Component::getNumCurrentlyModalComponents();
        bool closedInside = false;

        whileModal ([&] {
            if (Component::getNumCurrentlyModalComponents() == modalBefore)
                return false;
            editor.reset();
            closedInside = true;
            whileModal (loop.endOnceOpen);
            return true;
        });
        loop.start (*this);

        EXPECT_TRUE (closedInside);
        EXPECT_EQ (state(), before);
        EXPECT_FALSE (presetFile ("Closed.vlmrpreset").exists());
        EXPECT_FALSE (presetFile ("Closed").exists());
    }

    // The processor still takes a new editor.
    editor = std::make_unique<VelmoraAudioProcessorEditor> (processor);
    EXPECT_FLOAT_EQ (editor->processingKnob.getValue(), 0.7f);
}

// JUCE's own chooser on Linux keeps a typed name as it stands; the preset gets
// its extension, so it is listed and loads.
TEST_F (GUIMenuWindowTest, APresetSavedUnderATypedNameGetsTheExtensionAndIsListed)
{
    setParameter (0, 0.35f);
    bool overwriteAsked = false;
    answerChooser ("Lead Vocal", "Save", overwriteAsked);
    choose (menu().buildMenu(), "Save Preset As...");

    const auto written = presetFile ("Lead Vocal.vlmrpreset");
    EXPECT_TRUE (written.existsAsFile());
    EXPECT_FALSE (presetFile ("Lead Vocal").exists());
    EXPECT_FALSE (overwriteAsked);
    EXPECT_EQ (processor.presetPath, written.getFullPathName());

    const auto lines = describe (menu().buildMenu());
    EXPECT_TRUE (lines.contains ("  Lead Vocal")) << lines.joinIntoString ("\n");
    EXPECT_TRUE (lines.contains ("Update 'Lead Vocal'"));

    setParameter (0, 0.8f);
    choose (*find (menu().buildMenu(), "Presets")->subMenu, "Lead Vocal");
    EXPECT_FLOAT_EQ (processor.params[0]->getValue(), 0.35f);

    // A name that has the extension is kept as it is.
    answerChooser ("Soft.vlmrpreset", "Save", overwriteAsked);
    choose (menu().buildMenu(), "Save Preset As...");
    EXPECT_TRUE (presetFile ("Soft.vlmrpreset").existsAsFile());
    EXPECT_FALSE (presetFile ("Soft.vlmrpreset.vlmrpreset").exists());
}

// The chooser asked nothing about "Lead Vocal", which does not exist; the file
// really written does, so the question is asked about it.
TEST_F (GUIMenuWindowTest, SavingUnderATypedNameAsksBeforeOverwritingThePresetOfThatName)
{
    const auto existing = presetFile ("Lead Vocal.vlmrpreset");
    setParameter (0, 0.2f);
    ASSERT_TRUE (menu().savePresetAs (existing));
    MemoryBlock original;
    ASSERT_TRUE (existing.loadFileAsData (original));

    for (const bool confirm : { false, true })
    {
        SCOPED_TRACE (confirm ? "confirmed" : "declined");
        setParameter (0, confirm ? 0.9f : 0.6f);
        String question;

        whileModal ([&] {
            auto* dialog = dynamic_cast<FileChooserDialogBox*> (Component::getCurrentlyModalComponent());
            if (dialog == nullptr)
                return false;
            findChild<FileBrowserComponent> (*dialog)->setFileName ("Lead Vocal");
            findChild<TextButton> (*dialog, [] (TextButton& b) { return b.getButtonText() == "Save"; })->triggerClick();
            whileModal ([&] {
                auto* alert = openAlert();
                if (alert == nullptr)
                    return false;
                question = alert->getDescription();   // the title and the message
                alert->exitModalState (confirm ? 1 : 0);
                return true;
            });
            return true;
        });
        choose (menu().buildMenu(), "Save Preset As...");

        EXPECT_TRUE (question.contains (existing.getFullPathName())) << question;
        MemoryBlock onDisk;
        existing.loadFileAsData (onDisk);
        EXPECT_EQ (onDisk == original, ! confirm);
        EXPECT_FALSE (presetFile ("Lead Vocal").exists());
    }
}
