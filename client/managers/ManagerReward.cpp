/*
 * Drives a manager card and its promotion sequence. Initialize stores its arguments and lets
 * Refresh derive what is shown from the tuning. A promotion starts in OnLevelUp, which leads to
 * the animator being switched on; animation events then call back into the card to fill and drain
 * the progress bar, count the stats up and finish in EndLevelUp. The current and next stat members
 * link the two halves: Refresh stores them while a promotion is possible, and the counters read
 * them after the manager has already reached its new level.
 */
#include "managers/ManagerReward.h"

#include "core/EventManager.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/StringExtension.h"
#include "economy/BoostLookup.h"
#include "managers/ManagerCell.h"
#include "managers/ManagerLevelProgress.h"
#include "managers/ManagerLookups.h"
#include "managers/ManagerPreference.h"
#include "managers/ManagerStarPortrait.h"
#include "tuning/Rarity.h"
#include "tuning/RarityLookup.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerLevel.h"
#include "tuning/maps/ManagerPower.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "audio/AudioManagerBehaviour.h"
#include "audio/UIAudioLookup.h"
#include "ui/AnimatedButton.h"
#include "ui/ColorObject.h"
#include "ui/ImageTextCenter.h"
#include "ui/LocalizationManager.h"
#include "ui/UIGradient.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "world/SpriteLookup.h"

#include "Engine/Animation/AnimationEventRegistry.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Mathf.h"
#include "Engine/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <utility>

namespace
{
void SetText(const Engine::WeakRef<Engine::UI::Text>& field, const std::string& text)
{
    if (Engine::UI::Text* label = field.Get())
        label->SetText(text);
}

void SetActive(Engine::GameObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}

// For a component, the game object that carries it is switched; a GameObject field is switched
// directly. The choice is made at compile time, so a component type needs no SetActive of its own.
template <class T> void SetActive(const Engine::WeakRef<T>& field, bool active)
{
    if (T* component = field.Get())
    {
        if constexpr (std::is_same_v<T, Engine::GameObject>)
            component->SetActive(active);
        else
            component->GetGameObject()->SetActive(active);
    }
}

template <class T> void Tint(const Engine::WeakRef<T>& field, Engine::Color colour)
{
    if (T* graphic = field.Get())
        graphic->SetColor(colour);
}

// The four colours are passed as left, right, right, left, so giving the same colour for both
// sides makes a flat fill.
void Gradient(const Engine::WeakRef<UIGradient>& field, Engine::Color left, Engine::Color right)
{
    if (UIGradient* gradient = field.Get())
        gradient->SetColors(left, right, right, left);
}
} // namespace

// All arguments are stored before Refresh, which reads them from the members and can therefore run
// again without them. A null station means that the card was not opened for a station slot.
void ManagerReward::Initialize(const std::string& managerID, bool unlocked, bool showInfo,
                               bool rewardReceived, const std::string& rewardRequirement,
                               const MapsTuning::Station* station, std::int32_t stationIndex)
{
    m_ManagerID = managerID;
    m_Unlocked = unlocked;
    m_ShowInfo = showInfo;
    m_EventRewardReceived = rewardReceived;
    m_EventMilestoneLimitation = rewardRequirement;
    m_Station = station;
    m_StationIndex = stationIndex;
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    m_Manager = map != nullptr ? map->GetManager(managerID) : nullptr;
    // An unknown manager is only logged here; Refresh handles the null and leaves a card that can
    // be neither promoted nor assigned.
    if (m_Manager == nullptr)
        Engine::Debug::LogError("ManagerReward: no manager \"" + managerID + "\" on the current map");
    Refresh();
    // StartLevelUp switches the animator on and EndLevelUp switches it off again. Left on outside
    // a promotion, it could write over values that Refresh has just set.
    SetAnimatorOn(false);
}

Engine::UI::ScrollRect* ManagerReward::InfoScroll() const
{
    return m_InfoScroll.Get();
}

