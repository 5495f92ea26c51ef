/*
 * Fills one map's panel on the map selection screen and can bind the same panel to another map
 * later. Initialize stops what the former map left running, restores the template's look, and lets
 * SetUp fill in texts, lock, progress and button from the map's data. A franchised map goes on to
 * SetUpFranchise, which adds reward collection, challenge state and stars. Update then runs up to
 * two countdowns and changes the texts and buttons when they end. A tap on the main button acts on
 * the flags, ids and timer these steps left behind.
 */
#include "hud/TheaterPanel.h"

#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/NumberFormat.h"
#include "core/ServerTimer.h"
#include "core/StringExtension.h"
#include "core/TimeSpan.h"
#include "core/TimerUtils.h"
#include "goals/ActsManager.h"
#include "goals/ChallengesManager.h"
#include "goals/QuestManager.h"
#include "offers/FranchiseManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/TheaterSelect.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"
#include "Engine/World/Material.h"

#include <algorithm>
#include <cctype>

namespace
{
// Icon key for a panel without a map, which has no id of its own to look up.
constexpr const char* COMING_SOON = "ComingSoon";

// An unset reference is skipped, so a template may leave out parts.
void SetActive(const Engine::WeakRef<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(active);
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, std::string text)
{
    if (Engine::UI::Text* target = label.Get())
        target->SetText(std::move(text));
}

// Works byte by byte, which suits plain ASCII ids: "abc" becomes "ABC" and leads to the text key
// "ABC_NAME". The unsigned char parameter matters, because passing toupper a negative char is
// undefined.
std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Rules out a null node, an invalid one and a JSON null, but says nothing about the type; callers
// that need an object also ask IsObject.
bool HasData(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid() && !node.IsNull();
}

// A whole number with thousands separators.
std::string Whole(std::int64_t value)
{
    return BigNumber(static_cast<double>(value)).ToString(false, false, false);
}

// Takes the register from the button's animator and, failing that, from the button's own object. A
// button with neither is left alone.
void SetRegisterKeys(const Engine::WeakRef<AnimatedButton>& button, const std::vector<AnimationKey>& keys)
{
    AnimatedButton* target = button.Get();
    if (target == nullptr)
        return;
    ::UIRegister* entry = target->Animator() != nullptr ? target->Animator()->UIRegister() : nullptr;
    if (entry == nullptr)
        entry = target->GetGameObject()->GetComponent<::UIRegister>();
    // A panel bound again to its map keeps its keys: re-registering the same keys is left out.
    if (entry != nullptr)
        if (const std::vector<AnimationKey>* current = entry->GetDynamicKeys(); current == nullptr || *current != keys)
            entry->SetDynamicKeys(keys);
}
} // namespace

TheaterPanel::TheaterPanel() = default;
// The timers are held by unique_ptr, which needs the complete ServerTimer type where the
// destructor is defined; its header is included here.
TheaterPanel::~TheaterPanel() = default;

AnimatedButton* TheaterPanel::Button() const
{
    return m_Button.Get();
}

// Ends everything that could still act for the bound map: the reward listener, both countdowns and
// the delayed enabling of the collect button. Without this, a delay begun for the former map could
// make the button pressable while the new map is still in its cooldown.
void TheaterPanel::Release()
{
    m_Handle.Remove();
    m_CollectTimer.reset();
    m_ChallengeActiveTimer.reset();
    StopButtonRoutine();
}

