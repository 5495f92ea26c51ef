/*
 * Drives the popup for one station instance under construction: it counts down the time left and
 * offers to shorten the wait with an ad reward or skip it for premium currency. OnPush takes the
 * station and asks the script for the skip price, Update follows the timer, and OnClaim and
 * OnPremiumClaim send the commands and raise the events. A finished station goes into
 * m_UnlockedStationFocusQueue, which OnPopOut hands to the next screen, so queueing has to come
 * before closing. m_isClosing marks a requested close: it blocks further purchases, makes Update
 * retry the close and lets OnPopOut lead on.
 */
#include "hud/StationConstructionDisplay.h"

#include "boot/GameManager.h"
#include "core/Cost.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "economy/AssistantsManager.h"
#include "economy/ProductionRateData.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "stations/Station.h"
#include "store/AdManager.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/MapLoader.h"
#include "world/MapStationIconsLookup.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cmath>

namespace
{
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

// Callers test a node with this before asking for its kind or value, as a script call or a tuning
// path may yield nothing.
bool Present(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid();
}

QSDK::JSONNode Call(const char* function, const std::string& stationID, std::int32_t index)
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param(function), QSDK::Param(stationID),
                                          QSDK::Param(static_cast<std::int64_t>(index)))
        .GetJSONNode();
}

bool CallBool(const char* function, const std::string& stationID, std::int32_t index)
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param(function), QSDK::Param(stationID),
                                          QSDK::Param(static_cast<std::int64_t>(index)))
        .GetBool();
}

// Rounds down and drops the fraction, so 12.9 is shown as 12.
std::string PlainNumber(double value)
{
    return std::to_string(static_cast<std::int64_t>(std::floor(value)));
}
} // namespace

void StationConstructionDisplay::Awake()
{
    // The base's reading of a map tuning block does not apply: the reward is a time and the price
    // comes from the script at each push. The ad-pass widget's press still leads to the store's offer.
    if (AdPassIAPWidget* widget = m_AdPassIAP.Get())
    {
        // The handler holds a weak reference, so a press that arrives after the popup is destroyed
        // does nothing.
        const Engine::WeakRef<StationConstructionDisplay> self = this;
        widget->OnPressed = [self]
        {
            if (StationConstructionDisplay* popup = self.Get())
                popup->OnIAPSelected();
        };
    }
    // Before the boot flow is complete the set-up stops here, with the press handler already bound
    // but no reward cost made. OnSpeedUp therefore checks that m_AdRewardCost has a value.
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    m_HasPremiumReward = true;
    // One unit of the ad reward currency is the price of claiming without a video; OnSpeedUp tests
    // whether it can be afforded.
    m_AdRewardCost.emplace(AdRewardType(), 1.0);
    OnInitialize();
}

std::string StationConstructionDisplay::RewardTextFormat() const
{
    return "- {0} " + LocalizationManager::Get("MINUTES");
}

// Yields whole seconds, or 0 when the tuning entry is missing or not a number. The value feeds
// only the label and the analytics: the reward command is sent without it, so changing it here
// does not change the time granted. OnPush divides it by 60, so 1800 becomes 30 minutes and 90
// becomes 1.5.
std::int64_t StationConstructionDisplay::RewardSeconds() const
{
    const QSDK::JSONNode seconds =
        GameManager::GetTuning("game").Get({"station_construction", "video_reward_time"});
    return Present(seconds) && seconds.IsNumber() ? static_cast<std::int64_t>(seconds.GetDouble()) : 0;
}