::UIRegister* ManagerReward::UIRegister() const
{
    return m_UIRegister.Get();
}

void ManagerReward::InfoScroll(Engine::UI::ScrollRect* scroll)
{
    m_InfoScroll = scroll;
}

// Decides whether a promotion is possible before it writes the stats, since that choice selects
// between texts with a current and a next value and texts with a single one, and also whether the
// promote button reacts.
void ManagerReward::Refresh()
{
    // Cleared up front, so the early return below cannot leave a true from an earlier manager.
    m_CanPromote = false;
    if (m_Manager == nullptr)
    {
        if (AnimatedButton* promote = m_PromoteButton.Get())
            promote->SetInteractive(false, true);
        SetActive(m_AssignButton, false);
        return;
    }
    MapsTuning::Manager& manager = *m_Manager;
    const bool owned = manager.Owned();
    const MapsTuning::Manager::ManagerStats stats = manager.GetManagerStats();
    const std::vector<MapsTuning::ManagerLevel>& levels = manager.GetMap().ManagerLevels();
    const MapsTuning::ManagerRarity* rarityRecord = manager.Rarity();
    const MapsTuning::ManagerPower* power = manager.Power();
    const std::int64_t level = stats.Level;
    // An owned manager at level 3 uses entry 2. One that is not owned shows the values of the
    // first entry, whatever its level says.
    const std::int64_t entryIndex = owned ? level - 1 : 0;
    // An owned manager at level 0 gives index -1, which fails this check and makes the
    // productivity 0.
    const bool entryListed = entryIndex >= 0 && static_cast<std::size_t>(entryIndex) < levels.size();
    if (!entryListed)
        Engine::Debug::LogError("ManagerReward: " + manager.ManagerID() + " at level " +
                                std::to_string(level) + " outside the level list");
    const double baseBenefit = rarityRecord != nullptr ? rarityRecord->BaseBenefit() : 0.0;
    // A base benefit of 2 with an entry multiplier of 1.5 gives a productivity of 3.
    const double productivity =
        entryListed ? baseBenefit * levels[static_cast<std::size_t>(entryIndex)].BaseBenefitMultiplier : 0.0;
    // Unlike entryIndex this one ignores ownership and is clamped at 0, so levels 0 and 1 both
    // read the first power entry.
    const std::size_t powerIndex = static_cast<std::size_t>(std::max<std::int64_t>(0, level - 1));
    const std::optional<MapsTuning::ManagerPower::ManagerPowerStats> powerStats =
        power != nullptr ? power->GetPowerStats(powerIndex) : std::nullopt;
    if (power == nullptr || !powerStats)
        Engine::Debug::LogError("ManagerReward: " + manager.ManagerID() + " has no power with levels");
    // Stays empty without a lookup or a power; the boost icon and type text are then left
    // untouched.
    std::optional<BoostData> boost;
    if (BoostLookup* lookup = m_BoostLookup.Get(); lookup != nullptr && power != nullptr)
        boost = lookup->Get(*power);

    // The next level's running total sits at the index of the current level.
    const bool nextListed = level >= 0 && static_cast<std::size_t>(level) < levels.size();
    // An owned manager at level 2 needs the total in levels[2], the entry of level 3. With 10
    // required, 10 duplicates are enough and 9 are not. The order of the tests matters: nextListed
    // must hold before the list is indexed.
    m_CanPromote = owned && level < stats.MaxLevel && nextListed &&
                   stats.DupeCount >= levels[static_cast<std::size_t>(level)].TotalDupesRequired;

    SetText(m_ManagerName, manager.Title());
    if (ManagerStarPortrait* portrait = m_StarPortrait.Get())
        portrait->Initialize(&manager, m_Unlocked, m_ShowInfo);

    Rarity* rarity = ManagerLookups::RarityOf(m_RarityLookup, manager);
    if (rarity == nullptr)
        Engine::Debug::LogWarning("ManagerReward: no rarity asset for " + manager.ManagerID());
    // Without the rarity asset the text falls back to the tuning record's title, and the image
    // keeps its colour.
    if (rarity != nullptr)
    {
        Tint(m_RarityImage, rarity->Color());
        SetText(m_RarityText, rarity->ToString());
    }
    else if (rarityRecord != nullptr)
        SetText(m_RarityText, rarityRecord->Title());

    // The card shows one preference, the first in the list; an empty list gives an empty id.
    const std::string pref = manager.Prefs().empty() ? std::string() : manager.Prefs().front();
    Engine::Sprite* prefIcon = ManagerLookups::SpriteOf(m_PreferenceIcons, pref);
    if (Engine::UI::Image* image = m_PrefImage.Get())
        image->SetSprite(prefIcon);
    if (Engine::UI::Image* image = m_BoostPrefIcon.Get())
        image->SetSprite(prefIcon);
    // Text keys are built from the preference id: an id "Fruit" would look up "Fruit_NAME_SPRITE"
    // here and "Fruit_NAME" for the boost row.
    SetText(m_PrefText, LocalizationManager::Get(pref + "_NAME_SPRITE"));
    if (Engine::UI::Image* image = m_BoostIcon.Get(); image != nullptr && boost)
        image->SetSprite(boost->m_StatIcon.Get());
    if (boost)
        SetText(m_BoostType, LocalizationManager::Get(boost->m_TargetTextID));
    SetText(m_BoostPrefValue, LocalizationManager::Get(pref + "_NAME"));

    if (m_CanPromote)
    {
        const MapsTuning::ManagerLevel& next = levels[static_cast<std::size_t>(level)];
        const std::optional<MapsTuning::ManagerPower::ManagerPowerStats> nextPower =
            power->GetPowerStats(static_cast<std::size_t>(std::max<std::int64_t>(0, level)));
        // Kept in members, because CountUp needs both ends after LevelUp has changed the manager's
        // stats. Both productivities share the same base benefit: with a base of 2 and multipliers
        // of 1.5 and 2 the text runs from 3 to 4.
        m_ProductivityCurrent = static_cast<float>(productivity);
        m_ProductivityNext = static_cast<float>(baseBenefit * next.BaseBenefitMultiplier);
        m_BoostStrengthCurrent = powerStats ? static_cast<float>(powerStats->StrengthMultiplier) : 0.0f;
        m_BoostStrengthNext = nextPower ? static_cast<float>(nextPower->StrengthMultiplier) : 0.0f;
        m_BoostDurationCurrent = powerStats ? static_cast<float>(powerStats->ActiveDuration) : 0.0f;
        m_BoostDurationNext = nextPower ? static_cast<float>(nextPower->ActiveDuration) : 0.0f;
        SetText(m_BoostDuration,
                StringExtension::FormatSafe(LocalizationManager::Get(INFO_UPGRADE_STAT_SECONDS),
                                            ManagerLookups::General(m_BoostDurationCurrent),
                                            ManagerLookups::General(m_BoostDurationNext)));
        SetText(m_BoostStrength, StringExtension::FormatSafe(LocalizationManager::Get(INFO_UPGRADE_STAT),
                                                             ManagerLookups::F1(m_BoostStrengthCurrent),
                                                             ManagerLookups::F1(m_BoostStrengthNext)));
        SetText(m_ProductivityValue, StringExtension::FormatSafe(LocalizationManager::Get(INFO_UPGRADE_STAT),
                                                                 ManagerLookups::F1(m_ProductivityCurrent),
                                                                 ManagerLookups::F1(m_ProductivityNext)));
    }
    else
    {
        // When no promotion is possible each stat is a single value, and missing power stats read
        // as 0.
        SetText(m_BoostDuration, StringExtension::FormatSafe(
                                     LocalizationManager::Get(INFO_STAT_SECONDS),
                                     ManagerLookups::F1(powerStats ? powerStats->ActiveDuration : 0.0)));
        SetText(m_BoostStrength, StringExtension::FormatSafe(
                                     LocalizationManager::Get(INFO_STAT),
                                     ManagerLookups::F1(powerStats ? powerStats->StrengthMultiplier : 0.0)));
        SetText(m_ProductivityValue, StringExtension::FormatSafe(LocalizationManager::Get(INFO_STAT),
                                                                 ManagerLookups::F1(productivity)));
    }

    // The assign button is offered for a given station slot that this manager does not already
    // hold. A null occupant differs from the manager, so the button shows then too.
    const MapsTuning::Manager* occupant =
        m_Station != nullptr ? m_Station->GetManager(m_StationIndex) : nullptr;
    SetActive(m_AssignButton, m_Station != nullptr && occupant != &manager);
    if (AnimatedButton* promote = m_PromoteButton.Get())
        promote->SetInteractive(m_CanPromote, true);

    // Puts back what the event part below may have changed in an earlier Refresh, since the same
    // card can be set up again for a different manager.
    SetActive(m_Reward, false);
    SetActive(m_Requirements, false);
    for (const Engine::WeakRef<Engine::GameObject>& control : m_ControlsToHideForEventRwd)
        SetActive(control.Get(), true);

    if (!m_Unlocked)
        ShowStation();

    // On an info card of a Mythic manager the usual controls make way for the event requirement. A
    // received reward takes precedence over the milestone text, and a blank text hides both the
    // reward and the requirement.
    if (m_ShowInfo && rarityRecord != nullptr &&
        rarityRecord->RarityID() == MapsTuning::ManagerRarity::MYTHIC)
    {
        for (const Engine::WeakRef<Engine::GameObject>& control : m_ControlsToHideForEventRwd)
            SetActive(control.Get(), false);
        const std::string requirement = m_EventRewardReceived ? LocalizationManager::Get("RECEIVED")
                                                              : m_EventMilestoneLimitation.value_or("");
        const bool shown = !ManagerLookups::IsBlank(requirement);
        SetActive(m_Reward, shown);
        SetActive(m_Requirements, shown);
        SetText(m_Requirements, requirement);
    }

    // A power aimed at all stations gets the highlight palette; any other power, or none, gets the
    // standard one.
    ApplyPowerColours(power != nullptr && power->TargetType() == "AllStations");
    if (Engine::UI::Image* icon = m_ManagerIcon.Get())
        icon->SetSprite(ManagerLookups::SpriteOf(m_ManagerLookup, manager.PortraitID()));
    // Comes after the rarity text has been set, so that the centring works with the new text.
    if (ImageTextCenter* centre = m_RarityCenter.Get())
        centre->Apply();
}

