/*
 * Fills a station row from its id and turns a press into opening that station's upgrade screen.
 * Initialize stores the id and index that CanPress, OnPress and StationDisplayInfo read later, so
 * it has to run before a press can act. If another instance's screen is open, OnPress closes it
 * and leaves a one-shot pop listener that opens the new one a frame later; with no such screen
 * open it pushes directly. The row keeps at most one listener registered, because
 * RemovePopListener runs before a new one is added.
 */
#include "hud/StationLink.h"

#include "hud/StationDisplay.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/AnimatedButton.h"
#include "ui/ColorLookup.h"
#include "ui/IScreenHandler.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "world/MapStationIconsLookup.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Coroutine.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>

namespace
{
// An empty string counts as blank too, since all_of over nothing is true. The unsigned char
// parameter matters: std::isspace is undefined for negative char values.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Both parameters are taken by value so that the coroutine owns its copies across the wait;
// references could dangle once the caller returns. The weak id is read only after the wait, so an
// id destroyed meanwhile opens nothing.
Engine::Coroutine ShowNextFrame(Engine::WeakRef<ScreenIDObject> id, ScreenInitInfo info)
{
    co_await Engine::NextFrame{};
    if (ScreenIDObject* screen = id.Get())
        screen->ShowNew(false, info);
}

// Without the null checks, an id with no live screen would match a layer that has no active
// screen.
bool Shows(ScreenIDObject* id, ScreenBase* screen)
{
    return id != nullptr && screen != nullptr && id->ScreenReference() == screen;
}
} // namespace

void StationLink::Initialize(const std::string& stationID, bool assigned, bool likes,
                             std::int32_t stationIndex, bool extractFromTuning)
{
    // A row initialized again may still have a listener waiting. That listener reads the id and
    // index when it fires, so it would open the new station without any press.
    RemovePopListener();
    m_StationID = stationID;
    m_StationIndex = stationIndex;
    MapStationIconsLookup* lookups = m_MapStationIconsLookup.Get();
    SpriteAssetLookup* icons = lookups != nullptr ? lookups->GetLookup() : nullptr;

    // When extractFromTuning is true the title is the localized text of the id plus "_TITLE"; when
    // false it comes from the current map's station. A station not on the map is logged, a missing
    // map is not, and both leave the label empty.
    std::string name;
    if (extractFromTuning)
        name = LocalizationManager::Get(stationID + "_TITLE");
    else if (const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap(); map != nullptr)
    {
        if (const MapsTuning::Station* station = map->GetStation(stationID))
            name = station->Title();
        else
            Engine::Debug::LogError("StationLink: station not on the current map: \"" + stationID + "\"");
    }
    if (Engine::UI::Text* label = m_StationName.Get())
        label->SetText(name);

    Engine::World::Sprite* icon = nullptr;
    // On a miss the image keeps the sprite it had, unlike the label above, which is overwritten
    // even with an empty name.
    if (icons == nullptr || !icons->TryGetValue(stationID, icon))
        Engine::Debug::LogError("Missing station icon in map station icon lookups for: " + stationID);
    else if (Engine::UI::Image* image = m_Icon.Get())
        image->SetSprite(icon);

    Engine::WeakRef<ColorObject> colour;
    ColorLookup* colours = m_StationColors.Get();
    if (colours == nullptr || !colours->TryGetValue(stationID, colour) || colour.Get() == nullptr)
        Engine::Debug::LogError("Missing station color in station color lookups for: " + stationID);
    else if (Engine::UI::Image* footer = m_Footer.Get())
        footer->SetColor(ColorObject::ToColor(colour.Get()));

    // The marks are set before the button below, because CanPress reads the assigned mark's active
    // state and no stored flag.
    if (Engine::GameObject* mark = m_Assigned.Get())
        mark->SetActive(assigned);
    if (Engine::GameObject* mark = m_Likes.Get())
        mark->SetActive(likes);
    if (AnimatedButton* button = m_AnimatedButton.Get())
    {
        // Presses reach OnPress only while they can act.
        button->SetInteractive(CanPress(), true);
        if (UIAnimator* animator = button->Animator())
            if (::UIRegister* entry = animator->UIRegister())
                entry->SetDynamicKeys({AnimationKey(stationID)});
    }
}

// GetActiveSelf looks at the mark alone, so an inactive parent does not turn the answer false.
// With no mark bound, no press acts. Index 0 passes; the initial -1 does not.
bool StationLink::CanPress() const
{
    const Engine::GameObject* assigned = m_Assigned.Get();
    return assigned != nullptr && assigned->GetActiveSelf() && !m_StationID.empty() &&
           !IsBlank(m_StationID) && m_StationIndex >= 0;
}

