#pragma once

// VectorExtension::ToList: the components of a vector in order x, y, z, w.

#include "Engine/Vector2.h"
#include "Engine/Vector3.h"
#include "Engine/Vector4.h"

#include <vector>

class VectorExtension
{
public:
    VectorExtension() = delete;

    static std::vector<float> ToList(Engine::Vector2 v) { return {v.x, v.y}; }
    static std::vector<float> ToList(Engine::Vector3 v) { return {v.x, v.y, v.z}; }
    static std::vector<float> ToList(Engine::Vector4 v) { return {v.x, v.y, v.z, v.w}; }
};
