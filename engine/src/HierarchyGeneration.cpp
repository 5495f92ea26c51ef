#include "Engine/HierarchyGeneration.h"

#include <atomic>

namespace Engine
{
namespace
{
// Objects are made and destroyed on the main thread, but a count read from another thread must not
// tear.
std::atomic<std::uint64_t> g_Generation{1};
} // namespace

std::uint64_t HierarchyGeneration::Current()
{
    return g_Generation.load(std::memory_order_relaxed);
}

void HierarchyGeneration::Advance()
{
    g_Generation.fetch_add(1, std::memory_order_relaxed);
}
} // namespace Engine
