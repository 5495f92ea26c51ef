/*
 * Takes the HUD promotion button from hidden to shown to answered. Initialize either arms a timer
 * and a condition set through CrossPromotionSchedule or, inside the last showing's time span, goes
 * straight to CacheButton. Update calls CacheButton once the timer has elapsed and the set is
 * gone; LoadButton then places the view and builds the button conditions, whose callback makes the
 * button interactive. Progress is held in which of m_TimeTillShow, m_UnlockConditions and
 * m_ButtonConditions are null, so clearing one is a state change and not just cleanup.
 */
#include "offers/CrossPromotionButton.h"

#include "boot/GameManager.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/ServerTime.h"
#include "core/ServerTimer.h"
#include "offers/CrossPromotionButtonPrefab.h"
#include "offers/CrossPromotionLinks.h"
#include "offers/CrossPromotionSchedule.h"
#include "platform/AnalyticsManager.h"
#include "platform/LinkPolicy.h"
#include "qsdk/Plugin.h"
#include "tuning/UnlockConditions.h"
#include "ui/AnimatedButton.h"
#include "ui/DynamicListItem.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/UI/UIEvent.h"

namespace
{
// No GameManager yet counts as an unfinished boot.
bool BootflowComplete()
{
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->BootflowComplete;
}
} // namespace

// Defined here because the header only forward-declares ServerTimer and UnlockConditions, and
// destroying the unique_ptr members needs the complete types.
CrossPromotionButton::CrossPromotionButton() = default;
CrossPromotionButton::~CrossPromotionButton() = default;

QSDK::JSONNode CrossPromotionButton::Logic() const
{
    return GameManager::GetTuning(CROSS_PROMOTION).Get(HUD_BUTTON_DISPLAY_LOGIC);
}

QSDK::JSONNode CrossPromotionButton::Steps() const
{
    // Tuning without the key, or that is not an object, yields a default node in place of the step
    // list.
    QSDK::JSONNode logic = Logic();
    return logic.IsValid() && logic.IsObject() && logic.HasKey(UnlockConditions<>::UNLOCK_CONDITIONS)
               ? logic.Get(UnlockConditions<>::UNLOCK_CONDITIONS)
               : QSDK::JSONNode();
}

void CrossPromotionButton::Start()
{
    // Hidden before any early return below, so a button that is not armed does not stay visible.
    if (AnimatedButton* button = m_AnimatedButton.Get())
        button->SetInteractive(false, true);
    if (DynamicListItem* slot = m_DynamicListItem.Get())
        slot->SetInList(false);
    // A Start before the boot flow is complete arms nothing and adds no listener, and Update has
    // no path that tries again.
    if (!BootflowComplete())
        return;
    Initialize();
    m_ShownHandle = EventManager::AddListener(this, &CrossPromotionButton::OnCrossPromotionShown);
}

void CrossPromotionButton::OnDestroy()
{
    EventManager::RemoveListener(m_ShownHandle);
    // The condition callbacks capture this, so both sets have to be dropped together with the
    // button.
    ClearUnlockConditions();
    ClearButtonConditions();
}

void CrossPromotionButton::Initialize()
{
    // With an inactive type nothing is armed, and Update stays idle because m_TimeTillShow is
    // null.
    if (!CrossPromotionSchedule::TypeActive(HUD_BUTTON))
        return;
    const std::vector<std::int64_t> shown = CrossPromotionSchedule::TimesShown(HUD_BUTTON);
    const QSDK::JSONNode steps = Steps();
    CheckInterstitials();
    if (WithinCurrentTimeSpan(shown, steps))
    {
        // Set before loading because OnButtonConditionsMet reads it to decide whether this counts
        // as a new showing. This path waits for neither the timer, the unlock set nor the
        // interstitial count.
        m_WithinTimeSpanFlag = true;
        CacheButton();
        return;
    }
    ClearUnlockConditions();
    CrossPromotionSchedule::Armed armed = CrossPromotionSchedule::Arm(
        HUD_BUTTON, steps, shown, [this](const std::string& id) { OnUnlockConditionsMet(id); });
    // The timer and the pending set are independent: Update needs the timer elapsed and the set
    // null, in whichever order they happen.
    m_TimeTillShow = std::move(armed.Timer);
    m_UnlockConditions = std::move(armed.Pending);
    m_Wait = armed.Wait;
}

