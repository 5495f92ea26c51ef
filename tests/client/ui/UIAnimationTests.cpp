/*
 * Checks UI animation from its keys and curves to the animator that plays clips and the property
 * kinds that write values into components. A clip ties a target path and a property to a float or
 * object curve, an animator holds it as a named state, and playing, stepping or ending that state
 * writes to the targets found. The animator tests share one button whose alpha shows how far a
 * state has run. The property tests write through an animator or the property itself, then read
 * the component back. The key test alone runs without the screen harness.
 */
#include "ScreenTestHarness.h"

#include "audio/AudioCue.h"
#include "core/AnimationKey.h"
#include "ui/AnimationCurveObject.h"
#include "ui/AnimationCurveReferenceObject.h"
#include "ui/ILerpFloat.h"
#include "ui/UIAnimationClip.h"
#include "ui/UIAnimationProperties.h"
#include "ui/UIAnimator.h"
#include "ui/UIGreyscale.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"

#include "Engine/Animation/NameHash.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"

#include <any>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>

namespace
{
using UITestSupport::ScreenTest;

// ---- keys --------------------------------------------------------------------------------------

TEST(AnimationKey, IdentityIsTheNameHashAlone)
{
    const AnimationKey open("Open");
    EXPECT_EQ(open, AnimationKey(std::string("Open")));
    EXPECT_EQ(open.Hash(), Engine::Animation::StringToHash("Open")) << "the animation controllers' id";
    EXPECT_EQ(static_cast<std::int32_t>(open), open.Hash());
    EXPECT_NE(open, AnimationKey("Close"));

    // Two texts whose hashes collide are the same key everywhere.
    const AnimationKey plumless("plumless");
    // These two words are a well-known CRC-32 collision, so the equality and the table lookup show
    // that both the operator and the hasher ignore the text.
    const AnimationKey buckeroo("buckeroo");
    EXPECT_EQ(plumless, buckeroo);
    std::unordered_map<AnimationKey, int> table{{plumless, 1}};
    EXPECT_EQ(table.count(buckeroo), 1u);
    EXPECT_EQ(plumless.ToString(), "plumless") << "the text serves for printing";

    EXPECT_EQ(AnimationKey::Empty.Hash(), 0);
    EXPECT_FALSE(AnimationKey::Empty.Valid());
    EXPECT_FALSE(AnimationKey("   ").Valid());
    EXPECT_TRUE(open.Valid());
    // The any must hold an AnimationKey; a std::string with the same letters is not converted
    // first.
    EXPECT_TRUE(open.Equals(std::any(AnimationKey("Open"))));
    EXPECT_FALSE(open.Equals(std::any(std::string("Open")))) << "a text is not a key";
}

class AnimationAssetTest : public ScreenTest
{
protected:
    Options GetOptions() const override { return {.BootflowComplete = true, .MakeCanvas = false}; }
};

// Identity follows the stored hash, not the text: the key prints as Renamed yet equals Original.
// Hashing the text again would break the first of the two checks.
TEST_F(AnimationAssetTest, AStoredKeyKeepsTheHashItWasAuthoredWith)
{
    // A key with a hash of its own (as files store them) is not recomputed.
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    auto* entry = holder->AddComponent<UIRegister>();
    entry->SetRegisterKeys({AnimationKey("Renamed", Engine::Animation::StringToHash("Original"))});
    EXPECT_EQ(entry->GetPath().front(), AnimationKey("Original"));
    EXPECT_EQ(entry->ToString(), "Renamed");
}

// Evaluate gives the object of the latest key at or before the time, with no blending: 0.25 still
// gives A, and exactly 0.5 already gives B. A time before the first key gets the last object, not
// the first, so -0.1 yields C just as 7.0 does.
TEST_F(AnimationAssetTest, AReferenceCurveStepsAtItsKeyTimesAndGivesTheLastObjectOutsideThem)
{
    Engine::UI::Sprite* a = Engine::UI::Sprite::Create("A", {1, 1});
    Engine::UI::Sprite* b = Engine::UI::Sprite::Create("B", {1, 1});
    Engine::UI::Sprite* c = Engine::UI::Sprite::Create("C", {1, 1});
    auto* frames = Engine::DataAsset::Create<AnimationCurveReferenceObject>();
    frames->SetKeyframes({{0.0f, a}, {0.5f, b}, {1.0f, c}});
    const struct
    {
        float Time;
        Engine::Object* Expected;
    } cases[] = {{0.25f, a}, {0.5f, b}, {1.0f, c}, {7.0f, c}, {-0.1f, c}};
    for (const auto& item : cases)
    {
        EXPECT_EQ(frames->Evaluate(item.Time), item.Expected) << "t = " << item.Time;
    }
    auto* single = Engine::DataAsset::Create<AnimationCurveReferenceObject>();
    single->SetKeyframes({{0.3f, b}});
    EXPECT_EQ(single->Evaluate(0.0f), b);
    EXPECT_EQ(single->Evaluate(9.0f), b);
}

TEST_F(AnimationAssetTest, TheBundledCurveAssetsTakeTheirLastKeyAsTheirLength)
{
    auto* fade = Engine::Resources::Load<AnimationCurveObject>("ui/curves/Fade");
    ASSERT_NE(fade, nullptr);
    // length() counts keys while Length() is a time in seconds. The count is asserted because the
    // next line uses it to index the last key.
    ASSERT_EQ(fade->length(), 2);
    EXPECT_FLOAT_EQ(fade->keys()[fade->length() - 1].Time, 0.25f);
    EXPECT_FLOAT_EQ(fade->Length(), 0.25f);
    EXPECT_FLOAT_EQ(fade->Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(fade->Evaluate(0.25f), 1.0f);
    auto* clip = Engine::Resources::Load<UIAnimationClip>("ui/clips/PopupPushIn");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Curves().size(), 4u);
}

// ---- the animator --------------------------------------------------------------------------------

class UIAnimatorTest : public ScreenTest
{
protected:
    Options GetOptions() const override { return {.BootflowComplete = true, .MakeCanvas = false}; }

