#include "ui/ScreenManager.h"

#include "ui/IScreenHandler.h"
#include "ui/ScreenBase.h"

namespace
{
Engine::WeakRef<ScreenManager> s_Instance;
}

ScreenManager* ScreenManager::Instance()
{
    return s_Instance.Get();
}

void ScreenManager::Awake()
{
    if (s_Instance.Get() == nullptr)
        s_Instance = this;
}

void ScreenManager::OnDestroy()
{
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

void ScreenManager::SetLayer(Layer layer, Engine::Object* handler)
{
    m_Layers[static_cast<std::size_t>(layer)] = handler;
}

IScreenHandler* ScreenManager::Handler(Layer layer) const
{
    return dynamic_cast<IScreenHandler*>(m_Layers[static_cast<std::size_t>(layer)].Get());
}

ScreenBase* ScreenManager::ActiveScreen() const
{
    static constexpr Layer ORDER[] = {Layer::HalfScreen,          Layer::MainScreen,   Layer::Popups,
                                      Layer::EventRewardPopups,   Layer::NewPopups,    Layer::NewFullScreens,
                                      Layer::NewFullScreenPopups, Layer::GenericPopups};
    for (Layer layer : ORDER)
        if (IScreenHandler* handler = Handler(layer))
            if (ScreenBase* screen = handler->ActiveScreen())
                return screen;
    return nullptr;
}
