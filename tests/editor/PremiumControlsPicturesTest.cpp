#include "editor/PremiumControls.h"
#include "tests/editor/ComponentPictures.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/PanelFixture.h"

#include <gtest/gtest.h>

// Pictures of the panel, for a person to look at: at rest, and with every
// control away from its default. Each must show the two gold panels with the
// controls on them, and the audition field that is chosen lit.
TEST (PremiumControlsPictures, WritesThePanelInAFewStates)
{
    PanelFixture fixture;
    auto& panel = fixture.panel;
    const auto& look = fixture.editor.look;

    auto set = [&fixture] (std::initializer_list<std::pair<ParameterSet::Index, float>> values)
    {
        for (auto [index, value] : values)
            fixture.parameter (index).setValueNotifyingHost (value);
        fixture.settle();
    };

    enum class Lit { none, difference, filter };

    auto writeAndCheck = [&] (const juce::String& name, float scale, Lit lit)
    {
        SCOPED_TRACE (name);
        ComponentPictures::write (panel, name, look.panelColour, scale);
        const auto image = ComponentPictures::paint (panel, scale);
        const auto inPicture = [&] (juce::Rectangle<float> area, juce::Component& in)
        {
            return (panel.getLocalArea (&in, area) * scale).toNearestInt();
        };

        // A corner of each gold panel, beside the controls.
        for (const auto& goldPanel : { panel.topPanel, panel.bottomPanel })
        {
            const auto corner = (goldPanel.reduced (4.0f).withSize (2.0f, 2.0f) * scale).toNearestInt();
            EXPECT_EQ (countPixelsNear (image, corner, look.accentColour, 8), corner.getWidth() * corner.getHeight());
        }

        // The dark fields of the controls on them.
        for (auto* control : std::initializer_list<juce::Component*> { &panel.mix, &panel.quality, &panel.stereoLink,
                                                                      &panel.stereoMode })
            EXPECT_GT (countPixelsNear (image, inPicture (control->getLocalBounds().toFloat().withSize (3.0f, 3.0f)
                                                               .translated (3.0f, 3.0f), *control),
                                        look.backgroundColour, 8), 0);

        // Inside a field, off its text: gold only when it is the chosen one.
        const auto fieldCorner = [&] (juce::Rectangle<float> field)
        {
            return inPicture (field.reduced (field.getHeight() * 0.2f).withSize (2.0f, 2.0f), panel.audition);
        };
        const auto difference = fieldCorner (panel.audition.differenceArea);
        const auto filter = fieldCorner (panel.audition.filterArea);
        EXPECT_EQ (countPixelsNear (image, difference, look.accentColour, 8) > 0, lit == Lit::difference);
        EXPECT_EQ (countPixelsNear (image, filter, look.accentColour, 8) > 0, lit == Lit::filter);
    };

    writeAndCheck ("panel-defaults", 2.0f, Lit::none);
    EXPECT_EQ (panel.mix.shownText(), "100%");

    set ({ { ParameterSet::mix, 0.37f }, { ParameterSet::oversample, 1.0f }, { ParameterSet::audition, 0.5f },
           { ParameterSet::freqLo, 0.6f }, { ParameterSet::freqHi, 0.6f }, { ParameterSet::stereolink, 0.0f },
           { ParameterSet::msencode, 1.0f }, { ParameterSet::hicut, 0.3f }, { ParameterSet::saturation, 0.8f } });
    writeAndCheck ("panel-difference-mid-side-closed-band", 2.0f, Lit::difference);
    EXPECT_EQ (panel.mix.shownText(), "37%");
    EXPECT_EQ (panel.quality.shownText(), "16X");
    EXPECT_EQ (panel.stereoMode.shownText(), "mid | side");
    EXPECT_EQ (panel.stereoLink.shownText(), "0%");

    set ({ { ParameterSet::audition, 1.0f }, { ParameterSet::freqLo, 0.0f }, { ParameterSet::freqHi, 1.0f },
           { ParameterSet::oversample, 0.25f }, { ParameterSet::hicut, 0.0f }, { ParameterSet::saturation, 1.0f } });
    writeAndCheck ("panel-filter-widest-band", 2.0f, Lit::filter);
    EXPECT_EQ (panel.quality.shownText(), "2X");

    // A smaller window: the rows close up and the text shrinks with them.
    fixture.editor.setSize (369, 523);
    fixture.editor.look.setEditorWidth (369.0f);
    fixture.rangeButtons.setBounds (34, 293, 302, 24);
    panel.setBounds (31, 414, 309, 72);
    writeAndCheck ("panel-half-size", 4.0f, Lit::filter);
}
