// The bundle archive reader: AssetBundle::LoadFromMemory / LoadFromFile on a zip of prefabs, data
// assets, PNG pictures and scenes, then every member loaded as the game loads them, with the game's
// types (and the fuzz types) registered. The input is either the archive's bytes as they arrive, or a
// list of members that is packed into a zip first (so that members get past the checksums), with
// damage the list asks for:
//   byte 0       bit 0: a member list (else the rest is the archive), bit 1: read from a file, bit 2:
//                small unpack limits (4 KiB a member, 8 KiB in all), bit 3: offer the same bytes twice
//   a member     flags, the name's length, the name, the data's length (2 bytes, little-endian), the
//                data; flags bit 0: deflated, bit 1: a wrong checksum, bit 2: a huge declared size,
//                bit 3: a declared size a few bytes off (bits 4-6: how many), bit 7: a directory entry
//   a name's length of 255 ends the list; the rest are patches of the packed archive, six bytes each:
//                where (2 bytes) and the 4 bytes written there (little-endian)
// What must hold: a refused archive leaves no bundle, no scene and no object loaded; a loaded one has
// members within the limits, and every member that loads leaves its references live; a member that
// is refused leaves nothing of it; unloading the bundle with its objects leaves nothing of it.
#include "support/EngineFuzzSupport.h"

#include "Bundles/BundleArchive.h"
#include "RuntimeState.h"