    void SetUp() override
    {
        // An overriding SetUp replaces the base one, so the harness must be started explicitly.
        ScreenTest::SetUp();
        Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Create("Button");
        m_Object = rect->GetGameObject();
        m_Group = m_Object->AddComponent<Engine::UI::CanvasGroup>();
        m_Register = m_Object->AddComponent<UIRegister>();
        // The register was live before it had keys or a registry. Both are set first, and
        // switching it off and on then enters it under the path Hud, Button.
        m_Register->SetRegisterKeys({"Hud", "Button"});
        m_Register->SetRegistry(Registry());
        m_Register->SetEnabled(false); // registers again with its keys
        m_Register->SetEnabled(true);
        m_Animator = m_Object->AddComponent<UIAnimator>();
        // Playing a key raises its event at this register's path, so the animator has to know the
        // register.
        m_Animator->SetUIRegister(m_Register);
        m_Animator->SetUnscaledTime(false);
        // The clip arguments are target path, property kind, seconds, start value and end value.
        // An empty path means the animator's own object.
        m_Animator->AddState("Open", MakeClip("", "Alpha", 1.0f, 0.0f, 1.0f));
        m_Animator->AddState("Close", MakeClip("", "Alpha", 0.5f, 1.0f, 0.0f));
        m_Animator->AddState("Snap", MakeClip("", "Alpha", 0.0f, 0.3f, 0.3f));
        // Its 2 s and constant 0.5 differ from the first Open in length and value, so picking it
        // by mistake would show.
        m_Animator->AddState("Open", MakeClip("", "Alpha", 2.0f, 0.5f, 0.5f)); // a second "Open": never used
    }
    int EventsAt(const AnimationKey& key)
    {
        int count = 0;
        auto callback = UIRegistry::MakeCallback([&count](Engine::Transform*) { ++count; });
        m_Callbacks.push_back(callback);
        Registry()->AddEvent(key, m_Register->GetPath(), callback);
        return count;
    }
    float Alpha() const { return m_Group->GetAlpha(); }

