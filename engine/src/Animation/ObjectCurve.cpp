/*
 * Holds a step curve of object references: a key's value applies from its time until the next key,
 * without blending. Lookup is a binary search, so m_Keys must stay sorted by time and hold finite
 * times only. SetKeys establishes that order, AddKey keeps it by inserting in place, and reading
 * from a file or remapping references goes back through SetKeys.
 */
#include "Engine/Animation/ObjectCurve.h"

#include "Engine/Debug.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
ObjectCurve::ObjectCurve(std::vector<ObjectKeyframe> keys)
{
    SetKeys(std::move(keys));
}

int ObjectCurve::FindKeyIndex(float time) const
{
    if (m_Keys.empty())
    {
        return -1;
    }
    // Comparisons with NaN are false, so the search below would run to the end and pick the last
    // key; the first is used instead.
    if (std::isnan(time))
    {
        return 0;
    }
    // Finds the first key later than the time; the one before it is in force. With keys at 0, 1, 1
    // and 2, time 1 gives next = 3 and so index 2, the last of the equal keys. A time before the
    // first key gives index 0.
    const auto next =
        std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                         [](float value, const ObjectKeyframe& key) { return value < key.Time; });
    return next == m_Keys.begin() ? 0 : static_cast<int>(next - m_Keys.begin()) - 1;
}

Object* ObjectCurve::Evaluate(float time) const
{
    const int index = FindKeyIndex(time);
    return index < 0 ? nullptr : m_Keys[static_cast<std::size_t>(index)].Value.Get();
}

int ObjectCurve::AddKey(float time, Object* value)
{
    if (!std::isfinite(time))
    {
        return -1;
    }
    // A key with an already used time goes after the existing ones, so it is the one FindKeyIndex
    // picks.
    const auto at = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                     [](float t, const ObjectKeyframe& key) { return t < key.Time; });
    const auto inserted = m_Keys.insert(at, ObjectKeyframe{time, WeakRef<Object>(value)});
    return static_cast<int>(inserted - m_Keys.begin());
}

void ObjectCurve::SetKeys(std::vector<ObjectKeyframe> keys)
{
    // Must come before the sort, since a NaN time would break the ordering that the sort relies
    // on.
    const auto kept = std::remove_if(keys.begin(), keys.end(),
                                     [](const ObjectKeyframe& key) { return !std::isfinite(key.Time); });
    if (kept != keys.end())
    {
        Debug::LogWarning("ObjectCurve: " + std::to_string(keys.end() - kept) +
                          " key(s) without a finite time left out");
        keys.erase(kept, keys.end());
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ObjectKeyframe& a, const ObjectKeyframe& b) { return a.Time < b.Time; });
    m_Keys = std::move(keys);
}

bool FieldTraits<ObjectCurve>::Read(const FieldValue& value, ObjectCurve& out, FieldReadContext& context,
                                    std::string& error)
{
    if (value.GetKind() != FieldValue::Kind::Array)
    {
        error = std::string("expected an array of [time, reference] keys, found ") + value.GetKindName();
        return false;
    }
    std::vector<ObjectKeyframe> keys;
    for (std::size_t i = 0; i < value.AsArray().size(); ++i)
    {
        const FieldValue& item = value.AsArray()[i];
        const std::string where = "[" + std::to_string(i) + "]: ";
        if (item.GetKind() != FieldValue::Kind::Array || item.AsArray().size() != 2 ||
            !item.AsArray()[0].IsNumber())
        {
            error = where + "a key is [time, reference]";
            return false;
        }
        ObjectKeyframe key;
        key.Time = static_cast<float>(item.AsArray()[0].AsDouble());
        if (!FieldTraits<WeakRef<Object>>::Read(item.AsArray()[1], key.Value, context, error))
        {
            error = where + error;
            return false;
        }
        keys.push_back(key);
    }
    // Reached only when all the keys were read, so a bad key leaves the curve as it was.
    out.SetKeys(std::move(keys));
    return true;
}

void FieldTraits<ObjectCurve>::Remap(ObjectCurve& curve, const ObjectRemap& remap)
{
    // Works on a copy and puts it back through SetKeys; the times don't change, and the stable
    // sort keeps equal keys in order.
    std::vector<ObjectKeyframe> keys = curve.GetKeys();
    for (ObjectKeyframe& key : keys)
    {
        FieldTraits<WeakRef<Object>>::Remap(key.Value, remap);
    }
    curve.SetKeys(std::move(keys));
}
} // namespace Engine
