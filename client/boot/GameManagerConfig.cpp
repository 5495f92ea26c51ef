/*
 * Flips the boot flags and tells listeners about it, over a handler list that never changes once
 * published. Adding or removing builds a changed copy and swaps it in, while raising walks the
 * list it loaded, so no lock is held when handlers run.
 */
#include "boot/GameManagerConfig.h"

#include "Engine/ComponentRegistry.h"

GameManagerConfig::PropertyChangedEvent::HandlerId
GameManagerConfig::PropertyChangedEvent::Add(Handler handler)
{
    const HandlerId id = m_NextId.fetch_add(1);
    std::shared_ptr<const List> current = m_Handlers.load();
    std::shared_ptr<const List> next;
    do
    {
        auto copy = std::make_shared<List>(*current);
        // The handler is copied, not moved: a failed swap runs this body again and still needs it.
        copy->push_back({id, handler});
        next = std::move(copy);
    } while (!m_Handlers.compare_exchange_weak(current, next));
    return id;
}

void GameManagerConfig::PropertyChangedEvent::Remove(HandlerId id)
{
    // A failed exchange reloads this pointer, so the next pass filters the newest list. An unknown
    // id removes nothing.
    std::shared_ptr<const List> current = m_Handlers.load();
    std::shared_ptr<const List> next;
    do
    {
        auto copy = std::make_shared<List>();
        for (const Entry& entry : *current)
            if (entry.Id != id)
                copy->push_back(entry);
        next = std::move(copy);
    } while (!m_Handlers.compare_exchange_weak(current, next));
}

void GameManagerConfig::PropertyChangedEvent::Raise(const GameManagerConfig& sender,
                                                    std::string_view propertyName) const
{
    // Holding this pointer keeps the entries alive through the loop, so a handler may remove
    // itself while running.
    const std::shared_ptr<const List> handlers = m_Handlers.load();
    for (const Entry& entry : *handlers)
        entry.Call(sender, propertyName);
}

void GameManagerConfig::ToggleAutoBoot()
{
    m_AutoBoot = !m_AutoBoot;
    OnPropertyChanged("m_AutoBoot");
}

void GameManagerConfig::ToggleLocalTuning()
{
    m_UseLocalTuning = !m_UseLocalTuning;
    OnPropertyChanged("m_UseLocalTuning");
}

void GameManagerConfig::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<GameManagerConfig>("GameManagerConfig")
        .Field("m_AutoBoot", &GameManagerConfig::m_AutoBoot)
        .Field("m_AutoTutorial", &GameManagerConfig::m_AutoTutorial)
        .Field("m_UseLocalTuning", &GameManagerConfig::m_UseLocalTuning);
}
