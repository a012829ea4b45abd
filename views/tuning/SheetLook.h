#pragma once

#include "design/Typography.h"

namespace n5::SheetLook
{

/** The space between the sections of the browser and of the designer. */
inline constexpr float sectionSpacing = 16.0f;

/** A section's title in the browser and the designer. */
inline juce::Font titleFont()
{
    return Fonts::mono (12.0f, FontWeight::semibold, 2.5f);
}

} // namespace n5::SheetLook
