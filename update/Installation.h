#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace n5::HollinUpdate
{

/** What an install folder's bundle.json says. */
struct Bundle
{
    std::string identifier; ///< e.g. "audio.hollin.n-5"
    std::optional<std::string> shortVersion;
    std::optional<std::string> build;
    std::optional<std::string> updateKey; ///< base64 of the Ed25519 public key releases are signed with
};

/** The file name of the swap helper in an install folder's bin/. */
inline constexpr const char* swapHelperName = "n5-swap";

/** An install folder made for self-update: bundle.json, the program under bin/, the swap helper. */
struct Installation
{
    std::filesystem::path folder;     ///< absolute, no links
    std::filesystem::path executable; ///< the program under folder/bin/
    Bundle bundle;
};

/** The folder's bundle.json: an object with a string "identifier"; the other members count only
    when they are strings. Nothing when it is missing or malformed. */
std::optional<Bundle> readBundle (const std::filesystem::path& folder);

/** The install folder an executable lies in: the folder above its bin/ that holds a bundle.json. */
std::optional<Installation> installationOf (const std::filesystem::path& executable);

/** The install folder of this process's own executable, when it runs from one. */
std::optional<Installation> running();

/** Whether a process environment variable is set, whatever its value. */
using EnvironmentHas = std::function<bool (const char* name)>;

bool processEnvironmentHas (const char* name);

/** Whether updating applies to this copy: it runs from an install folder outside /usr (a
    distribution's package manager updates those), no sandbox is marked in the environment, and
    the folder carries an update key. */
bool available (const std::optional<Installation>& installation, const EnvironmentHas& has = processEnvironmentHas);

/** The running version for showing: bundle.json's "shortVersion", else "?". */
std::string version (const std::optional<Installation>& installation);

/** The running build, compared by the version rule: bundle.json's "build", else "0". */
std::string build (const std::optional<Installation>& installation);

} // namespace n5::HollinUpdate
