#pragma once

// TheaterSelect: the map selection screen. One TheaterPanel per map of tuning "game" -> "maps" (ids
// containing "Event_" or ending with "_Custom" get none), regular maps then franchised ones, the
// coming-soon panel last of the regular section. A panel's main button records the next map
// (SetNextMapID) and closes the screen; the switch (MapLoader) starts when the screen's object is
// disabled at the end of its pop, so the map loader never runs under an open screen. Init info, by
// position:
//
//   {std::string("Present"), mapID, std::function<void(TheaterPanel*)>}   scrolls to the map's panel,
//                                    hands it to the callback (null without a panel), scroll stays off
//   {std::string("GoToFranchise")}   scrolls to the franchised header (a ready reward is shown first)
//
// MapsList is the system's list of map ids; the conditions, the franchise service and the analytics
// read it too.

#include "ui/ScreenBase.h"

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"

#include "Engine/WeakRef.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class RectTransform;
class ScrollRect;
class Text;
} // namespace Engine::UI
class AnimatedButton;
class CrossPromotionTheaterSelectHelper;
class ScreenIDObject;
class TheaterPanel;
class VerticalList;

class TheaterSelect final : public ScreenBase
{
public:
    using PresentCallback = std::function<void(TheaterPanel*)>;

    static constexpr const char* GAME = "game";
    static constexpr const char* MAPS = "maps";
    static constexpr const char* PRESENT = "Present";
    static constexpr const char* GO_TO_FRANCHISE = "GoToFranchise";
    static constexpr const char* EVENT_PREFIX = "Event_";
    static constexpr const char* CUSTOM_POSTFIX = "_Custom";

    // The map ids of tuning "game" -> "maps" in tuning order (event and custom maps included), read
    // afresh at each call.
    static std::vector<std::string> MapsList();
    // Whether the id gets no panel: it contains "Event_" or ends with "_Custom".
    static bool IsSkippedMap(const std::string& mapID);

    void SetNextMapID(const std::string& mapID, bool isEventMap, const std::string& challengeID,
                      bool isChallengeMap);
    const std::string& NextMapID() const { return m_NextMapID; }
    // The map's panel after scrolling to it; null, without scrolling, when the map has no panel.
    TheaterPanel* Present(const std::string& mapID, bool bottom);
    // Scrolls the content so that the item shows in the middle of the view (at its bottom with
    // bottom), never past the content's ends: y within [0, max(0, C - V)].
    void ScrollTo(Engine::UI::RectTransform* item, Engine::UI::RectTransform* container, bool bottom);
    void ScrollToFranchised();
    void SetFirstFrachiseButtonDynamicKeys();
    void OnCloseButtonPressed();

    // The panels of the listed maps (not the coming-soon panel).
    const std::map<std::string, Engine::WeakRef<TheaterPanel>>& Panels() const { return m_Panels; }
    // While the panels are filled: the map's "GetMapData" answer, asked for every listed map in one
    // question, handed out once; null otherwise (the panel then asks for its own).
    QSDK::JSONNode TakeMapData(const std::string& mapID);

    // Registers the component type "TheaterSelect", its fields and OnCloseButtonPressed.
    static void RegisterType();

    Engine::WeakRef<TheaterPanel> m_TheaterPanelPrefab;
    Engine::WeakRef<Engine::UI::ScrollRect> m_ScrollRect;
    Engine::WeakRef<VerticalList> m_Content;
    Engine::WeakRef<VerticalList> m_RegularTheaters;
    Engine::WeakRef<VerticalList> m_FranchisedTheaters;
    Engine::WeakRef<Engine::GameObject> m_FranchisedHeader;
    Engine::WeakRef<Engine::UI::Text> m_FranchisedDesc;
    Engine::WeakRef<CrossPromotionTheaterSelectHelper> m_CrossPromotionHelper;
    Engine::WeakRef<Engine::UI::Text> m_HeaderText;
    Engine::WeakRef<AnimatedButton> m_CloseButton;
    Engine::WeakRef<ScreenIDObject> m_MapCelebration;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPushIn() override;
    void OnPopOut() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string PopulateTheaters();
    // Asks "GetMapDataEach" once for the maps listed, for TakeMapData.
    void PrefetchMapData(const std::vector<std::string>& maps);
    void DestroyPanels();
    bool CelebrationShown() const;
    void SetScrollEnabled(bool enabled);

    std::vector<std::string> m_FranchisedTheaterOrder;
    std::map<std::string, Engine::WeakRef<TheaterPanel>> m_Panels;
    std::map<std::string, QSDK::JSONNode> m_MapData;
    Engine::WeakRef<TheaterPanel> m_ComingSoonPanel;
    std::string m_NextMapID;
    std::string m_ChallengeID;
    bool m_IsEventMap = false;
    bool m_IsChallengeMap = false;
    bool m_LockScroll = false;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
