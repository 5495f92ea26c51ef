/*
 * Leads the player from a completed map to the next one. OnPush chooses the texts, then either
 * shows the splash at once or lets Present play the map's celebration first. OnContinue closes the
 * screen or opens the theater selection with the next map. The selection hands its panel to
 * OnPresentPanel, which locks the button and lays a ribbon over it; when the selection's push
 * event arrives, the ribbon is cut and OnRibbonCut frees the button. The listeners are held in
 * members so that StopListening can remove them on pop and on destruction.
 */
#include "hud/MapCompletePresentation.h"

#include "core/GameDebug.h"
#include "core/GameEvents/BootEvents.h"
#include "goals/ActsManager.h"
#include "goals/QuestManager.h"
#include "hud/TheaterPanel.h"
#include "tuning/MapsTuning.h"
#include "tutorials/TutorialArrow.h"
#include "tutorials/TutorialInputWindow.h"
#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "ui/RibbonAnimator.h"
#include "ui/ScreenIDObject.h"
#include "ui/TheaterSelect.h"
#include "ui/UIAnimator.h"
#include "world/MapCelebration.h"
#include "world/MapCelebrationReference.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <memory>

const AnimationKey MapCompletePresentation::CELEBRATE_IN{"CelebrateIn"};
const AnimationKey MapCompletePresentation::CELEBRATE_OUT{"CelebrateOut"};

namespace
{
::UIRegister* AnimatorRegister(AnimatedButton* button)
{
    // The register of the button's animator is preferred; failing that, the one on the button's
    // own object is used. The result can still be null, so the caller has to test it.
    if (button == nullptr)
        return nullptr;
    UIAnimator* animator = button->Animator();
    ::UIRegister* entry = animator != nullptr ? animator->UIRegister() : nullptr;
    return entry != nullptr ? entry : button->GetGameObject()->GetComponent<::UIRegister>();
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& id)
{
    if (Engine::UI::Text* target = label.Get())
        target->SetText(LocalizationManager::Get(id));
}
} // namespace

RibbonAnimator* MapCompletePresentation::Ribbon() const
{
    return m_Ribbon.Get();
}

// Resolved anew on each call, since the reference may have no celebration to give; callers test
// for null.
MapCelebration* MapCompletePresentation::Celebration() const
{
    MapCelebrationReference* reference = m_MapCelebrationReference.Get();
    return reference != nullptr ? reference->Reference() : nullptr;
}

void MapCompletePresentation::SetSplashInput(bool on)
{
    if (Engine::UI::CanvasGroup* group = m_CanvasGroup.Get())
    {
        group->SetBlocksRaycasts(on);
        group->SetInteractable(on);
    }
}

void MapCompletePresentation::OnPush(const ScreenInitInfo& screenInitInfo)
{
    m_OnContinueStarted = false;
    if (Engine::UI::CanvasGroup* group = m_CanvasGroup.Get())
        group->SetAlpha(0.0f);
    // Undoes the lock that OnContinue left behind if this screen was pushed before.
    SetSplashInput(true);
    bool mode = false;
    if (screenInitInfo.empty())
        GameDebug::LogWarning(
            "MapCompletePresentation: pushed without its mode; the map is presented as complete");
    else if (const bool* unlocked = ScreenInitInfoReader::As<bool>(screenInitInfo[0]))
        mode = *unlocked;
    else
        GameDebug::LogWarning(
            "MapCompletePresentation: its init info holds no mode; the map is presented as complete");
    Initialize(mode);
    // The old listener goes first, so that a repeated push does not leave two of them closing the
    // screen.
    m_LoadScreenHandle.Remove();
    m_LoadScreenHandle = EventManager::AddListener<GameEvents::LoadScreenUp>(
        EventManager::EventDelegate<GameEvents::LoadScreenUp>([this](const GameEvents::LoadScreenUp&)
                                                              { OnLoadScreenUp(); }));
    // The unlocked mode skips both the celebration and the delay.
    if (mode)
        PushTheaterSelect();
    else
        StartCoroutine(Present());
}

