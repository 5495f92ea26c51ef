// Audio cues: a cue fires once per rise of its flag, through the element's register when it has one,
// else by name through the sound table; with neither it is reported at each rise.

#include "support/AudioTestWorld.h"

#include "audio/AudioCue.h"
#include "audio/UIAudioLookup.h"
#include "ui/UIRegister.h"

#include "Engine/Audio/AudioSystem.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
using AudioTestWorld::AudioTest;

// Drives AudioCue components through SetPlay and judges the outcome by how often the expected
// event path started, or by the errors captured in the log. MakeCue builds a cue on a child object
// and attaches neither a sound table nor a register, so each test wires up just the combination it
// examines before the first SetPlay.
class AudioCueTest : public AudioTest
{
protected:
    AudioCue* MakeCue(const char* cue)
    {
        Engine::GameObject* parent = Engine::GameObject::Create("Panel");
        Engine::GameObject* holder = Engine::GameObject::Create("Badge", parent->GetTransform());
        auto* component = holder->AddComponent<AudioCue>();
        component->m_AudioCue = AnimationKey(cue);
        return component;
    }
};

TEST_F(AudioCueTest, ACueFiresOncePerRise)
{
    UIAudioLookup& sounds = MakeLookup();
    AudioCue* cue = MakeCue("HUD_IconAppear");
    cue->m_UIAudioLookup = &sounds;
    // The cue begins unset, so the samples at index 0, 5 and 7 are the rises: three starts from
    // eight calls. Repeated true values and falls add nothing, and the final true is what GetPlay
    // reports.
    const bool samples[] = {true, true, true, false, false, true, false, true};
    for (const bool sample : samples)
        cue->SetPlay(sample);
    EXPECT_EQ(Starts("event:/Presentation/HUD/IconAppear"), 3);
    EXPECT_TRUE(cue->GetPlay());
}

TEST_F(AudioCueTest, ARegisterTakesPrecedenceAndACueWithNeitherIsReported)
{
    UIAudioLookup& sounds = MakeLookup();
    AudioCue* both = MakeCue("HUD_IconAppear");
    both->m_UIAudioLookup = &sounds;
    both->m_UIRegister = both->GetGameObject()->AddComponent<UIRegister>();
    both->SetPlay(true);
    EXPECT_EQ(Starts("event:/Presentation/HUD/IconAppear"), 0)
        << "the register raises it; the table is not asked";

    Engine::LogCapture log;
    AudioCue* neither = MakeCue("HUD_IconAppear");
    neither->SetPlay(true);
    neither->SetPlay(false);
    // The fall in between arms the cue again, so this second rise reports a second error. The path
    // Panel/Badge comes from the parent and holder that MakeCue creates.
    neither->SetPlay(true);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "Audio cue could not play.  No Register or audio lookup: Panel/Badge"));
}
} // namespace
