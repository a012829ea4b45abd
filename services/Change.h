#pragma once

#include <utility>

namespace n5
{

/** Sets field to value and says whether that changed it, so setters repaint only on change. */
template <typename Field, typename Value>
bool changeValue (Field& field, Value&& value)
{
    if (field == value)
        return false;

    field = std::forward<Value> (value);
    return true;
}

} // namespace n5