// The first call records the look of the parts, and each later call puts it back. It has to run
// before SetUp, which changes some parts in certain branches only: a locked map gets the grey
// material, and nothing in SetUp takes it off again for an unlocked map bound afterwards.
void TheaterPanel::TakeOrRestoreTemplateLook()
{
    Engine::UI::Image* thumbnail = m_Thumbnail.Get();
    Engine::UI::Image* fill = m_ButtonFill.Get();
    AnimatedButton* button = m_Button.Get();
    Engine::UI::Text* progress = m_QuestProgressLabel.Get();
    Engine::UI::Text* franchiseLabel = m_FranchiseLabel.Get();
    TemplateLook& look = m_TemplateLook;
    if (!look.Taken)
    {
        look.Taken = true;
        look.ThumbnailMaterial = thumbnail != nullptr ? thumbnail->GetMaterial() : nullptr;
        look.FillColor = fill != nullptr ? fill->GetColor() : look.FillColor;
        look.UnlockDetailsShown =
            m_UnlockDetailsPanel.Panel.Get() != nullptr && m_UnlockDetailsPanel.Panel.Get()->GetActiveSelf();
        // A part that is absent is noted as shown, which has no effect while it stays absent,
        // since the restore below tests the reference again.
        look.ButtonShown = button == nullptr || button->GetGameObject()->GetActiveSelf();
        look.ProgressShown = progress == nullptr || progress->GetGameObject()->GetActiveSelf();
        look.FranchiseLabelShown = franchiseLabel == nullptr || franchiseLabel->GetGameObject()->GetActiveSelf();
        return;
    }
    if (thumbnail != nullptr)
        thumbnail->SetMaterial(look.ThumbnailMaterial.Get());
    if (fill != nullptr)
        fill->SetColor(look.FillColor);
    SetActive(m_UnlockDetailsPanel.Panel, look.UnlockDetailsShown);
    if (button != nullptr)
        button->GetGameObject()->SetActive(look.ButtonShown);
    if (progress != nullptr)
        progress->GetGameObject()->SetActive(look.ProgressShown);
    if (franchiseLabel != nullptr)
        franchiseLabel->GetGameObject()->SetActive(look.FranchiseLabelShown);
    if (m_FranchiseKeysSet)
    {
        // The franchise buttons' keys of the map bound before ("First" among them) go with it.
        SetButtonDynamicKeys(true, false);
        // SetButtonDynamicKeys has just raised this flag again, so it is lowered after the call;
        // otherwise each later binding would reset the keys, even when the map before had no
        // franchise.
        m_FranchiseKeysSet = false;
    }
}

// May be called again and again on one panel. The last two parameters are unnamed and have no
// effect.
void TheaterPanel::Initialize(const std::string& mapID, TheaterSelect* parent, bool isEvent, bool, bool)
{
    Release();
    TakeOrRestoreTemplateLook();
    m_PopupParent = parent;
    m_MapID = mapID;
    // SetUp writes the challenge ids only for a map with challenge data, so without this reset the
    // former map's challenge would decide what OnTheaterSelect does for the new one.
    m_MapChallengeID.clear();
    m_ChallengeID.clear();
    m_ChallengeActiveTimer.reset();
    m_ChallengeActive = false;
    m_ChallengeClaimable = false;
    SetUp(isEvent);
}

