// The scripted player's steps with manager hire: the HUD's managers button, the grid's end card, the
// cash box on the hire screen once the header affords it, the reward screen presenting the hired
// manager; then the manager row of a station without a manager and the assignment of an owned manager
// (a free one when there is one) in the slot's manager screen through manager info.

#include "ScriptedPlayer.h"

#include "stations/Station.h"

#include "Engine/GameObject.h"
#include "Engine/World/BoxCollider.h"
#include "Engine/UI/ViewTree.h"

namespace Marquee::Player
{
namespace
{
constexpr const char* MANAGERS_HIRED = "managers hired";
constexpr const char* MANAGERS_ASSIGNED = "managers assigned";
constexpr const char* MANAGERS_BUTTON = "HUD/Managers";                        // registry path
constexpr const char* MANAGERS_CLOSE = "NewManagersOffice/Close";              // registry path
constexpr const char* GRID_END_CARD = "NewManagersOffice/Hire";                // registry path
constexpr const char* CASH_BOX = "ManagerPurchase/Chance";                     // registry path
constexpr const char* HIRE_CLOSE = "ManagerPurchase/Close";                    // registry path
constexpr const char* CASH_BOX_PRICE = "ManagerPurchase/Hire/Chance/Price";    // view path
constexpr const char* REWARD_CARDS = "GachaScreen/Cards/";                     // view path prefix
constexpr const char* REWARD_CLOSE = "GachaScreen/ManagerClose";               // registry path
constexpr const char* REWARD_NAME = "/Manager/Name";                            // view path suffix
constexpr const char* ROW_ASSIGN = "StationDisplay/ManagerAssign";             // registry path
constexpr const char* CARD_INFO = "ManagerDisplay/Info/";                      // registry path prefix
constexpr const char* INFO_ASSIGN = "ManagerInfo/Centre/Assign";               // registry path
constexpr const char* SLOT_NAME = "ManagerDisplay/Panel/Has/Name";             // view path
constexpr const char* SLOT_SCREEN_CLOSE = "ManagerDisplay/Close";              // registry path
// The card's station label of a manager who stands nowhere.
constexpr const char* UNASSIGNED_LABEL = "Unassigned";
// The station's object in the park (the one with its collider, which a finger reaches), first instance.
Engine::GameObject* StationObject(const std::string& stationID)
{
    for (Station* station : Engine::FindObjectsOfType<Station>())
        if (station->StationID() == stationID && station->GetGameObject()->GetComponent<Engine::World::BoxCollider>() != nullptr)
            return station->GetGameObject();
    return nullptr;
}
} // namespace

void ScriptedPlayer::AddManagerHireSteps()
{
    m_Counts[MANAGERS_HIRED] = 0;
    m_Counts[MANAGERS_ASSIGNED] = 0;
    // A first look at the hire screen for the cash box's price; the player comes back once the header's
    // cash affords it.
    AddTap("the HUD's managers button", MANAGERS_BUTTON, "opened the managers screen from the HUD");
    AddTap("the managers grid's end card", GRID_END_CARD, "tapped the managers grid's end card");
    m_Steps.push_back({"the hire screen to show the cash box's price",
                       [] { return AmountOf(TapDriver::TextAt(CASH_BOX_PRICE)).has_value(); },
                       [this]
                       {
                           m_HirePrice = PlainText(TapDriver::TextAt(CASH_BOX_PRICE));
                           Print("the hire screen's cash box costs " + m_HirePrice);
                           return std::string();
                       }});
    AddClose("the hire screen", HIRE_CLOSE, "closed the hire screen");
    AddClose("the managers screen", MANAGERS_CLOSE, "closed the managers screen");
    m_Steps.push_back({"the header's cash to afford the cash box",
                       [this]
                       {
                           const std::optional<double> price = AmountOf(m_HirePrice);
                           const std::optional<double> cash = AmountOf(TapDriver::TextAt(BALANCE_LABEL));
                           return price && cash && *cash >= *price &&
                                  TapDriver::CheckRegistered(MANAGERS_BUTTON).Pressable;
                       },
                       [this]
                       {
                           const TapOutcome tap = m_Driver.TapRegistered(MANAGERS_BUTTON);
                           if (tap)
                               Print("opened the managers screen from the HUD (cash " +
                                     PlainText(TapDriver::TextAt(BALANCE_LABEL)) + ")");
                           return tap.Reason;
                       }});
    AddTap("the managers grid's end card", GRID_END_CARD, "tapped the managers grid's end card");
    m_Steps.push_back({"the cash box to take a tap",
                       [] { return TapDriver::CheckRegistered(CASH_BOX).Pressable; },
                       [this]
                       {
                           const TapOutcome tap = m_Driver.TapRegistered(CASH_BOX);
                           if (tap)
                               Print("tapped the cash box for " + PlainText(TapDriver::TextAt(CASH_BOX_PRICE)));
                           return tap.Reason;
                       }});
    m_Steps.push_back({"the reward screen to present the hired manager",
                       [this]
                       {
                           m_HiredManager.clear();
                           if (!TapDriver::CheckRegistered(REWARD_CLOSE).Pressable)
                               return false;
                           const Engine::UI::ViewTree view = TapDriver::View();
                           for (const Engine::UI::ViewNode& node : view.GetNodes())
                           {
                               // The shown manager card's name.
                               if (node.Active && node.Path.find(REWARD_CARDS) != std::string::npos &&
                                   node.Path.ends_with(REWARD_NAME))
                               {
                                   m_HiredManager = PlainText(TapDriver::TextAt(node.Path));
                                   if (!m_HiredManager.empty())
                                       return true;
                               }
                           }
                           return false;
                       },
                       [this]
                       {
                           ++m_Counts[MANAGERS_HIRED];
                           Print("the reward screen presents " + m_HiredManager + ", hired for " + m_HirePrice);
                           return std::string();
                       }});
    AddClose("the reward screen", REWARD_CLOSE, "closed the reward screen");
    // The reward screen opened over the hire screen, which stays for another hire.
    AddClose("the hire screen", HIRE_CLOSE, "closed the hire screen");
    AddClose("the managers screen", MANAGERS_CLOSE, "closed the managers screen");

    // The station the build office sold stands without a manager.
    m_Steps.push_back({"the station bought in the build office to take a tap",
                       [this] { return TapDriver::CheckWorld(StationObject(m_Buying.StationID)).Pressable; },
                       [this]
                       {
                           const TapOutcome tap = m_Driver.TapWorld(StationObject(m_Buying.StationID));
                           if (tap)
                               Print("tapped " + m_Buying.StationID + " in the world");
                           return tap.Reason;
                       }});
    AddTap("the station screen's manager row", ROW_ASSIGN, "tapped the station screen's manager row");
    // A free manager's card when there is one (a hire may have drawn a duplicate), else the first card:
    // the manager then moves from where it stands.
    m_Steps.push_back({"the slot's manager screen to list a manager with an info button",
                       [this]
                       {
                           m_AssigningManager.clear();
                           const Engine::UI::ViewTree view = TapDriver::View();
                           for (const Engine::UI::ViewNode& info : view.GetNodes())
                           {
                               if (!info.Active || !info.RegistryPath.starts_with(CARD_INFO) ||
                                   !TapDriver::CheckRegistered(info.RegistryPath).Pressable)
                                   continue;
                               const std::string card = info.Path.substr(0, info.Path.rfind('/'));
                               const bool free = PlainText(TapDriver::TextAt(card + "/Station")) == UNASSIGNED_LABEL;
                               if (m_AssigningManager.empty() || free)
                                   m_AssigningManager = info.RegistryPath.substr(std::string(CARD_INFO).size());
                               if (free)
                                   break;
                           }
                           return !m_AssigningManager.empty();
                       },
                       [this]
                       {
                           const TapOutcome tap = m_Driver.TapRegistered(CARD_INFO + m_AssigningManager);
                           if (tap)
                               Print("tapped the info button of " + m_AssigningManager + "'s card");
                           return tap.Reason;
                       }});
    AddTap("manager info's assign button", INFO_ASSIGN, "tapped assign in manager info");
    m_Steps.push_back({"the slot's panel to show the assigned manager",
                       [] { return TapDriver::Shown(SLOT_NAME) && !TapDriver::TextAt(SLOT_NAME).empty(); },
                       [this]
                       {
                           ++m_Counts[MANAGERS_ASSIGNED];
                           Print("assigned " + m_AssigningManager + " to " + m_Buying.StationID + "; the panel shows " +
                                 PlainText(TapDriver::TextAt(SLOT_NAME)));
                           return std::string();
                       }});
    AddClose("the manager screen", SLOT_SCREEN_CLOSE, "closed the manager screen");
    AddClose("the station screen", STATION_SCREEN_CLOSE, "closed the station screen");
}
} // namespace Marquee::Player
