#pragma once

// Marquee::DevConsoleReader: reads lines of a file descriptor (standard input) on a thread of its own
// and hands them to the main thread, which takes them once a frame. The reader never blocks a frame;
// end of input only ends the reading.
//
//   DevConsoleReader reader(0);
//   for (const std::string& line : reader.TakeLines()) ...   // each frame

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Marquee
{
class DevConsoleReader
{
public:
    explicit DevConsoleReader(int fd);
    ~DevConsoleReader();
    DevConsoleReader(const DevConsoleReader&) = delete;
    DevConsoleReader& operator=(const DevConsoleReader&) = delete;

    std::vector<std::string> TakeLines();
    bool EndOfInput() const { return m_Ended.load(); }

    // A line longer than this is cut there (the rest is read as the next line).
    static constexpr std::size_t MaxLineBytes = 4096;

private:
    void Read();

    int m_Fd;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_Ended{false};
    std::mutex m_Lock;
    std::deque<std::string> m_Lines;
    std::thread m_Thread;
};
} // namespace Marquee
