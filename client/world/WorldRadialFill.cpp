/*
 * Turns a fill fraction and a slow/fast flag into shader values on one renderer. Both setters drop
 * calls that change too little, write into a shared cached property block, then hand the whole
 * block to the renderer.
 */
#include "world/WorldRadialFill.h"

#include "ui/ColorObject.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/Shader.h"

#include <algorithm>
#include <cmath>

int WorldRadialFill::FAST_PROPERTY_ID()
{
    static const int id = Engine::World::Shader::PropertyToID("_Col");
    return id;
}

int WorldRadialFill::FILL_PROPERTY_ID()
{
    static const int id = Engine::World::Shader::PropertyToID("_T");
    return id;
}

void WorldRadialFill::SetFast(bool fast)
{
    // m_IsFast starts false, so without the flag a first SetFast(false) would return here and the
    // slow colour would never be written.
    if (m_IsColorInitialized && fast == m_IsFast)
        return;
    m_IsFast = fast;
    PropertyBlock().SetColor(FAST_PROPERTY_ID(),
                             ColorObject::ToColor(fast ? m_FastColor.Get() : m_SlowColor.Get()));
    Apply();
    m_IsColorInitialized = true;
}

void WorldRadialFill::SetFill(float fill)
{
    // Compares with the last accepted fill, so small steps add up: from 0, calls with 0.001 and
    // 0.002 are skipped and 0.003 is written.
    if (std::fabs(m_CurrFill - fill) < FILL_RESOLUTION)
        return;
    m_CurrFill = fill;
    PropertyBlock().SetFloat(FILL_PROPERTY_ID(), std::clamp(fill, 0.0f, 1.0f));
    Apply();
}

Engine::World::MaterialPropertyBlock& WorldRadialFill::PropertyBlock()
{
    // Seeded once from the renderer's current block, so values already set there are kept.
    if (!m_PropertyBlock)
    {
        m_PropertyBlock.emplace();
        if (Engine::World::MeshRenderer* renderer = m_MeshRenderer.Get())
            renderer->GetPropertyBlock(*m_PropertyBlock);
    }
    return *m_PropertyBlock;
}

// Needs PropertyBlock() to have run first, since the optional is dereferenced unchecked.
void WorldRadialFill::Apply()
{
    if (Engine::World::MeshRenderer* renderer = m_MeshRenderer.Get())
        renderer->SetPropertyBlock(*m_PropertyBlock);
}

void WorldRadialFill::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<WorldRadialFill>("WorldRadialFill")
        .Field("m_MeshRenderer", &WorldRadialFill::m_MeshRenderer)
        .Field("m_SlowColor", &WorldRadialFill::m_SlowColor)
        .Field("m_FastColor", &WorldRadialFill::m_FastColor);
}
