#include "manual/FieldManualFigures.h"

namespace n5
{

std::unique_ptr<juce::Component> makeFieldManualFigure (const juce::String&)
{
    return nullptr;
}

} // namespace n5