// Refresh calls this after its null check, so m_Manager is set here. Shows either the station's
// name with a preference badge or the unassigned text, never both.
void ManagerReward::ShowStation()
{
    int index = -1;
    const std::string stationID = m_Manager->GetStation(index);
    const MapsTuning::Station* station =
        ManagerLookups::IsBlank(stationID) ? nullptr : m_Manager->GetMap().GetStation(stationID);
    if (!ManagerLookups::IsBlank(stationID) && station == nullptr)
        Engine::Debug::LogError("ManagerReward: " + m_ManagerID + " stands at \"" + stationID +
                                "\", not a station of the map; shown as unassigned");
    SetActive(m_StationName, station != nullptr);
    SetActive(m_ManagerPreference, station != nullptr);
    SetActive(m_UnassignedText, station == nullptr);
    if (station == nullptr)
    {
        SetText(m_UnassignedText, LocalizationManager::Get(ManagerCell::UNASSIGNED));
        return;
    }
    SetText(m_StationName, station->Title());
    // With an assigned station there is nothing to recommend, so the third argument is null.
    if (ManagerPreference* badge = m_ManagerPreference.Get())
        badge->Initialize(m_Manager, station, nullptr);
    // One match is enough: a LikesStation result of 1 or more takes the satisfied colour, 0 the
    // other.
    Tint(m_StationName,
         ColorObject::ToColor(m_Manager->LikesStation(*station) >= 1 ? m_SatisfiedColor.Get()
                                                                     : m_UnsatisfiedColor.Get()));
}

