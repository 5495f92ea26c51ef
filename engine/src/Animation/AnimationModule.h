#pragma once
// The animation module's per-runtime state: the enabled Animators and ParticleSystems, stepped once a
// frame in the modules' update pass (Animators first, then particles), in the order they were enabled.

#include "Engine/RuntimeModule.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Engine
{
class Animator;
class ParticleSystem;
} // namespace Engine

namespace Engine::AnimationDetail
{
// A list that tolerates removal while it is walked: removed entries become null until the walk ends.
template <class T> class SlotList
{
public:
    void Add(T* item, int& slot)
    {
        if (slot >= 0)
        {
            return;
        }
        slot = static_cast<int>(m_Items.size());
        m_Items.push_back(item);
    }
    void Remove(int& slot)
    {
        if (slot < 0 || static_cast<std::size_t>(slot) >= m_Items.size())
        {
            slot = -1;
            return;
        }
        m_Items[static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        m_Holes = true;
    }
    // Walks the items present when the walk began; removal during the walk is safe.
    template <class F> void ForEach(F&& step, int T::*slotMember)
    {
        ForEach(std::forward<F>(step), slotMember, [](const T&) {});
    }
    // The same, with `ahead` called on the next item (fetched by then) before this one steps, so
    // that it can fetch what that item's step will read elsewhere in memory.
    template <class F, class A> void ForEach(F&& step, int T::*slotMember, A&& ahead)
    {
        ++m_Walking;
        const std::size_t count = m_Items.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            // The items lie apart in memory: the one two ahead is fetched while this one steps.
            if (i + 2 < count && m_Items[i + 2] != nullptr)
            {
                __builtin_prefetch(m_Items[i + 2]);
            }
            if (i + 1 < count && m_Items[i + 1] != nullptr)
            {
                ahead(*m_Items[i + 1]);
            }
            if (T* item = m_Items[i])
            {
                step(*item);
            }
        }
        --m_Walking;
        if (m_Walking == 0 && m_Holes)
        {
            Compact(slotMember);
        }
    }
    std::size_t Size() const { return m_Items.size(); }

private:
    void Compact(int T::*slotMember)
    {
        std::size_t write = 0;
        for (std::size_t read = 0; read < m_Items.size(); ++read)
        {
            if (T* item = m_Items[read])
            {
                m_Items[write] = item;
                item->*slotMember = static_cast<int>(write);
                ++write;
            }
        }
        m_Items.resize(write);
        m_Holes = false;
    }

    std::vector<T*> m_Items;
    int m_Walking = 0;
    bool m_Holes = false;
};

class AnimationModule : public RuntimeModule
{
public:
    void AddAnimator(Animator& animator);
    void RemoveAnimator(Animator& animator);
    void AddParticleSystem(ParticleSystem& system);
    void RemoveParticleSystem(ParticleSystem& system);

    void OnUpdate() override;

private:
    SlotList<Animator> m_Animators;
    SlotList<ParticleSystem> m_ParticleSystems;
};
} // namespace Engine::AnimationDetail
