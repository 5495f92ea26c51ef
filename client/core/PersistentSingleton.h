#pragma once

// PersistentSingleton<T>: a Singleton<T> whose instance's game object survives scene loads.
//
//   class GameCenterManager final : public PersistentSingleton<GameCenterManager> { ... };

#include "core/Singleton.h"

#include "Engine/GameObject.h"

template <class T> class PersistentSingleton : public Singleton<T>
{
protected:
    PersistentSingleton() = default;

    void Awake() override
    {
        Singleton<T>::Awake();
        if (!this->IsDuplicate())
        {
            Engine::DontDestroyOnLoad(this->GetGameObject());
        }
    }
};
