#pragma once

// AssetLoadTest: a test component of the asset manager. When the scene starts it loads the picture
// named by m_Sprite at once into m_Image1, then loads the same key asynchronously into m_Image2 once the
// request ends. Without a key or an asset manager it logs a warning and loads nothing.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class Image;
}

class AssetLoadTest final : public Engine::Behaviour
{
public:
    Engine::WeakRef<Engine::UI::Image> m_Image1;
    Engine::WeakRef<Engine::UI::Image> m_Image2;
    std::string m_Sprite;

    static void RegisterType();

protected:
    void Start() override;
};
