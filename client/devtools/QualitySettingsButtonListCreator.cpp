/*
 * Builds a button for each quality profile under its own object, labels it with the profile's name
 * and applies that profile when pressed. The profile's index ties the steps together: Start stores
 * it in the button's listener, and OnClick passes it to QualitySettingsManager. The list is built
 * once, in Start.
 */
#include "devtools/QualitySettingsButtonListCreator.h"

#include "vantor/QualitySettingsManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace Vantor
{
void QualitySettingsButtonListCreator::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<QualitySettingsButtonListCreator>(
        "Vantor.QualitySettingsButtonListCreator")
        .Field("ButtonPrefab", &QualitySettingsButtonListCreator::ButtonPrefab);
    Engine::UI::EventMethodRegistry::Register<QualitySettingsButtonListCreator>(
        "OnClick", &QualitySettingsButtonListCreator::OnClick);
}

void QualitySettingsButtonListCreator::Start()
{
    Engine::GameObject* prefab = ButtonPrefab.Get();
    QualitySettingsManager* quality = QualitySettingsManager::ExistingInstance();
    // Without a prefab or a running manager the list stays empty; Start does not try again later.
    if (prefab == nullptr || quality == nullptr)
        return;
    for (int index = 0; index < quality->GetNumQualityProfiles(); ++index)
    {
        Engine::GameObject* button = Engine::Instantiate(prefab, GetGameObject()->GetTransform());
        if (auto* press = button->GetComponent<Engine::UI::Button>())
        {
            // The listener holds a weak reference, so a press after this component is destroyed
            // does nothing.
            const Engine::WeakRef<QualitySettingsButtonListCreator> self(this);
            // The index is captured by value: with three profiles the buttons keep 0, 1 and 2,
            // while a reference would dangle after the loop.
            press->GetOnClick().AddListener(
                [self, index]
                {
                    if (QualitySettingsButtonListCreator* creator = self.Get())
                        creator->OnClick(index);
                });
        }
        const QualitySettingsProfile* profile = quality->GetQualityProfileByIndex(index);
        // Without a Text or a profile the button stays in the list with the prefab's own label.
        if (auto* label = button->GetComponentInChildren<Engine::UI::Text>(); label != nullptr && profile != nullptr)
            label->SetText(profile->GetName());
    }
}

void QualitySettingsButtonListCreator::OnClick(int qualityProfileIndex)
{
    // Looked up again on each press, because the manager seen in Start may be gone by then.
    if (QualitySettingsManager* quality = QualitySettingsManager::ExistingInstance())
        quality->ApplyQualityProfileByIndex(qualityProfileIndex);
}
} // namespace Vantor