void MapCompletePresentation::Initialize(bool mapUnlockedMode)
{
    m_MapUnlockedMode = mapUnlockedMode;
    // Decided afresh at every push: a presentation that once only closed must lead to the next map
    // when a later map is completed without early completion.
    m_ExitOnContinue = false;
    // Early completion is asked of the acts when they are enabled, otherwise of the quests.
    const bool early = ActsManager::IsEnabled() ? ActsManager::EarlyMapCompletionActive()
                                                : QuestManager::EarlyMapCompletionActive();
    // There are three cases. Early completion of a map just finished shows the alternative text
    // and makes the continue button only close. Early completion in unlocked mode announces the
    // next map and leaves the arrow alone. Without early completion the mode makes no difference
    // to the texts, and the arrow is hidden.
    bool hideArrow = false;
    if (early && !mapUnlockedMode)
    {
        SetText(m_SplashText, "YOUVE_COMPLETED_MAP");
        SetText(m_PanelText, "MAP_COMPLETED_DESC_ALT");
        m_ExitOnContinue = true;
        hideArrow = true;
    }
    else if (early)
    {
        SetText(m_SplashText, "UNLOCK_NEXT_MAP");
        SetText(m_PanelText, "MAP_COMPLETE_DESC");
    }
    else
    {
        SetText(m_SplashText, "YOUVE_COMPLETED_MAP");
        SetText(m_PanelText, "MAP_COMPLETE_DESC");
        hideArrow = true;
    }
    if (TutorialArrow* arrow = m_Arrow.Get(); arrow != nullptr && hideArrow)
        arrow->Hide();
    if (TutorialInputWindow* window = m_InputWindow.Get())
    {
        window->Clear();
        window->GetGameObject()->SetActive(false);
    }
}

Engine::Coroutine MapCompletePresentation::Present()
{
    if (MapCelebration* celebration = Celebration())
    {
        // The celebration runs as its own routine; this one checks once a frame until it has
        // ended.
        const Engine::RoutineHandle running = celebration->Play();
        while (running.IsRunning())
            co_await Engine::NextFrame{};
    }
    else
        GameDebug::LogWarning(
            "MapCompletePresentation: the map has no celebration; the splash shows at once");
    // The delay applies with or without a celebration.
    co_await Engine::WaitForSeconds{m_DelayTime};
    PushTheaterSelect();
}

// Does not push the selection screen: it shows the splash and listens for that screen's push
// event. If the screen does not exist yet there is no register to listen on, m_TheaterSelectIn
// stays unset, and OnContinue calls this again after its own push.
void MapCompletePresentation::PushTheaterSelect()
{
    if (Engine::UI::CanvasGroup* group = m_CanvasGroup.Get())
        group->SetAlpha(1.0f);
    if (UIAnimator* animator = ScreenAnimator())
        animator->PlayAnim(CELEBRATE_IN);
    ScreenIDObject* id = m_TheaterSelectID.Get();
    ScreenBase* selection = id != nullptr ? id->ScreenReference() : nullptr;
    ::UIRegister* entry = selection != nullptr ? selection->UIRegister() : nullptr;
    if (entry == nullptr)
        return;
    // Removal needs the same pointer that was added, so it has to happen before the member is
    // overwritten.
    if (::UIRegister* old = m_TheaterSelectRegister.Get(); old != nullptr && m_TheaterSelectIn)
        old->RemoveEvent(ScreenBase::ON_PUSH, m_TheaterSelectIn);
    m_TheaterSelectIn = std::make_shared<const std::function<void(Engine::Transform*)>>(
        [this](Engine::Transform* element) { OnTheaterSelectInEvent(element); });
    m_TheaterSelectRegister = entry;
    entry->AddEvent(ScreenBase::ON_PUSH, m_TheaterSelectIn);
}