void StationLink::OnPress()
{
    if (!CanPress())
        return;
    ScreenManager* screens = ScreenManager::Instance();
    if (screens != nullptr)
        if (IScreenHandler* main = screens->MainScreen())
        {
            ScreenBase* active = main->ActiveScreen();
            if (Shows(m_ManagerDisplay.Get(), active) || Shows(m_ManagersOfficeDisplay.Get(), active))
                active->Close();
        }

    IScreenHandler* half = screens != nullptr ? screens->HalfScreen() : nullptr;
    // The cast gives null for an empty half layer and for any other kind of screen there; both
    // lead to the direct push below.
    auto* open = half != nullptr ? dynamic_cast<StationDisplay*>(half->ActiveScreen()) : nullptr;
    if (open != nullptr)
    {
        // Id and index must both match to count as the same instance: with index 0 of a station
        // open, a press for index 1 of that station still closes and reopens.
        if (open->StationID() != m_StationID || open->StationIndex() != m_StationIndex)
        {
            ::UIRegister* entry = open->UIRegister();
            UIRegistry* registry = entry != nullptr ? entry->GetRegistry() : nullptr;
            if (registry != nullptr)
            {
                // A second press before the first pop-out has ended replaces the waiting listener,
                // so one screen opens and not two.
                RemovePopListener();
                const Engine::WeakRef<StationLink> self = this;
                // Path, registry and function pointer are kept because RemoveEvent needs the same
                // values that AddEvent was given.
                m_PopListenerPath = entry->GetPath();
                m_PopListenerRegistry = registry;
                m_PopListener = std::make_shared<const std::function<void(Engine::Transform*)>>(
                    [self](Engine::Transform*)
                    {
                        StationLink* link = self.Get();
                        if (link == nullptr)
                            return;
                        // From here on only the local link is used, not the captured self: the
                        // removal drops the row's hold on the function that is running.
                        link->RemovePopListener();
                        // The screen is still ending its pop-out here (it is deactivated right after its
                        // listeners): the new instance opens on the next frame, from the screen manager,
                        // since the link's own panel is closing too.
                        ScreenManager* manager = ScreenManager::Instance();
                        ScreenIDObject* id = link->m_StationDisplay.Get();
                        if (manager != nullptr && id != nullptr)
                            manager->StartCoroutine(ShowNextFrame(id, link->StationDisplayInfo()));
                    });
                // Registered before Close, so that a pop raised during the closing itself is not
                // missed.
                registry->AddEvent(ScreenBase::ON_POP, m_PopListenerPath, m_PopListener);
            }
            open->Close();
        }
    }
    else
        PushStationDisplay();

    // Also runs when the wanted instance was already open. The search starts at the parent, so a
    // ScreenBase on the row's own object is not considered.
    if (Engine::Transform* parent = GetTransform()->GetParent())
        if (ScreenBase* holder = parent->GetGameObject()->GetComponentInParent<ScreenBase>())
            holder->Close();
}

ScreenInitInfo StationLink::StationDisplayInfo() const
{
    return {std::string(StationDisplay::STATION_ID_KEY), m_StationID,
            std::string(StationDisplay::STATION_INDEX_KEY), m_StationIndex};
}

void StationLink::PushStationDisplay()
{
    if (ScreenIDObject* id = m_StationDisplay.Get())
        id->ShowNew(false, StationDisplayInfo());
}

// With no listener waiting this only resets empty fields, so callers need no check of their own.
// The weak registry reference covers a registry destroyed before the row.
void StationLink::RemovePopListener()
{
    if (m_PopListener != nullptr)
        if (UIRegistry* registry = m_PopListenerRegistry.Get())
            registry->RemoveEvent(ScreenBase::ON_POP, m_PopListenerPath, m_PopListener);
    m_PopListener = nullptr;
    m_PopListenerPath.clear();
    m_PopListenerRegistry = nullptr;
}

void StationLink::OnDestroy()
{
    RemovePopListener();
}

void StationLink::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StationLink>("StationLink")
        .Field("m_StationDisplay", &StationLink::m_StationDisplay)
        .Field("m_ManagerDisplay", &StationLink::m_ManagerDisplay)
        .Field("m_ManagersOfficeDisplay", &StationLink::m_ManagersOfficeDisplay)
        .Field("m_StationColors", &StationLink::m_StationColors)
        .Field("m_MapStationIconsLookup", &StationLink::m_MapStationIconsLookup)
        .Field("m_Icon", &StationLink::m_Icon)
        .Field("m_Footer", &StationLink::m_Footer)
        .Field("m_StationName", &StationLink::m_StationName)
        .Field("m_Assigned", &StationLink::m_Assigned)
        .Field("m_Likes", &StationLink::m_Likes)
        .Field("m_AnimatedButton", &StationLink::m_AnimatedButton);
    Engine::UI::EventMethodRegistry::Register<StationLink>("OnPress", &StationLink::OnPress);
}
