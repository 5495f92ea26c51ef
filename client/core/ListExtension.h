#pragma once

// ListExtension: list operations shared by many classes.
//
//   ListExtension::AddUnique(bundles, name);   // appends unless an equal one is there
//   ListExtension::Shuffle(waypoints);         // in place, uniform

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

class ListExtension
{
public:
    ListExtension() = delete;

    template <class T> static void AddUnique(std::vector<T>& list, const T& item)
    {
        if (std::find(list.begin(), list.end(), item) == list.end())
        {
            list.push_back(item);
        }
    }

    // Fisher-Yates from the end, drawing from the engine's random source (so a seeded game shuffles
    // the same way every time).
    template <class T> static void Shuffle(std::vector<T>& list)
    {
        std::size_t n = list.size();
        while (n > 1)
        {
            const std::size_t k = DrawIndex(n);
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    // A uniform index in [0, count) from Engine::Random; main thread only.
    static std::size_t DrawIndex(std::size_t count);
};
