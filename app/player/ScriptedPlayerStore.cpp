// The scripted player's visit to the store: it taps the premium counter of the currency header (which
// opens the store at its premium section), reads which sections the store shows, in their order, prints
// "the store shows sections ..." and closes the store by its close button.

#include "ScriptedPlayer.h"

#include "store/EStoreSection.h"
#include "store/NewStore.h"
#include "ui/ScreenIDObject.h"

#include "Engine/Resources.h"

#include <string>

namespace Marquee::Player
{
namespace
{
constexpr const char* PREMIUM_COUNTER = "CurrencyHeader/Premium"; // view path
constexpr const char* STORE_CLOSE = "Store/Close";                // registry path

NewStore* ShownStore()
{
    ScreenIDObject* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/Store");
    NewStore* store = id != nullptr ? id->GetScreen<NewStore>() : nullptr;
    return store != nullptr && store->IsPushed() && !store->IsTransitioning() ? store : nullptr;
}
} // namespace

void ScriptedPlayer::AddStoreSteps()
{
    m_Steps.push_back({"the currency header's premium counter to take a tap",
                       [] { return TapDriver::Check(PREMIUM_COUNTER).Pressable; },
                       [this]
                       {
                           const TapOutcome tap = m_Driver.Tap(PREMIUM_COUNTER);
                           if (tap)
                               Print("tapped the currency header's premium counter");
                           return tap.Reason;
                       }});
    m_Steps.push_back({"the store to show",
                       [] { return ShownStore() != nullptr && TapDriver::CheckRegistered(STORE_CLOSE).Pressable; },
                       [this]
                       {
                           const NewStore* store = ShownStore();
                           std::string shown;
                           for (const Store::EStoreSection section : store->SectionOrder())
                               if (store->SectionShown(section))
                                   shown += (shown.empty() ? "" : ", ") + std::string(Store::ToString(section));
                           Print("the store shows sections " + (shown.empty() ? std::string("(none)") : shown));
                           return std::string();
                       }});
    AddClose("the store", STORE_CLOSE, "closed the store");
}
} // namespace Marquee::Player
