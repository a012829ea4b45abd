#pragma once

#include "update/Installation.h"
#include "update/Signature.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace n5::testkit
{

namespace fs = std::filesystem;

/** A fresh folder under the temporary directory, removed with its contents at the end. */
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();

    TempFolder (const TempFolder&) = delete;
    TempFolder& operator= (const TempFolder&) = delete;

    const fs::path& path() const noexcept { return folder; }

private:
    fs::path folder;
};

void writeFile (const fs::path& file, const std::string& contents);
std::string readFile (const fs::path& file);

/** Every path under a folder with its type and contents: two equal snapshots mean nothing
    changed. */
std::vector<std::string> snapshot (const fs::path& folder);

/** The names of the entries right inside a folder, sorted. */
std::vector<std::string> namesIn (const fs::path& folder);

/** Waits until the condition holds or the deadline passes; says which. */
bool waitUntil (const std::function<bool()>& condition, std::chrono::seconds deadline = std::chrono::seconds (30));

/** The loopback server of serve.py over a folder, plain or with a certificate it makes. */
class LoopbackServer
{
public:
    explicit LoopbackServer (const fs::path& root, bool tls = false);
    ~LoopbackServer();

    LoopbackServer (const LoopbackServer&) = delete;
    LoopbackServer& operator= (const LoopbackServer&) = delete;

    /** "http://127.0.0.1:PORT" + path (or https). */
    std::string url (const std::string& path) const;

    /** The server's certificate, to trust; empty for plain HTTP. */
    std::string certificate() const;

    int port() const noexcept { return listeningPort; }

private:
    TempFolder certificateFolder;
    bool secure;
    pid_t child = -1;
    int input = -1;
    int listeningPort = 0;
};

/** A server on 127.0.0.1 in a thread of the test, for answers serve.py cannot give: it accepts
    connections one after another and hands each to `answer` (which may write for as long as it
    likes, as long as send() works); it stops, with the connection under way, at the latest when
    `limit` has passed or when it goes. */
class ThreadServer
{
public:
    /** Writes to the connection; gives false once it should stop (the client went, or time is up). */
    using Send = std::function<bool (std::string_view bytes)>;

    explicit ThreadServer (std::function<void (const Send& send)> answer, std::chrono::seconds limit = std::chrono::seconds (60));
    ~ThreadServer();

    ThreadServer (const ThreadServer&) = delete;
    ThreadServer& operator= (const ThreadServer&) = delete;

    std::string url (const std::string& path) const;

    /** Whether some client stayed until the server's limit ran out. */
    bool clientOutlastedTheLimit() const noexcept { return outlasted; }

private:
    void serve (const std::function<void (const Send&)>& answer);

    int listener = -1;
    int listeningPort = 0;
    std::chrono::steady_clock::time_point end;
    std::atomic<bool> stopping { false };
    std::atomic<bool> outlasted { false };
    std::thread thread;
};

/** Users a test running as root can switch to; none of them is root or has a name. */
inline constexpr uid_t aUser = 60001;
inline constexpr uid_t anotherUser = 60002;

/** Whether this process may act as other users (it runs as root). */
bool canSwitchUsers();

/** Runs `job` as the user `uid` (its group the same number, no others) in a child process and
    gives what it returns; without the right to switch users it runs here, as this user. */
std::string runAs (uid_t uid, const std::function<std::string()>& job);

/** `job` in a child process while the test goes on. */
class Child
{
public:
    /** As the user `uid` (its group the same number, no others); as this user without the right to
        switch users. */
    Child (uid_t uid, const std::function<std::string()>& job);

    /** Once `prepare` has set the child up; it gives nothing when that failed. */
    Child (const std::function<bool()>& prepare, const std::function<std::string()>& job);

    /** Kills it when it still runs. */
    ~Child();

    Child (const Child&) = delete;
    Child& operator= (const Child&) = delete;

    /** What `job` returned once the child ended, waiting at most `deadline` (without one, as
        long as it takes); nothing when it was not prepared, or did not end in time (then it is
        killed). */
    std::optional<std::string> result (std::optional<std::chrono::seconds> deadline);