void StationConstructionDisplay::OnPush(const ScreenInitInfo& screenInitInfo)
{
    VideoAdPopupBase::OnPush(screenInitInfo);
    MapStationIconsLookup* lookups = m_MapStationIcons.Get();
    // The popup's own lookup wins; the map loader's is used only when none is set. With neither,
    // the icon's sprite is set to null further down.
    if (lookups == nullptr)
        if (const MapLoader* loader = MapLoader::Instance())
            lookups = loader->m_MapStationIconLookup.Get();
    m_StationIcons = lookups != nullptr ? lookups->GetLookup() : nullptr;
    m_isClosing = false;
    // A fresh queue for each push keeps stations of an earlier one out. A queue in the init info
    // replaces it and is shared with the caller, who then sees the stations added here. A null
    // queue is ignored, so the pointer can be dereferenced without a check afterwards.
    m_UnlockedStationFocusQueue = std::make_shared<StationFocusQueue>();
    m_ReturnToManager = false;
    m_Station = nullptr;
    // The last branch takes whatever key is neither of the first two, so a key added to this list
    // needs its own branch before it.
    ScreenInitInfoReader::Walk(
        screenInitInfo, {STATION, RETURN_TO_MANAGER, STATION_FOCUS_QUEUE},
        [&](std::string_view key, const std::any& value)
        {
            if (key == STATION)
            {
                if (const auto* station = ScreenInitInfoReader::As<Engine::WeakRef<Station>>(value))
                    m_Station = *station;
                else if (const auto* raw = ScreenInitInfoReader::As<Station*>(value))
                    m_Station = *raw;
            }
            else if (key == RETURN_TO_MANAGER)
                m_ReturnToManager = ScreenInitInfoReader::Require<bool>(key, value);
            else if (const auto* queue = ScreenInitInfoReader::As<std::shared_ptr<StationFocusQueue>>(value);
                     queue != nullptr && *queue != nullptr)
                m_UnlockedStationFocusQueue = *queue;
        });
    Station* station = m_Station.Get();
    if (station == nullptr)
    {
        Engine::Debug::LogError(
            "StationConstructionDisplay: the init info names no station; the popup closes");
        // The empty id makes OnClaim and OnSpeedUp return early, and the closing flag leaves it to
        // Update to close the popup once its layer allows it.
        m_StationID.clear();
        m_StationIndex = -1;
        m_isClosing = true;
        return;
    }
    m_StationID = station->StationID();
    m_StationIndex = station->StationIndex();
    if (Engine::UI::Image* icon = m_execIcon.Get())
        icon->SetSprite(m_StationIcons != nullptr ? m_StationIcons->Get(m_StationID) : nullptr);

    // The reward in minutes, from whole seconds.
    m_FinalRewardAmount = static_cast<double>(static_cast<float>(RewardSeconds()) / 60.0f);
    SetText(m_VideoRewardText, GetRewardText());

    const QSDK::JSONNode cost =
        Call(GET_PURCHASE_STATION_CONSTRUCTION_SKIP_COST, m_StationID, m_StationIndex);
    // Dropped before the answer is examined, so a price from an earlier push can never be charged
    // for or reported with this station. Without a price OnPremiumClaim buys nothing.
    m_PremiumCost.reset();
    if (Present(cost) && cost.IsObject() && cost.HasKey(Currency::PREMIUM) &&
        cost.Get(Currency::PREMIUM).IsNumber())
    {
        m_PremiumCost.emplace(cost);
        const double premium = m_PremiumCost->GetValue(Currency::PREMIUM);
        // A price of 0 is valid and reads as free, unlike a missing price, which shows a dash and
        // blocks the skip.
        SetText(m_PremiumPrice, premium > 0.0 ? PlainNumber(premium) : LocalizationManager::Get("FREE"));
    }
    else
    {
        Engine::Debug::LogError(std::string("StationConstructionDisplay: \"") +
                                GET_PURCHASE_STATION_CONSTRUCTION_SKIP_COST + "\" answered " +
                                (Present(cost) ? cost.WriteJson(false) : std::string("nothing")) +
                                " without a \"Premium\" amount for " + m_StationID + " " +
                                std::to_string(m_StationIndex) + "; the construction cannot be skipped");
        SetText(m_PremiumPrice, "-");
    }
    SetText(m_PremiumMultiplier, LocalizationManager::Get("COMPLETE_CONSTRUCTION"));

    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    // When the current map has no tuning for the station, the title label keeps the text it had.
    if (const MapsTuning::Station* tuning = map != nullptr ? map->GetStation(m_StationID) : nullptr)
        SetText(m_TitleLabel, tuning->Title());
    RefreshWatchButton();
    // Reported once per push, and not from RefreshWatchButton, which also runs after a claim.
    AnalyticsManager::RewardedVideoOpportunity(AdPlacement(), AdManager::IsRewardedVideoAvailable());
}

