/*
 * A background thread polls the descriptor, splits its bytes into lines and queues them under
 * m_Lock for TakeLines to empty. The destructor sets m_Stop and joins, which the 50 ms poll keeps
 * short. End of input or a read error ends the thread but keeps the queued lines.
 */
#include "DevConsoleReader.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace Marquee
{
DevConsoleReader::DevConsoleReader(int fd) : m_Fd(fd), m_Thread([this] { Read(); }) {}

DevConsoleReader::~DevConsoleReader()
{
    m_Stop = true;
    if (m_Thread.joinable())
        m_Thread.join();
}

std::vector<std::string> DevConsoleReader::TakeLines()
{
    std::lock_guard lock(m_Lock);
    std::vector<std::string> lines(m_Lines.begin(), m_Lines.end());
    m_Lines.clear();
    return lines;
}

void DevConsoleReader::Read()
{
    std::string pending;
    char buffer[1024];
    while (!m_Stop)
    {
        // Polled with a short wait, so that the destructor never waits on a terminal that stays silent.
        pollfd entry{m_Fd, POLLIN, 0};
        const int ready = ::poll(&entry, 1, 50);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
        {
            if (ready < 0)
                break;
            continue;
        }
        const ssize_t count = ::read(m_Fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        for (ssize_t index = 0; index < count; ++index)
        {
            const char c = buffer[index];
            // At 4096 bytes a further byte pushes the line and starts the next one; a newline
            // there just ends it, with no empty line after.
            if (c == '\n' || pending.size() >= MaxLineBytes)
            {
                std::lock_guard lock(m_Lock);
                m_Lines.push_back(std::move(pending));
                pending.clear();
                if (c == '\n')
                    continue;
            }
            pending.push_back(c);
        }
    }
    // Input may end without a newline.
    if (!pending.empty())
    {
        std::lock_guard lock(m_Lock);
        m_Lines.push_back(std::move(pending));
    }
    // Set after the last push, so a TakeLines that follows a true EndOfInput gets all that is
    // left.
    m_Ended = true;
}
} // namespace Marquee
