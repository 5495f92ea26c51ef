// The collectible screens that present and sell, on the game-screen fixture with the collectibles test
// tuning: the reward-opening screen's collectible card presenting the copies the scripts granted, one
// step per tap; the info popup switching between a poster and its global upgrade; the mythic manager's
// power and preference pages; and the store's purchase popup of a collectible product. Opened as the
// game opens them and used by taps through the hit test.

#include "support/CollectiblesScreenWorld.h"
#include "support/NativeAnalytics.h"

#include "collectibles/CollectibleData.h"
#include "collectibles/CollectibleInfoDisplay.h"
#include "collectibles/CollectibleManagerInfo.h"
#include "collectibles/CollectibleItem.h"
#include "collectibles/CollectiblePopup.h"
#include "collectibles/CollectiblesPopup.h"
#include "collectibles/GachaRewardDisplay.h"
#include "collectibles/GachaScreen.h"
#include "core/EventManager.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "store/Catalog.h"
#include "tuning/maps/Manager.h"
#include "store/CatalogProduct.h"
#include "store/ProductID.h"
#include "tutorials/TutorialManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/Tab.h"

#include "Engine/Audio/AudioSystem.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
namespace Audio = Engine::Audio;

template <class T> T* ScreenOf(const std::string& idName)
{
    auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/" + idName);
    return id != nullptr ? id->GetScreen<T>() : nullptr;
}

bool Active(const Engine::WeakRef<Engine::GameObject>& object)
{
    return object.Get() != nullptr && object.Get()->GetActiveInHierarchy();
}

std::string TextOf(const Engine::WeakRef<Engine::UI::Text>& label)
{
    return label.Get() != nullptr ? label.Get()->GetText() : std::string("<none>");
}

// ---- the reward card, through the scripts ------------------------------------------------------

class CollectiblePresentationTest : public CollectiblesTest::CollectiblesScreenWorld
{
protected:
    void SetUp() override
    {
        CollectiblesScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        Bus().Record<GameEvents::PosterUnlocked>();
    }

    static CollectibleData* CardOf(std::size_t index)
    {
        GachaScreen* gacha = ScreenOf<GachaScreen>("GachaScreen");
        if (gacha == nullptr || index >= gacha->Cards().size())
            return nullptr;
        return gacha->Cards()[index]->m_CollectibleData.Get();
    }

    static std::string CardTap(std::size_t index)
    {
        return "GachaScreen/Cards/Card" + std::to_string(index) + "/Collectible/Card/Tap";
    }

    static std::string Title(const CollectibleData* card)
    {
        return Active(card->m_PresentationContainer) ? TextOf(card->m_PresentationText) : std::string("<hidden>");
    }

