/*
 * Loads the manual's four compiled-in typefaces on first use and hands out fonts made from them at
 * a requested size. A static weak pointer tracks the shared set of face slots, so the set lives
 * only while some shared_ptr from faces() is held: through keep(), or briefly during a call. Once
 * every holder lets go, the next call starts a fresh, empty set, and each face loads again when
 * first asked for.
 */
#include "manual/HollinManualType.h"

#include "design/Typography.h"

#include <N5Resources.h>

#include <array>

namespace n5::HollinManualType
{

namespace
{

// Indexes both the face slots and the table of embedded files, so the two must list faces in the
// same order.
enum Face
{
    serifRegular,
    serifItalic,
    serifBold,
    systemHeavy,
    faceCount
};

struct Faces
{
    std::array<Fonts::Face, faceCount> faces;
};

std::shared_ptr<Faces> faces()
{
    // Shared while anyone holds it: a font keeps its own typeface, so dropping the set only
    // stops new fonts from reusing the loaded ones.
    static std::weak_ptr<Faces> shared;
    auto held = shared.lock();

    if (held == nullptr)
    {
        held = std::make_shared<Faces>();
        shared = held;
    }

    return held;
}

Fonts::Face typeface (Face face)
{
    using namespace N5Resources;
    static const std::array<std::pair<const char*, int>, faceCount> files {
        std::pair { P052Roman_otf, P052Roman_otfSize },
        std::pair { P052Italic_otf, P052Italic_otfSize },
        std::pair { P052Bold_otf, P052Bold_otfSize },
        std::pair { InterExtraBold_otf, InterExtraBold_otfSize },
    };

    auto held = faces();
    auto& slot = held->faces[(std::size_t) face];

    // An empty slot means this set has not loaded the face yet, so each face loads at most once
    // per set.
    if (slot.typeface == nullptr)
    {
        const auto [data, size] = files[(std::size_t) face];
        slot = Fonts::load ({ data, (std::size_t) size });
    }

    return slot;
}

} // namespace

juce::Font serif (float points, Serif style)
{
    const auto face = style == Serif::italic ? serifItalic : style == Serif::bold ? serifBold
                                                                                  : serifRegular;
    return Fonts::at (typeface (face), points);
}

juce::Font heavy (float points, float tracking)
{
    return Fonts::at (typeface (systemHeavy), points, tracking);
}

std::shared_ptr<void> keep()
{
    return faces();
}

} // namespace n5::HollinManualType
