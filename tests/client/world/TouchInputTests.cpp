// World touches: the shared touch list's storing rules, and pointer events turned into touches by the
// full-screen element under the UI, played through the event system.

#include "support/WorldViewTest.h"

#include "world/InputHandler.h"

#include "Engine/Behaviour.h"
#include "Engine/GameObject.h"
#include "Engine/UI/PointerInput.h"

#include <functional>
#include <vector>

namespace
{
using Phase = InputHandler::TouchPhase;
using Engine::UI::PointerInput;
using Engine::UI::PointerScript;
using WorldViewTests::WorldViewTest;

InputHandler::Touch MakeTouch(int finger, Phase phase, Engine::Vector2 position = {})
{
    return InputHandler::Touch(finger, position, {}, phase);
}

// Reads the touch list during Update, as the camera does, once per frame.
class TouchReader : public Engine::Behaviour
{
public:
    // The reading is supplied from outside. Update does nothing until both this function and
    // m_Input are set, so a reader that is not wired yet is harmless.
    std::function<void(const InputHandler&)> m_Read;
    const InputHandler* m_Input = nullptr;

protected:
    void Update() override
    {
        if (m_Read && m_Input != nullptr)
            m_Read(*m_Input);
    }
};

// Events go into one handler in the order given. Expected holds finger and phase in list order, so
// a case checks a touch's place in the list as well as its content.
struct StoreCase
{
    const char* Name;
    std::vector<InputHandler::Touch> Events;
    std::vector<std::pair<int, Phase>> Expected;
};

// Each case starts with a handler of its own, so no touch carries over. In the second case Began
// for 0, Began for 1 and Moved for 0 leave finger 0 at index 0 with phase Moved: the newer event
// takes the old slot and is not appended.
TEST(InputHandlerTest, StoresOneTouchPerFingerByTheStoringRules)
{
    const std::vector<StoreCase> cases = {
        {"a new finger is appended",
         {MakeTouch(0, Phase::Began), MakeTouch(3, Phase::Began)},
         {{0, Phase::Began}, {3, Phase::Began}}},
        {"a later event replaces the finger's touch in place",
         {MakeTouch(0, Phase::Began), MakeTouch(1, Phase::Began), MakeTouch(0, Phase::Moved)},
         {{0, Phase::Moved}, {1, Phase::Began}}},
        {"a second Began over a Began is Stationary",
         {MakeTouch(0, Phase::Began), MakeTouch(0, Phase::Began)},
         {{0, Phase::Stationary}}},
        {"a finger that lifted and then leaves stays Ended",
         {MakeTouch(0, Phase::Began), MakeTouch(0, Phase::Ended), MakeTouch(0, Phase::Canceled)},
         {{0, Phase::Ended}}},
        {"a cancel after a move is kept",
         {MakeTouch(0, Phase::Moved), MakeTouch(0, Phase::Canceled)},
         {{0, Phase::Canceled}}},
    };
    for (const StoreCase& c : cases)
    {
        InputHandler input;
        for (const InputHandler::Touch& touch : c.Events)
            input.SetTouch(touch);
        // The count must match before the loop reads by index, so a wrong length stops the test
        // here with the case's name.
        ASSERT_EQ(input.touchCount(), static_cast<int>(c.Expected.size())) << c.Name;
        for (std::size_t i = 0; i < c.Expected.size(); ++i)
        {
            EXPECT_EQ(input.GetTouch(static_cast<int>(i)).fingerId, c.Expected[i].first) << c.Name;
            EXPECT_EQ(input.GetTouch(static_cast<int>(i)).phase, c.Expected[i].second) << c.Name;
        }
    }
}

// Three touches go in and only finger 1, the Moved one, outlives the transfer, so it slides from
// index 1 to index 0. The same call takes the scroll wheel from 1.5 back to 0.
TEST(InputHandlerTest, TransferDropsEndedAndCancelledTouchesAndAnAbsentFingerIsInvalid)
{
    InputHandler input;
    input.SetTouch(MakeTouch(0, Phase::Ended));
    input.SetTouch(MakeTouch(1, Phase::Moved, {5.0f, 6.0f}));
    input.SetTouch(MakeTouch(2, Phase::Canceled));
    input.AddScrollWheel(1.5f);
    input.TransferTouches();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouchFromID(1).position, (Engine::Vector2{5.0f, 6.0f}));
    EXPECT_EQ(input.GetScrollWheel(), 0.0f);

    // A finger that is not in the list comes back as a touch whose phase reads Began, so a caller
    // has to check fingerId and cannot rely on the phase alone.
    const InputHandler::Touch absent = input.GetTouchFromID(7);
    EXPECT_EQ(absent.fingerId, InputHandler::Touch::INVALID_FINGER);
    EXPECT_EQ(absent.phase, Phase::Began);
    EXPECT_EQ(input.GetTouch(5).fingerId, InputHandler::Touch::INVALID_FINGER) << "an index past the list";
}

