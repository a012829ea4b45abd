#pragma once

#include <string>

namespace n5::update
{

/** Product keys, URL schemes and host names change case in ASCII only. */
inline std::string asciiLower (std::string text)
{
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char> (c - 'A' + 'a');

    return text;
}

inline std::string asciiUpper (std::string text)
{
    for (auto& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char> (c - 'a' + 'A');

    return text;
}

} // namespace n5::update