bool CrossPromotionButton::WithinCurrentTimeSpan(const std::vector<std::int64_t>& timesShown,
                                                 const QSDK::JSONNode& displayTimes) const
{
    if (timesShown.empty())
        return false;
    // The last showing used step n - 1. For showings at 1000 and 5000, n is 2 and step 1 applies;
    // with a span of 600 the result is true up to 5599 and false from 5600. The last entry is
    // taken as the latest showing.
    const auto n = static_cast<std::int64_t>(timesShown.size());
    const std::int64_t span = CrossPromotionSchedule::StepInt(displayTimes, n - 1, TIME_SPAN, -1);
    // The fallback of -1 marks a step without a time span, which has no window to return to.
    if (span < 0)
        return false;
    return ServerTime::GetCurrentTime() < timesShown.back() + span;
}

void CrossPromotionButton::CheckInterstitials()
{
    // Starts from false so that the early return below leaves the requirement unmet. Without a
    // similar active type the check is skipped and the flag becomes true.
    m_RequiredInterstitialsFlag = false;
    if (QSDK::Plugin::CallQSDKFunction(IS_CROSS_PROMOTION_SIMILAR_TYPE_ACTIVE, HUD_BUTTON, INTERSTITIAL,
                                       CrossPromotionSchedule::PLATFORM)
            .GetBool())
    {
        const QSDK::JSONNode steps = Steps();
        // Here n is the index of the next step, since n showings have used steps 0 to n - 1. With
        // n = 1 and step 1 asking for 2 interstitials, one shown keeps the flag false and two set
        // it. Once n reaches the step count there is no next step, and the flag stays false.
        const auto n = static_cast<std::int64_t>(CrossPromotionSchedule::TimesShown(HUD_BUTTON).size());
        const auto m = static_cast<std::int64_t>(CrossPromotionSchedule::TimesShown(INTERSTITIAL).size());
        if (n >= CrossPromotionSchedule::StepCount(steps) ||
            m < CrossPromotionSchedule::StepInt(steps, n, REQUIRED_INTERSTITIALS, 0))
            return;
    }
    m_RequiredInterstitialsFlag = true;
}

void CrossPromotionButton::Update()
{
    if (m_UnlockConditions == nullptr && m_TimeTillShow != nullptr && m_TimeTillShow->Elapsed() &&
        m_ButtonConditions == nullptr && m_RequiredInterstitialsFlag)
    {
        // Reset before loading: m_ButtonConditions stays null while the view loads, so a timer
        // left in place would start another load on the next frame.
        m_TimeTillShow.reset();
        CacheButton();
    }
    if (m_ButtonConditions != nullptr && m_CheckThrottle > 0.0f)
    {
        m_CheckThrottle -= Engine::Time::GetUnscaledDeltaTime();
        if (m_CheckThrottle <= 0.0f)
        {
            // Adding keeps the overshoot: a frame that ends at -0.03 makes the next wait 4.97 s.
            // It is done before Check, because OnButtonConditionsMet sets the throttle to zero to
            // end the polling and a later addition would undo that.
            m_CheckThrottle += 5.0f;
            m_ButtonConditions->Check();
        }
    }
}

void CrossPromotionButton::CacheButton()
{
    if (Engine::Transform* holder = m_PrefabHolder.Get())
        for (int i = holder->GetChildCount() - 1; i >= 0; --i)
            Engine::Destroy(holder->GetChild(i)->GetGameObject());
    StartCoroutine(
        LoadButton(QSDK::Plugin::CallQSDKFunction(GET_CROSS_PROMOTION_DATA, HUD_BUTTON).GetJSONNode()));
}