// Has several early ends: an empty id gives the coming-soon look, an event map stops after the
// shared resets, and a map without usable data is shown as locked. Only a map with data reaches
// the progress and franchise steps.
void TheaterPanel::SetUp(bool isEvent)
{
    if (!isEvent)
    {
        SetActive(m_ChallengeTrophy, false);
        SetActive(m_ChallengeActiveContainer, false);
        SetActive(m_ChallengeStarsProgressContainer, false);
        SetActive(m_ToggleButtons, false);
        SetActive(m_QuestProgressContainer, true);
    }
    SetButtonDynamicKeys(false, false);
    if (m_FranchiseContainer.Get() != nullptr)
    {
        // Hidden for every binding and shown again by SetUpFranchise, so a map without a franchise
        // does not inherit the container or its background colour.
        SetActive(m_FranchiseContainer, false);
        if (Engine::UI::Image* background = m_BackgroundImage.Get())
            background->SetColor(m_DefaultBackgroundColor);
    }
    SpriteLookup* icons = m_MapIconLookup.Get();
    Engine::UI::Image* thumbnail = m_Thumbnail.Get();
    if (m_MapID.empty())
    {
        SetText(m_NameLabel, LocalizationManager::Get("THEATER_COMING_SOON"));
        SetText(m_DescriptionLabel, LocalizationManager::Get("THEATER_COMING_SOON_DESC"));
        SetActive(m_CheckBox, false);
        // Starts empty, so that without an icon table the thumbnail is given null and does not
        // keep the former map's picture.
        Engine::WeakRef<Engine::World::Sprite> sprite;
        if (icons != nullptr)
            icons->TryGetValue(COMING_SOON, sprite);
        if (thumbnail != nullptr)
            thumbnail->SetSprite(sprite.Get());
        if (AnimatedButton* button = m_Button.Get())
            button->GetGameObject()->SetActive(false);
        if (Engine::UI::Text* progress = m_QuestProgressLabel.Get())
        {
            progress->GetGameObject()->SetActive(false);
            progress->SetColor(m_LockedColor);
        }
        // With both flags false OnTheaterSelect returns without doing anything, even if the map
        // bound before was unlocked or current.
        m_IsUnlocked = false;
        m_IsCurrent = false;
        return;
    }
    // An event map gets no texts, data call, lock or franchise set-up from here; only the keys and
    // the background reset above apply to it.
    if (isEvent)
        return;

    SetActive(m_CheckBox, true);
    SetText(m_NameLabel, LocalizationManager::Get(Upper(m_MapID) + "_NAME"));
    SetText(m_DescriptionLabel, LocalizationManager::Get(Upper(m_MapID) + "_DESC"));
    Engine::WeakRef<Engine::World::Sprite> sprite;
    // A missing picture is only logged; the rest of the panel is still filled in.
    if (icons == nullptr || !icons->TryGetValue(m_MapID, sprite) || sprite.Get() == nullptr)
        GameDebug::LogWarning("TheaterPanel: no thumbnail for " + m_MapID);
    if (thumbnail != nullptr)
        thumbnail->SetSprite(sprite.Get());

    // Map selection asks for every map's data at once while it fills its panels.
    TheaterSelect* screen = m_PopupParent.Get();
    QSDK::JSONNode data = screen != nullptr ? screen->TakeMapData(m_MapID) : QSDK::JSONNode();
    // Asks for this map alone when there is no owning screen or the screen had nothing for the id.
    if (data == nullptr)
        data = QSDK::Plugin::CallQSDKFunction("GetMapData", m_MapID).GetJSONNode();
    if (!HasData(data) || !data.IsObject())
    {
        // Shown as a locked map without progress, so that nothing can be chosen from it.
        GameDebug::LogWarning("TheaterPanel: \"GetMapData\" has no answer for " + m_MapID);
        m_IsCurrent = false;
        m_IsUnlocked = false;
        SetActive(m_LockIcon, true);
        SetText(m_ButtonLabel, LocalizationManager::Get(m_LockedTextID));
        SetText(m_QuestProgressLabel, "");
        SetActive(m_CheckBoxCheck, false);
        return;
    }
    const QSDK::JSONNode challenge = data.Get("active_challenge_data");
    // With an active challenge the current flag is read from the challenge's node instead of the
    // map's. "data" is a list there: element 0 gives the id whose presence OnTheaterSelect tests,
    // and element 1 is an object holding the challenge id.
    if (HasData(challenge) && challenge.IsObject())
    {
        m_IsCurrent = challenge.Get("IsCurrent").GetBool();
        m_MapChallengeID = challenge.Get({"data", 0}).GetString();
        m_ChallengeID = challenge.Get({"data", 1, "challenge_id"}).GetString();
    }
    else
        m_IsCurrent = data.Get("IsCurrent").GetBool();

    m_IsUnlocked = data.Get("Unlocked").GetBool();
    SetActive(m_LockIcon, !m_IsUnlocked);
    if (!m_IsUnlocked && thumbnail != nullptr)
        thumbnail->SetMaterial(m_GreyScaleMaterial.Get());

    // The counts come from "Quests" if that key exists and from "Acts" otherwise; both are read
    // through the same "Total" and "Completed" keys.
    const QSDK::JSONNode progress = data.HasKey("Quests") ? data.Get("Quests") : data.Get("Acts");
    const std::int32_t total = static_cast<std::int32_t>(progress.Get("Total").GetLong());
    const std::int32_t completed = static_cast<std::int32_t>(progress.Get("Completed").GetLong());
    Engine::UI::Text* progressLabel = m_QuestProgressLabel.Get();
    Engine::UI::Image* fill = m_ButtonFill.Get();
    // A total of -1 locks the panel whatever the flags say. With any other total it is locked only
    // if the map is neither current nor unlocked, so one of the two flags is enough to reach the
    // other branch.
    if (total == -1 || (!m_IsCurrent && !m_IsUnlocked))
    {
        SetText(m_ButtonLabel, LocalizationManager::Get(m_LockedTextID));
        if (progressLabel != nullptr)
        {
            progressLabel->SetColor(m_LockedColor);
            progressLabel->SetText("0/" + std::to_string(total));
        }
        SetActive(m_CheckBoxCheck, false);
        const bool acts = ActsManager::IsEnabled();
        // Whether the unlock details appear is asked of the acts manager or the quest manager,
        // depending on which system is on; the same choice picks the wording of both texts below.
        if (acts ? ActsManager::EarlyMapCompletionActive() : QuestManager::EarlyMapCompletionActive())
        {
            // The requirements are a list. With [5, 20], the first text is formatted with 5 and
            // the previous map's name, the second with 20.
            const QSDK::JSONNode needs = data.Get("UnlockRequirements");
            const std::string previous = data.Get("PreviousMap").GetString();
            SetText(m_UnlockDetailsPanel.MapGoalText,
                    StringExtension::FormatSafe(LocalizationManager::Get(acts ? "COMPLETE_THEATER_DESC_ACTS"
                                                                              : "COMPLETE_THEATER_DESC"),
                                                needs.Get(0).GetLong(),
                                                LocalizationManager::Get(Upper(previous) + "_NAME")));
            SetText(m_UnlockDetailsPanel.MainGoalText,
                    StringExtension::FormatSafe(
                        LocalizationManager::Get(acts ? "NUM_MAIN_ACTS" : "NUM_MAIN_GOALS"),
                        needs.Get(1).GetLong()));
            // Nothing in SetUp hides this panel again; the next binding does so by restoring the
            // template's look.
            SetActive(m_UnlockDetailsPanel.Panel, true);
        }
    }
    else
    {
        // One colour serves both the progress text and the button fill, so the two match.
        const Engine::Color tint = m_IsCurrent ? m_HereColor : m_UnlockedColor;
        SetText(m_ButtonLabel, LocalizationManager::Get(m_IsCurrent ? m_HereTextID : m_EnterTextID));
        if (progressLabel != nullptr)
        {
            progressLabel->SetColor(tint);
            progressLabel->SetText(std::to_string(completed) + "/" + std::to_string(total));
        }
        if (fill != nullptr)
            fill->SetColor(tint);
        // 7 of 7 puts the tick on and 6 of 7 does not; a total of 0 counts as complete.
        SetActive(m_CheckBoxCheck, completed >= total);
    }

    // Comes last because the franchise set-up overrides results from above: it may swap the quest
    // progress for stars and replace the button's text and colour when a challenge has ended.
    if (FranchiseManager::Instance().IsMapFranchised(m_MapID, data))
        SetUpFranchise();
}

