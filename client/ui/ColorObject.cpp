/*
 * Chooses between the stored colour and the tuning colour on each call; nothing is cached, so a
 * changed switch shows at the next read.
 */
#include "ui/ColorObject.h"

#include "Engine/ComponentRegistry.h"

#include "boot/GameManager.h"
#include "tuning/JSONNodeExtension.h"
#include "tuning/JSONPath.h"

#include "Engine/ComponentRegistry.h"

Engine::Color ColorObject::ToColor(const ColorObject* asset)
{
    return Engine::IsAlive(asset) ? asset->GetColor() : Engine::Color::White();
}

Engine::Color ColorObject::GetColor() const
{
    const GameManager* manager = GameManager::Instance();
    // Checked before any tuning is read. A path needs at least three parts; with two or fewer the
    // stored colour is used.
    if (manager == nullptr || !manager->BootflowComplete || m_TuningColor.size() <= 2)
    {
        return m_Color;
    }
    const QSDK::JSONNode game = GameManager::GetTuning(GAME);
    // A missing switch counts as off.
    if (!game.HasKey(USE_TUNING_COLORS) || !game.Get(USE_TUNING_COLORS).GetBool())
    {
        return m_Color;
    }
    return JSONNodeExtension::GetColor(JSONPath(m_TuningColor).Get());
}

void ColorObject::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<ColorObject>("ColorObject")
        .Field("m_Color", &ColorObject::m_Color)
        .Field("m_TuningColor", &ColorObject::m_TuningColor);
}
