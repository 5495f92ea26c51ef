/*
 * Presents one drawn reward on a card that has a panel each for managers, boosts, collectibles and
 * other rewards. An Initialize method selects the panel through ShowOnly and stores or writes its
 * content; ShowUI then activates the object, and OnEnable adds the title and sound and, for a
 * manager, fills the panel through ShowManager. Initialize therefore has to precede ShowUI, since
 * OnEnable works from the stored kind, manager id, title and sound key. OnDisable removes the
 * spawned particles, and Close runs the stored callbacks.
 */
#include "collectibles/GachaRewardDisplay.h"

#include "collectibles/CollectibleData.h"
#include "core/BigNumber.h"
#include "core/GameDebug.h"
#include "core/StringExtension.h"
#include "economy/BoostInfo.h"
#include "economy/BoostManager.h"
#include "managers/ManagerReward.h"
#include "tuning/MapsTuning.h"
#include "tuning/Rarity.h"
#include "tuning/RarityLookup.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "ui/UIRegister.h"
#include "world/SpriteLookup.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
// The first three are localization keys whose texts are formatted with a boost's values. The last
// two are compared with data: EARNINGS_BOOSTS with a boost's type, REGULAR with a reward key.
constexpr const char* BOOST_NAME = "BOOST_NAME";
constexpr const char* INCREASE_PROFIT_AVAILABLE = "INCREASE_PROFIT_AVAILABLE";
constexpr const char* DECREASE_TIMER_AVAILABLE = "DECREASE_TIMER_AVAILABLE";
constexpr const char* EARNINGS_BOOSTS = "EarningsBoosts";
constexpr const char* REGULAR = "Regular";

void SetText(const Engine::WeakRef<Engine::UI::Text>& text, const std::string& value)
{
    if (Engine::UI::Text* t = text.Get())
        t->SetText(value);
}

void SetActive(const Engine::WeakRef<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* o = object.Get())
        o->SetActive(active);
}

// Maps a reward key to the sound that OnEnable plays. An unlisted key gives an empty string, which
// OnEnable takes as no sound; "CustomersServed" shares the boost token's sound.
std::string SoundKeyOf(const std::string& rewardKey)
{
    if (rewardKey == "Regular")
        return "RewardCash";
    if (rewardKey == "Premium")
        return "RewardPremium";
    if (rewardKey == "ManagerToken")
        return "RewardManagerToken";
    if (rewardKey == "BoostToken" || rewardKey == "CustomersServed")
        return "RewardBoostToken";
    return std::string();
}
} // namespace

// Sets all four panels, not just the chosen one, so a card used again drops its former panel. The
// stored kind is what later tells OnEnable whether to run ShowManager.
void GachaRewardDisplay::ShowOnly(Kind kind)
{
    m_Kind = kind;
    SetActive(m_ManagerRewardCtrl, kind == Kind::Manager);
    SetActive(m_BoostRewardCtrl, kind == Kind::Boost);
    SetActive(m_CollectibleRewardCtrl, kind == Kind::Collectible);
    SetActive(m_OtherRewardCtrl, kind == Kind::Other);
}

// Only stores the text; OnEnable writes it to the label, so a title set after the card is enabled
// waits for the next enable.
void GachaRewardDisplay::SetTitle(const std::string& title)
{
    m_TitleString = title;
}

// Stores the id and leaves the manager's portrait, particles and animation to ShowManager, which
// runs when the card is enabled.
void GachaRewardDisplay::InitializeManagerReward(const std::string& managerID, const std::string& title,
                                                 std::function<void()> onClose)
{
    ShowOnly(Kind::Manager);
    m_RewardID = managerID;
    SetTitle(title);
    m_managerID = managerID;
    if (Engine::UI::Canvas* overlay = m_ParticleOverlayUI.Get())
        overlay->SetSortingLayerName(ManagerReward::PARTICLE_SORTING_LAYER);
    // An empty function is left out because calling it in Close would throw
    // std::bad_function_call. Callbacks are appended, so a second one joins the first instead of
    // replacing it.
    if (onClose)
        m_OnClose.push_back(std::move(onClose));
}

