#pragma once

// ListExtension: list operations shared by many classes.
//
//   ListExtension::AddUnique(bundles, name);   // appends unless an equal one is there
//   ListExtension::Shuffle(waypoints);         // in place, uniform

#include <algorithm>
#include <cstddef>
#include <random>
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

    // Fisher-Yates from the end with the class's one random generator.
    template <class T> static void Shuffle(std::vector<T>& list)
    {
        std::mt19937& random = Random();
        std::size_t n = list.size();
        while (n > 1)
        {
            const std::size_t k = std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    // The generator, seeded once from the clock when first used; main thread only.
    static std::mt19937& Random();
};
