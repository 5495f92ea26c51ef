#pragma once

// IntroSequence: the establishing camera move of a map scene opened outside a tutorial. One of the
// scene's pairs of camera-focus views is picked at random; the camera glides (or cuts, for an intro
// pan time of 0) to its start view, rests m_PauseTime seconds, and glides to its end view. A glide
// waits until no screen is active and no map is loading before it starts; a cut happens at once, and
// the rest waits for the view to clear. A scene without pairs moves nothing (one warning).

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <vector>

class CameraFocus;
class CameraHandlerReference;

class IntroSequence : public Engine::Behaviour
{
public:
    struct CameraFocusPair
    {
        Engine::WeakRef<CameraFocus> m_Start;
        Engine::WeakRef<CameraFocus> m_End;
    };

    void SetParts(std::vector<CameraFocusPair> pairs, CameraHandlerReference* camera, float introPanTime,
                  float pauseTime, float outroPanTime);
    // The pair the sequence picked, -1 before it picked one (or when it does not run).
    int PickedPair() const { return m_Picked; }
    bool Finished() const { return m_Finished; }

    static void RegisterType();

protected:
    void Start() override;

private:
    Engine::Coroutine Run();
    bool ViewBusy() const;
    bool CameraMoving() const;

    std::vector<CameraFocusPair> m_CameraFocusPairs;
    Engine::WeakRef<CameraHandlerReference> m_CameraHandlerReference;
    float m_IntroPanTime = 0.0f;
    float m_PauseTime = 0.0f;
    float m_OutroPanTime = 0.0f;
    int m_Picked = -1;
    bool m_Finished = false;
};
