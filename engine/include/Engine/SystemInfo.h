#pragma once
// SystemInfo: the device as reported to the game; defaults describe a mid-range phone and every
// value is settable (reset by each new Runtime). A device file sets them all at once
// (Engine/World/DeviceFile.h).
//
//   Engine::SystemInfo::GetGraphicsDeviceName();                       // "Headless GPU"
//   Engine::ToString(Engine::SystemInfo::GetGraphicsDeviceType());     // "Vulkan"
//   Engine::SystemInfo::SetGraphicsShaderLevel(35);

#include <optional>
#include <string>
#include <string_view>

namespace Engine
{
// The graphics API in use; its names are the texts ToString gives.
enum class GraphicsDeviceType
{
    Null,
    OpenGLES2,
    OpenGLES3,
    OpenGLCore,
    Vulkan,
    Metal,
    Direct3D11,
    Direct3D12,
};
const char* ToString(GraphicsDeviceType type);
std::optional<GraphicsDeviceType> ParseGraphicsDeviceType(std::string_view name);

// What kind of device runs the app.
enum class DeviceType
{
    Unknown,
    Handheld,
    Console,
    Desktop,
};
const char* ToString(DeviceType type);
std::optional<DeviceType> ParseDeviceType(std::string_view name);

// The battery's charging state; the values are the platform's.
enum class BatteryStatus
{
    Unknown = 0,
    Charging = 1,
    Discharging = 2,
    NotCharging = 3,
    Full = 4,
};

class SystemInfo
{
public:
    static const std::string& GetDeviceModel();
    static void SetDeviceModel(std::string model);
    static const std::string& GetDeviceName();
    static void SetDeviceName(std::string name);
    static DeviceType GetDeviceType();
    static void SetDeviceType(DeviceType type);
    static const std::string& GetDeviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);
    static const std::string& GetOperatingSystem();
    static void SetOperatingSystem(std::string text);
    // Megabytes.
    static int GetSystemMemorySize();
    static void SetSystemMemorySize(int megabytes);
    static int GetProcessorCount();
    static void SetProcessorCount(int count);
    // The processor's description ("ARM64 FP ASIMD AES").
    static const std::string& GetProcessorType();
    static void SetProcessorType(std::string type);
    // 0..1, or -1 where the device cannot tell (the headless default is a full battery, 1).
    static float GetBatteryLevel();
    static void SetBatteryLevel(float level);
    static BatteryStatus GetBatteryStatus();
    static void SetBatteryStatus(BatteryStatus status);

    static const std::string& GetGraphicsDeviceName();
    static void SetGraphicsDeviceName(std::string name);
    static const std::string& GetGraphicsDeviceVendor();
    static void SetGraphicsDeviceVendor(std::string vendor);
    // The graphics API and its version as the driver reports it ("Vulkan 1.1.0").
    static const std::string& GetGraphicsDeviceVersion();
    static void SetGraphicsDeviceVersion(std::string version);
    static GraphicsDeviceType GetGraphicsDeviceType();
    static void SetGraphicsDeviceType(GraphicsDeviceType type);
    static int GetGraphicsDeviceID();
    static void SetGraphicsDeviceID(int id);
    static int GetGraphicsDeviceVendorID();
    static void SetGraphicsDeviceVendorID(int id);
    static bool GetGraphicsMultiThreaded();
    static void SetGraphicsMultiThreaded(bool multiThreaded);
    // Shader capability level: 50 is the level of current phones, 30 the oldest supported.
    static int GetGraphicsShaderLevel();
    static void SetGraphicsShaderLevel(int level);
    // Megabytes.
    static int GetGraphicsMemorySize();
    static void SetGraphicsMemorySize(int megabytes);
};
} // namespace Engine