    Engine::GameObject* m_Object = nullptr;
    Engine::UI::CanvasGroup* m_Group = nullptr;
    UIRegister* m_Register = nullptr;
    UIAnimator* m_Animator = nullptr;
    std::vector<UIRegistry::Callback> m_Callbacks;
};

// PlayAnim raises the event and applies the first frame before it returns; the callback waits for
// the timer. After 63 frames of 1/64 s alpha is 63/64, and the 64th brings the 1 s timer to
// exactly 0, which runs the callback and leaves the last value in place.
TEST_F(UIAnimatorTest, PlayingRaisesTheKeyFirstThenRunsTheStateToItsEndAndHoldsIt)
{
    std::vector<std::string> order;
    auto heard = UIRegistry::MakeCallback(
        [&](Engine::Transform* t) { order.push_back(t == m_Object->GetTransform() ? "event" : "wrong"); });
    Registry()->AddEvent("Open", m_Register->GetPath(), heard);
    EXPECT_TRUE(m_Animator->PlayAnim("Open", [&] { order.push_back("finished"); }));
    EXPECT_EQ(order, std::vector<std::string>{"event"});
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "the first frame at once";
    EXPECT_TRUE(m_Animator->IsAnimating());
    EXPECT_FLOAT_EQ(m_Animator->GetAnimTime("Open"), 1.0f) << "the first state of a key is the one used";

    // Frames of 1/64 s add up exactly.
    Runtime().AdvanceFrames(63, 1.0f / 64.0f);
    EXPECT_EQ(order.size(), 1u);
    EXPECT_FLOAT_EQ(Alpha(), 63.0f / 64.0f);
    Runtime().AdvanceFrames(1, 1.0f / 64.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"event", "finished"})) << "in the frame the timer reaches 0";
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(m_Animator->IsAnimating());
    EXPECT_TRUE(m_Animator->IsInState("Open")) << "in state after it has finished";
    Frames(10);
    EXPECT_EQ(order.size(), 2u);
    // The listener captures locals by reference, so it leaves the registry before they go out of
    // scope.
    Registry()->RemoveEvent("Open", m_Register->GetPath(), heard);
}

// With no time to run, PlayAnim itself applies the final value and runs the callback, so whatever
// the callback touches must be ready before the call.
TEST_F(UIAnimatorTest, AStateOfLengthZeroFinishesBeforePlayReturns)
{
    bool finished = false;
    EXPECT_TRUE(m_Animator->PlayAnim("Snap", [&] { finished = true; }));
    EXPECT_TRUE(finished);
    EXPECT_FALSE(m_Animator->IsAnimating());
    EXPECT_FLOAT_EQ(Alpha(), 0.3f);
}

// Playing a key that has no state returns false and leaves the running state, its timer and its
// callback alone, though listeners are still told. Open is 0.1 s into its 1 s when Wiggle is
// tried, and the last 60 frames carry it past its end.
TEST_F(UIAnimatorTest, AKeyWithoutAStateIsStillAnEventButChangesNothing)
{
    bool called = false;
    m_Animator->PlayAnim("Open", [&] { called = true; });
    Frames(6);
    int heard = 0;
    auto count = UIRegistry::MakeCallback([&](Engine::Transform*) { ++heard; });
    Registry()->AddEvent("Wiggle", m_Register->GetPath(), count);
    EXPECT_FALSE(m_Animator->PlayAnim("Wiggle", [] {}));
    EXPECT_EQ(heard, 1) << "its event still fires";
    EXPECT_TRUE(m_Animator->IsInState("Open"));
    EXPECT_TRUE(m_Animator->IsAnimating());
    m_Animator->StopAnim("Wiggle");
    EXPECT_FALSE(called) << "StopAnim of a missing state leaves the callback pending";
    EXPECT_EQ(m_Animator->GetAnimTime("Wiggle"), 0.0f);
    Frames(60);
    EXPECT_TRUE(called);
    Registry()->RemoveEvent("Wiggle", m_Register->GetPath(), count);
}