    // The sting bus exists once the game's audio project is loaded.
    static bool LoadAudioProject()
    {
        Audio::Bus bus;
        if (Audio::AudioSystem::TryGetBus(CollectibleData::POSTER_STINGER_BUS, bus) == Audio::Result::Ok)
            return true;
        std::ifstream in(std::string(MARQUEE_SOURCE_DIR) + "/content/audio/project.json");
        const std::string project((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return Audio::AudioSystem::LoadProjectFromText(project, "audio/project.json");
    }
};

// Three copies of a new poster, granted by the scripts' grant table and presented as a poster box
// presents them: the first card starts from the state before the three copies (level 0: "New!", the
// poster unlocked, its unlock particles armed), and each tap plays one step, the particles' steps
// followed by the next state; a tap during a step does nothing.
TEST_F(CollectiblePresentationTest, ThreeCopiesOfANewPosterStepOncePerTapThroughTheScripts)
{
    MarqueeTest::NativeAnalytics::Reset();
    RunCommand("from features import store\nfor _ in range(3):\n    store.grant_item(team, 'Poster_Noir')");
    ASSERT_EQ(Call("GetCollectibleData", {QSDK::Param("Poster_Noir")}).GetJSONNode().Get("level").GetLong(), 2)
        << "one copy unlocks, two more reach level 2";
    EventManager::Raise(GameEvents::GachaPresentationEvent(
        std::vector<std::string>{"Poster_Noir", "Poster_Noir", "Poster_Noir"}, false, false, "", ""));
    GachaScreen* gacha = ScreenOf<GachaScreen>("GachaScreen");
    ASSERT_NE(gacha, nullptr);
    ASSERT_TRUE(UntilShown("GachaScreen") && FramesUntil([gacha] { return gacha->CanTap(); })) << ViewText();
    ASSERT_EQ(gacha->Cards().size(), 3u) << "a card for every copy";

    CollectibleData* card = CardOf(0);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->InPresentation());
    // Copies left 3: the states now, before the third, the second and the first copy.
    EXPECT_EQ(card->RewardIndex(), 2) << "the state before the first copy was shown";
    EXPECT_EQ(card->Level(), 0);
    EXPECT_EQ(Title(card), "New!");
    EXPECT_EQ(Bus().Count<GameEvents::PosterUnlocked>(), 1u);
    EXPECT_TRUE(card->ShouldDisplayParticles()) << "the first copy unlocks";

    struct Step
    {
        int level;      // the level the step leaves shown
        int index;      // the index left for the next step
        // The burst the step plays: the unlock's from level 0, the level-up's after; none.
        Engine::WeakRef<Engine::GameObject> CollectibleData::*particles;
        std::string title;
    };
    const std::vector<Step> steps{{1, 1, &CollectibleData::m_LevelLockedParticle, "<hidden>"},
                                  {1, 0, nullptr, "Level up!"},
                                  {2, -1, &CollectibleData::m_LeveledUpParticle, "<hidden>"}};
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        SCOPED_TRACE("step " + std::to_string(i));
        ASSERT_TRUE(Tap(CardTap(0))) << ViewText();
        ASSERT_TRUE(card->StepRunning());
        if (steps[i].particles != nullptr)
        {
            RunSeconds(1.0f);
            EXPECT_TRUE(Active(card->*steps[i].particles)) << "the burst plays";
            EXPECT_TRUE(Active(card->m_ProgressBarParticle));
        }
        // A second tap while the step runs does nothing.
        Tap(CardTap(0));
        ASSERT_TRUE(FramesUntil([card] { return !card->StepRunning(); }, 400));
        EXPECT_EQ(card->Level(), steps[i].level);
        EXPECT_EQ(card->RewardIndex(), steps[i].index);
        EXPECT_EQ(Title(card), steps[i].title);
        EXPECT_FALSE(Active(card->m_LevelLockedParticle) || Active(card->m_LeveledUpParticle))
            << "the particles end with the step";
    }
    EXPECT_EQ(Bus().Count<GameEvents::PosterUnlocked>(), 1u) << "unlocked once";
    // The poster's unlock is reported once, as the first card opens: level 1 of 3, one copy, no global
    // upgrade earned with it.
    const auto reports = MarqueeTest::NativeAnalytics::RecordedEvents("PosterLevelUp");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(MarqueeTest::NativeAnalytics::OrderedShape(reports[0]),
              "PosterLevelUp(Poster_Noir) [P Poster_Noir 1/3 1]");
    EXPECT_TRUE(reports[0].Transactions.empty());

    // Hiding the card (the screen's tap shows the next one) stops the poster stings and the
    // presentation.
    ASSERT_TRUE(LoadAudioProject());
    Audio::EventInstance sting;
    ASSERT_EQ(Audio::AudioSystem::GetEvent("event:/Presentation/Posters/Unlock/ZWomen").CreateInstance(sting),
              Audio::Result::Ok);
    sting.Start();
    RunFrames(1);
    Audio::PlaybackState state = Audio::PlaybackState::Stopped;
    sting.GetPlaybackState(state);
    ASSERT_EQ(state, Audio::PlaybackState::Playing);
    ASSERT_TRUE(TapRegistered("GachaScreen/Close"));
    RunFrames(1);
    sting.GetPlaybackState(state);
    EXPECT_EQ(state, Audio::PlaybackState::Stopped);
    EXPECT_FALSE(card->InPresentation());
    EXPECT_FALSE(Active(card->m_TapToContinue));
    // The next card starts over from its own state: two copies left.
    CollectibleData* next = CardOf(1);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->InPresentation());
    EXPECT_EQ(next->Level(), 1);
}

// ---- the info popup and the store popup, on the screen's answers ---------------------------------