// The script decides for this very instance whether an ad may be watched. It is asked at the push
// and again after a successful claim, because the claim can change the answer.
void StationConstructionDisplay::RefreshWatchButton()
{
    if (Engine::GameObject* button = m_AltWatchVideoButton.Get())
        button->SetActive(CallBool(CAN_WATCH_CONSTRUCTION_AD, m_StationID, m_StationIndex));
}

void StationConstructionDisplay::Update()
{
    if (m_isClosing)
    {
        // A close asked for while the popup still slid in was refused by its layer: it is made once the
        // popup has settled, so a finished or skipped construction never leaves the popup up for good.
        if (IsPushed() && CanClose())
            TryClose();
        return;
    }
    if (!IsPushed())
        return;
    Station* station = m_Station.Get();
    const ServerTimer* timer = station != nullptr ? station->GetConstructionTimer() : nullptr;
    // A missing timer counts as finished, just like an elapsed one. It also covers a station
    // destroyed while the popup is up, in which case QueueStation adds nothing and the popup
    // simply closes.
    if (timer == nullptr || timer->Elapsed())
    {
        // Queued before the close, since OnPopOut reads the queue. Close sets m_isClosing, so the
        // next frame takes the branch above and does not come here again.
        QueueStation();
        Close();
        return;
    }
    SetText(m_ConstructionProgress, "<sprite name=\"Clock\">" + timer->ToString());
}

void StationConstructionDisplay::QueueStation()
{
    if (Station* station = m_Station.Get())
        m_UnlockedStationFocusQueue->push_back(station);
}

// Announces that this instance changed, with the station id as the event's key so that listeners
// for that station are addressed. The cost is zero and the answer node empty: premium spent on a
// skip is announced separately, by PremiumUpdated.
void StationConstructionDisplay::RaiseStationUpdate() const
{
    EventManager::Raise(GameEvents::UpdateStationEvent(m_StationID, m_StationIndex, "",
                                                       std::make_shared<const Cost>(Currency::REGULAR, 0.0),
                                                       QSDK::JSONNode(), false),
                        m_StationID);
}

void StationConstructionDisplay::OnClaim(bool use_tokens)
{
    VideoAdPopupBase::OnClaim(use_tokens);
    if (m_StationID.empty())
        return;
    const std::int64_t seconds = RewardSeconds();
    bool ownsAdPass = false;
    AssistantsManager::GetAssistantProductID(AssistantsManager::AD_PASS, ownsAdPass);
    // The script has to be told here when tokens pay, when no video was played, or when the server
    // callback is not in use. Only a watched video with m_UseServerCallback set takes the other
    // branch, where sending the command as well would ask for the same reward twice.
    if (use_tokens || m_ClaimWithoutVideo || !AdManager::m_UseServerCallback)
    {
        const QSDK::JSONNode answer =
            QSDK::Plugin::CallQSDKFunction(
                QSDK::Param(COMMAND_CONSTRUCTION_AD_REWARDED), QSDK::Param(m_StationID),
                QSDK::Param(static_cast<std::int64_t>(m_StationIndex)), QSDK::Param(use_tokens))
                .GetJSONNode();
        if (!Present(answer))
        {
            Engine::Debug::LogError(std::string("StationConstructionDisplay: \"") +
                                    COMMAND_CONSTRUCTION_AD_REWARDED + "\" for " + m_StationID + " " +
                                    std::to_string(m_StationIndex) +
                                    " was refused; the construction is unchanged");
            // A refused reward ends the claim here, so neither the station event nor the analytics
            // report time that was not granted.
            return;
        }
        RaiseStationUpdate();
    }
    else if (Station* station = m_Station.Get())
    {
        // The backend granted the time itself: the station reads its construction again.
        station->UpdateLevels("");
    }
    if (use_tokens)
    {
        const QSDK::JSONNode tokens = GameManager::GetTuning("game").Get({"vid_mult_token_cost", AD_TOKEN});
        AnalyticsManager::ClaimStationConstructionAdTokens(
            AdPlacement(), static_cast<int>(seconds),
            Present(tokens) && tokens.IsNumber() ? static_cast<int>(tokens.GetDouble()) : 0);
    }
    else
    {
        AnalyticsManager::NonCurrencyRewardedVideoComplete(AdPlacement(), "duration_seconds",
                                                           static_cast<int>(seconds), ownsAdPass);
        AnalyticsManager::OnAdvertisementAttempt(AdPlacement());
    }
    RefreshWatchButton();
    // The granted time may have ended the construction: with 600 seconds left, a reward of 1800
    // finishes it. The script is asked for the state after the reward, and a station no longer
    // being built is queued for the next screen.
    if (!CallBool(IS_STATION_BUILD_STATE, m_StationID, m_StationIndex))
        QueueStation();
}

