#pragma once

// ConfigException: a failure about a configuration asset, with an optional inner failure.

#include <exception>
#include <stdexcept>
#include <string>

namespace Vantor
{
class ConfigException : public std::runtime_error
{
public:
    explicit ConfigException(const std::string& message) : std::runtime_error(message) {}
    ConfigException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), m_Inner(std::move(inner))
    {
    }

    const std::exception_ptr& InnerException() const { return m_Inner; }

private:
    std::exception_ptr m_Inner;
};
} // namespace Vantor