// Picks one of two palettes for the boost type and boost preference blocks together. The standard
// palette has one background colour for both sides, so its gradient is flat.
void ManagerReward::ApplyPowerColours(bool highlight) const
{
    const Engine::Color icon = highlight ? m_HighlightIconColor : m_StandardIconColor;
    const Engine::Color label = highlight ? m_HighlightLabelTextColor : m_StandardLabelTextColor;
    const Engine::Color left = highlight ? m_HighlightBGColorLeft : m_StandardBGColor;
    const Engine::Color right = highlight ? m_HighlightBGColorRight : m_StandardBGColor;
    const Engine::Color shadow = highlight ? m_HighlightShadowColor : m_StandardShadowColor;
    Tint(m_BoostIcon, icon);
    Tint(m_BoostType, icon);
    Tint(m_BoostTypeLabel, label);
    Gradient(m_BoostTypeBGGradient, left, right);
    Tint(m_BoostPrefIcon, icon);
    Tint(m_BoostPrefValue, icon);
    Tint(m_BoostPrefLabel, label);
    Gradient(m_BoostPrefBGGradient, left, right);
    Tint(m_BoostPrefShadow, shadow);
}

// Sends an event to the card's UI element and sees to it that the sound comes from one source.
// Without a register there is neither event nor sound.
void ManagerReward::PlayUIEvent(const AnimationKey& key) const
{
    ::UIRegister* reg = m_uiRegistry.Get();
    if (reg == nullptr)
        return;
    // A registry with its own sound table plays the event's sound itself; otherwise the card's table
    // (or the game's, when the card has none) plays it at the element's path.
    const UIRegistry* registry = reg->GetRegistry();
    if (registry == nullptr || registry->GetUIAudioLookup() == nullptr)
    {
        UIAudioLookup* sounds = m_UIAudioLookup.Get();
        if (sounds == nullptr)
            sounds = AudioManagerBehaviour::GetUIAudioLookup();
        if (sounds != nullptr)
            sounds->PlayEvent(key, reg->GetPath());
    }
    reg->PlayEvent(key);
}

