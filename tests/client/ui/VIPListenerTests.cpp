// The HUD's VIP button: interactive only while a VIP waits at its spot (GameEvents::VIPActiveEvent), its
// item in the HUD's dynamic list out of the list until then and shown with the button, deaf once gone.

#include "WidgetTest.h"

#include "core/EventManager.h"
#include "core/GameEvents/SimulationEvents.h"
#include "ui/AnimatedButton.h"
#include "ui/AnimationCurveObject.h"
#include "ui/DynamicListItem.h"
#include "ui/DynamicVerticalList.h"
#include "ui/VIPListener.h"

#include "Engine/GameObject.h"
#include "Engine/UI/PointerInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace WidgetTests
{
namespace
{
using Engine::Vector2;
using Engine::UI::PointerScript;
using Engine::UI::RectTransform;

const std::vector<std::string> kButtonKeys{"Press", "Release", "Cancel", "Enable", "Disable"};

// A HUD dynamic list holding the VIP button (200 x 100) as its item.
class VIPListenerTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_ListRect = Rect("List", Root(), {200, 0});
        m_List = m_ListRect->GetGameObject()->AddComponent<DynamicVerticalList>();
        m_List->m_InCurve = AnimationCurveObject::Create(Engine::AnimationCurve::Linear(0, 0, 0.5f, 1));
        m_List->m_OutCurve = AnimationCurveObject::Create(Engine::AnimationCurve::Linear(0, 1, 0.5f, 0));

        RectTransform* rect = Rect("VIPButton", m_ListRect, {200, 100});
        Tappable(rect);
        m_Item = rect->GetGameObject()->AddComponent<DynamicListItem>();
        m_Item->m_Animator = Animator(rect->GetGameObject(), {"In", "Out"});
        m_Item->m_InAnim = "In";
        m_Item->m_OutAnim = "Out";
        m_Item->m_List = m_List;
        m_List->m_Items.emplace_back(m_Item);
        m_Button = rect->GetGameObject()->AddComponent<AnimatedButton>();
        m_Button->SetAnimator(Animator(rect->GetGameObject(), kButtonKeys));
        m_Button->AddListener([this] { ++m_Taps; });
    }

    // The listener as the HUD's scene sets it up: its references set before it wakes.
    VIPListener* MakeListener(bool inList)
    {
        Engine::GameObject* object = Engine::GameObject::Create("VIPListener");
        object->SetActive(false);
        auto* listener = object->AddComponent<VIPListener>();
        listener->m_Button = m_Button;
        if (inList)
            listener->m_DynamicListItem = m_Item;
        object->SetActive(true);
        return listener;
    }

    // Taps the button's centre; whether the tap got through.
    bool Tap()
    {
        const int before = m_Taps;
        PointerScript().Tap(ScreenPoint(RectTransform::Of(m_Button))).Run(Runtime());
        return m_Taps > before;
    }

    float ItemShare() const { return m_List->GetHeightPercent(m_Item); }

    RectTransform* m_ListRect = nullptr;
    DynamicVerticalList* m_List = nullptr;
    DynamicListItem* m_Item = nullptr;
    AnimatedButton* m_Button = nullptr;
    int m_Taps = 0;
};

TEST_F(VIPListenerTest, TheButtonWorksOnlyWhileAVIPWaitsAndItsItemFollows)
{
    m_Item->SetInList(true);
    ASSERT_FLOAT_EQ(ItemShare(), 1.0f);
    MakeListener(true);
    Frames(1);
    EXPECT_FLOAT_EQ(ItemShare(), 0.0f) << "out of the list from the start";
    // The VIP is not there (the VIP object announces it when it is made).
    EventManager::Raise(GameEvents::VIPActiveEvent(false));
    EXPECT_FALSE(m_Button->Interactive());
    EXPECT_FALSE(Tap());
    Frames(30);
    EXPECT_FLOAT_EQ(ItemShare(), 0.0f);

    EventManager::Raise(GameEvents::VIPActiveEvent(true));
    EXPECT_TRUE(m_Button->Interactive());
    EXPECT_TRUE(m_Button->Animator()->IsAnimating()) << "the interactive look plays, it does not jump";
    EXPECT_TRUE(m_Item->IsEnabled());
    ASSERT_TRUE(FramesUntil([&] { return ItemShare() == 1.0f; }, 60)) << "the item comes into the list";
    EXPECT_TRUE(Tap());

    EventManager::Raise(GameEvents::VIPActiveEvent(false));
    EXPECT_FALSE(m_Button->Interactive());
    ASSERT_TRUE(FramesUntil([&] { return ItemShare() == 0.0f; }, 120)) << "the item leaves the list";
    EXPECT_FALSE(Tap());
}

TEST_F(VIPListenerTest, WithoutAListItemOnlyTheButtonFollowsAndAGoneListenerHearsNothing)
{
    m_Item->SetInList(true);
    VIPListener* listener = MakeListener(false);
    Frames(1);
    EventManager::Raise(GameEvents::VIPActiveEvent(false));
    EXPECT_FALSE(m_Button->Interactive());
    EXPECT_FLOAT_EQ(ItemShare(), 1.0f) << "an item the listener was not given is left alone";
    EventManager::Raise(GameEvents::VIPActiveEvent(true));
    EXPECT_TRUE(Tap());

    EventManager::Raise(GameEvents::VIPActiveEvent(false));
    Engine::DestroyImmediate(listener->GetGameObject());
    EventManager::Raise(GameEvents::VIPActiveEvent(true));
    EXPECT_FALSE(m_Button->Interactive());
    EXPECT_FALSE(Tap());
}
} // namespace
} // namespace WidgetTests