// Starting Close without a callback discards the one given with Open, so code waiting for Open to
// finish is never told.
TEST_F(UIAnimatorTest, PlayingAnotherStateDropsThePendingCallbackAndStepsAreCapped)
{
    int openFinished = 0;
    m_Animator->PlayAnim("Open", [&] { ++openFinished; });
    Frames(3);
    m_Animator->PlayAnim("Close");
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "the new state starts at its first frame";
    Runtime().Tick(0.2f);
    // Close falls from 1 to 0 in 0.5 s, so the capped step of 0.05 s is a tenth of it and alpha
    // becomes 0.9. An uncapped 0.2 s would give 0.6.
    EXPECT_NEAR(Alpha(), 0.9f, 1e-4f) << "a 0.2 s frame advances 0.05 s only";
    Frames(60);
    EXPECT_EQ(openFinished, 0);
}

// EndAnim and BeginAnim jump to a state's last or first frame and leave the callback alone;
// StopAnim jumps to the last frame and runs it. The pending callback belongs to the animator, not
// to a state: the one given with Open is called by stopping Close.
TEST_F(UIAnimatorTest, EndAndBeginApplyAFrameSilentlyAndStopCallsThePendingCallback)
{
    int finished = 0;
    m_Animator->PlayAnim("Open", [&] { ++finished; });
    Frames(3);
    m_Animator->EndAnim("Open");
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(m_Animator->IsAnimating());
    EXPECT_EQ(finished, 0) << "EndAnim leaves the callback pending";
    m_Animator->BeginAnim("Close");
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(m_Animator->IsInState("Close"));
    m_Animator->StopAnim("Close");
    EXPECT_EQ(finished, 1) << "a later StopAnim of any existing state calls it";
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(UIAnimatorTest, ACallbackThatPlaysAnotherStateShowsItsFirstFrameInTheSameStep)
{
    m_Animator->PlayAnim("Close", [&] { m_Animator->PlayAnim("Open"); });
    // Thirty frames of 1/60 s are the whole 0.5 s of Close. Its callback starts Open within the
    // last of them, so Open has not advanced yet.
    Frames(30);
    EXPECT_TRUE(m_Animator->IsInState("Open"));
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "Open's first frame, not Close's last";
}

TEST_F(UIAnimatorTest, GameTimeOrRealTimeAndADisabledAnimatorWaits)
{
    Engine::Time::SetTimeScale(0.0f);
    m_Animator->PlayAnim("Close");
    Frames(60);
    EXPECT_TRUE(m_Animator->IsAnimating()) << "game time stands still";
    // The clock is changed in the middle of a play: the state keeps its position and now advances
    // 15 / 60 = 0.25 s, half of Close.
    m_Animator->SetUnscaledTime(true);
    Frames(15);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-3f);
    // Disabling pauses without resetting, so the remaining 0.25 s plays once the animator is
    // enabled again.
    m_Animator->SetEnabled(false);
    Frames(30);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-3f) << "a disabled animator does not step";
    m_Animator->SetEnabled(true);
    Frames(15);
    EXPECT_FALSE(m_Animator->IsAnimating());
    // The time scale is global engine state, so the test puts it back itself.
    Engine::Time::SetTimeScale(1.0f);
}

// The length is that of the longest curve, bound or not: 3 s from the missing child against 1 s
// from the alpha curve. The state itself keeps just the bound curve.
TEST_F(UIAnimatorTest, ACurveWhoseTargetIsMissingStillCountsTowardsTheLength)
{
    auto* clip = Engine::DataAsset::Create<UIAnimationClip>();
    auto* alpha = Engine::Resources::Load<UIAnimationProperty>("ui/properties/Alpha");
    // An entry is target path, property, float curve and object curve, with null for the form not
    // used. Linear takes start time, start value, end time and end value.
    clip->SetCurves(
        {{"NoSuchChild", alpha, AnimationCurveObject::Create(Engine::AnimationCurve::Linear(0, 0, 3, 1)),
          nullptr},
         {"", alpha, AnimationCurveObject::Create(Engine::AnimationCurve::Linear(0, 0, 1, 1)), nullptr}});
    m_Animator->AddState("Long", clip);
    EXPECT_FLOAT_EQ(m_Animator->GetAnimTime("Long"), 3.0f);
    EXPECT_EQ(m_Animator->GetState("Long")->Curves().size(), 1u);
}