// Handles three challenge states. A running one starts a countdown, an ended one turns the main
// button into claim or finish, and with none the reward text stays. The reward text is therefore
// shown only when there is no challenge data to report or the map cannot show challenges.
void TheaterPanel::SetUpFranchise()
{
    // The callback captures this, so the handle must be removed before the panel goes away;
    // Release and OnDestroy both do that. The event's content is not looked at: whichever map was
    // claimed, this panel reads its own cooldown again.
    m_Handle = EventManager::AddListener<GameEvents::FranchiseRewardClaimedEvent>(
        EventManager::EventDelegate<GameEvents::FranchiseRewardClaimedEvent>(
            [this](const GameEvents::FranchiseRewardClaimedEvent&) { RefreshCollectButton(); }));
    SetButtonDynamicKeys(true, false);
    Engine::UI::Image* background = m_BackgroundImage.Get();
    bool franchiseLabel = true;
    if (ChallengesManager::CanShowChallenges(m_MapID))
    {
        SetActive(m_ChallengeTrophy, true);
        SetActive(m_ChallengeActiveContainer, true);
        SetActive(m_ChallengeStarsProgressContainer, true);
        // Stars take the place of quest progress here. SetUp shows the quest container again when
        // the panel is next bound to a map that is not an event.
        SetActive(m_QuestProgressContainer, false);
        SetText(m_ChallengeTimer, "");
        const QSDK::JSONNode challenge = ChallengesManager::GetChallengeDataForMap(m_MapID);
        m_ChallengeActive = challenge.Get("active").GetBool();
        const QSDK::JSONNode data = challenge.Get("data");
        if (m_ChallengeActive)
        {
            SetText(m_ChallengeActiveStatus, LocalizationManager::Get("CHALLENGE_STATUS_ACTIVE"));
            // Besides feeding the countdown in Update, this timer is what OnTheaterSelect tests to
            // decide whether the challenge is still running.
            m_ChallengeActiveTimer = std::make_unique<ServerTimer>(data.Get("time_remaining").GetLong());
            if (background != nullptr)
                background->SetColor(m_ChallengeActiveBackgroundColor);
            franchiseLabel = false;
        }
        else if (HasData(data))
        {
            // Not active but with data means the challenge has ended and is waiting to be claimed
            // or finished.
            SetText(m_ChallengeActiveStatus, LocalizationManager::Get("CHALLENGE_STATUS_EXPIRED"));
            SetText(m_ChallengeTimer, "");
            SetEndedChallengeButton(data.Get("tiers_completed").GetLong());
            if (background != nullptr)
                background->SetColor(m_ChallengeActiveBackgroundColor);
            franchiseLabel = false;
        }
        else
        {
            SetText(m_ChallengeActiveStatus, "");
            if (background != nullptr)
                background->SetColor(m_FranchiseBackgroundColor);
        }
        const QSDK::JSONNode stars =
            QSDK::Plugin::CallQSDKFunction("GetStarsProgressForMap", m_MapID).GetJSONNode();
        // Without an answer the label reads "0/0", so the former map's stars do not remain.
        const std::int64_t soFar = HasData(stars) ? stars.Get("stars_so_far").GetLong() : 0;
        const std::int64_t most = HasData(stars) ? stars.Get("max_stars").GetLong() : 0;
        SetText(m_ChallengeStarsProgressText, Whole(soFar) + "/" + Whole(most));
    }
    else if (background != nullptr)
        background->SetColor(m_FranchiseBackgroundColor);
    if (Engine::UI::Text* label = m_FranchiseLabel.Get())
        label->GetGameObject()->SetActive(franchiseLabel);
    SetActive(m_FranchiseContainer, true);
    if (franchiseLabel)
    {
        // Must be read before the label is built, since UpdateFranchiseLabel subtracts the
        // remaining time from it.
        m_FranchiseAssistantMaxCollectTime =
            FranchiseManager::Instance().GetFranchiseAssistantMaxCollectTime();
        UpdateFranchiseLabel();
    }
    // Also starts the collect countdown if the map is still cooling down, so Update has something
    // to show from the first frame.
    RefreshCollectButton();
}