// The node is taken by value so that the coroutine holds its own across the waits. The first
// source present wins: a resource path, then an asset path, which ends the load, then a prefab id
// that the localization table turns into a path.
Engine::Coroutine CrossPromotionButton::LoadButton(QSDK::JSONNode buttonData)
{
    std::string path;
    if (!CrossPromotionLinks::Text(buttonData, RESOURCES_PATH).empty())
    {
        path = CrossPromotionLinks::Text(buttonData, RESOURCES_PATH);
    }
    else if (CrossPromotionLinks::Has(buttonData, ASSET_PATH, ASSET_PATH))
    {
        Engine::Debug::LogError("Loading from asset bundles not supported yet");
        co_return;
    }
    else if (!CrossPromotionLinks::Text(buttonData, PREFAB_ID).empty())
    {
        path = LocalizationManager::Get(CrossPromotionLinks::Text(buttonData, PREFAB_ID));
    }
    if (path.empty())
    {
        Engine::Debug::LogWarning("Cross-promotion button data has no view path; the button stays hidden");
        co_return;
    }
    if (!LinkPolicy::IsAllowedViewPath(path, "HUD cross-promotion view"))
        co_return;
    auto request = Engine::Resources::LoadAsync(path);
    co_await request;
    Engine::GameObject* prefab = request->GetPrefab();
    // Read after the wait, since the holder may have been destroyed while the view was loading.
    Engine::Transform* holder = m_PrefabHolder.Get();
    if (prefab == nullptr || holder == nullptr)
    {
        Engine::Debug::LogWarning("No cross-promotion button view at \"" + path +
                                  "\"; the button stays hidden");
        co_return;
    }
    Engine::GameObject* placed = Engine::Instantiate(prefab, holder);
    placed->SetActive(true);
    // The icon is awaited before the button conditions are built, so the button cannot become
    // interactive while the icon is still being fetched. A view without an icon goes straight on.
    if (auto* view = placed->GetComponent<CrossPromotionButtonPrefab>();
        view != nullptr && view->Icon() != nullptr)
        co_await CrossPromotionLinks::CacheIcon(
            CrossPromotionLinks::Link(buttonData, IMAGE_URL, IMAGE_URL_ID), view->m_Icon,
            "HUD cross-promotion icon");
    MakeButtonConditions();
}

void CrossPromotionButton::MakeButtonConditions()
{
    ClearButtonConditions();
    QSDK::JSONNode logic = Logic();
    QSDK::JSONNode conditions = logic.IsValid() && logic.IsObject() && logic.HasKey(BUTTON_CONDITIONS)
                                    ? logic.Get(BUTTON_CONDITIONS)
                                    : QSDK::JSONNode();
    // Built in a local, so m_ButtonConditions becomes non-null, and Update starts polling, only
    // when CheckConditions returns false and leaves a rule to wait for.
    std::unique_ptr<UnlockConditions<std::string>> rule;
    if (!UnlockConditions<std::string>::CheckConditions(
            HUD_BUTTON, conditions, [this](const std::string& id) { OnButtonConditionsMet(id); }, rule))
        m_ButtonConditions = std::move(rule);
}

void CrossPromotionButton::OnButtonConditionsMet(const std::string&)
{
    // Zero fails the throttle test in Update and so stops the polling.
    m_CheckThrottle = 0.0f;
    ClearButtonConditions();
    // A return within the time span is not recorded again; the number of showings selects the
    // step, so another entry would move the schedule forward. The analytics call below is made in
    // both cases.
    if (!m_WithinTimeSpanFlag)
        QSDK::Plugin::CallQSDKFunction(COMMAND_CROSS_PROMOTION_SHOW_USER, HUD_BUTTON);
    m_Shown = true;
    if (AnimatedButton* button = m_AnimatedButton.Get())
        button->SetInteractive(true, false);
    if (DynamicListItem* slot = m_DynamicListItem.Get())
        slot->Enable();
    AnalyticsManager::CrossPromotionSideButtonShown(HUD_BUTTON);
}

void CrossPromotionButton::OnUnlockConditionsMet(const std::string&)
{
    // Dropping the set is the whole signal: Update sees the null pointer and loads the view once
    // the timer has also elapsed.
    ClearUnlockConditions();
}

bool CrossPromotionButton::IsShown() const
{
    const AnimatedButton* button = m_AnimatedButton.Get();
    return m_Shown && button != nullptr && button->Interactive();
}

void CrossPromotionButton::Hide()
{
    // Clearing the flag makes OnPress ignore further presses, even before the button has finished
    // hiding.
    m_Shown = false;
    if (AnimatedButton* button = m_AnimatedButton.Get())
        button->SetInteractive(false, false);
    if (DynamicListItem* slot = m_DynamicListItem.Get())
        slot->Disable();
}

