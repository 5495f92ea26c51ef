#include "Engine/SystemInfo.h"

#include "Engine/RuntimeModule.h"

#include "RuntimeState.h"

#include <array>
#include <utility>

namespace Engine
{
namespace
{
detail::DeviceState& Device()
{
    static detail::DeviceState s_NoRuntime;
    detail::RuntimeState* state = detail::CurrentStatePtr();
    return state != nullptr ? state->Device : s_NoRuntime;
}

// Device values beyond the core's device state; a module so that each runtime starts from the
// defaults.
struct GraphicsDevice : RuntimeModule
{
    DeviceType Type = DeviceType::Handheld;
    std::string GraphicsDeviceVersion = "Vulkan 1.1.0 [Headless]";
    GraphicsDeviceType GraphicsType = GraphicsDeviceType::Vulkan;
    int GraphicsDeviceID = 0;
    int GraphicsDeviceVendorID = 0;
    bool GraphicsMultiThreaded = true;
    int GraphicsShaderLevel = 50;
    std::string ProcessorType = "ARM64 FP ASIMD AES";
    float BatteryLevel = 1.0f;
    BatteryStatus Battery = BatteryStatus::Discharging;
};

GraphicsDevice& Graphics()
{
    static GraphicsDevice s_NoRuntime;
    return detail::CurrentStatePtr() != nullptr ? RuntimeModule::Get<GraphicsDevice>() : s_NoRuntime;
}

constexpr std::array<std::pair<GraphicsDeviceType, const char*>, 8> kGraphicsTypeNames{{
    {GraphicsDeviceType::Null, "Null"},
    {GraphicsDeviceType::OpenGLES2, "OpenGLES2"},
    {GraphicsDeviceType::OpenGLES3, "OpenGLES3"},
    {GraphicsDeviceType::OpenGLCore, "OpenGLCore"},
    {GraphicsDeviceType::Vulkan, "Vulkan"},
    {GraphicsDeviceType::Metal, "Metal"},
    {GraphicsDeviceType::Direct3D11, "Direct3D11"},
    {GraphicsDeviceType::Direct3D12, "Direct3D12"},
}};

constexpr std::array<std::pair<DeviceType, const char*>, 4> kDeviceTypeNames{{
    {DeviceType::Unknown, "Unknown"},
    {DeviceType::Handheld, "Handheld"},
    {DeviceType::Console, "Console"},
    {DeviceType::Desktop, "Desktop"},
}};

template <class Enum, std::size_t N>
const char* NameOf(const std::array<std::pair<Enum, const char*>, N>& table, Enum value)
{
    for (const auto& [entry, name] : table)
    {
        if (entry == value)
        {
            return name;
        }
    }
    return "Unknown";
}

template <class Enum, std::size_t N>
std::optional<Enum> Parse(const std::array<std::pair<Enum, const char*>, N>& table, std::string_view text)
{
    for (const auto& [entry, name] : table)
    {
        if (text == name)
        {
            return entry;
        }
    }
    return std::nullopt;
}
} // namespace

const char* ToString(GraphicsDeviceType type)
{
    return NameOf(kGraphicsTypeNames, type);
}
std::optional<GraphicsDeviceType> ParseGraphicsDeviceType(std::string_view name)
{
    return Parse(kGraphicsTypeNames, name);
}
const char* ToString(DeviceType type)
{
    return NameOf(kDeviceTypeNames, type);
}
std::optional<DeviceType> ParseDeviceType(std::string_view name)
{
    return Parse(kDeviceTypeNames, name);
}

const std::string& SystemInfo::GetDeviceModel()
{
    return Device().DeviceModel;
}
void SystemInfo::SetDeviceModel(std::string model)
{
    Device().DeviceModel = std::move(model);
}
const std::string& SystemInfo::GetDeviceName()
{
    return Device().DeviceName;
}
void SystemInfo::SetDeviceName(std::string name)
{
    Device().DeviceName = std::move(name);
}
DeviceType SystemInfo::GetDeviceType()
{
    return Graphics().Type;
}
void SystemInfo::SetDeviceType(DeviceType type)
{
    Graphics().Type = type;
}
const std::string& SystemInfo::GetDeviceUniqueIdentifier()
{
    return Device().DeviceUniqueIdentifier;
}
void SystemInfo::SetDeviceUniqueIdentifier(std::string id)
{
    Device().DeviceUniqueIdentifier = std::move(id);
}
const std::string& SystemInfo::GetOperatingSystem()
{
    return Device().OperatingSystem;
}
void SystemInfo::SetOperatingSystem(std::string text)
{
    Device().OperatingSystem = std::move(text);
}
int SystemInfo::GetSystemMemorySize()
{
    return Device().SystemMemorySize;
}
void SystemInfo::SetSystemMemorySize(int megabytes)
{
    Device().SystemMemorySize = megabytes;
}
int SystemInfo::GetProcessorCount()
{
    return Device().ProcessorCount;
}
void SystemInfo::SetProcessorCount(int count)
{
    Device().ProcessorCount = count;
}

const std::string& SystemInfo::GetProcessorType()
{
    return Graphics().ProcessorType;
}

void SystemInfo::SetProcessorType(std::string type)
{
    Graphics().ProcessorType = std::move(type);
}

float SystemInfo::GetBatteryLevel()
{
    return Graphics().BatteryLevel;
}

void SystemInfo::SetBatteryLevel(float level)
{
    Graphics().BatteryLevel = level;
}

BatteryStatus SystemInfo::GetBatteryStatus()
{
    return Graphics().Battery;
}

void SystemInfo::SetBatteryStatus(BatteryStatus status)
{
    Graphics().Battery = status;
}
const std::string& SystemInfo::GetGraphicsDeviceName()
{
    return Device().GraphicsDeviceName;
}
void SystemInfo::SetGraphicsDeviceName(std::string name)
{
    Device().GraphicsDeviceName = std::move(name);
}
const std::string& SystemInfo::GetGraphicsDeviceVendor()
{
    return Device().GraphicsDeviceVendor;
}
void SystemInfo::SetGraphicsDeviceVendor(std::string vendor)
{
    Device().GraphicsDeviceVendor = std::move(vendor);
}
const std::string& SystemInfo::GetGraphicsDeviceVersion()
{
    return Graphics().GraphicsDeviceVersion;
}
void SystemInfo::SetGraphicsDeviceVersion(std::string version)
{
    Graphics().GraphicsDeviceVersion = std::move(version);
}
GraphicsDeviceType SystemInfo::GetGraphicsDeviceType()
{
    return Graphics().GraphicsType;
}
void SystemInfo::SetGraphicsDeviceType(GraphicsDeviceType type)
{
    Graphics().GraphicsType = type;
}
int SystemInfo::GetGraphicsDeviceID()
{
    return Graphics().GraphicsDeviceID;
}
void SystemInfo::SetGraphicsDeviceID(int id)
{
    Graphics().GraphicsDeviceID = id;
}
int SystemInfo::GetGraphicsDeviceVendorID()
{
    return Graphics().GraphicsDeviceVendorID;
}
void SystemInfo::SetGraphicsDeviceVendorID(int id)
{
    Graphics().GraphicsDeviceVendorID = id;
}
bool SystemInfo::GetGraphicsMultiThreaded()
{
    return Graphics().GraphicsMultiThreaded;
}
void SystemInfo::SetGraphicsMultiThreaded(bool multiThreaded)
{
    Graphics().GraphicsMultiThreaded = multiThreaded;
}
int SystemInfo::GetGraphicsShaderLevel()
{
    return Graphics().GraphicsShaderLevel;
}
void SystemInfo::SetGraphicsShaderLevel(int level)
{
    Graphics().GraphicsShaderLevel = level;
}
int SystemInfo::GetGraphicsMemorySize()
{
    return Device().GraphicsMemorySize;
}
void SystemInfo::SetGraphicsMemorySize(int megabytes)
{
    Device().GraphicsMemorySize = megabytes;
}

namespace detail
{
DeviceState& CurrentDevice()
{
    return Device();
}
} // namespace detail
} // namespace Engine
