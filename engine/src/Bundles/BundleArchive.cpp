#include "BundleArchive.h"

#include <zip.h>

#include <memory>

namespace Engine::detail
{
const BundleArchive::Member* BundleArchive::Find(std::string_view path) const
{
    for (const Member& member : Members)
        if (member.Path == path)
            return &member;
    return nullptr;
}

namespace
{
struct ArchiveCloser
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
} // namespace

bool ReadBundleArchive(const std::string& bytes, BundleArchive& out, std::string& error)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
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
        zip_source_free(source);
        error = std::string("the archive is corrupt: ") + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return false;
    }
    zip_error_fini(&zipError);
    BundleArchive result;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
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
        if (stat.size > 1100 * packed + 1024)
        {
            error = "the archive is corrupt: " + name + " claims an impossible size";
            return false;
        }
        zip_file_t* file = zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (file == nullptr)
        {
            error = "the archive is corrupt: " + name + ": " + zip_strerror(archive.get());
            return false;
        }
        std::string data(static_cast<std::size_t>(stat.size), '\0');
        const zip_int64_t read = data.empty() ? 0 : zip_fread(file, data.data(), data.size());
        // One more read reaches the end of the member, where libzip checks its CRC.
        char beyond = 0;
        const bool complete =
            read == static_cast<zip_int64_t>(data.size()) && zip_fread(file, &beyond, 1) == 0;
        std::string fileError = complete ? "" : zip_file_strerror(file);
        zip_fclose(file);
        if (!complete)
        {
            error = "the archive is corrupt: " + name + ": " + fileError;
            return false;
        }
        result.Members.push_back({std::move(name), std::move(data)});
    }
    if (result.Members.empty())
    {
        error = "the archive holds no assets";
        return false;
    }
    result.Hash = Hash128::OfContent(bytes);
    out = std::move(result);
    return true;
}
} // namespace Engine::detail
