#include "ui/StationConstructedToaster.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

void StationConstructedToaster::Play()
{
    if (m_Playing)
        return;
    m_Playing = true;
    StartCoroutine(PopAndDestroy());
}

Engine::Coroutine StationConstructedToaster::PopAndDestroy()
{
    co_await Engine::WaitForSeconds{m_PopTime};
    Engine::Destroy(GetGameObject());
}

void StationConstructedToaster::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StationConstructedToaster>("StationConstructedToaster")
        .Field("m_PopTime", &StationConstructedToaster::m_PopTime);
}
