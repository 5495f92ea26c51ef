/*
 * Reads a JSON description of a device and applies it to the application, system, screen, render
 * texture and quality settings. The work has two phases: Read checks the description and collects
 * its values in a Staged, then Apply hands the values that are present to the setters. A member of
 * the wrong kind or out of range throws a Failure during the first phase, so a faulty file changes
 * no setting. Unknown members are only collected and logged as warnings.
 */
#include "Engine/World/DeviceFile.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/FieldValue.h"
#include "Engine/Rect.h"
#include "Engine/Screen.h"
#include "Engine/SystemInfo.h"
#include "Engine/World/QualitySettings.h"
#include "Engine/World/RenderTexture.h"

#include <fstream>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <sstream>

namespace Engine::World
{
namespace
{
// A member of the file failed to read: the JSON path of the member and why.
struct Failure
{
    // Empty when the root itself is at fault; the error message then shows "(root)".
    std::string Path;
    std::string Reason;
};

// Reads one object's members into staged values; unknown members are collected for a warning.
class Reader
{
public:
    // Refuses anything but an object, so the other methods can rely on having members to look up.
    // The reader keeps references to the value and to the unknown list, and both must outlive it.
    Reader(const FieldValue& value, std::string path, std::vector<std::string>& unknown)
        : m_Value(value), m_Path(std::move(path)), m_Unknown(unknown)
    {
        if (m_Value.GetKind() != FieldValue::Kind::Object)
        {
            throw Failure{m_Path, std::string("expected an object, found ") + m_Value.GetKindName()};
        }
    }

    // Reports members not in the list.
    void Known(std::initializer_list<std::string_view> keys) const
    {
        // An unknown member does not throw, so a misspelt key is skipped with a warning while the
        // rest of the file still applies.
        for (const auto& [key, member] : m_Value.AsObject())
        {
            bool known = false;
            for (std::string_view k : keys)
            {
                known = known || k == key;
            }
            if (!known)
            {
                m_Unknown.push_back(Path(key));
            }
        }
    }

    const FieldValue* Find(std::string_view key) const { return m_Value.Find(key); }
    std::string Path(std::string_view key) const
    {
        // Joins with a dot, so "width" inside "screen" becomes "screen.width". The root has an
        // empty path and adds no leading dot.
        return m_Path.empty() ? std::string(key) : m_Path + "." + std::string(key);
    }