void ManagerReward::SetAnimatorOn(bool on) const
{
    if (Engine::Animator* animator = m_Animator.Get())
        animator->SetEnabled(on);
}

// Locks the card for the promotion: no scrolling, promoting or closing. EndLevelUp gives back the
// scroll view and the close button and is reached through an animation event, so an animation
// without that event would leave the card locked.
void ManagerReward::StartLevelUp()
{
    if (Engine::UI::ScrollRect* scroll = m_InfoScroll.Get())
        scroll->SetEnabled(false);
    if (AnimatedButton* promote = m_PromoteButton.Get())
        promote->SetInteractive(false, true);
    if (Engine::UI::Image* shade = m_PromoteShade.Get())
    {
        // Only the alpha is set to 0; the shade keeps its red, green and blue.
        Engine::Color colour = shade->GetColor();
        colour.a = 0.0f;
        shade->SetColor(colour);
    }
    SetActive(m_CloseButton, false);
    // The animator is normally off at this point, so it is switched on before it gets its trigger.
    SetAnimatorOn(true);
    if (Engine::Animator* animator = m_Animator.Get())
        animator->SetTrigger(START.ToString());
}

// Registered for UI events. It does not look at m_CanPromote itself; Refresh expresses that by
// making the promote button interactive or not. The stored stat pairs are left alone, so the
// counters start from the values of the level before.
void ManagerReward::OnLevelUp()
{
    if (m_Manager == nullptr)
        return;
    // A promotion the SDK refuses is not played.
    const int before = m_Manager->GetManagerStats().Level;
    m_Manager->LevelUp();
    // The level itself tells whether the promotion went through: 3 before and 3 after plays
    // nothing, 4 after starts the animation.
    if (m_Manager->GetManagerStats().Level > before)
        StartLevelUp();
}