class CollectibleScreensTest : public CollectiblesTest::CollectiblesScreenWorld
{
protected:
    void SetUp() override
    {
        CollectiblesScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        Bus().Record<GameEvents::GachaPresentationEvent>();
        Bus().Record<GameEvents::StoreRefreshEvent>();
        SetAnswer("CanClaim", "False");
        SetAnswer("CanClaimPoster", "False");
        SetAnswer("GetCollectibleBoost",
                  "{'stations': ['All'], 'cur_mult': 1.0, 'next_mult': 1.25, 'max_mult': 2.0, 'stat': 'Value'}");
        SetAnswer("GetGlobalUpgradesData", "{'Owned': {}, 'Listed': {}, 'Locked': {}, 'OwnedCount': 0, "
                                           "'TotalCount': 0, 'Stats': {}}");
        EventManager::Raise(GameEvents::CollectiblesStateChanged());
    }

    CollectibleInfoDisplay* Info() const { return ScreenOf<CollectibleInfoDisplay>("CollectibleInfoDisplay"); }

    // The store opens its popups as its entries do: by the screen id, with the push arguments.
    bool OpenPopup(const ScreenInitInfo& info)
    {
        RunFrames(30);
        OpenScreen("CollectiblePopup", info);
        return UntilShown("CollectiblePopup");
    }

    bool OpenCollectibles()
    {
        return TapRegistered("HUD/CollectiblesButton") && UntilShown("Collectables");
    }
};

// A poster that earns a global upgrade and the global upgrade a poster earns link to each other: the
// view button closes the popup and, half a second later, opens it on the other one, which links back.
TEST_F(CollectibleScreensTest, ThePosterAndItsGlobalUpgradeSwitchAfterTheWait)
{
    CompleteCollectiblesTutorial();
    SetAnswer("GetPostersData", "{'Owned': {'Rare': {'Poster_Film': {'level': 1}}}, 'Listed': {}, 'Locked': {}, "
                                "'OwnedCount': 1, 'TotalCount': 1, 'Stats': {}}");
    RunScript("import qsdk\n@qsdk.function\ndef GetCollectibleData(col_id, *a):\n"
              "    if col_id == 'Poster_Film':\n"
              "        return {'level': 1, 'max_level': 3, 'Maxed': False, 'cur_progress': 0, 'required_progress': 2,\n"
              "                'claimable_data': {'global_upgrade': 'Car_Comet', 'level_to_reach': 2, 'can_claim': False}}\n"
              "    return {'level': 0, 'max_level': 3, 'Maxed': False, 'cur_progress': 0, 'required_progress': 1,\n"
              "            'poster_id': 'Poster_Film',\n"
              "            'claimable_data': {'global_upgrade': 'Poster_Film', 'level_to_reach': 2, 'can_claim': False}}\n");
    ASSERT_TRUE(OpenCollectibles()) << ViewText();
    ASSERT_TRUE(TapRegistered("Collectables/PostersTab"));
    ASSERT_TRUE(TapRegistered("Collectables/Collectible/Poster_Film"));
    ASSERT_TRUE(UntilShown("CollectibleInfoDisplay")) << ViewText();
    CollectibleInfoDisplay* info = Info();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->IsPosterShown());

    struct Switch
    {
        const char* shownID;
        bool shownPoster;
    };
    for (const Switch& s : {Switch{"Car_Comet", false}, Switch{"Poster_Film", true}})
    {
        SCOPED_TRACE(s.shownID);
        ASSERT_TRUE(TapRegistered("CollectibleInfo/Card/View")) << ViewText();
        ASSERT_TRUE(FramesUntil([] { return !ScreenShown("CollectibleInfoDisplay"); }, 120));
        RunSeconds(0.3f);
        EXPECT_FALSE(ScreenShown("CollectibleInfoDisplay")) << "not before the wait";
        ASSERT_TRUE(UntilShown("CollectibleInfoDisplay", 120));
        EXPECT_EQ(info->CollectibleID(), s.shownID);
        EXPECT_EQ(info->IsPosterShown(), s.shownPoster);
        RunFrames(30);
    }
}