// Records what a component sees of the touch list in each frame's Update, which can differ from
// the list after the frame has ended. Tests play pointer events, then compare m_Seen frame by
// frame.
class TouchInputTest : public WorldViewTest
{
protected:
    void SetUp() override
    {
        WorldViewTest::SetUp();
        m_Input = MakeWorldInput();
        auto* reader = Engine::GameObject::Create("Reader")->AddComponent<TouchReader>();
        reader->m_Input = m_Input;
        reader->m_Read = [this](const InputHandler& input)
        {
            // The fingers and phases are copied out because the handler's list changes from frame
            // to frame.
            std::vector<std::pair<int, Phase>> frame;
            for (int i = 0; i < input.touchCount(); ++i)
                frame.emplace_back(input.GetTouch(i).fingerId, input.GetTouch(i).phase);
            m_Seen.push_back(frame);
        };
        // One frame runs and its record is thrown away, so m_Seen[0] is the first frame that the
        // test itself plays.
        Frames(1);
        m_Seen.clear();
    }

    InputHandler* m_Input = nullptr;
    // What the reader saw in each frame's Update.
    std::vector<std::vector<std::pair<int, Phase>>> m_Seen;
};

TEST_F(TouchInputTest, ATapIsSeenAsBeganThenEndedAndIsGoneTheFrameAfter)
{
    // Press, Release and Wait take one frame each, which gives the three records checked below.
    PointerScript().Press(Centre()).Release().Wait().Run(Runtime());
    ASSERT_EQ(m_Seen.size(), 3u);
    EXPECT_EQ(m_Seen[0], (std::vector<std::pair<int, Phase>>{{0, Phase::Began}}));
    EXPECT_EQ(m_Seen[1], (std::vector<std::pair<int, Phase>>{{0, Phase::Ended}}))
        << "the finger leaves the element when it lifts; it stays Ended";
    EXPECT_TRUE(m_Seen[2].empty());
}

TEST_F(TouchInputTest, ADragIsMovedAndAHeldFingerKeepsItsLastPhase)
{
    // The script takes 1 + 1 + 3 + 2 + 1 = 8 frames: frame 0 presses, 1 holds, 2 to 4 move, 5 and
    // 6 hold again and 7 releases.
    PointerScript()
        .Press(Centre())
        .Wait()
        .MoveTo(Centre() + Engine::Vector2{0.0f, -60.0f}, 3)
        .Wait(2)
        .Release()
        .Run(Runtime());
    ASSERT_EQ(m_Seen.size(), 8u);
    EXPECT_EQ(m_Seen[1], (std::vector<std::pair<int, Phase>>{{0, Phase::Began}})) << "held without moving";
    // Frames 5 and 6 have no movement but still read Moved: without a new event the stored phase
    // stays as it was and does not turn to Stationary.
    for (std::size_t frame = 2; frame <= 6; ++frame)
        EXPECT_EQ(m_Seen[frame], (std::vector<std::pair<int, Phase>>{{0, Phase::Moved}}))
            << "frame " << frame;
    EXPECT_EQ(m_Seen[7], (std::vector<std::pair<int, Phase>>{{0, Phase::Ended}}));
    // The reader saw Ended in the last frame's Update, yet the list is empty once that frame is
    // over: a lifted finger lasts for exactly one Update.
    EXPECT_EQ(m_Input->touchCount(), 0);
}

// Pointer -1 with the left button shows up as finger 0 and pointer -2 with the right button as
// finger 1. Finger 1 starts where the right button went down and then moves opposite to the mouse
// along x.
TEST_F(TouchInputTest, TheLeftButtonIsFingerZeroAndTheRightButtonMovesFingerOneAgainstTheMouse)
{
    PointerInput::Press(-1, {300.0f, 300.0f}, Engine::UI::PointerButton::Left);
    PointerInput::Press(-2, {100.0f, 100.0f}, Engine::UI::PointerButton::Right);
    Frames(1);
    EXPECT_EQ(m_Input->GetTouchFromID(0).phase, Phase::Began);
    EXPECT_EQ(m_Input->GetTouchFromID(1).position, (Engine::Vector2{100.0f, 100.0f}));

    // The mouse goes 10 to the right, from 100 to 110, so finger 1 goes 10 to the left, from 100
    // to 90, and its delta is -10.
    PointerInput::Move(-2, {110.0f, 100.0f});
    Frames(1);
    const InputHandler::Touch finger1 = m_Input->GetTouchFromID(1);
    EXPECT_EQ(finger1.position, (Engine::Vector2{90.0f, 100.0f}));
    EXPECT_EQ(finger1.deltaPosition, (Engine::Vector2{-10.0f, 0.0f}));
    EXPECT_EQ(finger1.phase, Phase::Moved);

    // The mouse is now 30 to the right of its press point, so the finger is 30 to the left of it:
    // 100 - 30 = 70.
    PointerInput::Move(-2, {130.0f, 100.0f});
    Frames(1);
    EXPECT_EQ(m_Input->GetTouchFromID(1).position, (Engine::Vector2{70.0f, 100.0f}));
}

} // namespace
