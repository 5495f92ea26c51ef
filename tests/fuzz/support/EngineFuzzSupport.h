#pragma once
// Support for the fuzz targets of the engine's readers: a scratch folder, a runtime per input over it,
// types whose fields take every kind of value the registry reads (plain values, lists, structs,
// enumerations and references by raw pointer and by weak reference), and the checks that loaded and
// refused files leave the runtime whole.
//
// Engine-internal state (RuntimeState.h) is read to see what a reader left behind; nothing is changed
// through it.

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/DataAsset.h"
#include "Engine/GameObject.h"
#include "Engine/Quaternion.h"
#include "Engine/Rect.h"
#include "Engine/Runtime.h"
#include "Engine/Transform.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace EngineFuzz
{
// Stops the run with what failed; the fuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

// A folder of its own for this process under /dev/shm (else the temporary folder), removed at exit.
const std::filesystem::path& ScratchFolder();
// Writes bytes to a file, making its folder.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// Engine log lines go nowhere unless MARQUEE_FUZZ_LOG is set (a fuzzer writes millions of them).
void QuietLog();

// Registers the game's own types (as the app does before its first scene) and the fuzz types below;
// the client's start-up hooks are removed again, since no target starts a runtime.
void RegisterTypes();

enum class FuzzKind
{
    First,
    Second,
};

struct FuzzAsset;

struct FuzzRow
{
    std::string Key;
    int Value = 0;
    FuzzAsset* Link = nullptr;
};
} // namespace EngineFuzz

ENGINE_STRUCT_FIELDS(EngineFuzz::FuzzRow)

namespace EngineFuzz
{
// Every live FuzzAsset and FuzzBehaviour, so that a reference held by one can be checked without
// reading through it.
std::set<const Engine::Object*>& LiveFuzzObjects();

struct FuzzAsset : public Engine::DataAsset
{
    FuzzAsset() { LiveFuzzObjects().insert(this); }
    ~FuzzAsset() override { LiveFuzzObjects().erase(this); }

    int m_Int = 0;
    std::int64_t m_Long = 0;
    std::uint8_t m_Byte = 0;
    float m_Float = 0.0f;
    double m_Double = 0.0;
    bool m_Flag = false;
    std::string m_Text;
    Engine::Vector3 m_Vector;
    Engine::Color m_Color;
    Engine::Rect m_Rect;
    FuzzKind m_Kind = FuzzKind::First;
    std::vector<int> m_Ints;
    std::vector<std::vector<float>> m_Grid;
    std::vector<FuzzRow> m_Rows;
    FuzzAsset* m_Next = nullptr;
    Engine::WeakRef<FuzzAsset> m_Weak;
    Engine::GameObject* m_Prefab = nullptr;
    std::vector<FuzzAsset*> m_Assets;
};

struct FuzzBehaviour : public Engine::Behaviour
{
    FuzzBehaviour() { LiveFuzzObjects().insert(this); }
    ~FuzzBehaviour() override { LiveFuzzObjects().erase(this); }

    int m_Count = 0;
    float m_Speed = 0.0f;
    std::string m_Label;
    Engine::Quaternion m_Turn;
    std::vector<std::string> m_Names;
    FuzzAsset* m_Asset = nullptr;
    FuzzBehaviour* m_Peer = nullptr;
    Engine::Transform* m_Parent = nullptr;
    Engine::WeakRef<Engine::Transform> m_Target;
    Engine::GameObject* m_Prefab = nullptr;
};

// Every raw reference held by a live fuzz object names a live object: none was left pointing at an
// object of a refused file.
void CheckReferences();

// Every live game object lies in a loaded scene or under a template root that isTemplate accepts (the
// package's cached prefabs are always accepted), and every live FuzzAsset is a cached resource or one
// that isAsset accepts: nothing half built is left over.
void CheckNothingHalfBuilt(const std::function<bool(const Engine::Object&)>& isTemplate,
                           const std::function<bool(const Engine::Object&)>& isAsset);

// The deepest level of children under root (1 for a root without children).
int HierarchyDepth(const Engine::GameObject& root);
} // namespace EngineFuzz