// A mythic manager not owned yet: its card's manager page names the power it would bring and for how
// long; the arrows turn to its preferences and back.
TEST_F(CollectibleScreensTest, AMythicManagersCardShowsItsPowerAndPreferencePages)
{
    SetAnswer("GetMythicManagersData", "{'Owned': {}, 'Listed': {'Managers': {'Manager_Myth': {'level': 0}}}, "
                                       "'Locked': {}, 'OwnedCount': 0, 'TotalCount': 1}");
    SetAnswer("GetCollectibleData", "{'level': 0, 'max_level': 3, 'Maxed': False, 'cur_progress': 0, "
                                    "'required_progress': 1}");
    ASSERT_TRUE(OpenCollectibles()) << ViewText();
    auto* screen = ScreenOf<CollectiblesPopup>("Collectables");
    ASSERT_NE(screen, nullptr);
    screen->OnManagersQuickLink();
    RunFrames(2);
    ASSERT_TRUE(TapRegistered("Collectables/Collectible/Manager_Myth")) << ViewText();
    ASSERT_TRUE(UntilShown("CollectibleInfoDisplay")) << ViewText();
    CollectibleInfoDisplay* info = Info();
    ASSERT_NE(info, nullptr);
    CollectibleManagerInfo* pages = info->m_ManagerInfoPanel.Get();
    ASSERT_NE(pages, nullptr);
    ASSERT_TRUE(pages->GetGameObject()->GetActiveInHierarchy()) << ViewText();
    ASSERT_NE(pages->GetManager(), nullptr);
    EXPECT_EQ(pages->GetManager()->ManagerID(), "mgr_dee");
    EXPECT_FALSE(pages->Unlocked());
    EXPECT_TRUE(Active(pages->m_LockedContent));
    EXPECT_FALSE(Active(pages->m_UnlockedContent));
    // Dee's first power level: service speed x2 for 60 s.
    EXPECT_EQ(TextOf(pages->m_ManagerStat), "SERVICE SPEED x2.00");
    EXPECT_EQ(TextOf(pages->m_ManagerStatTime), "For 60 seconds");
    EXPECT_EQ(TextOf(pages->m_HeaderText), "MYTH_DESC_LOCKED") << "the description id's locked text";

    ASSERT_TRUE(TapRegistered("CollectibleInfo/Card/ManagerInfo/Right")) << ViewText();
    EXPECT_TRUE(Active(pages->m_StationInfoContent));
    EXPECT_FALSE(Active(pages->m_LockedContent));
    EXPECT_FALSE(Active(pages->m_RightArrow));
    EXPECT_FALSE(pages->m_HeaderText.Get()->GetGameObject()->GetActiveInHierarchy());
    ASSERT_TRUE(TapRegistered("CollectibleInfo/Card/ManagerInfo/Left")) << ViewText();
    EXPECT_TRUE(Active(pages->m_LockedContent));
    EXPECT_FALSE(Active(pages->m_StationInfoContent));
    EXPECT_TRUE(Active(pages->m_RightArrow));
    EXPECT_FALSE(Active(pages->m_LeftArrow));
}

// The store's purchase popup of a mythic manager: bought after the confirmation, it presents exactly
// the product's item and refreshes the store; a purchase that fails (the premium went meanwhile)
// presents and refreshes nothing.
TEST_F(CollectibleScreensTest, AStorePurchaseOfAManagerCollectiblePresentsExactlyItsItem)
{
    const std::shared_ptr<CatalogProduct> product = Catalog::GetProduct(ProductID("collectible_myth"));
    ASSERT_NE(product, nullptr);
    struct Case
    {
        const char* name;
        const char* meanwhile;
        bool bought;
    };
    for (const Case& c : {Case{"the premium went meanwhile", "team['Currencies']['Premium'] = 0", false},
                          Case{"paid", "pass", true}})
    {
        SCOPED_TRACE(c.name);
        SetBalance("Premium", 100);
        Bus().Clear();
        ASSERT_TRUE(OpenPopup({product})) << ViewText();
        auto* popup = ScreenOf<CollectiblePopup>("CollectiblePopup");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->CollectibleID(), "Manager_Myth") << "the collectible whose item the product sells";
        EXPECT_EQ(TextOf(popup->m_TitleLabel), product->Name());
        ASSERT_TRUE(TapRegistered("Popups/CollectiblePopup/Buy")) << ViewText();
        ASSERT_TRUE(FramesUntil([] { return ScreenShown("ConfirmPopup"); }, 120)) << ViewText();
        RunCommand(c.meanwhile);
        ASSERT_TRUE(Tap("ConfirmPopup/Buttons/Yes")) << ViewText();
        RunFrames(30);
        if (c.bought)
        {
            ASSERT_EQ(Bus().Count<GameEvents::GachaPresentationEvent>(), 1u);
            const auto& presented = Bus().Records<GameEvents::GachaPresentationEvent>()[0];
            EXPECT_EQ(presented.m_rewardsList, std::vector<std::string>{"Manager_Myth_item"});
            EXPECT_EQ(presented.m_catalogProductId, "collectible_myth");
            EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), 1u);
        }
        else
        {
            EXPECT_EQ(Bus().Count<GameEvents::GachaPresentationEvent>(), 0u);
            EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), 0u);
            EXPECT_TRUE(Logged("CollectiblePopup: the purchase did not succeed"));
            ASSERT_TRUE(TapRegistered("Popups/CollectiblePopup/Close"));
            ASSERT_TRUE(FramesUntil([] { return !ScreenShown("CollectiblePopup"); }, 120));
            RunFrames(30);
        }
    }
}

