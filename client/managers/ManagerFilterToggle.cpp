/*
 * Ties one filter target to a toggle widget and passes the player's switches on to the
 * ManagerFilter. Initialize stores filter and target, hooks the listener and then dresses the row
 * by the target's kind; OnToggle later sends the stored target back with the new state. The filter
 * is held weakly, so a toggle that outlives it does nothing when switched.
 */
#include "managers/ManagerFilterToggle.h"

#include "core/StringExtension.h"
#include "tuning/Rarity.h"
#include "tuning/RarityLookup.h"
#include "tuning/maps/Preference.h"
#include "ui/LocalizationManager.h"
#include "ui/Toggle.h"
#include "ui/UIRegister.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace
{
// A missing table, an unknown key and an entry whose sprite is gone all give null, which the
// callers hand straight to SetSprite.
Engine::Sprite* SpriteOf(const Engine::WeakRef<SpriteLookup>& lookup, const std::string& key)
{
    SpriteLookup* table = lookup.Get();
    Engine::WeakRef<Engine::World::Sprite> found;
    return table != nullptr && table->TryGetValue(key, found) ? found.Get() : nullptr;
}
} // namespace

void ManagerFilterToggle::Initialize(ManagerFilter* managerFilter, const ManagerFilter::Target& target)
{
    m_ManagerFilter = managerFilter;
    m_Target = target;
    Toggle* toggle = m_Toggle.Get();
    if (toggle != nullptr)
    {
        toggle->On(true);
        // Initialize may run again for another target. The earlier listener goes first, or one
        // switch would reach OnToggle twice.
        if (m_Hooked)
            toggle->OnToggle().RemoveListener(m_Listener);
        m_Listener = toggle->OnToggle().AddListener([this](bool on) { OnToggle(on); });
        m_Hooked = true;
    }
    // The target's ID doubles as the dynamic animation key of the UIRegister on the toggle's
    // object; a toggle without that component simply gets no key.
    auto setKey = [toggle](const std::string& key)
    {
        if (toggle != nullptr)
            if (UIRegister* reg = toggle->GetGameObject()->GetComponent<UIRegister>())
                reg->SetDynamicKeys({AnimationKey(key)});
    };
    auto setLabel = [this](const std::string& text)
    {
        if (Engine::UI::Text* label = m_Label.Get())
            label->SetText(text);
    };
    Engine::UI::Image* icon = m_Icon.Get();
    using Kind = ManagerFilter::Target::Kind;
    switch (target.m_Kind)
    {
    case Kind::None:
        return;
    case Kind::Rarity:
    {
        Engine::WeakRef<Rarity> rarity;
        RarityLookup* rarities = m_RarityLookup.Get();
        // The lookup can succeed and still yield an empty weak reference, so the asset itself is
        // tested before its name is read.
        if (rarities != nullptr && rarities->TryGetValue(target.m_ID, rarity) && rarity.Get() != nullptr)
            setLabel(rarity.Get()->ToString());
        else
        {
            Engine::Debug::LogError("ManagerFilterToggle: no rarity asset for \"" + target.m_ID + "\"");
            // The raw ID stands in as the label. Filtering still works, since OnToggle uses
            // m_Target and not the text.
            setLabel(target.m_ID);
        }
        if (icon != nullptr)
            icon->SetEnabled(false);
        setKey(target.m_ID);
        return;
    }
    case Kind::Preference:
        setLabel(MapsTuning::Preference(target.m_ID).Title());
        if (icon != nullptr)
        {
            icon->SetEnabled(true);
            icon->SetSprite(SpriteOf(m_PreferenceLookup, target.m_ID));
        }
        setKey(target.m_ID);
        return;
    case Kind::PowerGroup:
        setLabel(target.m_Group.m_Title);
        if (icon != nullptr)
        {
            icon->SetEnabled(true);
            icon->SetSprite(SpriteOf(m_PowerLookup, target.m_Group.PowerID()));
        }
        setKey(target.m_Group.PowerID());
        return;
    // A level has neither sprite nor key here: the icon and the dynamic keys stay as they were.
    case Kind::Level:
        setLabel(StringExtension::FormatSafe(LocalizationManager::Get(m_LevelTextID), target.m_Level));
        return;
    }
}

void ManagerFilterToggle::OnToggle(bool on)
{
    if (ManagerFilter* filter = m_ManagerFilter.Get())
        filter->OnToggle(on, m_Target);
}

Toggle* ManagerFilterToggle::GetToggle() const
{
    return m_Toggle.Get();
}

// A missing widget reads as off.
bool ManagerFilterToggle::On() const
{
    const Toggle* toggle = m_Toggle.Get();
    return toggle != nullptr && toggle->On();
}

// Only the fields set from outside are registered; filter, target and listener state come from
// Initialize.
void ManagerFilterToggle::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerFilterToggle>("ManagerFilterToggle")
        .Field("m_PreferenceLookup", &ManagerFilterToggle::m_PreferenceLookup)
        .Field("m_PowerLookup", &ManagerFilterToggle::m_PowerLookup)
        .Field("m_RarityLookup", &ManagerFilterToggle::m_RarityLookup)
        .Field("m_Label", &ManagerFilterToggle::m_Label)
        .Field("m_Icon", &ManagerFilterToggle::m_Icon)
        .Field("m_Toggle", &ManagerFilterToggle::m_Toggle)
        .Field("m_LevelTextID", &ManagerFilterToggle::m_LevelTextID);
}