// Zero already counts as claimable, so only a negative value such as -1 gives the finish text. The
// result is kept in m_ChallengeClaimable, from which OpenChallengeConfirm picks "Claim" or
// "Complete". SetUpFranchise calls this for a challenge that has already ended, and Update for one
// that ends while the panel is open.
void TheaterPanel::SetEndedChallengeButton(std::int64_t tiersCompleted)
{
    SetText(m_ButtonLabel, LocalizationManager::Get(tiersCompleted >= 0 ? "CLAIM_CAMEL" : "FINISH_LABEL"));
    if (Engine::UI::Image* fill = m_ButtonFill.Get())
        fill->SetColor(m_UnlockedColor);
    m_ChallengeClaimable = tiersCompleted >= 0;
}

// Builds one of three texts. Without the assistant it gives the total cooldown and the amount;
// with it, the amount and the time gathered so far, or a fixed text when that time would be
// negative.
void TheaterPanel::UpdateFranchiseLabel()
{
    FranchiseManager& franchise = FranchiseManager::Instance();
    const QSDK::JSONNode reward = franchise.GetReward(m_MapID);
    const std::vector<std::string> keys = reward.GetKeys();
    std::string amount;
    // Only the reward's first key is shown. A reward without keys leaves the amount empty, and a
    // currency without a known prefix shows the bare number.
    if (!keys.empty())
    {
        const auto prefix = Currency::PREFIXES().find(keys.front());
        amount =
            (prefix != Currency::PREFIXES().end() ? prefix->second : std::string()) +
            BigNumber(static_cast<double>(reward.Get(keys.front()).GetLong())).ToString(false, false, false);
    }
    std::string text;
    if (!franchise.IsFranchiseAssistantOwned())
        text = StringExtension::FormatSafe(LocalizationManager::Get("FRANCHISE_REWARD_DESC"),
                                           TimerUtils::TimeSpanToStringShort(TimeSpan::FromWholeSeconds(
                                               franchise.GetTotalCooldown(m_MapID))),
                                           amount);
    else
    {
        // Time gathered so far, in seconds. With a maximum of 28800 and 21300 remaining, d is
        // 7500, shown as 7500 / 3600 = 2 hours and 125 % 60 = 5 minutes.
        const std::int64_t d =
            m_FranchiseAssistantMaxCollectTime - franchise.GetFranchiseAssistantTimeRemaining(m_MapID);
        // Happens when more time remains than the maximum, which leaves no hours and minutes to
        // show.
        if (d < 0)
            text = LocalizationManager::Get("FRANCHISE_ASSISTANT_TIME_RANGE");
        else
            text = StringExtension::FormatSafe(
                LocalizationManager::Get("FRANCHISE_ASSISTANT_CURRENCY_GERNERATED"), amount, d / 3600,
                (d / 60) % 60);
    }
    SetText(m_FranchiseLabel, text);
}

// Puts the collect button into its ready or waiting state from the manager's current cooldown. It
// runs at set-up and again after each claim event, so a claim starts the next countdown.
void TheaterPanel::RefreshCollectButton()
{
    const std::int64_t cooldown = FranchiseManager::Instance().GetCooldown(m_MapID);
    AnimatedButton* collect = m_CollectButton.Get();
    if (cooldown <= 0)
    {
        // Without this, Update would go on writing the old countdown over the collect text.
        m_CollectTimer.reset();
        SetText(m_CollectButtonLabel, LocalizationManager::Get(m_CollectTextID));
        if (collect != nullptr)
            collect->SetInteractive(true, true);
        return;
    }
    m_CollectTimer = std::make_unique<ServerTimer>(cooldown);
    SetText(m_CollectButtonLabel, m_CollectTimer->ToString());
    if (collect != nullptr)
        collect->SetInteractive(false, true);
}

