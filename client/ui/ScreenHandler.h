#pragma once

// ScreenHandler: one screen layer of the main scene. It owns a set of screen ids (its
// ScreenAssetLookup), keeps the screens of those ids, shows one of them at a time as its active screen
// and keeps a back stack of entries (id and init info) to return to. It runs every push and pop of its
// screens: it refuses work while its active screen animates (the call answers false; nothing changes),
// takes and releases the touch locks "<screen object>: In" / ": Out" around the transitions, turns its
// fade on and off, slides the HUD elements away for screens that ask for it, starts the screens' own
// halves of the transitions, and raises GameEvents::ScreenPush / ScreenPop on the channel named after
// the screen's id when a transition is complete.
//
//   layer->Push(storeID, {std::string("Section"), 5});   // back stack cleared; slides over a shown screen
//   layer->PushOver(nullptr, detailID, {});              // popping it brings the store back
//   layer->Pop(layer->ActiveScreen());
//
// HUD elements (currency header, side-button columns, event headers) hold the shown screens that hide
// them; the layer tells them when one of its screens starts and stops being shown: at a push, at a pop
// that goes ahead, and, for a plain push, for every screen that can no longer come back (the screen it
// replaces and those of the cleared back stack). A screen covered by a push-over, or coming back from
// the back stack, stays shown for the HUD. A layer woken before the boot flow is complete, or without
// a lookup, takes no screens.

#include "ui/IScreenHandler.h"

#include "Engine/Behaviour.h"
#include "Engine/UI/ViewTree.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine::UI
{
class RectTransform;
}
class CurrencyDisplayNew;
class EventHeaderAnimation;
class Fade;
class ScreenAssetLookup;
class SideButtons;

class ScreenHandler : public Engine::Behaviour, public IScreenHandler, public Engine::UI::IViewDescriber
{
public:
    static constexpr const char* TOUCH_LOCK_IN = ": In";
    static constexpr const char* TOUCH_LOCK_OUT = ": Out";

    // One back-stack entry: only a description; its screen is pushed again (with its OnPush) when the
    // entry comes back.
    struct QueueData
    {
        QueueData(ScreenIDObject* screenID, ::ScreenInitInfo screenInitInfo);
        QueueData(ScreenIDObject* screenID, bool isGlobalScreen, ::ScreenInitInfo screenInitInfo);

        Engine::WeakRef<ScreenIDObject> ScreenID;
        ::ScreenInitInfo ScreenInitInfo;
        bool IsGlobalScreen = false;
    };

    ScreenBase* ActiveScreen() const override;
    ::TouchBlocker* TouchBlocker() const override;
    bool IsHandlerFor(const ScreenIDObject* screenID) const override;
    void InstantiateScreen(ScreenIDObject* screenID) override;
    bool PushOver(IScreenPushBackInitializer* pushbackInitializer, ScreenIDObject* screenData,
                  ScreenInitInfo screenInitInfo) override;
    bool Push(ScreenIDObject* screenData, bool isGlobalScreen, ScreenInitInfo screenInitInfo) override;
    bool Push(ScreenIDObject* screenData, ScreenInitInfo screenInitInfo) override;
    bool Pop(ScreenBase* screen) override;

    ::Fade* Fade() const;
    CurrencyDisplayNew* CurrencyDisplay() const;
    std::vector<::SideButtons*> SideButtons() const;
    std::vector<EventHeaderAnimation*> EventHeaderAnim() const;
    ScreenAssetLookup* ScreenAssetsLookup() const;
    const std::vector<QueueData>& ScreenStack() const { return m_ScreenStack; }
    const QueueData* CurrentScreenData() const
    {
        return m_CurrentScreenData ? &*m_CurrentScreenData : nullptr;
    }
    // The screens the layer has taken, by id.
    ScreenBase* LoadedScreen(const ScreenIDObject* screenID) const;

    // Scene data, for layers built in code (a layer reads them when it wakes).
    void SetFade(::Fade* fade);
    void SetTouchBlocker(::TouchBlocker* blocker);
    void SetCurrencyDisplay(CurrencyDisplayNew* header);
    void AddSideButtons(::SideButtons* column);
    void AddEventHeader(EventHeaderAnimation* header);
    void SetScreenAssetsLookup(ScreenAssetLookup* lookup);
    void SetScreenArea(Engine::UI::RectTransform* area);
    void AddPlacedScreen(ScreenBase* screen);

    // The view tree shows the active screen and the back stack's ids.
    void DescribeView(std::map<std::string, std::string>& extra) const override;

    // Registers the component type "ScreenHandler" and its fields for scene and prefab files.
    static void RegisterType();

protected:
    void Awake() override;

private:
    bool Entered(const ScreenIDObject* screenID) const;
    ScreenBase* ScreenOf(const QueueData& entry) const;
    // The screen of the entry, made first when the layer has not taken it yet.
    ScreenBase* EnsureScreen(const QueueData& entry);
    bool RunPush(QueueData entry, bool plainPush);
    void FinishLeaving(ScreenBase* screen);
    // The screens' one-shot callbacks; they do nothing once the layer is gone.
    std::function<void(ScreenBase*)> PushCallback();
    std::function<void(ScreenBase*)> PopCallback();
    void OnPushComplete(ScreenBase* screen);
    void OnPopComplete(ScreenBase* screen);
    void Lock(const ScreenBase* screen, const char* suffix);
    void Release(const ScreenBase* screen, const char* suffix);
    // The HUD elements follow the screens shown by this layer that they have been told about.
    void HudShown(ScreenBase* screen);
    void HudGone(ScreenBase* screen);
    void ButtonsToggle(ScreenBase* screen);

    Engine::WeakRef<::Fade> m_Fade;
    Engine::WeakRef<::TouchBlocker> m_TouchBlocker;
    Engine::WeakRef<CurrencyDisplayNew> m_CurrencyDisplay;
    std::vector<Engine::WeakRef<::SideButtons>> m_SideButtons;
    std::vector<Engine::WeakRef<EventHeaderAnimation>> m_EventHeader;
    Engine::WeakRef<ScreenAssetLookup> m_ScreenAssetsLookup;
    Engine::WeakRef<Engine::UI::RectTransform> m_ScreenArea;
    std::vector<Engine::WeakRef<ScreenBase>> m_Screens;
    std::map<const ScreenIDObject*, Engine::WeakRef<ScreenBase>> m_LoadedScreens;
    std::optional<QueueData> m_CurrentScreenData;
    std::vector<QueueData> m_ScreenStack;
    // The screens of this layer that the HUD elements were told are shown.
    std::vector<Engine::WeakRef<ScreenBase>> m_HudScreens;
};