    // An absent member leaves out untouched, which is how "not set" reaches Staged. A member that
    // is present with another kind throws. Int, Float and Bool follow the same pattern.
    void String(std::string_view key, std::optional<std::string>& out) const
    {
        if (const FieldValue* v = Find(key))
        {
            if (v->GetKind() != FieldValue::Kind::String)
            {
                throw Failure{Path(key), std::string("expected a string, found ") + v->GetKindName()};
            }
            out = v->AsString();
        }
    }
    void Int(std::string_view key, std::optional<int>& out, int min = std::numeric_limits<int>::min()) const
    {
        if (const FieldValue* v = Find(key))
        {
            // Only the integer kind is taken, so a number parsed as another kind is refused and
            // not rounded.
            if (v->GetKind() != FieldValue::Kind::Int)
            {
                throw Failure{Path(key), std::string("expected an integer, found ") + v->GetKindName()};
            }
            // The range is tested before the cast, which would otherwise cut a large value down to
            // a wrong int. The lower limit itself is allowed.
            if (v->AsInt() < min || v->AsInt() > std::numeric_limits<int>::max())
            {
                throw Failure{Path(key), "integer out of range"};
            }
            out = static_cast<int>(v->AsInt());
        }
    }
    void Float(std::string_view key, std::optional<float>& out) const
    {
        if (const FieldValue* v = Find(key))
        {
            // Wider than Int: whatever IsNumber accepts will do. The value is narrowed to float
            // without a range check.
            if (!v->IsNumber())
            {
                throw Failure{Path(key), std::string("expected a number, found ") + v->GetKindName()};
            }
            out = static_cast<float>(v->AsDouble());
        }
    }
    void Bool(std::string_view key, std::optional<bool>& out) const
    {
        if (const FieldValue* v = Find(key))
        {
            if (v->GetKind() != FieldValue::Kind::Bool)
            {
                throw Failure{Path(key), std::string("expected true or false, found ") + v->GetKindName()};
            }
            out = v->AsBool();
        }
    }
    // Reads the member as a string and lets parse turn it into a value. An empty result from parse
    // means the name is unknown and becomes a Failure quoting it, while an absent member never
    // reaches parse.
    template <class E>
    void Enum(std::string_view key, std::optional<E>& out,
              const std::function<std::optional<E>(std::string_view)>& parse) const
    {
        std::optional<std::string> text;
        String(key, text);
        if (text)
        {
            out = parse(*text);
            if (!out)
            {
                throw Failure{Path(key), "unknown name \"" + *text + "\""};
            }
        }
    }

private:
    const FieldValue& m_Value;
    std::string m_Path;
    // Shared by the readers of one file, so the warnings from nested objects end up in a single
    // list.
    std::vector<std::string>& m_Unknown;
};

// Compares the name with ToString of each value from 0 to OSXEditor, so the spelling must match
// exactly. A platform numbered above OSXEditor would not be found until the loop's end is moved.
std::optional<RuntimePlatform> ParsePlatform(std::string_view name)
{
    for (int i = 0; i <= static_cast<int>(RuntimePlatform::OSXEditor); ++i)
    {
        if (name == ToString(static_cast<RuntimePlatform>(i)))
        {
            return static_cast<RuntimePlatform>(i);
        }
    }
    return std::nullopt;
}

// Names are case-sensitive. The empty result for an unknown one makes Reader::Enum throw.
std::optional<ShadowQuality> ParseShadows(std::string_view name)
{
    if (name == "Disable")
    {
        return ShadowQuality::Disable;
    }
    if (name == "HardOnly")
    {
        return ShadowQuality::HardOnly;
    }
    if (name == "All")
    {
        return ShadowQuality::All;
    }
    return std::nullopt;
}

std::optional<ShadowResolution> ParseShadowResolution(std::string_view name)
{
    if (name == "Low")
    {
        return ShadowResolution::Low;
    }
    if (name == "Medium")
    {
        return ShadowResolution::Medium;
    }
    if (name == "High")
    {
        return ShadowResolution::High;
    }
    if (name == "VeryHigh")
    {
        return ShadowResolution::VeryHigh;
    }
    return std::nullopt;
}

// Everything a file may set, read in full before anything is applied.
struct Staged
{
    // An empty optional means the file did not mention the member, and Apply then leaves the
    // current setting alone.
    std::optional<RuntimePlatform> Platform;
    std::optional<int> TargetFrameRate;

    std::optional<std::string> Model, Name, UniqueIdentifier, OperatingSystem;
    std::optional<DeviceType> Type;
    std::optional<int> SystemMemory, Processors;

    std::optional<std::string> GpuName, GpuVendor, GpuVersion;
    std::optional<GraphicsDeviceType> GpuType;
    std::optional<int> GpuID, GpuVendorID, ShaderLevel, GpuMemory;
    std::optional<bool> MultiThreaded;
    // An empty list is not the same as none: it makes every format supported again, while an
    // absent one changes nothing.
    std::optional<std::vector<RenderTextureFormat>> Unsupported;

    std::optional<int> Width, Height, RefreshRate;
    std::optional<float> Dpi;
    std::optional<ScreenOrientation> Orientation;
    std::optional<bool> FullScreen;
    std::optional<Rect> SafeArea;

