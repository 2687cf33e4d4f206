/*
 * Checks how the settings are read, cached and written back, and which per-user folders get
 * created on the way. The fixture points HOME at an empty folder and clears the shared settings
 * cache, so the first getSettings() in a test reads the file and later ones answer from the cache.
 * Entry 0 is the uiscale value and entry 1 the checkforupdates value, with 0.52 and 1 as their
 * defaults.
 */
#include "support/Enums.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
    using Settings = std::vector<juce::String>;

    // Each test starts as a freshly loaded module: an empty settings cache and an
    // empty per-user folder.
    class EnumsTest : public testing::Test
    {
    protected:
        void SetUp() override { Enums::_settings.clear(); }
        // The cache outlives the fixture, so it is emptied here too, before home deletes the
        // folder it was read from.
        void TearDown() override { Enums::_settings.clear(); }

        juce::File makerFolder() const { return home.getApplicationDataFolder().getChildFile ("Corvanel"); }
        juce::File productFolder() const { return makerFolder().getChildFile ("Velmora"); }
        juce::File settingsFile() const { return productFolder().getChildFile ("settings.txt"); }

        TemporaryHome home;
    };

    struct SettingsFileCase
    {
        const char* name;
        std::string content;
        Settings expected;
    };

    // gtest finds this by argument-dependent lookup and prints the case's name in a failure
    // instead of the struct's raw bytes.
    std::ostream& operator<< (std::ostream& stream, const SettingsFileCase& testCase)
    {
        return stream << testCase.name;
    }

    class SettingsFileContent : public EnumsTest,
                                public testing::WithParamInterface<SettingsFileCase> {};
}

TEST_F (EnumsTest, MissingSettingsFileIsCreatedEmptyAndGivesTheDefaults)
{
    EXPECT_EQ (Enums::getSettings(), (Settings { "0.52", "1" }));
    ASSERT_TRUE (settingsFile().existsAsFile());
    EXPECT_EQ (settingsFile().getSize(), 0);
}

TEST_P (SettingsFileContent, GivesTheExpectedEntries)
{
    writeBytes (settingsFile(), GetParam().content);
    EXPECT_EQ (Enums::getSettings(), GetParam().expected);
}

// In the malformed case no line is a known lower-case key with exactly one colon: the bare uiscale
// has none, uiscale:0.9:1 has two and other is unknown, so both defaults stay. An empty value is
// kept as an empty string and does not fall back to the default.
INSTANTIATE_TEST_SUITE_P (EnumsTest, SettingsFileContent, testing::Values (
    SettingsFileCase { "GoodLines", "uiscale:0.75\ncheckforupdates:0", { "0.75", "0" } },
    SettingsFileCase { "CrLfLines", "uiscale:0.75\r\ncheckforupdates:0\r\n", { "0.75", "0" } },
    SettingsFileCase { "MalformedLinesIgnored",
                       "uiscale\nuiscale:0.9:1\n:\nUIScale:0.8\ncheckForUpdates:0\nother:1", { "0.52", "1" } },
    SettingsFileCase { "EmptyValue", "checkforupdates:", { "0.52", "" } },
    SettingsFileCase { "LaterLineWins", "uiscale:0.6\nuiscale:0.7", { "0.7", "1" } }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST_F (EnumsTest, CacheIgnoresLaterFileChangesAndTheNextWriteReplacesThem)
{
    writeBytes (settingsFile(), "uiscale:0.75");
    Enums::getSettings();

    writeBytes (settingsFile(), "uiscale:0.9\ncheckforupdates:0");
    EXPECT_EQ (Enums::getSettings(), (Settings { "0.75", "1" }));

    // The write takes entry 0 from the cache, so the file ends up with 0.75 and the 0.9 written in
    // between is lost.
    Enums::setSetting (1, "0");
    EXPECT_EQ (readBytes (settingsFile()), "uiscale:0.75\r\ncheckforupdates:0");
}

TEST_F (EnumsTest, SetSettingWritesExactlyTwoCrLfLines)
{
    Enums::setSetting (0, "0.6");

    EXPECT_EQ (Enums::getSettings(), (Settings { "0.6", "1" }));
    EXPECT_EQ (readBytes (settingsFile()), "uiscale:0.6\r\ncheckforupdates:1");
}

TEST_F (EnumsTest, SetSettingWithAnotherIndexChangesNothing)
{
    Enums::setSetting (0, "0.6");
    const auto written = readBytes (settingsFile());

    // Only 0 and 1 are entries; -1 and 2 are their nearest neighbours on either side.
    for (int index : { -1, 2, 100 })
        Enums::setSetting (index, "7");

    EXPECT_EQ (Enums::getSettings(), (Settings { "0.6", "1" }));
    EXPECT_EQ (readBytes (settingsFile()), written);
}

TEST_F (EnumsTest, MakerFolderAloneIsNotCreated)
{
    EXPECT_EQ (Enums::getCorvanelFolder ({}), makerFolder());
    EXPECT_FALSE (makerFolder().exists());

    EXPECT_EQ (Enums::getCorvanelFolder ("Velmora"), productFolder());
    EXPECT_TRUE (productFolder().isDirectory());
}

TEST_F (EnumsTest, PresetFolderIsCreatedWithItsParents)
{
    EXPECT_EQ (Enums::getPresetFolder(), productFolder().getChildFile ("Presets"));
    EXPECT_TRUE (productFolder().getChildFile ("Presets").isDirectory());
}

TEST_F (EnumsTest, ReadingSettingsCreatesNoPresetFolder)
{
    Enums::getSettings();

    EXPECT_TRUE (productFolder().isDirectory());
    EXPECT_FALSE (productFolder().getChildFile ("Presets").exists());
}
