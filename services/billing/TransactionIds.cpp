#include "TransactionIds.h"

#include <random>

namespace Services::TransactionIds
{
const std::string& ProcessTag()
{
    static const std::string tag = []
    {
        std::random_device device;
        std::uniform_int_distribution<unsigned> digit(0, 15);
        std::string text;
        for (int i = 0; i < 12; ++i)
            text += "0123456789abcdef"[digit(device)];
        return text;
    }();
    return tag;
}
} // namespace Services::TransactionIds
