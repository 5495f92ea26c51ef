#pragma once

// ProfilerUtility: profiler sample ranges. There is no profiler in this build; both calls do nothing.

#include <string_view>

namespace Engine
{
class Object;
}

class ProfilerUtility
{
public:
    ProfilerUtility() = delete;

    static void BeginSample(std::string_view name, const Engine::Object* target) { (void)name, (void)target; }
    static void EndSample() {}
};
