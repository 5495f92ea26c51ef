#include "hud/OptionsWhatsNew.h"

#include "core/GameDocuments.h"
#include "qsdk/JSONNode.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void OptionsWhatsNew::OnPush(const ScreenInitInfo&)
{
    const QSDK::JSONNode id = GameDocuments::GetTuning(GAME).Get(WHATS_NEW_ID);
    if (!id.IsString())
        Engine::Debug::LogWarning("Options: tuning \"game\" has no \"whats_new_string\"; the page is empty");
    if (Engine::UI::Text* label = m_Label.Get())
        label->SetText(id.IsString() ? LocalizationManager::Get(id.GetString()) : std::string());
}

void OptionsWhatsNew::RegisterType()
{
    RegisterSubMenuFields(Engine::ComponentRegistry::RegisterComponent<OptionsWhatsNew>("OptionsWhatsNew"))
        .Field("m_Image", &OptionsWhatsNew::m_Image)
        .Field("m_Label", &OptionsWhatsNew::m_Label);
    Engine::UI::EventMethodRegistry::Register<OptionsWhatsNew>("Close", &OptionsWhatsNew::Close);
}