#include "Engine/Bundles/AssetBundle.h"
#include "Engine/Runtime.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace
{
struct Member
{
    std::uint8_t Flags = 0;
    std::string Name;
    std::string Data;
};

class Reader
{
public:
    explicit Reader(std::string_view bytes) : m_Bytes(bytes) {}
    bool Done() const { return m_At >= m_Bytes.size(); }
    std::uint8_t Byte() { return Done() ? 0 : static_cast<std::uint8_t>(m_Bytes[m_At++]); }
    std::string_view Take(std::size_t count)
    {
        const std::string_view part = m_Bytes.substr(std::min(m_At, m_Bytes.size()), count);
        m_At += part.size();
        return part;
    }

private:
    std::string_view m_Bytes;
    std::size_t m_At = 0;
};

void Put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::string Deflate(const std::string& data)
{
    z_stream stream{};
    if (deflateInit2(&stream, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        EngineFuzz::Fail("deflateInit2");
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        EngineFuzz::Fail("deflate");
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A zip of the members as the list asks for them, damage included.
std::string Pack(const std::vector<Member>& members)
{
    std::string archive;
    std::string directory;
    for (const Member& m : members)
    {
        const bool folder = (m.Flags & 0x80) != 0;
        const std::string name = folder ? m.Name + "/" : m.Name;
        const std::string data = folder ? std::string() : m.Data;
        const bool deflated = (m.Flags & 1) != 0 && !folder;
        const std::string stored = deflated ? Deflate(data) : data;
        std::uint32_t crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
        if ((m.Flags & 2) != 0)
            crc ^= 1;
        std::uint32_t size = static_cast<std::uint32_t>(data.size());
        if ((m.Flags & 4) != 0)
            size = 0x7FFFFFF0u;
        if ((m.Flags & 8) != 0)
        {
            const int off = ((m.Flags >> 4) & 7) - 4;
            size = static_cast<std::uint32_t>(static_cast<std::int64_t>(size) + (off == 0 ? 4 : off));
        }
        const auto offset = static_cast<std::uint32_t>(archive.size());
        const std::uint16_t method = deflated ? 8 : 0;
        // Local header.
        Put32(archive, 0x04034b50);
        Put16(archive, 20);
        Put16(archive, 0x0800);
        Put16(archive, method);
        Put32(archive, 0);
        Put32(archive, crc);
        Put32(archive, static_cast<std::uint32_t>(stored.size()));
        Put32(archive, size);
        Put16(archive, static_cast<std::uint32_t>(name.size()));
        Put16(archive, 0);
        archive += name;
        archive += stored;
        // Its central directory entry.
        Put32(directory, 0x02014b50);
        Put16(directory, 20);
        Put16(directory, 20);
        Put16(directory, 0x0800);
        Put16(directory, method);
        Put32(directory, 0);
        Put32(directory, crc);
        Put32(directory, static_cast<std::uint32_t>(stored.size()));
        Put32(directory, size);
        Put16(directory, static_cast<std::uint32_t>(name.size()));
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put32(directory, folder ? 0x10 : 0);
        Put32(directory, offset);
        directory += name;
    }
    const auto directoryAt = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    Put32(archive, 0x06054b50);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, static_cast<std::uint32_t>(members.size()));
    Put16(archive, static_cast<std::uint32_t>(members.size()));
    Put32(archive, static_cast<std::uint32_t>(directory.size()));
    Put32(archive, directoryAt);
    Put16(archive, 0);
    return archive;
}

std::string Build(Reader& in)
{
    std::vector<Member> members;
    while (!in.Done())
    {
        Member m;
        m.Flags = in.Byte();
        const std::uint8_t length = in.Byte();
        if (length == 255)
            break;
        m.Name = std::string(in.Take(length));
        const std::size_t size = in.Byte() | static_cast<std::size_t>(in.Byte()) << 8;
        m.Data = std::string(in.Take(size));
        members.push_back(std::move(m));
    }
    std::string archive = Pack(members);
    while (!in.Done() && !archive.empty())
    {
        const std::size_t at = (in.Byte() | static_cast<std::size_t>(in.Byte()) << 8) % archive.size();
        for (std::size_t k = 0; k < 4; ++k)
        {
            const std::uint8_t value = in.Byte();
            if (at + k < archive.size())
                archive[at + k] = static_cast<char>(value);
        }
    }
    return archive;
}

std::string StemOf(const std::string& path)
{
    return std::filesystem::path(path).stem().string();
}

bool IsPackageScene(const std::string& name)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(MARQUEE_PACKAGE_DIR) / "scenes" / (name + ".json"),
                                   error);
}

// The members the reader takes from the bytes stay within the limits it was given.
void CheckWithinLimits(const std::string& bytes, const Engine::AssetBundle::UnpackLimits& limits)
{
    Engine::detail::BundleArchive archive;
    std::string error;
    if (!Engine::detail::ReadBundleArchive(bytes, limits, archive, error))
        EngineFuzz::Fail("a loaded bundle's bytes read as no archive the second time: " + error);
    std::uint64_t total = 0;
    for (const Engine::detail::BundleArchive::Member& member : archive.Members)
    {
        if (member.Path.empty() || member.Path.back() == '/')
            EngineFuzz::Fail("a member without a name or a folder was read");
        if (member.Bytes.size() > limits.MemberBytes)
            EngineFuzz::Fail("a member past the limit was read");
        total += member.Bytes.size();
    }
    if (total > limits.TotalBytes)
        EngineFuzz::Fail("members past the limit in all were read");
}

void CheckRefused(const std::set<std::string>& stems)
{
    const auto none = [](const Engine::Object&) { return false; };
    if (!Engine::AssetBundle::GetAllLoadedAssetBundles().empty())
        EngineFuzz::Fail("a refused bundle is loaded");
    for (const std::string& stem : stems)
        if (!IsPackageScene(stem) && Engine::SceneManager::SceneExists(stem))
            EngineFuzz::Fail("a scene of a refused or unloaded bundle is offered");
    EngineFuzz::CheckNothingHalfBuilt(none, none);
    EngineFuzz::CheckReferences();
}

void LoadEverything(const std::shared_ptr<Engine::AssetBundle>& bundle, std::set<std::string>& stems)
{
    std::set<Engine::InstanceID> loaded;
    const auto fromBundle = [&loaded](const Engine::Object& o)
    { return loaded.count(o.GetInstanceID()) != 0; };
    for (const std::string& name : bundle->GetAllAssetNames())
    {
        if (name.empty() || name.back() == '/')
            EngineFuzz::Fail("a bundle names a member without a name or a folder");
        for (Engine::Object* object : bundle->LoadAssetWithSubAssets(name))
            loaded.insert(object->GetInstanceID());
        if (Engine::Object* main = bundle->LoadAsset(name))
            loaded.insert(main->GetInstanceID());
        EngineFuzz::CheckReferences();
    }
    // Whatever a member's references loaded, of this bundle, is loaded by its own name too.
    for (const std::string& name : bundle->GetAllAssetNames())
        for (Engine::Object* object : bundle->LoadAssetWithSubAssets(name))
            loaded.insert(object->GetInstanceID());
    EngineFuzz::CheckNothingHalfBuilt(fromBundle, fromBundle);

    for (const std::string& path : bundle->GetAllScenePaths())
    {
        stems.insert(StemOf(path));
        if (bundle->LoadAsset(path) != nullptr)
            EngineFuzz::Fail("a scene member loads as an asset");
        const Engine::Scene scene =
            Engine::SceneManager::LoadScene(StemOf(path), Engine::LoadSceneMode::Additive);
        EngineFuzz::CheckReferences();
        if (scene.IsValid())
        {
            for (Engine::GameObject* root : scene.GetRootGameObjects())
                if (EngineFuzz::HierarchyDepth(*root) > Engine::ComponentRegistry::MaxObjectDepth)
                    EngineFuzz::Fail("a bundle scene's objects nest deeper than the limit");
            if (!Engine::SceneManager::UnloadScene(scene))
                EngineFuzz::Fail("a bundle scene does not unload");
        }
        EngineFuzz::CheckNothingHalfBuilt(fromBundle, fromBundle);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EngineFuzz::QuietLog();
    EngineFuzz::RegisterTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::uint8_t mode = in.Byte();
    const std::string bytes = (mode & 1) != 0 ? Build(in) : std::string(in.Take(size));

    Engine::RuntimeOptions options;
    options.PackagePath = MARQUEE_PACKAGE_DIR;
    options.DataPath = (EngineFuzz::ScratchFolder() / "data").string();
    Engine::Runtime runtime(options);
    if ((mode & 4) != 0)
        Engine::AssetBundle::SetUnpackLimits({4096, 8192});
    const Engine::AssetBundle::UnpackLimits limits = Engine::AssetBundle::GetUnpackLimits();

    std::shared_ptr<Engine::AssetBundle> bundle;
    if ((mode & 2) != 0)
    {
        const std::filesystem::path file = EngineFuzz::ScratchFolder() / "fuzz.bundle";
        EngineFuzz::WriteFile(file, bytes);
        bundle = Engine::AssetBundle::LoadFromFile(file.string());
    }
    else
    {
        bundle = Engine::AssetBundle::LoadFromMemory(bytes, "fuzz");
    }
    std::set<std::string> stems;
    if (bundle == nullptr)
    {
        CheckRefused(stems);
        return 0;
    }
    if (!bundle->IsLoaded() || Engine::AssetBundle::GetAllLoadedAssetBundles().size() != 1)
        EngineFuzz::Fail("a bundle that loads is not the one loaded bundle");
    CheckWithinLimits(bytes, limits);
    if ((mode & 8) != 0 && Engine::AssetBundle::LoadFromMemory(bytes, "again") != nullptr)
        EngineFuzz::Fail("the same content loaded twice");

    LoadEverything(bundle, stems);
    const std::vector<std::string> names = bundle->GetAllAssetNames();
    if (!names.empty())
    {
        std::shared_ptr<Engine::AssetBundleRequest> request = bundle->LoadAssetAsync(names.front());
        runtime.AdvanceFrames(1);
        if (!request->IsDone())
            EngineFuzz::Fail("a bundle's load is not done in the next frame");
    }
    bundle->Unload(true);
    if (bundle->IsLoaded() || bundle->LoadAsset(names.empty() ? "" : names.front()) != nullptr)
        EngineFuzz::Fail("an unloaded bundle still loads");
    CheckRefused(stems);
    runtime.AdvanceFrames(1);
    EngineFuzz::CheckReferences();
    return 0;
}
