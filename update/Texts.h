#pragma once

#include <string_view>

/** Every text the updater hands back: failures are shown as they are on the update card. */
namespace n5::HollinUpdate::text
{

// The check.
inline constexpr std::string_view siteDidNotAnswer = "THE SITE DID NOT ANSWER";
inline constexpr std::string_view siteListsNo = "THE SITE LISTS NO "; // + the product, upper case
inline constexpr std::string_view couldNotReadList = "COULD NOT READ THE SITE'S LIST";
inline constexpr std::string_view noLine = "NO LINE TO THE SITE";

// The install.
// On a read-only file system, or beside which others may write.
inline constexpr std::string_view moveFirst = "MOVE THE APP INTO A FOLDER OF YOUR OWN FIRST, THEN OPEN IT FROM THERE";
inline constexpr std::string_view folderWillNotLet = "THIS FOLDER WILL NOT LET THE APP BE REPLACED";
inline constexpr std::string_view downloadDidNotFinish = "THE DOWNLOAD DID NOT FINISH";
inline constexpr std::string_view imageNotOnSite = "THE DISK IMAGE IS NOT ON THE SITE";
inline constexpr std::string_view imageWouldNotOpen = "THE DISK IMAGE WOULD NOT OPEN";
inline constexpr std::string_view imageHoldsNotThisApp = "THAT IMAGE DOES NOT HOLD THIS APP";
inline constexpr std::string_view notSealed = "THE APP IN THE IMAGE IS NOT SEALED. NOTHING WAS CHANGED";
inline constexpr std::string_view notHollins = "THE APP IN THE IMAGE IS NOT HOLLIN'S. NOTHING WAS CHANGED";
inline constexpr std::string_view nothingNewer = "THE IMAGE HOLDS NOTHING NEWER";
inline constexpr std::string_view couldNotCopy = "COULD NOT COPY THE NEW APP IN";
inline constexpr std::string_view couldNotSetUpSwap = "COULD NOT SET UP THE SWAP";
inline constexpr std::string_view couldNotStartSwap = "COULD NOT START THE SWAP";

// Hand-backs while it works; each is followed by the release's version and "…" (U+2026).
inline constexpr std::string_view bringingDown = "BRINGING DOWN ";
inline constexpr std::string_view checkingIt = "CHECKING IT\u2026";
inline constexpr std::string_view reopeningAs = "REOPENING AS ";
inline constexpr std::string_view ellipsis = "\u2026";

} // namespace n5::HollinUpdate::text