// The fill runs on its own as a coroutine; the UI event below is sent at once and does not wait
// for the bar.
void ManagerReward::OnDuplicateIn()
{
    if (ManagerStarPortrait* portrait = m_StarPortrait.Get())
        if (ManagerLevelProgress* progress = portrait->LevelProgress())
            StartCoroutine(progress->FillProgressbar());
    PlayUIEvent(DUPLICATE_COMPLETE);
}

void ManagerReward::OnPromote()
{
    PlayUIEvent(LEVEL_UP_TEXT);
}

// This plain method is what the animation event calls; it only starts the coroutine that does the
// waiting.
void ManagerReward::LevelUpProgressBar()
{
    StartCoroutine(RunLevelUpProgressBar());
}

// Drains the bar first, then triggers the stat animation, and last sets the portrait up again for
// the new level. Setting it up earlier could reset the bar while it is still draining.
Engine::Coroutine ManagerReward::RunLevelUpProgressBar()
{
    ManagerStarPortrait* portrait = m_StarPortrait.Get();
    if (ManagerLevelProgress* progress = portrait != nullptr ? portrait->LevelProgress() : nullptr)
        co_await progress->DrainProgressbar();
    if (Engine::Animator* animator = m_Animator.Get())
        animator->SetTrigger(INCREMENT_STATS.ToString());
    PlayUIEvent(LEVEL_UP);
    // Fetched again, because the portrait may have been destroyed while the coroutine waited.
    if (ManagerStarPortrait* again = m_StarPortrait.Get(); again != nullptr && m_Manager != nullptr)
        again->Initialize(m_Manager, m_Unlocked, m_ShowInfo);
}

// Animates a stat text from current to next. The parameters are values, not references, because
// the coroutine outlives the call, and a temporary string passed by a caller would be gone when it
// resumes.
Engine::Coroutine ManagerReward::CountUp(Engine::WeakRef<Engine::UI::Text> text, std::string countingFormat,
                                         std::string finalFormat, float current, float next)
{
    float timer = COUNT_UP_TIME;
    while (timer > 0.0f)
    {
        // Elapsed time doubled, so t reaches 1 after half a second. After 0.25 seconds with
        // current 2 and next 3, t is 0.5: the first number shows 2.5, and the second has sunk from
        // 3 to 1.5.
        const float t = (COUNT_UP_TIME - timer) * 2.0f;
        SetText(text, StringExtension::FormatSafe(LocalizationManager::Get(countingFormat),
                                                  ManagerLookups::F1(Engine::Mathf::Lerp(current, next, t)),
                                                  ManagerLookups::F1(Engine::Mathf::Lerp(next, 0.0f, t))));
        timer -= Engine::Time::GetDeltaTime();
        co_await Engine::NextFrame{};
    }
    // Ends on next itself, in the format that has no second number.
    SetText(text,
            StringExtension::FormatSafe(LocalizationManager::Get(finalFormat), ManagerLookups::F1(next)));
    co_await Engine::NextFrame{};
}

// Reads the stored pair and not the manager, whose stats already belong to the new level.
void ManagerReward::IncrementProducivity()
{
    PlayUIEvent(LEVEL_UP_STAT);
    StartCoroutine(CountUp(m_ProductivityValue, INFO_UPGRADE_STAT, INFO_STAT, m_ProductivityCurrent,
                           m_ProductivityNext));
}

void ManagerReward::IncrementBoostStrength()
{
    PlayUIEvent(LEVEL_UP_STAT);
    StartCoroutine(
        CountUp(m_BoostStrength, INFO_UPGRADE_STAT, INFO_STAT, m_BoostStrengthCurrent, m_BoostStrengthNext));
}

