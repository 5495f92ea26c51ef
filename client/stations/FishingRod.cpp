/*
 * Poses a rod's line and catch and draws the random values of a fishing cycle. The updaters turn a
 * progress t into an angle or length between two field values and write it to the line's transform
 * through SetTilt or SetLength. Those that then align the catch holder do so last, because it
 * copies the mount's pose as it is at that moment. EnableRandomCatch stores the index that
 * GetEmoji judges later, so the emoji belongs to the latest draw.
 */
#include "stations/FishingRod.h"

#include "simulation/EmojiData.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace
{
// Clamping t means a frame that runs past the end of a phase lands exactly on b instead of
// overshooting.
float Lerp(float a, float b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Stretches t from [0, 1] over the quarter of the sine that rises from 0 to 1.
constexpr float kHalfPi = 1.5707963267948966f;
} // namespace

void FishingRod::Awake()
{
    // The length is set before the holder is placed; the other way round the catch would stay at
    // the end of the old length.
    HideCatches();
    SetLength(m_LineLengthDefault);
    CatchToLineEndPosition();
    CatchToLineEndRotation();
}

float FishingRod::GetFishWaitingTime() const
{
    return Engine::Random::Range(m_MinFishTime, m_MaxFishTime);
}

float FishingRod::GetBiteTime() const
{
    return Engine::Random::Range(m_MinBiteTime, m_MaxBiteTime);
}

float FishingRod::GetReelTime() const
{
    return Engine::Random::Range(m_MinReelTime, m_MaxReelTime);
}

// The integer draw leaves out the maximum, so 3 and 6 give 3, 4 or 5. When the maximum is not
// above the minimum there is nothing to draw from and the minimum is returned.
int FishingRod::GetReekYanks() const
{
    return m_MaxReelYanks > m_MinReelYanks ? Engine::Random::Range(m_MinReelYanks, m_MaxReelYanks)
                                           : m_MinReelYanks;
}

// Relies on the order of ECatchObject: indices 0 to 2 come before Boots and are the happy ones.
// Before the first draw the index is 0, which also selects the happy emoji.
EmojiData* FishingRod::GetEmoji() const
{
    return m_catchIndex < static_cast<int>(ECatchObject::Boots) ? m_HappyEmoji.Get() : m_MadEmoji.Get();
}

// m_Catches has to follow the order of ECatchObject. The index is kept even when its entry is
// absent or empty, so GetEmoji still answers for the draw. A model shown earlier stays visible
// until HideCatches runs.
void FishingRod::EnableRandomCatch()
{
    m_catchIndex = Engine::Random::Range(0, static_cast<int>(ECatchObject::Max));
    if (m_catchIndex < static_cast<int>(m_Catches.size()))
        if (Engine::GameObject* model = m_Catches[static_cast<std::size_t>(m_catchIndex)].Get())
            model->SetActive(true);
    CatchToLineEndPosition();
    CatchToLineEndRotation();
}

void FishingRod::HideCatches()
{
    for (const auto& entry : m_Catches)
        if (Engine::GameObject* model = entry.Get())
            model->SetActive(false);
}

// Without keepOtherAngles the y and z angles are reset to zero, which drops any sideways turn the
// line had.
void FishingRod::SetTilt(float degrees, bool keepOtherAngles)
{
    Engine::GameObject* line = m_FishingLine.Get();
    if (line == nullptr)
        return;
    Engine::Transform* transform = line->GetTransform();
    const Engine::Vector3 euler =
        keepOtherAngles ? transform->GetLocalEulerAngles() : Engine::Vector3::Zero();
    transform->SetLocalEulerAngles({degrees, euler.y, euler.z});
}

void FishingRod::SetLength(float length)
{
    Engine::GameObject* line = m_FishingLine.Get();
    if (line == nullptr)
        return;
    Engine::Transform* transform = line->GetTransform();
    Engine::Vector3 scale = transform->GetLocalScale();
    scale.y = length;
    transform->SetLocalScale(scale);
}

float FishingRod::GetLineLength() const
{
    const Engine::GameObject* line = m_FishingLine.Get();
    return line != nullptr ? line->GetTransform()->GetLocalScale().y : 0.0f;
}

float FishingRod::GetLineTilt() const
{
    const Engine::GameObject* line = m_FishingLine.Get();
    if (line == nullptr)
        return 0.0f;
    // Euler angles come back in [0, 360); the tilts of this rod are read in (-180, 180].
    float x = line->GetTransform()->GetLocalEulerAngles().x;
    // A reading of 300 becomes -60, while 180 stays 180.
    while (x > 180.0f)
        x -= 360.0f;
    return x;
}

void FishingRod::CatchToLineEndPosition()
{
    Engine::GameObject* holder = m_CatchParent.Get();
    const Engine::GameObject* end = m_FishingMount.Get();
    if (holder != nullptr && end != nullptr)
        holder->GetTransform()->SetPosition(end->GetTransform()->GetPosition());
}

void FishingRod::CatchToLineEndRotation()
{
    Engine::GameObject* holder = m_CatchParent.Get();
    const Engine::GameObject* end = m_FishingMount.Get();
    if (holder != nullptr && end != nullptr)
        holder->GetTransform()->SetRotation(end->GetTransform()->GetRotation());
}

// The sine makes the swing quick at first and slow at the end: with the defaults 30 and 300, t =
// 0.5 gives 30 + 270 x 0.707, about 221 degrees. t is clamped before the sine, which would fall
// again beyond 1.
void FishingRod::UpdateFishingLineCastAngle(float t)
{
    SetTilt(Lerp(m_LineAngleDefault, m_CastLineAnlge, std::sin(std::clamp(t, 0.0f, 1.0f) * kHalfPi)), false);
    CatchToLineEndRotation();
}

// Lets the line out: with the default lengths 1 and 5, t = 0.25 gives 2.
void FishingRod::UpdateFishingLineLength(float t)
{
    SetLength(Lerp(m_LineLengthCaught, m_LineLengthDefault, t));
    CatchToLineEndPosition();
}

// Tilts the line only; the catch holder keeps its rotation, unlike in UpdateReelLineRotation.
void FishingRod::UpdateFishingLineAngle(float t)
{
    SetTilt(Lerp(m_LineAngleDefault, m_LineAngleCaught, t), true);
}

// The reverse of UpdateFishingLineLength: with the same defaults, t = 0.25 gives 4.
void FishingRod::UpdateReelLineLength(float t)
{
    SetLength(Lerp(m_LineLengthDefault, m_LineLengthCaught, t));
    CatchToLineEndPosition();
}

void FishingRod::UpdateReelLineRotation(float t)
{
    SetTilt(Lerp(m_LineAngleCaught, m_LineAngleDefault, t), true);
    CatchToLineEndRotation();
}

// The strings are the keys used by the data files, so a changed spelling here no longer matches
// existing files. The catch index is left out, being run-time state.
void FishingRod::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<FishingRod>("FishingRod")
        .Field("m_FishingLine", &FishingRod::m_FishingLine)
        .Field("m_FishingMount", &FishingRod::m_FishingMount)
        .Field("m_CatchParent", &FishingRod::m_CatchParent)
        .Field("m_Catches", &FishingRod::m_Catches)
        .Field("m_MinFishTime", &FishingRod::m_MinFishTime)
        .Field("m_MaxFishTime", &FishingRod::m_MaxFishTime)
        .Field("m_MinBiteTime", &FishingRod::m_MinBiteTime)
        .Field("m_MaxBiteTime", &FishingRod::m_MaxBiteTime)
        .Field("m_MinReelTime", &FishingRod::m_MinReelTime)
        .Field("m_MaxReelTime", &FishingRod::m_MaxReelTime)
        .Field("m_CastTime", &FishingRod::m_CastTime)
        .Field("m_ReelMinAngle", &FishingRod::m_ReelMinAngle)
        .Field("m_ReelMaxAngle", &FishingRod::m_ReelMaxAngle)
        .Field("m_MinReelYanks", &FishingRod::m_MinReelYanks)
        .Field("m_MaxReelYanks", &FishingRod::m_MaxReelYanks)
        .Field("m_CastAngle", &FishingRod::m_CastAngle)
        .Field("m_CastLineAnlge", &FishingRod::m_CastLineAnlge)
        .Field("m_LineAngleDefault", &FishingRod::m_LineAngleDefault)
        .Field("m_LineAngleCaught", &FishingRod::m_LineAngleCaught)
        .Field("m_LineLengthDefault", &FishingRod::m_LineLengthDefault)
        .Field("m_LineLengthCaught", &FishingRod::m_LineLengthCaught)
        .Field("m_MadEmoji", &FishingRod::m_MadEmoji)
        .Field("m_HappyEmoji", &FishingRod::m_HappyEmoji);
}