// Close ends near frame 30, so 40 frames leave about ten in which a callback that was kept would
// run again. The exception must also stay inside the frame step, or the test would end at Frames.
TEST_F(UIAnimatorTest, AThrowingCallbackIsNotCalledAgain)
{
    int calls = 0;
    m_Animator->PlayAnim("Close",
                         [&]
                         {
                             ++calls;
                             throw std::runtime_error("presentation failed");
                         });
    Frames(40);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(m_Animator->IsAnimating());
}

// ---- the 26 property kinds ---------------------------------------------------------------------------

class LerpTarget : public Engine::Behaviour, public ILerpFloat
{
public:
    float GetLerpFloat() const override { return m_Value; }
    void SetLerpFloat(float value) override { m_Value = value; }
    // Public so that the case table can read the stored value without going through the interface.
    float m_Value = 0.0f;
};

class PropertyKindTest : public ScreenTest
{
protected:
    Options GetOptions() const override { return {.BootflowComplete = true, .MakeCanvas = false}; }

    // A UI element carrying every target a kind can drive.
    struct Element
    {
        // The components sit on one object, so a curve with an empty path finds them there.
        Engine::UI::RectTransform* Rect = nullptr;
        Engine::GameObject* Object = nullptr;
        Engine::UI::CanvasGroup* Group = nullptr;
        Engine::UI::Image* Image = nullptr;
        UIGreyscale* Greyscale = nullptr;
        LerpTarget* Lerp = nullptr;
        AudioCue* Cue = nullptr;
    };
    Element MakeElement()
    {
        Element e;
        e.Rect = Engine::UI::RectTransform::Create("Element" + std::to_string(++m_Serial));
        e.Rect->SetSizeDelta({100.0f, 40.0f});
        e.Object = e.Rect->GetGameObject();
        e.Group = e.Object->AddComponent<Engine::UI::CanvasGroup>();
        e.Image = e.Object->AddComponent<Engine::UI::Image>();
        e.Greyscale = e.Object->AddComponent<UIGreyscale>();
        e.Lerp = e.Object->AddComponent<LerpTarget>();
        e.Cue = e.Object->AddComponent<AudioCue>();
        return e;
    }
    // A state of one constant curve of the kind on the object, applied at once; false when the curve
    // found no target (the state is then empty).
    bool Apply(const std::string& kind, float value, Engine::GameObject* object)
    {
        UIAnimator* animator = object->GetComponent<UIAnimator>();
        if (animator == nullptr)
        {
            animator = object->AddComponent<UIAnimator>();
        }
        // The first state of a key wins, so the serial number keeps names distinct; a repeated
        // name would apply the earlier call's value.
        const std::string state = kind + std::to_string(++m_Serial);
        // Equal start and end values over 0 s make a constant, which EndAnim writes without
        // waiting for a frame.
        animator->AddState(state, MakeClip("", kind, 0.0f, value, value));
        animator->EndAnim(state);
        // A state drops curves that found no target, so an empty list means the kind had nothing
        // to drive.
        return !animator->GetState(state)->Curves().empty();
    }
    static UIAnimationProperty* Kind(const std::string& kind)
    {
        return Engine::Resources::Load<UIAnimationProperty>("ui/properties/" + kind);
    }

    int m_Serial = 0;
};