void GachaRewardDisplay::InitializeBoostReward(const std::string& boostID, const std::string& counterText,
                                               std::function<void()> onTapped, const std::string& title)
{
    ShowOnly(Kind::Boost);
    m_RewardID = boostID;
    SetTitle(title);
    const BoostInfo info = BoostManager::GetBoostInfo(boostID, "");
    if (Engine::UI::Image* icon = m_BoostIcon.Get())
        icon->SetSprite(info.Icon);
    const std::string name =
        StringExtension::FormatSafe(LocalizationManager::Get(BOOST_NAME), info.MultiplierText);
    SetText(m_InfoTitle, name);
    SetText(m_BoostName, name);
    // Only the earnings type gets the profit text; each other boost type falls to the timer text.
    // Both texts receive the multiplier first and the timer second.
    const char* body =
        info.BoostType == EARNINGS_BOOSTS ? INCREASE_PROFIT_AVAILABLE : DECREASE_TIMER_AVAILABLE;
    SetText(m_BoostBody,
            StringExtension::FormatSafe(LocalizationManager::Get(body), info.MultiplierText, info.TimerText));
    SetText(m_CounterText, counterText);
    if (AnimatedButton* collect = m_BoostCollect.Get())
    {
        // Listeners are removed first, so a card used again does not also fire the previous
        // reward's handler. Without onTapped the button is left with none.
        collect->RemoveAllListeners();
        if (onTapped)
            collect->AddListener(std::move(onTapped));
    }
    m_Quantity = 1;
}

void GachaRewardDisplay::InitializeCollectibleReward(const std::string& collectibleItemID, std::int32_t qnty,
                                                     const std::string& title)
{
    ShowOnly(Kind::Collectible);
    m_RewardID = collectibleItemID;
    SetTitle(title);
    m_Quantity = qnty;
    // For an item "Card_7" the text "Card_7_NAME" is preferred, and "Card_7" itself is the key
    // when that one does not exist.
    const std::string nameID = collectibleItemID + "_NAME";
    SetText(m_CollectibleName, LocalizationManager::Contains(nameID)
                                   ? LocalizationManager::Get(nameID)
                                   : LocalizationManager::Get(collectibleItemID));
    if (CollectibleData* card = m_CollectibleData.Get())
        card->InitializeRewardPresentation(collectibleItemID, qnty);
}

// Updates the tally while the card stays on the same collectible: 3 copies at index 2 of 5 read
// "x3  2/5". These counts are kept apart from m_Quantity, which holds the amount given to
// InitializeCollectibleReward.
void GachaRewardDisplay::SetCollectibleRewardQnty(std::int32_t qnty, std::int32_t curTallyIndex,
                                                  std::int32_t totalTally)
{
    m_CollectibleCopiesLeft = qnty;
    m_CollectibleTallyIndex = curTallyIndex;
    m_CollectibleTallyTotal = totalTally;
    SetText(m_CollectibleTally, "x" + std::to_string(qnty) + "  " + std::to_string(curTallyIndex) + "/" +
                                    std::to_string(totalTally));
    if (CollectibleData* card = m_CollectibleData.Get())
        card->SetQuantity(qnty, curTallyIndex, totalTally);
}

void GachaRewardDisplay::InitializeOtherReward(const std::string& rewardID, Engine::Sprite* icon,
                                               const std::string& nameID, std::int32_t qnty,
                                               const std::string& rewardKey, const std::string& title)
{
    ShowOnly(Kind::Other);
    m_RewardID = rewardID;
    SetTitle(title);
    if (Engine::UI::Image* image = m_RewardIcon.Get())
        image->SetSprite(icon);
    SetText(m_RewardName, LocalizationManager::Get(nameID));
    m_Quantity = qnty;
    // Key and quantity must both be set before WriteQuantity, which reads the two members and
    // picks the number format by the key.
    m_RewardKey = rewardKey;
    m_AudioKey = SoundKeyOf(rewardKey);
    WriteQuantity();
}

