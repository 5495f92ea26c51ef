#pragma once
// SystemInfo: the device as reported to the game; defaults describe a mid-range phone and every
// value is settable (reset by each new Runtime).

#include <string>

namespace Engine
{
class SystemInfo
{
public:
    static const std::string& GetDeviceModel();
    static void SetDeviceModel(std::string model);
    static const std::string& GetDeviceName();
    static void SetDeviceName(std::string name);
    static const std::string& GetDeviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);
    static const std::string& GetOperatingSystem();
    static void SetOperatingSystem(std::string text);
    // Megabytes.
    static int GetSystemMemorySize();
    static void SetSystemMemorySize(int megabytes);
    static const std::string& GetGraphicsDeviceName();
    static void SetGraphicsDeviceName(std::string name);
    static const std::string& GetGraphicsDeviceVendor();
    static void SetGraphicsDeviceVendor(std::string vendor);
    // Megabytes.
    static int GetGraphicsMemorySize();
    static void SetGraphicsMemorySize(int megabytes);
    static int GetProcessorCount();
    static void SetProcessorCount(int count);
};
} // namespace Engine