// A null timer means that its countdown is off. Each timer is reset in the frame it elapses, so
// the closing steps run once per countdown.
void TheaterPanel::Update()
{
    if (m_CollectTimer != nullptr)
    {
        SetText(m_CollectButtonLabel, m_CollectTimer->ToString());
        if (m_CollectTimer->Elapsed())
        {
            m_CollectTimer.reset();
            SetText(m_CollectButtonLabel, LocalizationManager::Get(m_CollectTextID));
            // A delay still pending is stopped first, so at most one is waiting to enable the
            // button.
            if (m_ButtonStateCoroutine.IsRunning())
                StopCoroutine(m_ButtonStateCoroutine);
            // The text changes at once, but the button can be pressed only after the delay.
            m_ButtonStateCoroutine = StartCoroutine(EnableCollectLater());
            UpdateFranchiseLabel();
        }
    }
    if (m_ChallengeActiveTimer != nullptr)
    {
        SetText(m_ChallengeTimer, m_ChallengeActiveTimer->ToString());
        if (m_ChallengeActiveTimer->Elapsed())
        {
            // Dropping this timer also changes what a tap does: if m_MapChallengeID is set,
            // OnTheaterSelect now opens the confirmation and no longer enters the challenge.
            m_ChallengeActiveTimer.reset();
            SetText(m_ChallengeActiveStatus, LocalizationManager::Get("CHALLENGE_STATUS_EXPIRED"));
            SetText(m_ChallengeTimer, "");
            // Read anew, because the tier count matters only now that the challenge is over. If
            // there is no data, the main button and the claimable flag stay as they were.
            const QSDK::JSONNode data = ChallengesManager::GetChallengeDataForMap(m_MapID).Get("data");
            if (HasData(data))
                SetEndedChallengeButton(data.Get("tiers_completed").GetLong());
        }
    }
}

Engine::Coroutine TheaterPanel::EnableCollectLater()
{
    co_await Engine::WaitForSecondsRealtime{1.0f};
    // The reference is resolved after the wait, not before it, since the button may have gone in
    // the meantime.
    if (AnimatedButton* collect = m_CollectButton.Get())
        collect->SetInteractive(true, false);
}

void TheaterPanel::StopButtonRoutine()
{
    if (m_ButtonStateCoroutine.IsRunning())
        StopCoroutine(m_ButtonStateCoroutine);
    // The handle is emptied too, so later checks do not refer to a finished or stopped routine.
    m_ButtonStateCoroutine = {};
}

void TheaterPanel::CloseScreen()
{
    if (TheaterSelect* screen = m_PopupParent.Get())
        screen->Close();
}

// On the current map a tap only closes the screen. On a locked map, or without an owning screen,
// it does nothing.
void TheaterPanel::OnTheaterSelect()
{
    TheaterSelect* screen = m_PopupParent.Get();
    if (m_IsCurrent)
    {
        StopButtonRoutine();
        CloseScreen();
        return;
    }
    if (!m_IsUnlocked || screen == nullptr)
        return;
    // Without a challenge the map is chosen plainly, and with a running one it is chosen together
    // with the challenge id. After the challenge has ended no next map is set here; the
    // confirmation popup is opened.
    if (m_MapChallengeID.empty())
        screen->SetNextMapID(m_MapID, false, std::string(), false);
    else if (m_ChallengeActiveTimer != nullptr)
        screen->SetNextMapID(m_MapID, false, m_ChallengeID, true);
    else
        OpenChallengeConfirm();
    // Reached in all three cases above, so the map screen is closed after the choice has been
    // handed over or the popup pushed.
    StopButtonRoutine();
    CloseScreen();
}