// Uses the seconds formats while counting and at the end, unlike the other two stats.
void ManagerReward::IncrementBoostDuration()
{
    PlayUIEvent(LEVEL_UP_STAT);
    StartCoroutine(CountUp(m_BoostDuration, INFO_UPGRADE_STAT_SECONDS, INFO_STAT_SECONDS,
                           m_BoostDurationCurrent, m_BoostDurationNext));
}

// Undoes the lock of StartLevelUp. The game event is raised last, so that listeners meet a card
// that is usable again. The promote button is not touched here; its state comes from Refresh.
void ManagerReward::EndLevelUp()
{
    if (Engine::UI::ScrollRect* scroll = m_InfoScroll.Get())
        scroll->SetEnabled(true);
    SetAnimatorOn(false);
    SetActive(m_CloseButton, true);
    PlayUIEvent(PROMOTE_COMPLETE);
    EventManager::Raise(GameEvents::ManagerPromoted());
}

void ManagerReward::Awake()
{
    FitToParent();
    PutParticlesOnTheirLayer();
}

// Gives the card the size of m_Parent. Having no parent set is accepted silently, while a missing
// rectangle on either side is logged.
void ManagerReward::FitToParent() const
{
    Engine::GameObject* parent = m_Parent.Get();
    if (parent == nullptr)
        return;
    Engine::UI::RectTransform* frame = Engine::UI::RectTransform::Of(parent);
    Engine::UI::RectTransform* card = Engine::UI::RectTransform::Of(GetGameObject());
    if (frame == nullptr || card == nullptr)
    {
        Engine::Debug::LogWarning("ManagerReward: the card or its parent has no rectangle; the card keeps its size");
        return;
    }
    const Engine::Vector2 size = frame->GetSize();
    // Set with the current anchors, so the card gets this size whatever its anchors are; a size
    // delta would depend on them.
    card->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, size.x);
    card->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Vertical, size.y);
    // In a layout group the card's own layout element decides its size.
    if (Engine::UI::LayoutElement* layout = GetGameObject()->GetComponent<Engine::UI::LayoutElement>())
    {
        layout->SetPreferredWidth(size.x);
        layout->SetPreferredHeight(size.y);
    }
}

