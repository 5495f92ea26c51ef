#pragma once
// ObjectCurve: a stepped curve of engine objects over time (a sprite id per time): each key holds
// an object from its time until the next key's time; there is no blending. Keys are kept in time
// order. Before the first key the first key's object holds, from the last key on the last one's.
// Objects are held weakly: a destroyed object evaluates to null.
//
//   Engine::ObjectCurve frames;
//   frames.AddKey(0.0f, spriteA);
//   frames.AddKey(0.5f, spriteB);
//   auto* shown = frames.EvaluateAs<Sprite>(0.7f);   // spriteB
//
// In files: an array of keys [time, reference], e.g. [[0, {"resource": "Sprites/A"}], [0.5, null]].

#include "Engine/FieldTraits.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Engine
{
struct ObjectKeyframe
{
    float Time = 0.0f;
    WeakRef<Object> Value;
};

class ObjectCurve
{
public:
    ObjectCurve() = default;
    explicit ObjectCurve(std::vector<ObjectKeyframe> keys);

    // The object of the key in force at this time (see above); null without keys. A NaN time
    // evaluates as the first key's time.
    Object* Evaluate(float time) const;
    template <class T> T* EvaluateAs(float time) const { return dynamic_cast<T*>(Evaluate(time)); }
    // The index of the key in force at this time; -1 without keys.
    int FindKeyIndex(float time) const;

    // Inserts the key in time order (after any key of the same time); answers its index, or -1 for
    // a time that is not finite.
    int AddKey(float time, Object* value);
    void SetKeys(std::vector<ObjectKeyframe> keys);
    const std::vector<ObjectKeyframe>& GetKeys() const { return m_Keys; }
    int GetLength() const { return static_cast<int>(m_Keys.size()); }
    float GetEndTime() const { return m_Keys.empty() ? 0.0f : m_Keys.back().Time; }

private:
    std::vector<ObjectKeyframe> m_Keys;
};

template <> struct FieldTraits<ObjectCurve>
{
    static bool Read(const FieldValue& value, ObjectCurve& out, FieldReadContext& context,
                     std::string& error);
    static void Remap(ObjectCurve& curve, const ObjectRemap& remap);
};
} // namespace Engine
