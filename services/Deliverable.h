#pragma once

namespace n5
{

/** Whether this code is built into the plug-in (the build defines N5_PLUGIN as 1) or the
    application. What must differ between the two is chosen when building: the settings file,
    the face's minimum size and leading inset, the launch arguments, the window sizing and the
    capture path. AudioManager::isPlugin is the one flag read at run time. */
inline constexpr bool isPluginBuild = N5_PLUGIN != 0;

} // namespace n5
