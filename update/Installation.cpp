/*
 * Reads an install folder's bundle.json into a Bundle and finds the install folder an executable
 * belongs to, then answers whether self-update applies and what version and build to report.
 * running() passes /proc/self/exe to installationOf, which resolves links, expects the program
 * directly under a bin/ folder, and reads the bundle one level above it. available() builds on
 * that result, an environment lookup and the bundle's update key. version() and build() give fixed
 * fallbacks when there is no installation or the member is missing.
 */
#include "update/Installation.h"

#include "update/FileText.h"
#include "update/Signature.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace n5::HollinUpdate
{
namespace
{
// A member counts only when it is present and a string, so "build": 12 reads as absent rather than
// failing the bundle.
std::optional<std::string> stringMember (const nlohmann::json& object, const char* name)
{
    const auto found = object.find (name);
    return found != object.end() && found->is_string() ? std::optional (found->get<std::string>()) : std::nullopt;
}

// Compares the path as text: "/usr" and "/usr/lib/n5" match, "/usrlocal" does not. installationOf
// hands in a canonical folder, so links are already resolved.
bool isUnderUsr (const std::filesystem::path& folder)
{
    const auto text = folder.string();
    return text == "/usr" || text.starts_with ("/usr/");
}
} // namespace

std::optional<Bundle> readBundle (const std::filesystem::path& folder)
{
    // The read is capped at 64 KiB.
    const auto text = update::readSmallFile (folder / "bundle.json", 64 * 1024);

    if (! text)
        return std::nullopt;

    // Parsed with exceptions off, so malformed text gives a discarded value instead of throwing.
    const auto json = nlohmann::json::parse (*text, nullptr, false);

    if (json.is_discarded() || ! json.is_object())
        return std::nullopt;

    const auto identifier = stringMember (json, "identifier");

    if (! identifier)
        return std::nullopt;

    // Only "identifier" is required; the other three stay empty when absent or not strings.
    return Bundle { *identifier, stringMember (json, "shortVersion"), stringMember (json, "build"), stringMember (json, "updateKey") };
}

std::optional<Installation> installationOf (const std::filesystem::path& executable)
{
    std::error_code error;
    // canonical follows every link, so a program reached through a symlink is placed by its real
    // location, and a missing file sets the error.
    const auto real = std::filesystem::canonical (executable, error);

    // For /home/u/n5/bin/N-5 the folder becomes /home/u/n5; a program outside a bin/ folder gives
    // nothing.
    if (error || real.parent_path().filename() != "bin")
        return std::nullopt;

    const auto folder = real.parent_path().parent_path();
    auto bundle = readBundle (folder);

    if (! bundle)
        return std::nullopt;

    return Installation { folder, real, std::move (*bundle) };
}

std::optional<Installation> running()
{
    return installationOf ("/proc/self/exe");
}

bool processEnvironmentHas (const char* name)
{
    return std::getenv (name) != nullptr;
}

bool available (const std::optional<Installation>& installation, const EnvironmentHas& has)
{
    if (! installation || isUnderUsr (installation->folder))
        return false;

    // Any one of these variables being set rules updating out, whatever its value.
    for (const auto* sandbox : { "APP_SANDBOX_CONTAINER_ID", "FLATPAK_ID", "SNAP", "APPIMAGE" })
        if (has (sandbox))
            return false;

    const auto& key = installation->bundle.updateKey;
    // A key that is present but does not decode also rules updating out.
    return key && update::UpdateKey::fromBase64 (*key);
}

std::string version (const std::optional<Installation>& installation)
{
    return installation ? installation->bundle.shortVersion.value_or ("?") : "?";
}

std::string build (const std::optional<Installation>& installation)
{
    // "0" is also what stage uses for an installed folder with no build.
    return installation ? installation->bundle.build.value_or ("0") : "0";
}

} // namespace n5::HollinUpdate