bool StationConstructionDisplay::AdPassOwned() const
{
    if (AdPassIAPWidget* widget = m_AdPassIAP.Get())
    {
        // The widget is refreshed first because its two ownership flags are read right after. A
        // permanent and a limited pass count alike, both here and in the fallback used without a
        // widget.
        widget->UpdateState();
        return widget->AdPassPurchased() || widget->LimitedAdPassPurchased();
    }
    return AssistantsManager::HasAssistantOrLimited(AssistantsManager::AD_PASS);
}

void StationConstructionDisplay::OnSpeedUp()
{
    if (m_isClosing || m_StationID.empty() || !IsPushed())
        return;
    const bool adPass = AdPassOwned();
    // True when no video is needed, through a pass or an affordable token. OnClaim reads the flag
    // to decide that it must send the reward command itself.
    m_ClaimWithoutVideo = adPass || (m_AdRewardCost.has_value() && m_AdRewardCost->CanAfford());
    if (adPass)
        OnClaim(false);
    else
        OnWatchAd();
    // Holds only for claims made before the calls above return. It is cleared so that a later
    // claim, such as one at the end of a real video, is not taken for one without a video.
    m_ClaimWithoutVideo = false;
}

// Buys the skip in a fixed order: check that construction still runs, that a price is known and
// that it can be paid, then send the command, and only after a valid answer raise the events,
// queue the station and close. The timer check comes first so that nothing is charged for a
// construction that has already finished.
void StationConstructionDisplay::OnPremiumClaim()
{
    Station* station = m_Station.Get();
    const ServerTimer* timer = station != nullptr ? station->GetConstructionTimer() : nullptr;
    if (timer == nullptr || timer->Elapsed() || m_isClosing)
        return;
    if (!m_PremiumCost.has_value())
    {
        Engine::Debug::LogError("StationConstructionDisplay: no skip price is known for " + m_StationID +
                                " " + std::to_string(m_StationIndex) + "; nothing is bought");
        return;
    }
    if (!CanAffordPremium())
    {
        // The insufficient-premium popup, which offers the store.
        VideoAdPopupBase::OnPremiumClaim();
        return;
    }
    // Read before the command, because a successful skip ends the construction and its remaining
    // time. The analytics call at the end reports it in whole seconds, never below 0, so 90.7
    // becomes 90.
    const int seconds = static_cast<int>(std::max(0.0, timer->GetTimeRemaining().TotalSeconds()));
    const QSDK::JSONNode answer =
        Call(COMAND_PURCHASE_STATION_CONSTRUCTION_SKIP, m_StationID, m_StationIndex);
    const QSDK::JSONNode currencies =
        Present(answer) && answer.IsObject() ? answer.Get({"CurrencyData", "Currencies"}) : QSDK::JSONNode();
    // The purchase counts as made only if the answer carries the currency balances. Otherwise the
    // popup stays open, nothing is queued and no event is raised.
    if (!Present(currencies) || !currencies.IsObject())
    {
        Engine::Debug::LogError(
            std::string("StationConstructionDisplay: \"") + COMAND_PURCHASE_STATION_CONSTRUCTION_SKIP +
            "\" for " + m_StationID + " " + std::to_string(m_StationIndex) + " was refused or answered " +
            (Present(answer) ? answer.WriteJson(false) : std::string("nothing")) + "; nothing is bought");
        return;
    }
    RaiseStationUpdate();
    // A balance the answer lacks is read from the SDK, never shown as 0.
    const QSDK::JSONNode premium = currencies.Get(Currency::PREMIUM);
    EventManager::Raise(GameEvents::PremiumUpdated(Present(premium) && premium.IsNumber()
                                                       ? premium.GetDouble()
                                                       : Currency::GetCurrency(Currency::PREMIUM)));
    ProductionRateData::BroadcastFromAnswer(answer);
    QueueStation();
    Close();
    // The amount reported is the price read at the push, not one taken from the answer.
    AnalyticsManager::ClaimStationConstructionPremium(
        seconds, static_cast<int>(m_PremiumCost->GetValue(Currency::PREMIUM)));
}

