#pragma once

// FishingRod: a rod of a fishing station and its animation settings. The line is a child object whose
// local y scale is its length and whose local x Euler angle is its tilt; the mount is the line's end,
// and the catch holder (with one model per catch kind) is kept there. The line updaters take a
// parameter that is clamped to [0, 1].

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

class EmojiData;

namespace Engine
{
class GameObject;
}

class FishingRod : public Engine::Behaviour
{
public:
    enum class ECatchObject : int
    {
        Shark = 0,
        BabyShark = 1,
        Fish = 2,
        Boots = 3,
        Turtle = 4,
        Soda = 5,
        Max = 6,
    };

    struct Angles
    {
        float m_Min = 0.0f;
        float m_Max = 0.0f;
    };

    Angles GetReelAngles() const { return {m_ReelMinAngle, m_ReelMaxAngle}; }
    float GetCastAngle() const { return m_CastAngle; }
    float GetCastTime() const { return m_CastTime; }
    // Uniform draws in their ranges.
    float GetFishWaitingTime() const;
    float GetBiteTime() const;
    float GetReelTime() const;
    // From the minimum up to, not including, the maximum.
    int GetReekYanks() const;
    // Happy after a shark, baby shark or fish; mad after the rest.
    EmojiData* GetEmoji() const;
    int GetCatchIndex() const { return m_catchIndex; }
    // Shows one catch drawn uniformly among the six, at the line's end.
    void EnableRandomCatch();
    void HideCatches();

    void UpdateFishingLineCastAngle(float t);
    void UpdateFishingLineLength(float t);
    void UpdateFishingLineAngle(float t);
    void UpdateReelLineLength(float t);
    void UpdateReelLineRotation(float t);
    float GetLineLength() const;
    float GetLineTilt() const;

    // Registers the component type "FishingRod" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    Engine::WeakRef<Engine::GameObject> m_FishingLine;
    Engine::WeakRef<Engine::GameObject> m_FishingMount;
    Engine::WeakRef<Engine::GameObject> m_CatchParent;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_Catches;
    float m_MinFishTime = 0.0f;
    float m_MaxFishTime = 0.0f;
    float m_MinBiteTime = 1.0f;
    float m_MaxBiteTime = 2.0f;
    float m_MinReelTime = 3.0f;
    float m_MaxReelTime = 6.0f;
    float m_CastTime = 1.5f;
    float m_ReelMinAngle = -10.0f;
    float m_ReelMaxAngle = 30.0f;
    int m_MinReelYanks = 3;
    int m_MaxReelYanks = 6;
    float m_CastAngle = 100.0f;
    float m_CastLineAnlge = 300.0f;
    float m_LineAngleDefault = 30.0f;
    float m_LineAngleCaught = 60.0f;
    float m_LineLengthDefault = 5.0f;
    float m_LineLengthCaught = 1.0f;
    Engine::WeakRef<EmojiData> m_MadEmoji;
    Engine::WeakRef<EmojiData> m_HappyEmoji;

protected:
    void Awake() override;

private:
    void SetTilt(float degrees, bool keepOtherAngles);
    void SetLength(float length);
    void CatchToLineEndPosition();
    void CatchToLineEndRotation();

    int m_catchIndex = 0;
};
