#include "Engine/SystemInfo.h"

#include "RuntimeState.h"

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
} // namespace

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
int SystemInfo::GetGraphicsMemorySize()
{
    return Device().GraphicsMemorySize;
}
void SystemInfo::SetGraphicsMemorySize(int megabytes)
{
    Device().GraphicsMemorySize = megabytes;
}
int SystemInfo::GetProcessorCount()
{
    return Device().ProcessorCount;
}
void SystemInfo::SetProcessorCount(int count)
{
    Device().ProcessorCount = count;
}

namespace detail
{
DeviceState& CurrentDevice()
{
    return Device();
}
} // namespace detail
} // namespace Engine
