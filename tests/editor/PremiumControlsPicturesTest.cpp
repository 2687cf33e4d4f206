#include "editor/PremiumControls.h"
#include "tests/editor/ComponentPictures.h"
#include "tests/editor/PanelFixture.h"

#include <gtest/gtest.h>

// Pictures of the panel, for a person to look at: at rest, and with every
// control away from its default.
TEST (PremiumControlsPictures, WritesThePanelInAFewStates)
{
    PanelFixture fixture;
    auto& panel = fixture.panel;
    const auto panelColour = fixture.editor.look.panelColour;

    auto set = [&fixture] (std::initializer_list<std::pair<ParameterSet::Index, float>> values)
    {
        for (auto [index, value] : values)
            fixture.parameter (index).setValueNotifyingHost (value);
        fixture.settle();
    };

    ComponentPictures::write (panel, "panel-defaults", panelColour, 2.0f);

    set ({ { ParameterSet::mix, 0.37f }, { ParameterSet::oversample, 1.0f }, { ParameterSet::audition, 0.5f },
           { ParameterSet::freqLo, 0.6f }, { ParameterSet::freqHi, 0.6f }, { ParameterSet::stereolink, 0.0f },
           { ParameterSet::msencode, 1.0f }, { ParameterSet::hicut, 0.3f }, { ParameterSet::saturation, 0.8f } });
    ComponentPictures::write (panel, "panel-difference-mid-side-closed-band", panelColour, 2.0f);

    set ({ { ParameterSet::audition, 1.0f }, { ParameterSet::freqLo, 0.0f }, { ParameterSet::freqHi, 1.0f },
           { ParameterSet::oversample, 0.25f }, { ParameterSet::hicut, 0.0f }, { ParameterSet::saturation, 1.0f } });
    ComponentPictures::write (panel, "panel-filter-widest-band", panelColour, 2.0f);

    // A smaller window: the rows close up and the text shrinks with them.
    fixture.editor.setSize (369, 523);
    fixture.editor.look.setEditorWidth (369.0f);
    fixture.rangeButtons.setBounds (34, 293, 302, 24);
    panel.setBounds (31, 414, 309, 72);
    ComponentPictures::write (panel, "panel-half-size", panelColour, 4.0f);

    EXPECT_TRUE (juce::File (VELMORA_PICTURES_FOLDER).getChildFile ("panel-defaults.png").existsAsFile());
}