TEST_F(PropertyKindTest, EveryFloatKindWritesItsValueToItsTarget)
{
    struct Case
    {
        const char* Kind;
        float Value;
        std::function<float(const Element&)> Read;
    };
    // The readers go to the component and not back through the property, so a write to the wrong
    // field is caught.
    const Case cases[] = {
        {"Alpha", 0.25f, [](const Element& e) { return e.Group->GetAlpha(); }},
        {"AnchoredPositionX", 12.0f, [](const Element& e) { return e.Rect->GetAnchoredPosition().x; }},
        {"AnchoredPositionY", -7.0f, [](const Element& e) { return e.Rect->GetAnchoredPosition().y; }},
        {"AnchorMaxX", 0.9f, [](const Element& e) { return e.Rect->GetAnchorMax().x; }},
        {"AnchorMaxY", 0.8f, [](const Element& e) { return e.Rect->GetAnchorMax().y; }},
        {"AnchorMinX", 0.1f, [](const Element& e) { return e.Rect->GetAnchorMin().x; }},
        {"AnchorMinY", 0.2f, [](const Element& e) { return e.Rect->GetAnchorMin().y; }},
        {"ColorA", 0.5f, [](const Element& e) { return e.Image->GetColor().a; }},
        {"ColorB", 0.4f, [](const Element& e) { return e.Image->GetColor().b; }},
        {"ColorG", 0.3f, [](const Element& e) { return e.Image->GetColor().g; }},
        {"ColorR", 0.2f, [](const Element& e) { return e.Image->GetColor().r; }},
        {"GreyscaleValue", 0.75f, [](const Element& e) { return e.Greyscale->GetGreyscale(); }},
        {"LerpFloat", 0.6f, [](const Element& e) { return e.Lerp->m_Value; }},
        {"LocalRotationX", 30.0f,
         [](const Element& e) { return e.Object->GetTransform()->GetLocalEulerAngles().x; }},
        {"LocalRotationY", 40.0f,
         [](const Element& e) { return e.Object->GetTransform()->GetLocalEulerAngles().y; }},
        {"LocalRotationZ", 50.0f,
         [](const Element& e) { return e.Object->GetTransform()->GetLocalEulerAngles().z; }},
        {"LocalScaleX", 3.0f, [](const Element& e) { return e.Object->GetTransform()->GetLocalScale().x; }},
        {"LocalScaleY", 2.0f, [](const Element& e) { return e.Object->GetTransform()->GetLocalScale().y; }},
        {"LocalScaleZ", 4.0f, [](const Element& e) { return e.Object->GetTransform()->GetLocalScale().z; }},
        {"SizeDeltaX", 150.0f, [](const Element& e) { return e.Rect->GetSizeDelta().x; }},
        {"SizeDeltaY", 60.0f, [](const Element& e) { return e.Rect->GetSizeDelta().y; }},
    };
    for (const Case& item : cases)
    {
        // A fresh element per case keeps one kind's write from hiding a failure in the next.
        const Element e = MakeElement();
        ASSERT_TRUE(Apply(item.Kind, item.Value, e.Object)) << item.Kind << " found its target";
        EXPECT_NEAR(item.Read(e), item.Value, 1e-3f) << item.Kind;
    }
}

// On means strictly greater than zero: 0.0001 sets the flag, while 0 and -1 clear it. A curve
// rising from 0 to 1 therefore switches the flag on right after its start, not halfway.
TEST_F(PropertyKindTest, FlagKindsAreSetOnlyAboveZero)
{
    struct Case
    {
        const char* Kind;
        std::function<bool(const Element&)> Read;
    };
    const Case cases[] = {
        {"Active", [](const Element& e) { return e.Object->GetActiveSelf(); }},
        {"CanvasGroupBlocksRaycast", [](const Element& e) { return e.Group->GetBlocksRaycasts(); }},
        {"CanvasGroupInteractable", [](const Element& e) { return e.Group->GetInteractable(); }},
        {"PlayAudioCue", [](const Element& e) { return e.Cue->GetPlay(); }},
    };
    for (const Case& item : cases)
    {
        for (const auto& [value, expected] :
             {std::pair{0.0f, false}, std::pair{0.0001f, true}, std::pair{-1.0f, false}})
        {
            const Element e = MakeElement();
            UIAnimationProperty* kind = Kind(item.Kind);
            // Uses the property directly, so no animator sits on the element when Active switches
            // that very object off.
            Engine::Object* target = kind->GetObject(e.Object->GetTransform());
            ASSERT_NE(target, nullptr) << item.Kind;
            kind->Apply(target, value);
            EXPECT_EQ(item.Read(e), expected) << item.Kind << " given " << value;
        }
    }
}

