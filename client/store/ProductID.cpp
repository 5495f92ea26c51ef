/*
 * Reduces either accepted form of a product id to the bare id, so equality and hashing work on one
 * stored string.
 */
#include "store/ProductID.h"

#include "Engine/Application.h"

const std::string& ProductID::PRODUCT_CODE()
{
    static const std::string s_Code = Engine::Application::GetIdentifier() + ".";
    return s_Code;
}

ProductID::ProductID(std::string_view id)
{
    const std::string& code = PRODUCT_CODE();
    std::string text(id);
    for (std::size_t at = text.find(code); at != std::string::npos; at = text.find(code, at))
        text.erase(at, code.size());
    m_ID = std::move(text);
}

bool ProductID::operator==(std::string_view text) const
{
    // The size test keeps prefix and bare id from overlapping inside a shorter text.
    return text == m_ID || (text.size() == PRODUCT_CODE().size() + m_ID.size() &&
                            text.starts_with(PRODUCT_CODE()) && text.ends_with(m_ID));
}