void MapCompletePresentation::OnContinue()
{
    // Tested before the started flag, since this path only stops the celebration and closes.
    if (m_ExitOnContinue)
    {
        if (MapCelebration* celebration = Celebration())
            celebration->Stop();
        Close();
        return;
    }
    // A second tap must not open the selection again.
    if (m_OnContinueStarted)
        return;
    m_OnContinueStarted = true;
    const std::vector<std::string> maps = TheaterSelect::MapsList();
    const auto here = std::find(maps.begin(), maps.end(), MapsTuning::CurrentMapTuningID());
    // With maps A, B, C and B current, next is 2, which is C. With C current, next is 3, past the
    // end, and the screen closes. A current map that is not in the list gives 0, the first map.
    const std::size_t next = here == maps.end() ? 0 : static_cast<std::size_t>(here - maps.begin()) + 1;
    UIAnimator* animator = ScreenAnimator();
    SetSplashInput(false);
    if (next >= maps.size() || TheaterSelect::IsSkippedMap(maps[next]))
    {
        if (MapCelebration* celebration = Celebration())
            celebration->Stop();
        // The screen closes when the animation ends. If it cannot be played the callback cannot be
        // relied on, so Close is called directly; otherwise the splash would stay up with its
        // input off.
        if (animator == nullptr || !animator->PlayAnim(CELEBRATE_OUT, [this] { Close(); }))
            Close();
        return;
    }
    if (ScreenIDObject* id = m_TheaterSelectID.Get())
    {
        // The selection screen is made on its layer by the push: listen for its "OnPush" once it exists.
        id->ShowNew(true,
                    {std::string(TheaterSelect::PRESENT), maps[next],
                     TheaterSelect::PresentCallback([this](TheaterPanel* panel) { OnPresentPanel(panel); })});
        // Listens only if that has not been set up already. The call also plays CELEBRATE_IN, so
        // the out animation has to come after it.
        if (!m_TheaterSelectIn)
            PushTheaterSelect();
    }
    // No Close here: this screen must stay to receive the panel and cut the ribbon. It closes when
    // the load screen comes up.
    if (animator != nullptr)
        animator->PlayAnim(CELEBRATE_OUT);
}

void MapCompletePresentation::OnPresentPanel(TheaterPanel* panel)
{
    if (panel == nullptr)
        return;
    AnimatedButton* button = panel->Button();
    m_PanelButton = button;
    if (button != nullptr)
    {
        // The button stays locked until OnRibbonCut unlocks it.
        button->SetInteractive(false, false);
        if (::UIRegister* entry = AnimatorRegister(button))
        {
            m_ButtonRelease = std::make_shared<const std::function<void(Engine::Transform*)>>(
                [this](Engine::Transform* element) { OnButtonReleaseEvent(element); });
            m_ButtonRegister = entry;
            entry->AddEvent(AnimatedButton::ANIM_RELEASE, m_ButtonRelease);
        }
    }
    // Nothing but the ribbon's cut and then the button may be touched.
    if (TutorialInputWindow* window = m_InputWindow.Get())
    {
        window->Clear();
        window->GetGameObject()->SetActive(true);
    }
    RibbonAnimator* prefab = m_RibbonPrefab.Get();
    // Without a template m_Ribbon is not set here, and OnTheaterSelectInEvent goes straight to
    // OnRibbonCut if it has a button.
    if (prefab == nullptr)
    {
        GameDebug::LogWarning("MapCompletePresentation: no ribbon template; the panel is opened at once");
        return;
    }
    // The copy is a child of this screen, not of the panel, so it is first moved to the panel's
    // position and then adjusted.
    Engine::GameObject* copy = Engine::Instantiate(prefab->GetGameObject(), GetTransform());
    copy->SetActive(true);
    m_Ribbon = copy->GetComponent<RibbonAnimator>();
    copy->GetTransform()->SetPosition(panel->GetTransform()->GetPosition());
    Engine::UI::RectTransform* ribbonRect = Engine::UI::RectTransform::Of(copy);
    const Engine::UI::RectTransform* panelRect = Engine::UI::RectTransform::Of(panel->GetGameObject());
    if (ribbonRect != nullptr && panelRect != nullptr)
    {
        Engine::Vector2 position = ribbonRect->GetAnchoredPosition();
        // Lowers the ribbon by half the panel's height: for a panel 400 high, an anchored y of 100
        // becomes -100.
        position.y -= panelRect->GetHeight() / 2.0f;
        ribbonRect->SetAnchoredPosition(position);
    }
}

// Serves one push only and removes itself first. A ribbon calls OnRibbonCut once it is cut; with a
// button but no ribbon the call is made directly; with neither, no panel was presented and nothing
// happens.
void MapCompletePresentation::OnTheaterSelectInEvent(Engine::Transform*)
{
    if (::UIRegister* entry = m_TheaterSelectRegister.Get(); entry != nullptr && m_TheaterSelectIn)
        entry->RemoveEvent(ScreenBase::ON_PUSH, m_TheaterSelectIn);
    m_TheaterSelectIn = nullptr;
    m_TheaterSelectRegister = nullptr;
    if (RibbonAnimator* ribbon = m_Ribbon.Get())
        ribbon->Trigger([this] { OnRibbonCut(); });
    else if (m_PanelButton.Get() != nullptr)
        OnRibbonCut();
}