// Several curves may drive parts of the same colour or vector, which works only if a write leaves
// the other parts alone.
TEST_F(PropertyKindTest, OneChannelOrAxisChangesAndTheRestStays)
{
    Element e = MakeElement();
    Apply("ColorA", 0.5f, e.Object);
    const Engine::Color color = e.Image->GetColor();
    EXPECT_FLOAT_EQ(color.r, 1.0f);
    EXPECT_FLOAT_EQ(color.g, 1.0f);
    EXPECT_FLOAT_EQ(color.b, 1.0f);
    EXPECT_FLOAT_EQ(color.a, 0.5f);

    Apply("LocalScaleY", 2.0f, e.Object);
    const Engine::Vector3 scale = e.Object->GetTransform()->GetLocalScale();
    EXPECT_FLOAT_EQ(scale.x, 1.0f);
    EXPECT_FLOAT_EQ(scale.y, 2.0f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);

    // Anchor kinds keep the size delta.
    e.Rect->SetAnchorMax({0.5f, 0.5f});
    // A rect's real size is its size delta plus the span between its anchors, so under a parent
    // the unchanged delta of 100 goes with a wider element.
    Apply("AnchorMaxX", 1.0f, e.Object);
    EXPECT_FLOAT_EQ(e.Rect->GetSizeDelta().x, 100.0f);
    EXPECT_FLOAT_EQ(e.Rect->GetSizeDelta().y, 40.0f);
    EXPECT_FLOAT_EQ(e.Rect->GetAnchorMax().y, 0.5f);
}

TEST_F(PropertyKindTest, ImageSpriteTakesObjectsAndClearsTheSpriteForAnythingElse)
{
    Element e = MakeElement();
    UIAnimationProperty* sprite = Kind("ImageSprite");
    Engine::Object* image = sprite->GetObject(e.Object->GetTransform());
    ASSERT_EQ(image, e.Image);
    Engine::UI::Sprite* coin = Engine::UI::Sprite::Create("Coin", {64, 64});
    sprite->Apply(image, coin);
    EXPECT_EQ(e.Image->GetSprite(), coin);
    // A component is an object but not a sprite; the image loses the coin instead of keeping it.
    sprite->Apply(image, e.Greyscale);
    EXPECT_EQ(e.Image->GetSprite(), nullptr) << "not a sprite: cleared";

    // A stepped sprite curve through a clip.
    auto* frames = Engine::DataAsset::Create<AnimationCurveReferenceObject>();
    frames->SetKeyframes({{0.0f, coin}, {0.5f, nullptr}});
    auto* clip = Engine::DataAsset::Create<UIAnimationClip>();
    clip->SetCurves({{"", sprite, nullptr, frames}});
    auto* animator = e.Object->AddComponent<UIAnimator>();
    animator->AddState("Blink", clip);
    // Playing shows the first key at once. The null key at 0.5 s is a value of its own that clears
    // the image, and 31 frames of 1/60 s reach about 0.517 s, just past it.
    animator->PlayAnim("Blink");
    EXPECT_EQ(e.Image->GetSprite(), coin);
    Frames(31);
    EXPECT_EQ(e.Image->GetSprite(), nullptr);

    // The wrong form is an authoring error.
    EXPECT_THROW(sprite->Apply(image, 1.0f), UIAnimationProperty::NotImplemented);
    // The cast selects the object overload. Alpha takes floats, so it throws for an object just as
    // ImageSprite throws for a float, instead of ignoring the value.
    EXPECT_THROW(Kind("Alpha")->Apply(e.Group, static_cast<Engine::Object*>(coin)),
                 UIAnimationProperty::NotImplemented);
}

// These kinds need a component that a plain object lacks. GetObject then returns null and the
// animator's state ends up without curves, with no exception raised.
TEST_F(PropertyKindTest, AKindWhoseTargetIsMissingBindsNothing)
{
    Engine::GameObject* plain = Engine::GameObject::Create("Plain");
    for (const char* kind : {"SizeDeltaX", "AnchoredPositionY", "Alpha", "ColorR", "GreyscaleValue",
                             "ImageSprite", "LerpFloat", "PlayAudioCue", "CanvasGroupInteractable"})
    {
        EXPECT_EQ(Kind(kind)->GetObject(plain->GetTransform()), nullptr) << kind;
        EXPECT_FALSE(Apply(kind, 1.0f, plain)) << kind;
    }
    // A game object has a transform and an active flag of its own, so these two kinds bind even
    // here.
    EXPECT_NE(Kind("LocalScaleX")->GetObject(plain->GetTransform()), nullptr);
    EXPECT_NE(Kind("Active")->GetObject(plain->GetTransform()), nullptr);
}
} // namespace
