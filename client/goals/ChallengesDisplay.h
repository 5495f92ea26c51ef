#pragma once

// ChallengesDisplay: the challenges tab of the goals screen: one ChallengePanel row per challenge of a
// map, in the order of tuning "challenges"."ActiveList".<map id>, after a blank first row. The row of
// the map's run (else the first row) is expanded and placed at the top. Rebuilt each time it is
// enabled or initialised.
//
//   challenges->Initialize(mapID);   // the goals screen, when it shows challenges
//   challenges->Clean();             // when it closes

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class ContentSizeFitter;
class ScrollRect;
class VerticalLayoutGroup;
} // namespace Engine::UI
class ChallengePanel;

class ChallengesDisplay : public Engine::Behaviour
{
public:
    void Initialize(const std::string& mapID);
    void Clean();

    std::vector<ChallengePanel*> Panels() const;
    ChallengePanel* FirstExpandedPanel() const;
    const std::string& MapID() const { return m_MapID; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Fill();
    void SetDisplay(ChallengePanel* panel);
    Engine::Coroutine PlaceNextFrame();

    Engine::WeakRef<Engine::GameObject> m_ChallengePanelPrefab;
    Engine::WeakRef<Engine::UI::ScrollRect> m_ScrollRect;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_PanelList;

    bool m_Initialized = false;
    std::string m_MapID;
    float m_PanelHeight = 0.0f;
    Engine::WeakRef<ChallengePanel> m_FirstExpandedPanel;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