// Adds to the amount already on the card instead of starting a new one: a card at 5 that gets 3
// more reads "+8" for a key such as "Premium". The sound key stays as it was.
void GachaRewardDisplay::AddQuantityOtherReward(const std::string& rewardKey, std::int32_t add)
{
    m_RewardKey = rewardKey;
    m_Quantity += add;
    WriteQuantity();
}

// Shows a reward with neither icon nor amount: the null sprite and the empty label wipe what an
// earlier reward left there. Without a name key, the raw reward id serves as the name.
void GachaRewardDisplay::InitializeUnlistedReward(const std::string& rewardID, const std::string& nameID,
                                                  const std::string& title)
{
    ShowOnly(Kind::Other);
    m_RewardID = rewardID;
    SetTitle(title);
    if (Engine::UI::Image* image = m_RewardIcon.Get())
        image->SetSprite(nullptr);
    SetText(m_RewardName, nameID.empty() ? rewardID : LocalizationManager::Get(nameID));
    SetText(m_QuantityLabel, std::string());
}

// Only "Regular" amounts pass through BigNumber's own formatting; amounts of other keys are
// written as plain digits, so 1500 becomes "+1500".
void GachaRewardDisplay::WriteQuantity()
{
    SetText(m_QuantityLabel,
            "+" + (m_RewardKey == REGULAR ? BigNumber(static_cast<double>(m_Quantity)).ToString()
                                          : std::to_string(m_Quantity)));
}

void GachaRewardDisplay::ShowUI(::UIRegister* audioRegister)
{
    // Stored before the activation, because OnEnable plays the sound through it.
    m_AudioRegister = audioRegister;
    GetGameObject()->SetActive(true);
}

void GachaRewardDisplay::OnEnable()
{
    // Hidden first and shown again at the end only if there is a title, so a card without one does
    // not display an earlier text.
    if (Engine::UI::Text* title = m_TitleText.Get())
        title->GetGameObject()->SetActive(false);
    // Has to run before the sound below, since ShowManager chooses m_AudioKey from the manager's
    // rarity.
    if (m_Kind == Kind::Manager)
        ShowManager();
    if (::UIRegister* audio = m_AudioRegister.Get(); audio != nullptr && !m_AudioKey.empty())
        audio->PlayEvent(AnimationKey(m_AudioKey));
    if (!m_TitleString.empty())
        if (Engine::UI::Text* title = m_TitleText.Get())
        {
            title->SetText(m_TitleString);
            title->GetGameObject()->SetActive(true);
        }
}

