#pragma once

// ScreenIDObject: the asset that names a screen. Code that opens a screen holds its id and calls Show,
// ShowNew or PushOver on it, or reaches the live screen with GetScreen<T>. The id finds its screen by
// itself: the screen registers in the id when its layer takes it, and when none is registered the id
// asks ScreenManager to make the screen on whichever layer owns the id. The asset's name is the id's
// identity in text: the channel of GameEvents::ScreenPush / ScreenPop for the screen and part of the
// touch-lock key "Waiting for: " + name.
//
//   if (ScreenIDObject* id = m_SelectScreen.Get())
//       id->ShowNew(false, {std::string("StationID"), m_StationID});
//   if (auto* loading = screens->LoadingID()->GetScreen<LoadingPopup>()) loading->Signal("CONN_CHECK");
//
// The first screen registered is kept until that same screen withdraws. An id whose screen cannot be
// made (no layer owns it, its template fails to load) logs why and shows nothing.
//
// Asset file: {"type": "ScreenIDObject", "fields": {"m_PreInstantiate": false}}.

#include "core/ReferenceHolderObject.h"
#include "ui/ScreenInitInfo.h"

class IScreenPushBackInitializer;
class ScreenBase;

class ScreenIDObject : public ReferenceHolderObject<ScreenBase>
{
public:
    // The registered screen; when none is, the screen is made first through ScreenManager (null when
    // that fails or there is no manager).
    ScreenBase* ScreenReference();
    template <class T> T* GetScreen() { return dynamic_cast<T*>(ScreenReference()); }

    // Pushes the screen on its own layer, whose back stack is cleared first.
    void Show(const ScreenInitInfo& screenInitInfo = {});
    // As Show; the flag is kept in the layer's entry for the screen.
    void ShowNew(bool general, const ScreenInitInfo& screenInitInfo = {});
    // Pushes the screen over the current screen of its layer, keeping a way back.
    void PushOver(IScreenPushBackInitializer* pushbackInitializer, const ScreenInitInfo& screenInitInfo = {});

    // The layer that owns the id makes the screen as soon as it wakes, not on first use.
    bool PreInstantiate() const { return m_PreInstantiate; }
    void SetPreInstantiate(bool preInstantiate) { m_PreInstantiate = preInstantiate; }

    // Registers the asset type "ScreenIDObject" and its field for asset files.
    static void RegisterType();

private:
    bool m_PreInstantiate = false;
};