void TheaterPanel::OpenChallengeConfirm()
{
    const QSDK::JSONNode challenge = ChallengesManager::GetChallengeDataForMap(m_MapID);
    // "data" is an object in this answer, unlike the list that SetUp reads from the map's data.
    // The id read here replaces the one kept since set-up, which belonged to the active challenge.
    m_ChallengeID = challenge.Get({"data", "challenge_id"}).GetString();
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr || m_ConfirmScreenID.Get() == nullptr)
    {
        GameDebug::LogWarning("TheaterPanel: no challenge confirmation to open for " + m_MapID);
        return;
    }
    // The arguments form a flat run of names, each followed by its value, so a pair must be added
    // or removed as a whole. "ChallengeID" is the id inside "data", while "ChallengeMapID" is the
    // outer "challenge_id".
    screens->PushNewPopup(m_ConfirmScreenID.Get(),
                          {std::string("ConfirmType"),
                           std::string(m_ChallengeClaimable ? "Claim" : "Complete"), std::string("MapID"),
                           m_MapID, std::string("ChallengeID"), m_ChallengeID, std::string("ChallengeMapID"),
                           challenge.Get("challenge_id").GetString()});
}

// Asks for the state again and does not rely on m_ChallengeActive, which is set only at set-up. An
// ended challenge with data goes to the confirmation; a running one, or none at all, opens the
// challenges screen for this map.
void TheaterPanel::OnChallengeButtonPressed()
{
    const QSDK::JSONNode challenge = ChallengesManager::GetChallengeDataForMap(m_MapID);
    if (!challenge.Get("active").GetBool() && HasData(challenge.Get("data")))
    {
        OpenChallengeConfirm();
        return;
    }
    if (ScreenManager* screens = ScreenManager::Instance(); screens != nullptr && m_ChallengesDisplayID.Get())
        screens->PushNewFullScreen(m_ChallengesDisplayID.Get(), true, {m_MapID});
}

void TheaterPanel::OnFranchiseCollect()
{
    // Only the text is updated here. The button and its countdown follow through
    // RefreshCollectButton when the claim event reaches the listener added in SetUpFranchise.
    FranchiseManager::Instance().ClaimReward(m_MapID);
    UpdateFranchiseLabel();
}

void TheaterPanel::OnFranchiseInfoPressed()
{
    if (ScreenManager* screens = ScreenManager::Instance(); screens != nullptr && m_FranchiseInfoID.Get())
        screens->PushNewFullScreen(m_FranchiseInfoID.Get(), false, {m_MapID});
}

void TheaterPanel::OnInfoButtonsToggled()
{
    // Flips the present state, so nothing else has to be remembered; SetUp hides the object again
    // for a map that is not an event.
    if (Engine::GameObject* toggles = m_ToggleButtons.Get())
        toggles->SetActive(!toggles->GetActiveSelf());
}

// The two modes cover different buttons: the franchise mode sets the thumbnail, challenge and info
// buttons, the other the main and collect buttons. A franchised panel therefore needs both calls,
// made by SetUp and SetUpFranchise. The second parameter counts only in franchise mode, where it
// puts "First" ahead of the map id.
void TheaterPanel::SetButtonDynamicKeys(bool setFranchise, bool first)
{
    if (setFranchise)
    {
        // Tells TakeOrRestoreTemplateLook that these keys need resetting before the panel is bound
        // to another map.
        m_FranchiseKeysSet = true;
        std::vector<AnimationKey> keys;
        if (first)
            keys.emplace_back("First");
        keys.emplace_back(m_MapID);
        SetRegisterKeys(m_ThumbnailButton, keys);
        SetRegisterKeys(m_ChallengeButton, keys);
        SetRegisterKeys(m_FranchiseInfoButton, keys);
        return;
    }
    SetRegisterKeys(m_Button, {AnimationKey(m_MapID)});
    SetRegisterKeys(m_CollectButton, {AnimationKey(m_MapID)});
}

void TheaterPanel::OnDestroy()
{
    // The listener captured this, so it must not outlive the panel.
    m_Handle.Remove();
    Engine::Behaviour::OnDestroy();
}