// Frees the button, then limits touches to its rectangle and points the arrow at it. The ribbon is
// destroyed last, and its reference is cleared so that OnPop does not destroy it again.
void MapCompletePresentation::OnRibbonCut()
{
    AnimatedButton* button = m_PanelButton.Get();
    Engine::UI::RectTransform* rect =
        button != nullptr ? Engine::UI::RectTransform::Of(button->GetGameObject()) : nullptr;
    if (button != nullptr)
        button->SetInteractive(true, false);
    if (TutorialInputWindow* window = m_InputWindow.Get(); window != nullptr && rect != nullptr)
        window->SetWindow(rect);
    if (TutorialArrow* arrow = m_Arrow.Get(); arrow != nullptr && rect != nullptr)
        arrow->SetHighlight(rect, {0.0f, 0.0f}, TutorialArrow::NORTH_EAST);
    if (RibbonAnimator* ribbon = m_Ribbon.Get())
        Engine::Destroy(ribbon->GetGameObject());
    m_Ribbon = nullptr;
}

// Runs on the first release of the panel's button and also from StopListening, which passes null;
// the argument is not used. Clearing both members makes a second call harmless.
void MapCompletePresentation::OnButtonReleaseEvent(Engine::Transform*)
{
    if (::UIRegister* entry = m_ButtonRegister.Get(); entry != nullptr && m_ButtonRelease)
        entry->RemoveEvent(AnimatedButton::ANIM_RELEASE, m_ButtonRelease);
    m_ButtonRelease = nullptr;
    m_ButtonRegister = nullptr;
}

void MapCompletePresentation::OnLoadScreenUp()
{
    Close();
}

// Called from both OnPop and OnDestroy, so it has to work twice in a row. The callbacks capture
// this and must not outlive the screen.
void MapCompletePresentation::StopListening()
{
    m_LoadScreenHandle.Remove();
    if (::UIRegister* entry = m_TheaterSelectRegister.Get(); entry != nullptr && m_TheaterSelectIn)
        entry->RemoveEvent(ScreenBase::ON_PUSH, m_TheaterSelectIn);
    m_TheaterSelectIn = nullptr;
    m_TheaterSelectRegister = nullptr;
    OnButtonReleaseEvent(nullptr);
}

void MapCompletePresentation::OnPop()
{
    ScreenBase::OnPop();
    StopListening();
    if (TutorialArrow* arrow = m_Arrow.Get())
        arrow->Hide();
    if (TutorialInputWindow* window = m_InputWindow.Get())
    {
        window->Clear();
        window->GetGameObject()->SetActive(false);
    }
    // The screen can be popped before the ribbon was cut, and then the copy is still there to
    // destroy.
    if (RibbonAnimator* ribbon = m_Ribbon.Get())
        Engine::Destroy(ribbon->GetGameObject());
    m_Ribbon = nullptr;
}

void MapCompletePresentation::OnDestroy()
{
    ScreenBase::OnDestroy();
    StopListening();
}

void MapCompletePresentation::RegisterType()
{
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<MapCompletePresentation>("MapCompletePresentation"))
        .Field("m_TheaterSelectID", &MapCompletePresentation::m_TheaterSelectID)
        .Field("m_MapCelebrationReference", &MapCompletePresentation::m_MapCelebrationReference)
        .Field("m_CanvasGroup", &MapCompletePresentation::m_CanvasGroup)
        .Field("m_InputWindow", &MapCompletePresentation::m_InputWindow)
        .Field("m_Arrow", &MapCompletePresentation::m_Arrow)
        .Field("m_DelayTime", &MapCompletePresentation::m_DelayTime)
        .Field("m_RibbonPrefab", &MapCompletePresentation::m_RibbonPrefab)
        .Field("m_PanelText", &MapCompletePresentation::m_PanelText)
        .Field("m_SplashText", &MapCompletePresentation::m_SplashText);
    // Registered by name so that a UI event can call it.
    Engine::UI::EventMethodRegistry::Register<MapCompletePresentation>("OnContinue",
                                                                       &MapCompletePresentation::OnContinue);
}