    /** Ends it at once, as the application ends when it is killed. */
    void kill();

private:
    pid_t child = -1;
    int output = -1;
};

/** Runs `job` in a child process with mounts of its own, as under `unshare -Urm` (where this
    process is root, only the mount namespace is new): what it mounts goes when it ends, and no
    one else sees it. Gives what `job` returns, or nothing when no such child can be made here. */
std::optional<std::string> withOwnMounts (const std::function<std::string()>& job);

/** Binds the folder `from` at the folder `to`; in withOwnMounts' job only. */
bool bindMount (const fs::path& from, const fs::path& to);

/** One entry of a POSIX access ACL, as the kernel keeps it. */
struct AclEntry
{
    enum Tag : std::uint16_t
    {
        owner = 0x01,
        user = 0x02,
        owningGroup = 0x04,
        group = 0x08,
        mask = 0x10,
        other = 0x20
    };

    std::uint16_t tag;
    std::uint16_t permissions; ///< read 4, write 2, execute 1
    std::uint32_t id = 0;      ///< of a named user or group
};

/** Gives a folder of ours this access ACL (entries in the kernel's order: owner, users, owning
    group, groups, mask, other). False where the file system keeps no ACLs. */
bool setAcl (const fs::path& path, const std::vector<AclEntry>& entries);

/** Hands a folder and everything under it to the user `uid` (when this process may). */
void giveTo (const fs::path& folder, uid_t uid);

/** A port on 127.0.0.1 where nothing listens. */
int closedPort();

/** A throw-away Ed25519 key pair. */
class SigningKey
{
public:
    SigningKey();
    ~SigningKey();

    SigningKey (const SigningKey&) = delete;
    SigningKey& operator= (const SigningKey&) = delete;

    /** The public half as bundle.json carries it. */
    std::string publicBase64() const;

    /** The signature file's text for these bytes: key id, base64 signature. */
    std::string signatureFile (const std::string& bytes) const;

    /** Writes file + ".sig" for the file's bytes. */
    void sign (const fs::path& file) const;

private:
    void* key = nullptr; // EVP_PKEY
};

/** One member of a test archive. */
struct Member
{
    enum class Kind
    {
        file,
        folder,
        symlink,
        hardlink,
        fifo,
        sparse ///< a file of `size` bytes: a hole, then the contents at its end
    };

    Member (std::string p, Kind k = Kind::file, std::string c = {}, int m = 0644)
        : path (std::move (p)), kind (k), contents (std::move (c)), mode (m)
    {
    }

    std::string path;
    Kind kind;
    std::string contents; ///< of a file; the target of a link
    int mode;
    std::uint64_t size = 0; ///< of a sparse file
};

enum class Packing
{
    tarXz,
    tar,
    tarGz
};

/** Writes a tar archive of the members, compressed as asked. */
void writeArchive (const fs::path& archive, const std::vector<Member>& members, Packing packing = Packing::tarXz);

/** The members of an install folder named `name` as an archive holds it. */
std::vector<Member> installMembers (const std::string& name, const std::string& identifier, const std::string& build,
                                    const std::string& updateKey);

/** The same install folder's members with the file at `path` given `mode`. */
std::vector<Member> withMode (std::vector<Member> members, const std::string& path, int mode);

/** The same install folder's members with what bin/ held in a folder "real" beside it, and bin a
    symbolic link to it: every file is where the layout asks, reached through a link. */
std::vector<Member> withBinALink (std::vector<Member> members);

/** The same install folder's members with no "build" in its bundle.json. */
std::vector<Member> withoutBuild (std::vector<Member> members);

/** A file of `bytes` bytes that takes no room on the disk (a hole): an archive bigger than any the
    updater takes, without writing it. */
void writeHole (const fs::path& file, std::uint64_t bytes);

/** Lays out an install folder with bundle.json, bin/program and bin/n5-swap. */
HollinUpdate::Installation makeInstallation (const fs::path& folder, const std::string& identifier, const std::string& build,
                                             const std::string& updateKey);

inline const std::string testIdentifier = "audio.hollin.n-5";

} // namespace n5::testkit