// The store's collectible entry pushes the collectible id: the popup sells that collectible's product.
TEST_F(CollectibleScreensTest, ThePopupPushedWithACollectibleIdSellsItsProduct)
{
    ASSERT_TRUE(OpenPopup({std::string("Car_Buyable")})) << ViewText();
    auto* popup = ScreenOf<CollectiblePopup>("CollectiblePopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->Product(), nullptr);
    EXPECT_EQ(popup->Product()->ProductID().Bare(), "collectible_car_buyable");
    // The next level's boost in the description, and where it works.
    EXPECT_EQ(TextOf(popup->m_DescLabel), "CAR_BUYABLE_BOOST_WITH_PCT");
}
} // namespace

namespace
{
// The bundled collectibles tutorial starts once the feature and its posters are unlocked; once it has
// run, the collectibles screen shows its posters tab.
TEST_F(CollectibleScreensTest, TheBundledCollectiblesTutorialOpensThePostersTab)
{
    SetAnswer("GetPostersData", "{'Owned': {}, 'Listed': {}, 'Locked': {}, 'OwnedCount': 0, 'TotalCount': 0, "
                                "'Stats': {}}");
    RunCommand("team.setdefault('Tutorial', {}).setdefault('Completed', {})['Tutorial_Welcome'] = 1");
    TutorialManager& tutorials = TutorialManager::Instance();
    ASSERT_FALSE(tutorials.IsCollectiblesTutorialComplete());
    ASSERT_TRUE(OpenCollectibles()) << ViewText();
    auto* screen = ScreenOf<CollectiblesPopup>("Collectables");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->m_MainPostersTab.Get()->GetGameObject()->GetActiveInHierarchy());
    ASSERT_TRUE(TapRegistered("Collectables/Close"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("Collectables"); }, 120));
    RunFrames(30);

    // The tutorials are armed again at a boot's end; both of its conditions hold.
    EventManager::Raise(GameEvents::WarmBootCompleteEvent());
    EventManager::Raise(GameEvents::PostOfflineEarnings());
    RunFrames(2);
    ASSERT_TRUE(tutorials.IsInTutorial(TutorialManager::TUTORIAL_COLLECTIBLES));
    ASSERT_TRUE(FramesUntil([] { return Shown("Tutorial PopupNew/Panel/Button"); }, 600)) << ViewText();
    EXPECT_EQ(TextAt("Tutorial PopupNew/Panel/Text").find("Collectibles are here!"), 0u)
        << TextAt("Tutorial PopupNew/Panel/Text");
    ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
    ASSERT_TRUE(FramesUntil([&] { return !tutorials.IsInTutorial(); }, 600));
    EXPECT_TRUE(tutorials.IsTutorialComplete(TutorialManager::TUTORIAL_COLLECTIBLES));

    ASSERT_TRUE(OpenCollectibles()) << ViewText();
    EXPECT_TRUE(screen->m_MainPostersTab.Get()->GetGameObject()->GetActiveInHierarchy());
}
} // namespace