void StationConstructionDisplay::Close()
{
    VideoAdPopupBase::Close();
    // Set even when the layer refuses the base's close, which is what makes Update try again. It
    // also tells OnPopOut that this pop-out is final.
    m_isClosing = true;
}

void StationConstructionDisplay::OnPopOut()
{
    VideoAdPopupBase::OnPopOut();
    // A pop-out that no close asked for ends here, so the popup can leave the view without opening
    // the next screen.
    if (!m_isClosing)
        return;
    if (m_ReturnToManager)
    {
        // The office receives the shared queue even when it is empty, since returning there does
        // not depend on a finished station.
        if (ScreenIDObject* office = m_ManagerOfficeScreen.Get())
            office->ShowNew(false, {std::string(STATION_FOCUS_QUEUE), m_UnlockedStationFocusQueue,
                                    std::string("RetainQueue"), true});
        return;
    }
    // Closing while the construction still runs leaves the queue empty, and then neither the
    // completion event nor the unlock presentation follows.
    if (m_UnlockedStationFocusQueue->empty())
        return;
    EventManager::Raise(GameEvents::StationConstructionCompletedEvent());
    // This screen is given the queue's contents, while the office gets the shared pointer, so the
    // two must read different types from their init info.
    if (ScreenIDObject* presentation = m_StationUnlockPresentation.Get())
        presentation->Show({*m_UnlockedStationFocusQueue});
}

void StationConstructionDisplay::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<StationConstructionDisplay>(
                             "StationConstructionDisplay"))
        .Field("m_StationUnlockPresentation", &StationConstructionDisplay::m_StationUnlockPresentation)
        .Field("m_ManagerOfficeScreen", &StationConstructionDisplay::m_ManagerOfficeScreen)
        .Field("m_TitleLabel", &StationConstructionDisplay::m_TitleLabel)
        .Field("m_execIcon", &StationConstructionDisplay::m_execIcon)
        .Field("m_MapStationIcons", &StationConstructionDisplay::m_MapStationIcons)
        .Field("m_ConstructionProgress", &StationConstructionDisplay::m_ConstructionProgress)
        .Field("m_VideoRewardText", &StationConstructionDisplay::m_VideoRewardText)
        .Field("m_PremiumPrice", &StationConstructionDisplay::m_PremiumPrice)
        .Field("m_PremiumMultiplier", &StationConstructionDisplay::m_PremiumMultiplier)
        .Field("m_AltWatchVideoButton", &StationConstructionDisplay::m_AltWatchVideoButton)
        .Field("m_AdPassIAP", &StationConstructionDisplay::m_AdPassIAP);
    // The buttons find these methods by the quoted names, so renaming a method in the code must
    // leave the string as it is or the bindings that use it stop working.
    Engine::UI::EventMethodRegistry::Register<StationConstructionDisplay>(
        "OnSpeedUp", &StationConstructionDisplay::OnSpeedUp);
    Engine::UI::EventMethodRegistry::Register<StationConstructionDisplay>(
        "OnPremiumClaim", &StationConstructionDisplay::OnPremiumClaim);
    Engine::UI::EventMethodRegistry::Register<StationConstructionDisplay>(
        "OnCancel", &StationConstructionDisplay::OnCancel);
}