    std::optional<std::vector<QualityLevel>> Levels;
    // An index into the levels, already checked by Read against the list that will be in force.
    std::optional<int> Level;
};

// Builds one quality level from an object. Members that are absent keep the defaults of a new
// QualityLevel, not the values of a level that exists already. Only the name is required.
QualityLevel ReadLevel(const FieldValue& value, const std::string& path, std::vector<std::string>& unknown)
{
    Reader r(value, path, unknown);
    r.Known({"name", "vSyncCount", "shadows", "shadowResolution", "shadowCascades", "shadowDistance",
             "lodBias", "antiAliasing", "pixelLightCount"});
    QualityLevel level;
    std::optional<std::string> name;
    r.String("name", name);
    if (!name || name->empty())
    {
        throw Failure{r.Path("name"), "a quality level needs a name"};
    }
    level.name = *name;
    // i and f are reused for several members. As the reader leaves them alone when a member is
    // absent, each must be reset before its next use. Without that, a vSyncCount of 2 would also
    // become the shadowCascades of a level that does not give any.
    std::optional<int> i;
    std::optional<float> f;
    std::optional<ShadowQuality> shadows;
    std::optional<ShadowResolution> resolution;
    r.Int("vSyncCount", i, 0);
    level.vSyncCount = i.value_or(level.vSyncCount);
    i.reset();
    r.Enum<ShadowQuality>("shadows", shadows, ParseShadows);
    level.shadows = shadows.value_or(level.shadows);
    r.Enum<ShadowResolution>("shadowResolution", resolution, ParseShadowResolution);
    level.shadowResolution = resolution.value_or(level.shadowResolution);
    // At least one cascade is required, whereas the other counts may be 0.
    r.Int("shadowCascades", i, 1);
    level.shadowCascades = i.value_or(level.shadowCascades);
    i.reset();
    r.Float("shadowDistance", f);
    level.shadowDistance = f.value_or(level.shadowDistance);
    f.reset();
    r.Float("lodBias", f);
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (f && !(*f > 0.0f))
    {
        throw Failure{r.Path("lodBias"), "must be above 0"};
    }
    level.lodBias = f.value_or(level.lodBias);
    r.Int("antiAliasing", i, 0);
    level.antiAliasing = i.value_or(level.antiAliasing);
    i.reset();
    r.Int("pixelLightCount", i, 0);
    level.pixelLightCount = i.value_or(level.pixelLightCount);
    return level;
}

// Reads the whole tree into a Staged without calling a setter. Each section is optional, but one
// that is present must be an object, or its Reader throws.
Staged Read(const FieldValue& root, std::vector<std::string>& unknown)
{
    Staged s;
    // The root's path is empty, so top-level members are reported by their bare names.
    Reader top(root, "", unknown);
    top.Known({"platform", "targetFrameRate", "device", "graphics", "screen", "quality"});
    top.Enum<RuntimePlatform>("platform", s.Platform, ParsePlatform);
    top.Int("targetFrameRate", s.TargetFrameRate);

    if (const FieldValue* device = top.Find("device"))
    {
        Reader r(*device, "device", unknown);
        r.Known({"model", "name", "type", "uniqueIdentifier", "operatingSystem", "systemMemorySize",
                 "processorCount"});
        r.String("model", s.Model);
        r.String("name", s.Name);
        r.Enum<DeviceType>("type", s.Type, ParseDeviceType);
        r.String("uniqueIdentifier", s.UniqueIdentifier);
        r.String("operatingSystem", s.OperatingSystem);
        r.Int("systemMemorySize", s.SystemMemory, 0);
        // The last argument is the lowest value accepted: a device needs at least one processor,
        // while a memory size of 0 is allowed.
        r.Int("processorCount", s.Processors, 1);
    }
    if (const FieldValue* graphics = top.Find("graphics"))
    {
        Reader r(*graphics, "graphics", unknown);
        r.Known({"deviceName", "deviceVendor", "deviceVersion", "deviceType", "deviceID", "deviceVendorID",
                 "multiThreaded", "shaderLevel", "memorySize", "unsupportedRenderTextureFormats"});
        r.String("deviceName", s.GpuName);
        r.String("deviceVendor", s.GpuVendor);
        r.String("deviceVersion", s.GpuVersion);
        r.Enum<GraphicsDeviceType>("deviceType", s.GpuType, ParseGraphicsDeviceType);
        // The two IDs have no lower limit, so negative numbers pass.
        r.Int("deviceID", s.GpuID);
        r.Int("deviceVendorID", s.GpuVendorID);
        r.Bool("multiThreaded", s.MultiThreaded);
        r.Int("shaderLevel", s.ShaderLevel, 0);
        r.Int("memorySize", s.GpuMemory, 0);
        if (const FieldValue* formats = r.Find("unsupportedRenderTextureFormats"))
        {
            const std::string path = r.Path("unsupportedRenderTextureFormats");
            // Reader handles single values only, so arrays are checked and walked by hand.
            if (formats->GetKind() != FieldValue::Kind::Array)
            {
                throw Failure{path, std::string("expected an array, found ") + formats->GetKindName()};
            }
            std::vector<RenderTextureFormat> list;
            for (std::size_t i = 0; i < formats->AsArray().size(); ++i)
            {
                const FieldValue& item = formats->AsArray()[i];
                // The index goes into the path, so a bad third entry is reported as
                // "graphics.unsupportedRenderTextureFormats[2]".
                const std::string itemPath = path + "[" + std::to_string(i) + "]";
                if (item.GetKind() != FieldValue::Kind::String)
                {
                    throw Failure{itemPath, "expected a format name"};
                }
                std::optional<RenderTextureFormat> format = ParseRenderTextureFormat(item.AsString());
                if (!format)
                {
                    throw Failure{itemPath, "unknown name \"" + item.AsString() + "\""};
                }
                list.push_back(*format);
            }
            // Assigned even when the list is empty, which Apply reads as "no format is
            // unsupported".
            s.Unsupported = std::move(list);
        }
    }
    if (const FieldValue* screen = top.Find("screen"))
    {
        Reader r(*screen, "screen", unknown);
        r.Known({"width", "height", "refreshRate", "dpi", "orientation", "fullScreen", "safeArea"});
        // The size and the refresh rate must be at least 1.
        r.Int("width", s.Width, 1);
        r.Int("height", s.Height, 1);
        r.Int("refreshRate", s.RefreshRate, 1);
        r.Float("dpi", s.Dpi);
        r.Enum<ScreenOrientation>("orientation", s.Orientation, ParseScreenOrientation);
        r.Bool("fullScreen", s.FullScreen);
        if (const FieldValue* area = r.Find("safeArea"))
        {
            // Exactly four numbers are needed, and the kind is tested first because AsArray is
            // only meaningful for an array. [0, 40, 1080, 1800] becomes x 0, y 40, width 1080,
            // height 1800. The values are not compared with the screen's size.
            if (area->GetKind() != FieldValue::Kind::Array || area->AsArray().size() != 4)
            {
                throw Failure{r.Path("safeArea"), "expected [x, y, width, height]"};
            }
            float f[4] = {};
            for (std::size_t i = 0; i < 4; ++i)
            {
                if (!area->AsArray()[i].IsNumber())
                {
                    throw Failure{r.Path("safeArea"), "expected [x, y, width, height]"};
                }
                f[i] = static_cast<float>(area->AsArray()[i].AsDouble());
            }
            s.SafeArea = Rect{f[0], f[1], f[2], f[3]};
        }
    }
    if (const FieldValue* quality = top.Find("quality"))
    {
        Reader r(*quality, "quality", unknown);
        r.Known({"levels", "level"});
        if (const FieldValue* levels = r.Find("levels"))
        {
            const std::string path = r.Path("levels");
            // An empty list is refused, since level 0, the default in Apply, would not exist in
            // it.
            if (levels->GetKind() != FieldValue::Kind::Array || levels->AsArray().empty())
            {
                throw Failure{path, "expected a list of quality levels"};
            }
            std::vector<QualityLevel> list;
            for (std::size_t i = 0; i < levels->AsArray().size(); ++i)
            {
                // The element's path is handed down, so a missing name in the second level is
                // reported as "quality.levels[1].name".
                list.push_back(
                    ReadLevel(levels->AsArray()[i], path + "[" + std::to_string(i) + "]", unknown));
            }
            s.Levels = std::move(list);
        }
        r.Int("level", s.Level, 0);
        // The index is checked against the file's own levels when it lists some, otherwise against
        // those in force now. With three levels listed, 2 is the last valid index and 3 is
        // refused. The levels must therefore be read first.
        const int count = s.Levels ? static_cast<int>(s.Levels->size()) : QualitySettings::GetLevelCount();
        if (s.Level && *s.Level >= count)
        {
            throw Failure{r.Path("level"), "there are only " + std::to_string(count) + " levels"};
        }
    }
    return s;
}

// Calls set only when the value is present. It is told apart from the Apply below by its number of
// arguments.
template <class T, class F> void Apply(const std::optional<T>& value, F&& set)
{
    if (value)
    {
        set(*value);
    }
}

// Hands the staged values to the engine's setters. It does no checks of its own and relies on Read
// having made them.
void Apply(const Staged& s)
{
    Apply(s.Platform, Application::SetPlatform);
    Apply(s.TargetFrameRate, Application::SetTargetFrameRate);
    Apply(s.Model, [](const std::string& v) { SystemInfo::SetDeviceModel(v); });
    Apply(s.Name, [](const std::string& v) { SystemInfo::SetDeviceName(v); });
    Apply(s.Type, SystemInfo::SetDeviceType);
    Apply(s.UniqueIdentifier, [](const std::string& v) { SystemInfo::SetDeviceUniqueIdentifier(v); });
    Apply(s.OperatingSystem, [](const std::string& v) { SystemInfo::SetOperatingSystem(v); });
    Apply(s.SystemMemory, SystemInfo::SetSystemMemorySize);
    Apply(s.Processors, SystemInfo::SetProcessorCount);
    Apply(s.GpuName, [](const std::string& v) { SystemInfo::SetGraphicsDeviceName(v); });
    Apply(s.GpuVendor, [](const std::string& v) { SystemInfo::SetGraphicsDeviceVendor(v); });
    Apply(s.GpuVersion, [](const std::string& v) { SystemInfo::SetGraphicsDeviceVersion(v); });
    Apply(s.GpuType, SystemInfo::SetGraphicsDeviceType);
    Apply(s.GpuID, SystemInfo::SetGraphicsDeviceID);
    Apply(s.GpuVendorID, SystemInfo::SetGraphicsDeviceVendorID);
    Apply(s.MultiThreaded, SystemInfo::SetGraphicsMultiThreaded);
    Apply(s.ShaderLevel, SystemInfo::SetGraphicsShaderLevel);
    Apply(s.GpuMemory, SystemInfo::SetGraphicsMemorySize);
    if (s.Unsupported)
    {
        // All formats are switched on before the listed ones go off, so the list replaces an
        // earlier one and does not add to it. The loop takes RGB111110Float as the highest value,
        // so a format numbered above it would not be reset.
        for (int f = 0; f <= static_cast<int>(RenderTextureFormat::RGB111110Float); ++f)
        {
            RenderTexture::SetFormatSupported(static_cast<RenderTextureFormat>(f), true);
        }
        for (RenderTextureFormat format : *s.Unsupported)
        {
            RenderTexture::SetFormatSupported(format, false);
        }
    }
    if (s.Width || s.Height)
    {
        // Both dimensions are set in one call, so a file that gives only one of them keeps the
        // current value of the other.
        Screen::SetResolution(s.Width.value_or(Screen::GetWidth()), s.Height.value_or(Screen::GetHeight()));
    }
    Apply(s.RefreshRate, Screen::SetRefreshRate);
    Apply(s.Dpi, Screen::SetDpi);
    Apply(s.Orientation, Screen::SetOrientation);
    Apply(s.FullScreen, Screen::SetFullScreen);
    Apply(s.SafeArea, Screen::SetSafeArea);
    if (s.Levels)
    {
        // New levels replace the old list, and without an index the first one is selected. A level
        // on its own, in the branch below, picks from the existing list.
        QualitySettings::SetLevels(*s.Levels, s.Level.value_or(0));
    }
    else if (s.Level)
    {
        QualitySettings::SetQualityLevel(*s.Level, true);
    }
}
} // namespace

// Applies a description held in memory and returns false, after logging an error, if it cannot be
// parsed or read. sourceName appears only in the messages.
bool ApplyDeviceDescription(std::string_view json, std::string_view sourceName)
{
    const std::string source(sourceName);
    FieldValue root;
    std::string error;
    if (!FieldValue::Parse(json, root, error))
    {
        Debug::LogError("Device file " + source + ": not JSON (" + error + "); nothing applied");
        return false;
    }
    std::vector<std::string> unknown;
    Staged staged;
    try
    {
        // staged is assigned only if Read returns, so a Failure leaves the function before Apply
        // is reached.
        staged = Read(root, unknown);
    }
    catch (const Failure& failure)
    {
        Debug::LogError("Device file " + source + ": " + (failure.Path.empty() ? "(root)" : failure.Path) +
                        ": " + failure.Reason + "; nothing applied");
        return false;
    }
    // Warnings wait until the read has succeeded; a file that fails logs its error alone. They do
    // not change the result, which is still true.
    for (const std::string& path : unknown)
    {
        Debug::LogWarning("Device file " + source + ": unknown member " + path + " skipped");
    }
    Apply(staged);
    return true;
}

bool LoadDeviceFile(const std::string& path)
{
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        Debug::LogError("Device file " + path + ": cannot be read; nothing applied");
        return false;
    }
    std::ostringstream text;
    // The whole file is read into memory before parsing starts, and its path then serves as the
    // source name in the messages.
    text << file.rdbuf();
    return ApplyDeviceDescription(text.str(), path);
}
} // namespace Engine::World
