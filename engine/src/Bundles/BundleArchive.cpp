/*
 * Unpacks a zip held in memory into a list of named members, in two passes. The first checks each
 * member's declared size against the limits without unpacking anything; the second allocates and
 * reads the members whole. The output is assigned as the last step, so a failed call leaves it
 * untouched and gives its reason in the error string.
 */
#include "BundleArchive.h"

#include <zip.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::detail
{
const BundleArchive::Member* BundleArchive::Find(std::string_view path) const
{
    // If two members share a path, the first one is returned. The pointer holds as long as Members
    // is not changed.
    for (const Member& member : Members)
        if (member.Path == path)
            return &member;
    return nullptr;
}

namespace
{
struct ArchiveCloser
{
    // Discarding closes the archive without writing anything back, and frees the source it owns.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
} // namespace

bool ReadBundleArchive(const std::string& bytes, const AssetBundle::UnpackLimits& limits, BundleArchive& out,
                       std::string& error)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 tells libzip not to free the buffer. It is borrowed, and must outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
    if (source == nullptr)
    {
        error = std::string("the archive cannot be read: ") + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return false;
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError));
    if (archive == nullptr)
    {
        // A successful open hands the source to the archive; after a failed one it still belongs
        // to this function.
        zip_source_free(source);
        error = std::string("the archive is corrupt: ") + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return false;
    }
    zip_error_fini(&zipError);

    // Every member's declared size is checked before anything is unpacked. libzip refuses to give
    // more bytes than a member declares (its read below would not reach the end), so the declared
    // sizes bound what the archive takes in memory.
    struct Entry
    {
        zip_uint64_t Index;
        std::string Name;
        zip_uint64_t Size;
    };
    std::vector<Entry> entries;
    std::uint64_t total = 0; // never above limits.TotalBytes
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // libzip marks which fields it filled in; the name and size are used below just when their
        // flags are set.
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            (stat.valid & ZIP_STAT_NAME) == 0 || (stat.valid & ZIP_STAT_SIZE) == 0)
        {
            error = "the archive is corrupt: entry " + std::to_string(i) + " cannot be read";
            return false;
        }
        std::string name = stat.name;
        if (name.empty() || name.back() == '/')
            continue;
        // Deflate shrinks at most about 1032 to 1: a larger claim is a forged size field, refused
        // before anything is allocated for it.
        const zip_uint64_t packed = (stat.valid & ZIP_STAT_COMP_SIZE) != 0 ? stat.comp_size : bytes.size();
        // For example, 100 packed bytes may claim up to 1100 * 100 + 1024 = 111024 bytes. The
        // added 1024 leaves room for very small members.
        if (stat.size > 1100 * packed + 1024)
        {
            error = "the archive is corrupt: " + name + " claims an impossible size";
            return false;
        }
        if (stat.size > limits.MemberBytes)
        {
            error = "the archive unpacks past its limits: " + name + " unpacks to " +
                    std::to_string(stat.size) + " bytes, more than the " +
                    std::to_string(limits.MemberBytes) + " a member may hold";
            return false;
        }
        // Subtracting cannot wrap, since the total never passes the limit, while adding a huge
        // size could. With a limit of 100 and 70 used, a member of 40 is refused because 40 > 30.
        if (stat.size > limits.TotalBytes - total)
        {
            error = "the archive unpacks past its limits: its members unpack to more than the " +
                    std::to_string(limits.TotalBytes) + " bytes a bundle may hold (" + name + " passes it)";
            return false;
        }
        total += stat.size;
        entries.push_back({static_cast<zip_uint64_t>(i), std::move(name), stat.size});
    }
    // An archive of nothing but directory entries also ends here.
    if (entries.empty())
    {
        error = "the archive holds no assets";
        return false;
    }

    BundleArchive result;
    result.Members.reserve(entries.size());
    for (Entry& entry : entries)
    {
        zip_file_t* file = zip_fopen_index(archive.get(), entry.Index, 0);
        if (file == nullptr)
        {
            error = "the archive is corrupt: " + entry.Name + ": " + zip_strerror(archive.get());
            return false;
        }
        std::string data(static_cast<std::size_t>(entry.Size), '\0');
        // An error gives -1, which cannot equal the size. An empty member skips this read but
        // still goes through the end check below.
        const zip_int64_t read = data.empty() ? 0 : zip_fread(file, data.data(), data.size());
        // One more read reaches the end of the member, where libzip checks its CRC.
        char beyond = 0;
        const bool complete =
            read == static_cast<zip_int64_t>(data.size()) && zip_fread(file, &beyond, 1) == 0;
        // The message belongs to the open file, so it is copied before the file is closed.
        std::string fileError = complete ? "" : zip_file_strerror(file);
        zip_fclose(file);
        if (!complete)
        {
            error = "the archive is corrupt: " + entry.Name + ": " + fileError;
            return false;
        }
        result.Members.push_back({std::move(entry.Name), std::move(data)});
    }
    // The hash covers the packed bytes, not the unpacked members.
    result.Hash = Hash128::OfContent(bytes);
    out = std::move(result);
    return true;
}
} // namespace Engine::detail
