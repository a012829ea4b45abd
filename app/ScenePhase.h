#pragma once

namespace n5
{

/** Where a window stands with the user, as the root view hears it from its window. */
enum class ScenePhase
{
    active,    ///< the window is the one being used
    inactive,  ///< on screen, but another window has the focus
    background ///< minimised or hidden
};

/** The phase of a window in this state: minimised or hidden wins over focus. */
constexpr ScenePhase scenePhaseOf (bool visible, bool minimised, bool focused) noexcept
{
    if (! visible || minimised)
        return ScenePhase::background;

    return focused ? ScenePhase::active : ScenePhase::inactive;
}

} // namespace n5
