/*
 * Manages the list of quality levels and the settings in force, all kept in WorldModule. Choosing
 * a level copies it into a separate working set, which the individual getters and setters use.
 * Changes made through the setters therefore never reach the stored level, and they are lost when
 * SetQualityLevel or SetLevels copies a level again.
 */
#include "Engine/World/QualitySettings.h"

#include "Engine/Debug.h"

#include "WorldModule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Engine::World
{
namespace
{
// The working copy in force, not an entry of Levels; the setters write through this reference.
QualityLevel& Settings()
{
    return WorldModule::Get().Settings;
}
} // namespace

// Names come in level order, so a position here is the index for GetLevel and SetQualityLevel.
std::vector<std::string> QualitySettings::GetNames()
{
    std::vector<std::string> names;
    for (const QualityLevel& level : WorldModule::Get().Levels)
    {
        names.push_back(level.name);
    }
    return names;
}

int QualitySettings::GetLevelCount()
{
    return static_cast<int>(WorldModule::Get().Levels.size());
}

// An index out of range yields the first level, without a message. This relies on the list not
// being empty, which SetLevels upholds by refusing an empty one.
QualityLevel QualitySettings::GetLevel(int index)
{
    const std::vector<QualityLevel>& levels = WorldModule::Get().Levels;
    return index >= 0 && index < static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(index)]
                                                                 : levels.front();
}

bool QualitySettings::SetLevels(std::vector<QualityLevel> levels, int current)
{
    // Checked before anything is moved, so a refused call leaves the old levels, index and
    // settings in force.
    if (levels.empty() || current < 0 || current >= static_cast<int>(levels.size()))
    {
        Debug::LogError("QualitySettings: refused " + std::to_string(levels.size()) +
                        " quality levels with level " + std::to_string(current) + " in force");
        return false;
    }
    WorldModule& world = WorldModule::Get();
    world.Levels = std::move(levels);
    world.Level = current;
    // Reads from world.Levels because the parameter has just been moved from.
    world.Settings = world.Levels[static_cast<std::size_t>(current)];
    world.ExpensiveChanges = false;
    return true;
}

int QualitySettings::GetQualityLevel()
{
    return WorldModule::Get().Level;
}

// Replaces the whole working set, so choosing the current level again discards changes made by the
// setters. An invalid index changes nothing.
void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges)
{
    WorldModule& world = WorldModule::Get();
    if (index < 0 || index >= static_cast<int>(world.Levels.size()))
    {
        Debug::LogError("QualitySettings.SetQualityLevel: there is no level " + std::to_string(index) + " (" +
                        std::to_string(world.Levels.size()) + " levels); level " +
                        std::to_string(world.Level) + " stays");
        return;
    }
    world.Level = index;
    world.Settings = world.Levels[static_cast<std::size_t>(index)];
    world.ExpensiveChanges = applyExpensiveChanges;
}

// Reports the flag given to the last successful SetQualityLevel, or false if SetLevels has run
// since.
bool QualitySettings::GetExpensiveChangesApplied()
{
    return WorldModule::Get().ExpensiveChanges;
}

int QualitySettings::GetVSyncCount()
{
    return Settings().vSyncCount;
}

// Out-of-range counts are clamped with a warning instead of refused: 7 becomes 4 and -1 becomes 0.
void QualitySettings::SetVSyncCount(int count)
{
    const int clamped = std::clamp(count, 0, 4);
    if (clamped != count)
    {
        Debug::LogWarning("QualitySettings.SetVSyncCount: " + std::to_string(count) + " taken as " +
                          std::to_string(clamped));
    }
    Settings().vSyncCount = clamped;
}

ShadowQuality QualitySettings::GetShadows()
{
    return Settings().shadows;
}
void QualitySettings::SetShadows(ShadowQuality shadows)
{
    Settings().shadows = shadows;
}
ShadowResolution QualitySettings::GetShadowResolution()
{
    return Settings().shadowResolution;
}
void QualitySettings::SetShadowResolution(ShadowResolution resolution)
{
    Settings().shadowResolution = resolution;
}

int QualitySettings::GetShadowCascades()
{
    return Settings().shadowCascades;
}

// Takes the nearest of 1, 2 and 4. The strict comparison lets the smaller one win a tie: 3 is one
// away from both 2 and 4, so 2 is taken first and 4 doesn't replace it. 0 becomes 1 and 9 becomes
// 4.
void QualitySettings::SetShadowCascades(int cascades)
{
    int taken = 1;
    for (int allowed : {1, 2, 4})
    {
        if (std::abs(allowed - cascades) < std::abs(taken - cascades))
        {
            taken = allowed;
        }
    }
    if (taken != cascades)
    {
        Debug::LogWarning("QualitySettings.SetShadowCascades: " + std::to_string(cascades) + " taken as " +
                          std::to_string(taken));
    }
    Settings().shadowCascades = taken;
}

float QualitySettings::GetShadowDistance()
{
    return Settings().shadowDistance;
}
void QualitySettings::SetShadowDistance(float distance)
{
    Settings().shadowDistance = distance;
}

float QualitySettings::GetLodBias()
{
    return Settings().lodBias;
}

void QualitySettings::SetLodBias(float bias)
{
    // Written as a negated comparison so that NaN is refused along with zero and negatives;
    // infinity needs the second test. The old bias stays, with no clamping.
    if (!(bias > 0.0f) || !std::isfinite(bias))
    {
        Debug::LogWarning("QualitySettings.SetLodBias: refused " + std::to_string(bias) + "; it stays " +
                          std::to_string(Settings().lodBias));
        return;
    }
    Settings().lodBias = bias;
}

int QualitySettings::GetAntiAliasing()
{
    return Settings().antiAliasing;
}
void QualitySettings::SetAntiAliasing(int samples)
{
    Settings().antiAliasing = samples;
}
int QualitySettings::GetPixelLightCount()
{
    return Settings().pixelLightCount;
}
void QualitySettings::SetPixelLightCount(int count)
{
    Settings().pixelLightCount = count;
}

// A copy including changes made through the setters, whereas GetLevel with the current index gives
// the level as stored.
QualityLevel QualitySettings::GetCurrentSettings()
{
    return Settings();
}
} // namespace Engine::World
