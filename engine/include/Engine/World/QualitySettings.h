#pragma once
// QualitySettings: the quality levels of the project and the rendering settings in force. Choosing a
// level copies its settings into the ones in force; each can then be changed alone. The target frame
// rate is Application's (Application::SetTargetFrameRate).
//
//   Engine::World::QualitySettings::SetQualityLevel(2, true);   // "High", with expensive changes
//   Engine::World::QualitySettings::SetShadows(ShadowQuality::Disable);
//   Engine::World::QualitySettings::SetVSyncCount(2);
//
// Default levels: "Low" (0), "Medium" (1, in force at start) and "High" (2). A device file
// (DeviceFile.h) can replace them. Reset by each new Runtime.

#include <string>
#include <vector>

namespace Engine::World
{
enum class ShadowQuality
{
    Disable,
    HardOnly,
    All,
};

enum class ShadowResolution
{
    Low,
    Medium,
    High,
    VeryHigh,
};

struct QualityLevel
{
    std::string name;
    // Frames of the display's refresh per frame of the game (0: no vertical sync).
    int vSyncCount = 1;
    ShadowQuality shadows = ShadowQuality::All;
    ShadowResolution shadowResolution = ShadowResolution::Medium;
    int shadowCascades = 1;
    float shadowDistance = 40.0f;
    float lodBias = 1.0f;
    int antiAliasing = 0;
    int pixelLightCount = 1;
};

class QualitySettings
{
public:
    static std::vector<std::string> GetNames();
    static int GetLevelCount();
    // The level's settings; the first level for an index out of range.
    static QualityLevel GetLevel(int index);
    // Replaces the levels and puts the given one in force (without expensive changes). An empty list
    // or an index out of range is refused with an error line and changes nothing.
    static bool SetLevels(std::vector<QualityLevel> levels, int current);

    static int GetQualityLevel();
    // Puts a level's settings in force; an index out of range is refused with an error line.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    // Whether the last level change applied expensive changes (anti-aliasing and the like).
    static bool GetExpensiveChangesApplied();

    // 0 to 4; other values are clamped with a warning line.
    static int GetVSyncCount();
    static void SetVSyncCount(int count);
    static ShadowQuality GetShadows();
    static void SetShadows(ShadowQuality shadows);
    static ShadowResolution GetShadowResolution();
    static void SetShadowResolution(ShadowResolution resolution);
    // 1, 2 or 4; other values are taken to the nearest of these with a warning line.
    static int GetShadowCascades();
    static void SetShadowCascades(int cascades);
    static float GetShadowDistance();
    static void SetShadowDistance(float distance);
    // Above 0; other values (and NaN) are refused with a warning line.
    static float GetLodBias();
    static void SetLodBias(float bias);
    static int GetAntiAliasing();
    static void SetAntiAliasing(int samples);
    static int GetPixelLightCount();
    static void SetPixelLightCount(int count);

    // The settings in force, named as the level they came from.
    static QualityLevel GetCurrentSettings();
};
} // namespace Engine::World
