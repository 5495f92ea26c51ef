#include "hud/OptionsNotificationManager.h"

#include "hud/OptionsNotificationToggle.h"
#include "qsdk/JSONNode.h"
#include "tuning/detail/Documents.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/UIEvent.h"

void OptionsNotificationManager::Reposition() const
{
    if (Engine::GameObject* container = m_ToggleContainer.Get())
        if (VerticalList* list = container->GetComponent<VerticalList>())
            list->Reposition();
}

void OptionsNotificationManager::OnPush(const ScreenInitInfo&)
{
    Engine::GameObject* container = m_ToggleContainer.Get();
    if (container == nullptr)
        return;
    for (OptionsNotificationToggle* row : container->GetComponentsInChildren<OptionsNotificationToggle>(true))
    {
        row->GetGameObject()->SetActive(false);
        Engine::Destroy(row->GetGameObject());
    }
    Reposition();
    const Engine::GameObject* prefab = m_TogglePrefab.Get();
    const QSDK::JSONNode active = TuningDetail::Tuning("local_notifications").Get("ActiveNotifications");
    for (std::int64_t i = 0; prefab != nullptr && active.IsArray() && i < active.GetChildCount(); ++i)
    {
        if (!active.Get(i).IsString())
        {
            Engine::Debug::LogWarning("Options: tuning \"local_notifications\" ActiveNotifications[" +
                                      std::to_string(i) + "] is no notification id; it is left out");
            continue;
        }
        Engine::GameObject* row = Engine::Instantiate(prefab, container->GetTransform());
        row->SetName(active.Get(i).GetString());
        row->SetActive(true);
        if (auto* toggle = row->GetComponent<OptionsNotificationToggle>())
            toggle->Init(active.Get(i).GetString());
    }
    Reposition();
}

void OptionsNotificationManager::RegisterType()
{
    RegisterSubMenuFields(Engine::ComponentRegistry::RegisterComponent<OptionsNotificationManager>(
                              "OptionsNotificationManager"))
        .Field("m_TogglePrefab", &OptionsNotificationManager::m_TogglePrefab)
        .Field("m_ToggleContainer", &OptionsNotificationManager::m_ToggleContainer);
    Engine::UI::EventMethodRegistry::Register<OptionsNotificationManager>("Close",
                                                                          &OptionsNotificationManager::Close);
}