// Fills the manager panel from the current map's tuning at the time the card is enabled. It starts
// the animation, hands the id to the ManagerReward card, then picks sound and particle by rarity
// and sets the portrait. An unknown manager ends it before any of these steps.
void GachaRewardDisplay::ShowManager()
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    MapsTuning::Manager* manager = map != nullptr ? map->GetManager(m_managerID) : nullptr;
    if (manager == nullptr)
    {
        // Drawn without the manager's parts rather than failing the opening.
        GameDebug::LogWarning("GachaRewardDisplay: no manager \"" + m_managerID +
                              "\" on the current map; the card shows without it");
        return;
    }
    const MapsTuning::Manager::ManagerStats stats = manager->GetManagerStats();
    // A count of exactly 1 selects the new-manager animation; any other count, such as 2, selects
    // the duplicate one.
    const AnimationKey key = stats.DupeCount == 1 ? NEW_MANANGER : DUPLICATE;
    // Cleared before the coroutine starts, as Reveal sets it to true after its first wait.
    m_Revealed = false;
    StartCoroutine(Reveal(key));
    m_Quantity = 1;
    if (ManagerReward* card = m_ManagerReward.Get())
        card->Initialize(m_managerID, true, false, false, "", nullptr, 0);
    // A manager without a rarity, or with one outside the four below, gets no particle and leaves
    // m_AudioKey unchanged.
    const std::string rarity = manager->Rarity() != nullptr ? manager->Rarity()->RarityID() : std::string();
    Engine::GameObject* particle = nullptr;
    if (rarity == MapsTuning::ManagerRarity::COMMON)
    {
        m_AudioKey = "RewardCommonManager";
        particle = m_ManagerCommonParticle.Get();
    }
    else if (rarity == MapsTuning::ManagerRarity::RARE)
    {
        m_AudioKey = "RewardRareManager";
        particle = m_ManagerRareParticle.Get();
    }
    else if (rarity == MapsTuning::ManagerRarity::LEGENDARY)
    {
        m_AudioKey = "RewardLegendaryManager";
        particle = m_ManagerLegendaryParticle.Get();
    }
    else if (rarity == MapsTuning::ManagerRarity::MYTHIC)
    {
        m_AudioKey = "RewardMythicManager";
        particle = m_ManagerMythicParticle.Get();
    }
    Engine::GameObject* parent = m_ParticleParent.Get();
    // Spawned under m_ParticleParent because OnDisable destroys that object's children; a particle
    // placed elsewhere would outlive the card's display.
    if (particle != nullptr && parent != nullptr)
        Engine::Instantiate(particle, parent->GetTransform())->SetActive(true);
    // A missing portrait is logged but does not stop the card: the three images below are still
    // written with whatever the reference holds.
    Engine::WeakRef<Engine::Sprite> portrait;
    if (SpriteLookup* lookup = m_ManagerLookup.Get();
        lookup == nullptr || !lookup->TryGetValue(manager->PortraitID(), portrait))
        GameDebug::LogWarning("GachaRewardDisplay: no portrait \"" + manager->PortraitID() +
                              "\" for the manager \"" + m_managerID + "\"");
    for (const Engine::WeakRef<Engine::UI::Image>* image :
         {&m_ManagerIcon, &m_DuplicateIcon, &m_HighlightIcon})
        if (Engine::UI::Image* i = image->Get())
            i->SetSprite(portrait.Get());
}

// Holds the animation on its first frame for REVEAL_WAIT, plays it from the start, and tells the
// ManagerReward card once its length has passed. The waits use real time, so a paused or slowed
// game clock does not stretch them. The key is taken by value, so it lives in the coroutine's
// frame across the waits.
Engine::Coroutine GachaRewardDisplay::Reveal(AnimationKey key)
{
    // A weak reference that is resolved again after the wait, since the animator may be destroyed
    // while the coroutine is suspended.
    Engine::WeakRef<Engine::Animator> animator = m_ManagerAnimator;
    if (Engine::Animator* a = animator.Get())
    {
        a->Play(key.ToString(), 0, 0.0f);
        // With speed 0 the state just started at time 0 stands still, so its opening pose is what
        // shows until the reveal.
        a->SetSpeed(0.0f);
    }
    co_await Engine::WaitForSecondsRealtime{REVEAL_WAIT};
    m_Revealed = true;
    // Stays 0 if the animator is gone, so the second wait then adds no delay.
    float length = 0.0f;
    if (Engine::Animator* a = animator.Get())
    {
        a->SetSpeed(1.0f);
        a->Play(key.ToString(), 0, 0.0f);
        length = a->GetCurrentAnimatorStateInfo(0).Length;
    }
    co_await Engine::WaitForSecondsRealtime{length};
    // Reached for both animation keys, not just for duplicates.
    if (ManagerReward* card = m_ManagerReward.Get())
        card->OnDuplicateIn();
}

