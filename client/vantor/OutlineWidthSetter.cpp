/*
 * Publishes the component's outline width as a global shader value each time its pre-render
 * callback runs.
 */
#include "vantor/OutlineWidthSetter.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/World/Shader.h"

namespace Vantor
{
void OutlineWidthSetter::OnPreRender(Engine::World::Camera&)
{
    // The property id is looked up on the first call and then reused by all instances.
    static const int kOutlinePixelWidth = Engine::World::Shader::PropertyToID("_OutlinePixelWidth");
    Engine::World::Shader::SetGlobalFloat(kOutlinePixelWidth, OutlineWidth);
}

void OutlineWidthSetter::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<OutlineWidthSetter>("Vantor.OutlineWidthSetter")
        .Field("OutlineWidth", &OutlineWidthSetter::OutlineWidth);
}
} // namespace Vantor