void TheaterPanel::RegisterType()
{
    // The nested struct gets its own registration, ahead of the component whose
    // m_UnlockDetailsPanel field has that type.
    Engine::ComponentRegistry::RegisterStruct<UnlockDetailsPanel>("TheaterPanel.UnlockDetailsPanel")
        .Field("Panel", &UnlockDetailsPanel::Panel)
        .Field("MapGoalText", &UnlockDetailsPanel::MapGoalText)
        .Field("MainGoalText", &UnlockDetailsPanel::MainGoalText);
    Engine::ComponentRegistry::RegisterComponent<TheaterPanel>("TheaterPanel")
        .Field("m_ConfirmScreenID", &TheaterPanel::m_ConfirmScreenID)
        .Field("m_ChallengesDisplayID", &TheaterPanel::m_ChallengesDisplayID)
        .Field("m_FranchiseInfoID", &TheaterPanel::m_FranchiseInfoID)
        .Field("m_MapIconLookup", &TheaterPanel::m_MapIconLookup)
        .Field("m_NameLabel", &TheaterPanel::m_NameLabel)
        .Field("m_DescriptionLabel", &TheaterPanel::m_DescriptionLabel)
        .Field("m_QuestProgressLabel", &TheaterPanel::m_QuestProgressLabel)
        .Field("m_Thumbnail", &TheaterPanel::m_Thumbnail)
        .Field("m_ThumbnailButton", &TheaterPanel::m_ThumbnailButton)
        .Field("m_ButtonLabel", &TheaterPanel::m_ButtonLabel)
        .Field("m_ButtonFill", &TheaterPanel::m_ButtonFill)
        .Field("m_Button", &TheaterPanel::m_Button)
        .Field("m_CollectButtonLabel", &TheaterPanel::m_CollectButtonLabel)
        .Field("m_CollectButton", &TheaterPanel::m_CollectButton)
        .Field("m_FranchiseLabel", &TheaterPanel::m_FranchiseLabel)
        .Field("m_FranchiseContainer", &TheaterPanel::m_FranchiseContainer)
        .Field("m_ChallengeTrophy", &TheaterPanel::m_ChallengeTrophy)
        .Field("m_CheckBox", &TheaterPanel::m_CheckBox)
        .Field("m_CheckBoxCheck", &TheaterPanel::m_CheckBoxCheck)
        .Field("m_LockIcon", &TheaterPanel::m_LockIcon)
        .Field("m_GreyScaleMaterial", &TheaterPanel::m_GreyScaleMaterial)
        .Field("m_HereTextID", &TheaterPanel::m_HereTextID)
        .Field("m_EnterTextID", &TheaterPanel::m_EnterTextID)
        .Field("m_CollectTextID", &TheaterPanel::m_CollectTextID)
        .Field("m_LockedTextID", &TheaterPanel::m_LockedTextID)
        .Field("m_HereColor", &TheaterPanel::m_HereColor)
        .Field("m_UnlockedColor", &TheaterPanel::m_UnlockedColor)
        .Field("m_LockedColor", &TheaterPanel::m_LockedColor)
        .Field("m_BackgroundImage", &TheaterPanel::m_BackgroundImage)
        .Field("m_FranchiseBackgroundColor", &TheaterPanel::m_FranchiseBackgroundColor)
        .Field("m_DefaultBackgroundColor", &TheaterPanel::m_DefaultBackgroundColor)
        .Field("m_ChallengeActiveBackgroundColor", &TheaterPanel::m_ChallengeActiveBackgroundColor)
        .Field("m_QuestProgressContainer", &TheaterPanel::m_QuestProgressContainer)
        .Field("m_ChallengeStarsProgressContainer", &TheaterPanel::m_ChallengeStarsProgressContainer)
        .Field("m_ChallengeStarsProgressText", &TheaterPanel::m_ChallengeStarsProgressText)
        .Field("m_ChallengeActiveContainer", &TheaterPanel::m_ChallengeActiveContainer)
        .Field("m_ChallengeActiveStatus", &TheaterPanel::m_ChallengeActiveStatus)
        .Field("m_ChallengeTimer", &TheaterPanel::m_ChallengeTimer)
        .Field("m_ChallengeButton", &TheaterPanel::m_ChallengeButton)
        .Field("m_FranchiseInfoButton", &TheaterPanel::m_FranchiseInfoButton)
        .Field("m_ToggleButtons", &TheaterPanel::m_ToggleButtons)
        .Field("m_UnlockDetailsPanel", &TheaterPanel::m_UnlockDetailsPanel);
    // These methods are registered by name for UI events, so renaming one in C++ leaves its
    // registered name unchanged unless the string is edited too.
    Engine::UI::EventMethodRegistry::Register<TheaterPanel>("OnTheaterSelect",
                                                            &TheaterPanel::OnTheaterSelect);
    Engine::UI::EventMethodRegistry::Register<TheaterPanel>("OnFranchiseCollect",
                                                            &TheaterPanel::OnFranchiseCollect);
    Engine::UI::EventMethodRegistry::Register<TheaterPanel>("OnChallengeButtonPressed",
                                                            &TheaterPanel::OnChallengeButtonPressed);
    Engine::UI::EventMethodRegistry::Register<TheaterPanel>("OnFranchiseInfoPressed",
                                                            &TheaterPanel::OnFranchiseInfoPressed);
    Engine::UI::EventMethodRegistry::Register<TheaterPanel>("OnInfoButtonsToggled",
                                                            &TheaterPanel::OnInfoButtonsToggled);
}