void GachaRewardDisplay::OnDisable()
{
    if (Engine::GameObject* parent = m_ParticleParent.Get())
    {
        Engine::Transform* transform = parent->GetTransform();
        // Counts down so that a child leaving the list cannot shift the ones still to be visited;
        // it also works if Destroy removes them only later.
        for (int i = transform->GetChildCount() - 1; i >= 0; --i)
            Engine::Destroy(transform->GetChild(i)->GetGameObject());
    }
}

// Runs the callbacks in the order they were added. It does not hide the card itself; that is left
// to them.
void GachaRewardDisplay::Close()
{
    // Copied: a callback may close the screen, which destroys this card.
    const std::vector<std::function<void()>> callbacks = m_OnClose;
    for (const std::function<void()>& callback : callbacks)
        callback();
}

// The strings are separate from the C++ names: renaming a member does not change the name under
// which the registries know it. The same goes for "Close", the name that binds UI events to the
// method.
void GachaRewardDisplay::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<GachaRewardDisplay>("GachaRewardDisplay")
        .Field("m_ManagerRewardCtrl", &GachaRewardDisplay::m_ManagerRewardCtrl)
        .Field("m_BoostRewardCtrl", &GachaRewardDisplay::m_BoostRewardCtrl)
        .Field("m_CollectibleRewardCtrl", &GachaRewardDisplay::m_CollectibleRewardCtrl)
        .Field("m_OtherRewardCtrl", &GachaRewardDisplay::m_OtherRewardCtrl)
        .Field("m_ManagerLookup", &GachaRewardDisplay::m_ManagerLookup)
        .Field("m_TitleText", &GachaRewardDisplay::m_TitleText)
        .Field("m_ManagerIcon", &GachaRewardDisplay::m_ManagerIcon)
        .Field("m_DuplicateIcon", &GachaRewardDisplay::m_DuplicateIcon)
        .Field("m_HighlightIcon", &GachaRewardDisplay::m_HighlightIcon)
        .Field("m_RarityLookup", &GachaRewardDisplay::m_RarityLookup)
        .Field("m_ManagerReward", &GachaRewardDisplay::m_ManagerReward)
        .Field("m_ParticleOverlayUI", &GachaRewardDisplay::m_ParticleOverlayUI)
        .Field("m_ParticleParent", &GachaRewardDisplay::m_ParticleParent)
        .Field("m_ManagerCommonParticle", &GachaRewardDisplay::m_ManagerCommonParticle)
        .Field("m_ManagerRareParticle", &GachaRewardDisplay::m_ManagerRareParticle)
        .Field("m_ManagerLegendaryParticle", &GachaRewardDisplay::m_ManagerLegendaryParticle)
        .Field("m_ManagerMythicParticle", &GachaRewardDisplay::m_ManagerMythicParticle)
        .Field("m_ManagerAnimator", &GachaRewardDisplay::m_ManagerAnimator)
        .Field("m_BoostIcon", &GachaRewardDisplay::m_BoostIcon)
        .Field("m_InfoTitle", &GachaRewardDisplay::m_InfoTitle)
        .Field("m_CounterText", &GachaRewardDisplay::m_CounterText)
        .Field("m_BoostName", &GachaRewardDisplay::m_BoostName)
        .Field("m_BoostBody", &GachaRewardDisplay::m_BoostBody)
        .Field("m_BoostCollect", &GachaRewardDisplay::m_BoostCollect)
        .Field("m_RewardIcon", &GachaRewardDisplay::m_RewardIcon)
        .Field("m_RewardName", &GachaRewardDisplay::m_RewardName)
        .Field("m_QuantityLabel", &GachaRewardDisplay::m_QuantityLabel)
        .Field("m_CollectibleName", &GachaRewardDisplay::m_CollectibleName)
        .Field("m_CollectibleTally", &GachaRewardDisplay::m_CollectibleTally)
        .Field("m_CollectibleData", &GachaRewardDisplay::m_CollectibleData);
    Engine::UI::EventMethodRegistry::Register<GachaRewardDisplay>("Close", &GachaRewardDisplay::Close);
}
