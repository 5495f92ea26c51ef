#pragma once

// MarqueeTest::FolderCopy: a copy of a folder in a fresh temporary folder of its own (tests run in
// parallel processes), with files added or replaced by the test; removed with the object.
//
//   MarqueeTest::FolderCopy tuning(std::string(MARQUEE_PACKAGE_DIR) + "/tuning");
//   tuning.Write("tutorials.json", R"({"FirstTutorial": "Tutorial_Welcome"})");
//   options.BeforeStart = [&] { QSDKTest_SetTuningFolder(tuning.Path().c_str()); };

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace MarqueeTest
{
class FolderCopy
{
public:
    explicit FolderCopy(const std::string& source)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "marquee-copy-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        m_Folder = pattern;
        std::filesystem::copy(source, m_Folder, std::filesystem::copy_options::recursive);
    }
    ~FolderCopy()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    FolderCopy(const FolderCopy&) = delete;
    FolderCopy& operator=(const FolderCopy&) = delete;

    // Writes the file at this path inside the copy (folders made as needed).
    void Write(const std::string& relativePath, const std::string& text) const
    {
        const std::filesystem::path file = m_Folder / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::string Path() const { return m_Folder.string(); }

private:
    std::filesystem::path m_Folder;
};
} // namespace MarqueeTest