void CrossPromotionButton::OnPress()
{
    // One answer per showing: a press on a button already answered does nothing.
    if (!m_Shown)
        return;
    QSDK::JSONNode logic = Logic();
    const QSDK::JSONNode connect =
        logic.IsValid() && logic.IsObject() && logic.HasKey(CONNECT_TO_INTERSTITIAL)
            ? logic.Get(CONNECT_TO_INTERSTITIAL)
            : QSDK::JSONNode();
    // Only a boolean true opens the screen; a missing key or another type converts at once.
    if (connect != nullptr && connect.IsValid() && connect.IsBool() && connect.GetBool())
    {
        const QSDK::JSONNode data =
            QSDK::Plugin::CallQSDKFunction(GET_CROSS_PROMOTION_DATA, HUD_BUTTON).GetJSONNode();
        // Set before the screen opens, so an answer arriving during ShowNew is already accepted.
        m_AwaitingAnswer = true;
        // The screen may outlive this button, so the answer holds a weak reference and does
        // nothing once the button is gone.
        Engine::WeakRef<CrossPromotionButton> self = this;
        std::function<void(bool)> answer = [self](bool accept)
        {
            if (CrossPromotionButton* button = self.Get())
                button->OnAcceptAction(accept);
        };
        if (ScreenIDObject* screen = m_CrossPromotionID.Get())
            screen->ShowNew(false, {data, answer});
        else
            Engine::Debug::LogError("CrossPromotionButton has no cross-promotion screen id");
    }
    else
    {
        ConvertUser();
        EventManager::Raise(GameEvents::CrossPromotionShown());
    }
    Hide();
}

void CrossPromotionButton::ConvertUser()
{
    const QSDK::JSONNode answer = QSDK::Plugin::CallQSDKFunction(COMMAND_CROSS_PROMOTION_CONVERT_USER,
                                                                 HUD_BUTTON, CrossPromotionSchedule::PLATFORM)
                                      .GetJSONNode();
    // An answer without a link passes a default node on. The convert command has been sent by
    // then, while the conversion is reported to analytics only if the link was opened.
    const QSDK::JSONNode url =
        answer != nullptr && answer.IsValid() && answer.IsObject() && answer.HasKey(URL) ? answer.Get(URL)
                                                                                         : QSDK::JSONNode();
    if (CrossPromotionLinks::OpenPromotedLink(url, "HUD cross promotion"))
        AnalyticsManager::CrossPromotionSideButtonConverted(HUD_BUTTON);
}

void CrossPromotionButton::OnAcceptAction(bool accept)
{
    // The flag lets one answer through per opened screen; a repeated call neither converts nor
    // raises the event again.
    if (!m_AwaitingAnswer)
        return;
    m_AwaitingAnswer = false;
    if (accept)
        ConvertUser();
    // Raised for a refusal as well, so listeners learn that the promotion was answered either way.
    EventManager::Raise(GameEvents::CrossPromotionShown());
}

void CrossPromotionButton::OnCrossPromotionShown(const GameEvents::CrossPromotionShown&)
{
    // While the type is active only the interstitial requirement is recomputed, as this event may
    // follow another interstitial; the timer and the condition sets keep running.
    if (CrossPromotionSchedule::TypeActive(HUD_BUTTON))
    {
        CheckInterstitials();
        return;
    }
    Hide();
    ClearUnlockConditions();
    ClearButtonConditions();
    // The show timer goes too: left running, it would prepare the button of an inactive type.
    m_TimeTillShow.reset();
}

void CrossPromotionButton::ClearUnlockConditions()
{
    CrossPromotionSchedule::Drop(m_UnlockConditions);
}

void CrossPromotionButton::ClearButtonConditions()
{
    CrossPromotionSchedule::Drop(m_ButtonConditions);
}

void CrossPromotionButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CrossPromotionButton>("CrossPromotionButton")
        .Field("m_CrossPromotionID", &CrossPromotionButton::m_CrossPromotionID)
        .Field("m_PrefabHolder", &CrossPromotionButton::m_PrefabHolder)
        .Field("m_AnimatedButton", &CrossPromotionButton::m_AnimatedButton)
        .Field("m_DynamicListItem", &CrossPromotionButton::m_DynamicListItem);
    // UI events find the handler by this name.
    Engine::UI::EventMethodRegistry::Register<CrossPromotionButton>("OnPress",
                                                                    &CrossPromotionButton::OnPress);
}