// Inactive children are included, so effects that are switched on later already have their layer.
// Particle systems without a canvas on the same object are left alone.
void ManagerReward::PutParticlesOnTheirLayer() const
{
    for (Engine::ParticleSystem* particles : GetGameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
        if (Engine::UI::Canvas* canvas = particles->GetGameObject()->GetComponent<Engine::UI::Canvas>())
            canvas->SetSortingLayerName(PARTICLE_SORTING_LAYER);
}

void ManagerReward::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerReward>("ManagerReward")
        .Field("m_UIAudioLookup", &ManagerReward::m_UIAudioLookup)
        .Field("m_RarityLookup", &ManagerReward::m_RarityLookup)
        .Field("m_PreferenceIcons", &ManagerReward::m_PreferenceIcons)
        .Field("m_BoostLookup", &ManagerReward::m_BoostLookup)
        .Field("m_ManagerLookup", &ManagerReward::m_ManagerLookup)
        .Field("m_StarPortrait", &ManagerReward::m_StarPortrait)
        .Field("m_ManagerName", &ManagerReward::m_ManagerName)
        .Field("m_RarityText", &ManagerReward::m_RarityText)
        .Field("m_RarityImage", &ManagerReward::m_RarityImage)
        .Field("m_PrefText", &ManagerReward::m_PrefText)
        .Field("m_PrefImage", &ManagerReward::m_PrefImage)
        .Field("m_ProductivityValue", &ManagerReward::m_ProductivityValue)
        .Field("m_BoostIcon", &ManagerReward::m_BoostIcon)
        .Field("m_BoostType", &ManagerReward::m_BoostType)
        .Field("m_BoostTypeLabel", &ManagerReward::m_BoostTypeLabel)
        .Field("m_BoostTypeBGGradient", &ManagerReward::m_BoostTypeBGGradient)
        .Field("m_BoostPrefIcon", &ManagerReward::m_BoostPrefIcon)
        .Field("m_BoostPrefValue", &ManagerReward::m_BoostPrefValue)
        .Field("m_BoostPrefLabel", &ManagerReward::m_BoostPrefLabel)
        .Field("m_BoostPrefBGGradient", &ManagerReward::m_BoostPrefBGGradient)
        .Field("m_BoostPrefShadow", &ManagerReward::m_BoostPrefShadow)
        .Field("m_BoostStrength", &ManagerReward::m_BoostStrength)
        .Field("m_BoostDuration", &ManagerReward::m_BoostDuration)
        .Field("m_Animator", &ManagerReward::m_Animator)
        .Field("m_AssignButton", &ManagerReward::m_AssignButton)
        .Field("m_PromoteButton", &ManagerReward::m_PromoteButton)
        .Field("m_PromoteShade", &ManagerReward::m_PromoteShade)
        .Field("m_CloseButton", &ManagerReward::m_CloseButton)
        .Field("m_uiRegistry", &ManagerReward::m_uiRegistry)
        .Field("m_StationName", &ManagerReward::m_StationName)
        .Field("m_UnassignedText", &ManagerReward::m_UnassignedText)
        .Field("m_Requirements", &ManagerReward::m_Requirements)
        .Field("m_Reward", &ManagerReward::m_Reward)
        .Field("m_ManagerIcon", &ManagerReward::m_ManagerIcon)
        .Field("m_ManagerPreference", &ManagerReward::m_ManagerPreference)
        .Field("m_SatisfiedColor", &ManagerReward::m_SatisfiedColor)
        .Field("m_UnsatisfiedColor", &ManagerReward::m_UnsatisfiedColor)
        .Field("m_UIRegister", &ManagerReward::m_UIRegister)
        .Field("m_ControlsToHideForEventRwd", &ManagerReward::m_ControlsToHideForEventRwd)
        .Field("m_Parent", &ManagerReward::m_Parent)
        .Field("m_HighlightLabelTextColor", &ManagerReward::m_HighlightLabelTextColor)
        .Field("m_HighlightIconColor", &ManagerReward::m_HighlightIconColor)
        .Field("m_HighlightBGColorLeft", &ManagerReward::m_HighlightBGColorLeft)
        .Field("m_HighlightBGColorRight", &ManagerReward::m_HighlightBGColorRight)
        .Field("m_HighlightShadowColor", &ManagerReward::m_HighlightShadowColor)
        .Field("m_StandardLabelTextColor", &ManagerReward::m_StandardLabelTextColor)
        .Field("m_StandardIconColor", &ManagerReward::m_StandardIconColor)
        .Field("m_StandardBGColor", &ManagerReward::m_StandardBGColor)
        .Field("m_StandardShadowColor", &ManagerReward::m_StandardShadowColor)
        .Field("m_RarityCenter", &ManagerReward::m_RarityCenter);
    Engine::UI::EventMethodRegistry::Register<ManagerReward>("OnLevelUp", &ManagerReward::OnLevelUp);
    using Events = Engine::AnimationEventRegistry;
    // Animation events find these methods by the given text, so a spelling such as
    // "IncrementProducivity" has to match the one used in the animations; renaming the method
    // alone does not change it.
    Events::Register<ManagerReward>("OnDuplicateIn", &ManagerReward::OnDuplicateIn);
    Events::Register<ManagerReward>("OnPromote", &ManagerReward::OnPromote);
    Events::Register<ManagerReward>("LevelUpProgressBar", &ManagerReward::LevelUpProgressBar);
    Events::Register<ManagerReward>("IncrementProducivity", &ManagerReward::IncrementProducivity);
    Events::Register<ManagerReward>("IncrementBoostStrength", &ManagerReward::IncrementBoostStrength);
    Events::Register<ManagerReward>("IncrementBoostDuration", &ManagerReward::IncrementBoostDuration);
    Events::Register<ManagerReward>("EndLevelUp", &ManagerReward::EndLevelUp);
}
