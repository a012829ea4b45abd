/*
 * Scaffolding for the updater's tests: temporary folders and file helpers, a loopback HTTP server
 * run as a Python child, an in-process socket server for hand-made answers, and forked children
 * that run a job as another user or with mounts of their own. It also holds helpers for ACLs and
 * ownership, a throw-away Ed25519 signing key, and builders for tar archives and install folders.
 * A child reports back only through a pipe: its job's string is written once, read by the parent
 * until end-of-file, and the exit status decides whether that text counts. Archive layouts are
 * plain vectors of Member that withMode, withBinALink and withoutBuild rewrite before writeArchive
 * or makeInstallation turns them into files. The classes release what they hold in their
 * destructors, so each object's life bounds its process, thread, descriptor or key.
 */
#include "tests/update/UpdateTestSupport.h"

#include <archive.h>
#include <archive_entry.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

// The process environment, handed unchanged to the spawned server by posix_spawn.
extern char** environ;

namespace n5::testkit
{

TempFolder::TempFolder()
{
    auto pattern = (fs::temp_directory_path() / "n5-update-test-XXXXXX").string();

    // mkdtemp replaces the trailing XXXXXX in place inside the string's buffer and creates the
    // folder, so `pattern` already holds the final name when it returns.
    if (::mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("no temporary folder");

    folder = pattern;
}

TempFolder::~TempFolder()
{
    // The error_code overloads are used throughout so that the destructor never throws, even when
    // the folder is already gone.
    std::error_code ignored;
    // Anything a test made read-only is ours to remove.
    for (auto it = fs::recursive_directory_iterator (folder, ignored); it != fs::recursive_directory_iterator(); it.increment (ignored))
        if (it->is_directory (ignored) && ! it->is_symlink (ignored))
            fs::permissions (it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);

    // The permissions loop above must run first: remove_all cannot delete entries inside a folder
    // that lacks owner write or execute.
    fs::remove_all (folder, ignored);
}

// Missing parent folders are created, and an existing file is truncated and replaced.
void writeFile (const fs::path& file, const std::string& contents)
{
    fs::create_directories (file.parent_path());
    std::ofstream out (file, std::ios::binary | std::ios::trunc);
    out << contents;
}

std::string readFile (const fs::path& file)
{
    // A missing or unreadable file yields an empty string rather than an error, because the stream
    // iterators start out equal.
    std::ifstream in (file, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

std::vector<std::string> namesIn (const fs::path& folder)
{
    std::vector<std::string> names;

    for (const auto& entry : fs::directory_iterator (folder))
        names.push_back (entry.path().filename().string());

    // Sorted so that callers can compare against a fixed list whatever order the directory gives.
    std::sort (names.begin(), names.end());
    return names;
}

std::vector<std::string> snapshot (const fs::path& folder)
{
    std::vector<std::string> lines;

    // By default the iterator does not descend into symlinked folders, so only the link itself is
    // recorded, never what it points to.
    for (const auto& entry : fs::recursive_directory_iterator (folder))
    {
        auto line = entry.path().lexically_relative (folder).string();
        const auto status = fs::symlink_status (entry.path());
        // The type and permissions go in as the enums' integer values; a regular file "a.txt" with
        // mode 0644 holding "hi" becomes "a.txt 1 420 hi".
        line += " " + std::to_string (static_cast<int> (status.type())) + " " + std::to_string (static_cast<int> (status.permissions()));

        if (entry.is_symlink())
            line += " -> " + fs::read_symlink (entry.path()).string();
        else if (entry.is_regular_file())
            line += " " + readFile (entry.path());

        lines.push_back (line);
    }

    // Sorting makes two snapshots of equal trees compare equal regardless of iteration order.
    std::sort (lines.begin(), lines.end());
    return lines;
}

bool waitUntil (const std::function<bool()>& condition, std::chrono::seconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;

    // The condition is checked before the clock, so one that already holds returns true even with
    // a zero deadline.
    while (! condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;

        // A check every 20 ms; past the deadline one further failed check returns false.
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }

    return true;
}

//==============================================================================
LoopbackServer::LoopbackServer (const fs::path& root, bool tls)
    : secure (tls)
{
    // Two pipes: the child's standard input (`input` keeps its write end) and its standard output,
    // read for the port.
    std::array<int, 2> toServer {}, fromServer {};

    // Both pipes are close-on-exec so only the dup2 copies on descriptors 0 and 1 reach the
    // server; dup2 clears that flag on the new descriptors.
    if (::pipe2 (toServer.data(), O_CLOEXEC) != 0 || ::pipe2 (fromServer.data(), O_CLOEXEC) != 0)
        throw std::runtime_error ("no pipes");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_adddup2 (&actions, toServer[0], 0);
    posix_spawn_file_actions_adddup2 (&actions, fromServer[1], 1);

    // The script path is a string literal joined at compile time; root is the folder served.
    std::vector<std::string> arguments { "/usr/bin/python3", N5_UPDATE_TEST_DIR "/serve.py", root.string() };

    if (tls)
        arguments.insert (arguments.end(), { "--tls", certificateFolder.path().string() });

    std::vector<char*> argv;

    for (auto& a : arguments)
        argv.push_back (a.data());

    argv.push_back (nullptr);
    // posix_spawn takes argv[0] as an absolute path, with no PATH search; a nonzero result is
    // checked only after the descriptors below are tidied.
    const int started = posix_spawn (&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy (&actions);
    ::close (toServer[0]);
    ::close (fromServer[1]);
    // Closing the child's pipe ends in this process matters: otherwise a read of the output would
    // never see end-of-file when the server exits.
    input = toServer[1];

    if (started != 0)
        throw std::runtime_error ("the server did not start");

    // The port, as soon as it listens.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);

    // Reads in one-second polls until a newline arrives, 30 seconds pass, or the server closes its
    // output (a read of zero or an error ends it).
    while (line.find ('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
    {
        pollfd watch { fromServer[0], POLLIN, 0 };

        if (::poll (&watch, 1, 1000) > 0)
        {
            std::array<char, 64> buffer {};
            const auto got = ::read (fromServer[0], buffer.data(), buffer.size());

            if (got <= 0)
                break;

            line.append (buffer.data(), static_cast<std::size_t> (got));
        }
    }

    ::close (fromServer[0]);
    // atoi stops at the newline; no line at all, or text without leading digits, gives 0 and the
    // throw below.
    listeningPort = std::atoi (line.c_str());

    if (listeningPort <= 0)
        throw std::runtime_error ("the server gave no port");
}

LoopbackServer::~LoopbackServer()
{
    ::close (input);

    // Closing `input` gives the server end-of-file on its standard input; the child gets up to ten
    // seconds to exit before it is killed and reaped.
    if (! waitUntil ([this] { return ::waitpid (child, nullptr, WNOHANG) == child; },
                     std::chrono::seconds (10)))
    {
        ::kill (child, SIGKILL);
        ::waitpid (child, nullptr, 0);
    }
}

std::string LoopbackServer::url (const std::string& path) const
{
    return (secure ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string (listeningPort) + path;
}

std::string LoopbackServer::certificate() const
{
    // The same folder that was passed to the server with --tls.
    return secure ? (certificateFolder.path() / "cert.pem").string() : std::string();
}

//==============================================================================
ThreadServer::ThreadServer (std::function<void (const Send&)> answer, std::chrono::seconds limit)
    : end (std::chrono::steady_clock::now() + limit)
{
    // The port is left at zero, so bind lets the kernel choose a free one, and getsockname below
    // reads back which.
    listener = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    socklen_t size = sizeof (address);

    if (listener < 0 || ::bind (listener, reinterpret_cast<sockaddr*> (&address), size) != 0 || ::listen (listener, 8) != 0 || ::getsockname (listener, reinterpret_cast<sockaddr*> (&address), &size) != 0)
        throw std::runtime_error ("the thread server did not start");

    listeningPort = ntohs (address.sin_port);
    // The thread starts last, once listener, end and listeningPort are all set, because serve
    // reads them from the other thread.
    thread = std::thread ([this, answer = std::move (answer)] { serve (answer); });
}

ThreadServer::~ThreadServer()
{
    // serve checks `stopping` between 50 ms polls and inside Send, so join returns soon after
    // unless `answer` itself blocks elsewhere.
    stopping = true;
    thread.join();
    ::close (listener);
}

std::string ThreadServer::url (const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string (listeningPort) + path;
}

void ThreadServer::serve (const std::function<void (const Send&)>& answer)
{
    // Shared by the accept loop and Send: either the destructor asked to stop or the limit given
    // to the constructor has passed.
    const auto timeIsUp = [this] { return stopping || std::chrono::steady_clock::now() >= end; };

    while (! timeIsUp())
    {
        pollfd watch { listener, POLLIN, 0 };

        // The short poll keeps the loop responsive to timeIsUp instead of blocking in accept.
        if (::poll (&watch, 1, 50) <= 0)
            continue;

        const int connection = ::accept4 (listener, nullptr, nullptr, SOCK_CLOEXEC);

        if (connection < 0)
            continue;

        // The request itself is not read beyond what arrives at once.
        std::array<char, 4096> request {};
        pollfd incoming { connection, POLLIN, 0 };

        // Waits up to five seconds for a request and takes at most 4096 bytes of it in one recv;
        // `answer` never sees those bytes.
        if (::poll (&incoming, 1, 5000) > 0)
            (void) ::recv (connection, request.data(), request.size(), 0);

        // Each chunk is sent in a loop that can end early; `answer` should stop writing once Send
        // returns false.
        answer ([&] (std::string_view bytes) {
            while (! bytes.empty())
            {
                if (timeIsUp())
                {
                    // Set only when the limit ran out, not when the destructor stopped the server,
                    // and never cleared once set.
                    outlasted = outlasted || ! stopping;
                    return false;
                }

                pollfd writable { connection, POLLOUT, 0 };

                if (::poll (&writable, 1, 50) <= 0)
                    continue;

                // MSG_NOSIGNAL turns a vanished client into an EPIPE error instead of a SIGPIPE;
                // MSG_DONTWAIT keeps send from blocking past the timeIsUp checks.
                const auto sent = ::send (connection, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);

                if (sent < 0 && errno != EAGAIN && errno != EINTR)
                    return false;

                // A would-block or interrupted send counts as zero bytes sent; e.g. 10000 bytes
                // with 4096 sent leaves 5904 for the next pass.
                bytes.remove_prefix (static_cast<std::size_t> (std::max<ssize_t> (sent, 0)));
            }

            return true;
        });

        ::close (connection);
    }
}

//==============================================================================
bool canSwitchUsers()
{
    // Only an effective user id of 0 counts; other capabilities are not looked at.
    return ::geteuid() == 0;
}

namespace
{
// An exit code kept apart from 0 (job done, written in full) and 1 (short write), so result can
// tell a failed prepare from a failed job.
constexpr int notPrepared = 3;
} // namespace

Child::Child (const std::function<bool()>& prepare, const std::function<std::string()>& job)
{
    std::array<int, 2> ends {};

    if (::pipe2 (ends.data(), O_CLOEXEC) != 0)
        throw std::runtime_error ("no pipe");

    // After fork the child runs `prepare` and `job` on a copy of this process, and _exit skips
    // destructors and atexit handlers that belong to the parent's state.
    child = ::fork();

    if (child == 0)
    {
        ::close (ends[0]);

        if (! prepare())
            ::_exit (notPrepared);

        const auto said = job();
        // One write of the whole result; it may block until the parent reads, since a pipe holds
        // only so much.
        const auto written = ::write (ends[1], said.data(), said.size());
        ::_exit (written == static_cast<ssize_t> (said.size()) ? 0 : 1);
    }

    ::close (ends[1]);
    // The parent keeps only the read end; with the write end closed here, a read sees end-of-file
    // once the child exits.
    output = ends[0];
}

// Without root, prepare succeeds at once and the job runs as this user; with root, groups are
// dropped and the group id set before setuid, since after giving up root neither is allowed.
Child::Child (uid_t uid, const std::function<std::string()>& job)
    : Child ([uid] { return ! canSwitchUsers() || (::setgroups (0, nullptr) == 0 && ::setgid (uid) == 0 && ::setuid (uid) == 0); }, job)
{
}

Child::~Child()
{
    // Reaps the child, so none is left as a zombie when the object goes.
    kill();
}

void Child::kill()
{
    // Both fields are reset to -1, so a second call, or the destructor after kill, does nothing.
    if (child > 0)
    {
        ::kill (child, SIGKILL);
        ::waitpid (child, nullptr, 0);
        child = -1;
    }

    if (output >= 0)
        ::close (std::exchange (output, -1));
}

std::optional<std::string> Child::result (std::optional<std::chrono::seconds> deadline)
{
    // Without a deadline `end` is unused: poll then waits with no timeout.
    const auto end = std::chrono::steady_clock::now() + deadline.value_or (std::chrono::seconds (0));
    std::string said;
    std::array<char, 4096> buffer {};

    while (output >= 0)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (end - std::chrono::steady_clock::now());

        // With a deadline the child is killed once it runs out; e.g. a two-second deadline on a
        // job that sleeps ten gives nothing after about two seconds.
        if (deadline && left.count() <= 0)
        {
            kill();
            return std::nullopt;
        }

        pollfd watch { output, POLLIN, 0 };
        const int ready = ::poll (&watch, 1, deadline ? static_cast<int> (left.count()) : -1);

        // A poll timeout loops back so the deadline check above runs again; an interrupted poll is
        // retried.
        if (ready == 0 || (ready < 0 && errno == EINTR))
            continue;

        const auto got = ::read (output, buffer.data(), buffer.size());

        if (got < 0 && errno == EINTR)
            continue;

        // End-of-file (the child closed its write end, normally by exiting) ends the loop; so does
        // a read error other than EINTR.
        if (got <= 0)
            break;

        said.append (buffer.data(), static_cast<std::size_t> (got));
    }

    // A child already ended by kill() has no status left to collect.
    if (child <= 0)
        return std::nullopt;

    ::close (std::exchange (output, -1));
    int status = -1;
    ::waitpid (std::exchange (child, -1), &status, 0);

    // prepare failed, so the job never ran.
    if (WIFEXITED (status) && WEXITSTATUS (status) == notPrepared)
        return std::nullopt;

    // Any other exit, including a short write or a signal, marks the text read so far with a
    // failure prefix rather than dropping it.
    return WIFEXITED (status) && WEXITSTATUS (status) == 0 ? said : "the child failed: " + said;
}

namespace
{
bool writeTo (const char* file, const std::string& text)
{
    const int out = ::open (file, O_WRONLY | O_CLOEXEC);
    // True only when the whole text went out in one write.
    const bool wrote = out >= 0 && ::write (out, text.data(), text.size()) == static_cast<ssize_t> (text.size());

    if (out >= 0)
        ::close (out);

    return wrote;
}

// As `unshare -Urm` does: this user as root of a user namespace of its own, so that it may mount.
bool enterUserNamespace()
{
    const auto uid = ::geteuid();
    const auto gid = ::getegid();

    // The setgroups file must say "deny" before an unprivileged process may write gid_map; each
    // map turns id 0 inside into this process's id outside, one id long.
    return ::unshare (CLONE_NEWUSER | CLONE_NEWNS) == 0 && writeTo ("/proc/self/setgroups", "deny") && writeTo ("/proc/self/uid_map", "0 " + std::to_string (uid) + " 1") && writeTo ("/proc/self/gid_map", "0 " + std::to_string (gid) + " 1");
}
} // namespace

std::string runAs (uid_t uid, const std::function<std::string()>& job)
{
    if (! canSwitchUsers())
        return job();

    return Child (uid, job).result (std::nullopt).value_or ("could not switch users");
}

std::optional<std::string> withOwnMounts (const std::function<std::string()>& job)
{
    // Root needs only the mount namespace (which works with the thread sanitizer's own thread
    // running, as a new user namespace does not); anyone else, a user namespace too.
    const auto prepare = [] {
        // Recursive private propagation keeps mounts made by the job from reaching the parent's
        // namespace.
        return (::unshare (CLONE_NEWNS) == 0 || enterUserNamespace()) && ::mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    };

    return Child (prepare, job).result (std::nullopt);
}

bool bindMount (const fs::path& from, const fs::path& to)
{
    // A plain bind mount, not recursive: mounts below `from` are not carried along.
    return ::mount (from.c_str(), to.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

bool setAcl (const fs::path& path, const std::vector<AclEntry>& entries)
{
    std::string bytes;
    // Writes `value` low byte first in `size` bytes; put (0x0102, 2) appends the bytes 0x02 then
    // 0x01.
    const auto put = [&] (std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char> ((value >> (8 * i)) & 0xff);
    };

    // The header word, value 2, comes first in four bytes; then each entry takes eight: tag,
    // permissions, id.
    put (2, 4);

    for (const auto& entry : entries)
    {
        put (entry.tag, 2);
        put (entry.permissions, 2);
        put (entry.id, 4);
    }

    const int folder = ::open (path.c_str(), O_RDONLY | O_CLOEXEC);
    // Flags 0 create the attribute or replace an existing one.
    const int set = folder < 0 ? -1 : ::fsetxattr (folder, "system.posix_acl_access", bytes.data(), bytes.size(), 0);
    // errno is read right away, before close can change it; it matters only when `set` is not 0.
    const int error = errno;

    if (folder >= 0)
        ::close (folder);

    // ENOTSUP (no ACL support) gives false; any other failure throws with the system's message.
    if (set != 0 && error != ENOTSUP)
        throw std::runtime_error ("could not set an ACL: " + std::string (std::strerror (error)));

    return set == 0;
}

void giveTo (const fs::path& folder, uid_t uid)
{
    // Without root nothing changes ownership.
    if (! canSwitchUsers())
        return;

    ::lchown (folder.c_str(), uid, uid);

    // The folder itself is handled above because the iterator yields only what lies under it;
    // lchown changes links themselves, not their targets.
    for (const auto& entry : fs::recursive_directory_iterator (folder))
        ::lchown (entry.path().c_str(), uid, uid);
}

int closedPort()
{
    const int s = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    socklen_t size = sizeof (address);
    ::bind (s, reinterpret_cast<sockaddr*> (&address), size);
    ::getsockname (s, reinterpret_cast<sockaddr*> (&address), &size);
    ::close (s); // bound, never listening, now closed: connections are refused
    return ntohs (address.sin_port);
}

//==============================================================================
SigningKey::SigningKey()
    : key (EVP_PKEY_Q_keygen (nullptr, nullptr, "ED25519"))
{
    if (key == nullptr)
        throw std::runtime_error ("no key");
}

SigningKey::~SigningKey()
{
    // The key came from EVP_PKEY_Q_keygen and is stored as void* so the header need not include
    // OpenSSL.
    EVP_PKEY_free (static_cast<EVP_PKEY*> (key));
}

std::string SigningKey::publicBase64() const
{
    // An Ed25519 public key is 32 raw bytes.
    update::Bytes raw (32);
    std::size_t size = raw.size();
    EVP_PKEY_get_raw_public_key (static_cast<EVP_PKEY*> (key), raw.data(), &size);
    return update::encodeBase64 (raw);
}

std::string SigningKey::signatureFile (const std::string& bytes) const
{
    // An Ed25519 signature is 64 bytes; Ed25519 takes no separate digest, hence the null digest
    // and the one-shot EVP_DigestSign.
    update::Bytes signature (64);
    std::size_t size = signature.size();
    auto* context = EVP_MD_CTX_new();
    EVP_DigestSignInit (context, nullptr, nullptr, nullptr, static_cast<EVP_PKEY*> (key));
    EVP_DigestSign (context, signature.data(), &size, reinterpret_cast<const unsigned char*> (bytes.data()), bytes.size());
    EVP_MD_CTX_free (context);

    // The key id comes from the public half in the same base64 form publicBase64 gives, so the
    // file names this key.
    const auto publicKey = update::UpdateKey::fromBase64 (publicBase64());
    return publicKey->keyId() + "\n" + update::encodeBase64 (signature) + "\n";
}

void SigningKey::sign (const fs::path& file) const
{
    // The signature sits beside the file, e.g. "update.tar.xz" gets "update.tar.xz.sig".
    writeFile (file.string() + ".sig", signatureFile (readFile (file)));
}

//==============================================================================
void writeArchive (const fs::path& file, const std::vector<Member>& members, Packing packing)
{
    auto* out = archive_write_new();
    // Packing::tar adds no filter below, so it writes an uncompressed archive.
    archive_write_set_format_pax_restricted (out);

    if (packing == Packing::tarXz)
        archive_write_add_filter_xz (out);
    else if (packing == Packing::tarGz)
        archive_write_add_filter_gzip (out);

    archive_write_open_filename (out, file.c_str());

    for (const auto& member : members)
    {
        auto* entry = archive_entry_new();
        archive_entry_set_pathname (entry, member.path.c_str());
        archive_entry_set_perm (entry, static_cast<mode_t> (member.mode));

        switch (member.kind)
        {
            case Member::Kind::file:
                archive_entry_set_filetype (entry, AE_IFREG);
                archive_entry_set_size (entry, static_cast<la_int64_t> (member.contents.size()));
                break;
            case Member::Kind::folder:
                archive_entry_set_filetype (entry, AE_IFDIR);
                break;
            case Member::Kind::symlink:
                archive_entry_set_filetype (entry, AE_IFLNK);
                archive_entry_set_symlink (entry, member.contents.c_str());
                break;
            case Member::Kind::hardlink:
                // A hard link is written as a regular entry naming its target, with no data of its
                // own.
                archive_entry_set_filetype (entry, AE_IFREG);
                archive_entry_set_hardlink (entry, member.contents.c_str());
                break;
            case Member::Kind::fifo:
                archive_entry_set_filetype (entry, AE_IFIFO);
                break;
            case Member::Kind::sparse:
                archive_entry_set_filetype (entry, AE_IFREG);
                archive_entry_set_size (entry, static_cast<la_int64_t> (member.size));
                // One data region at the end: a size of 1000 with contents "abc" gives a hole over
                // bytes 0 to 996 and data at 997 to 999.
                archive_entry_sparse_add_entry (entry, static_cast<la_int64_t> (member.size - member.contents.size()), static_cast<la_int64_t> (member.contents.size()));
                break;
        }

        archive_write_header (out, entry);

        // Only files and sparse files carry data; for a sparse member the contents bytes fill its
        // single data region.
        if (member.kind == Member::Kind::file || member.kind == Member::Kind::sparse)
            archive_write_data (out, member.contents.data(), member.contents.size());

        archive_entry_free (entry);
    }

    archive_write_close (out);
    archive_write_free (out);
}

std::vector<Member> installMembers (const std::string& name, const std::string& identifier, const std::string& build,
                                    const std::string& updateKey)
{
    // The short version derives from the build: build "7" gives "1.7", and the program script
    // carries "# build 7".
    const nlohmann::json bundle { { "identifier", identifier }, { "shortVersion", "1." + build }, { "build", build }, { "updateKey", updateKey } };

    // The install folder comes first and each folder before what it holds; withBinALink relies on
    // front() being the install folder.
    return {
        { name, Member::Kind::folder, "", 0755 },
        { name + "/bundle.json", Member::Kind::file, bundle.dump(), 0644 },
        { name + "/bin", Member::Kind::folder, "", 0755 },
        { name + "/bin/n5-test-app", Member::Kind::file, "#!/bin/sh\n# build " + build + "\n", 0755 },
        { name + "/bin/n5-swap", Member::Kind::file, "#!/bin/sh\n", 0755 },
    };
}

std::vector<Member> withMode (std::vector<Member> members, const std::string& path, int mode)
{
    // Every member with that exact path changes; with no match the list comes back unchanged.
    for (auto& member : members)
        if (member.path == path)
            member.mode = mode;

    return members;
}

std::vector<Member> withBinALink (std::vector<Member> members)
{
    const auto bin = members.front().path + "/bin";

    // With name "App", "App/bin" becomes "App/real" and "App/bin/n5-swap" becomes
    // "App/real/n5-swap"; requiring the "/" leaves a path such as "App/binary" alone.
    for (auto& member : members)
        if (member.path == bin || member.path.starts_with (bin + "/"))
            member.path = members.front().path + "/real" + member.path.substr (bin.size());

    // The link target "real" is relative, so it resolves beside bin wherever the folder is
    // extracted; the link takes the default mode.
    members.push_back ({ bin, Member::Kind::symlink, "real" });
    return members;
}

std::vector<Member> withoutBuild (std::vector<Member> members)
{
    for (auto& member : members)
    {
        if (member.path.ends_with ("/bundle.json"))
        {
            // Every bundle.json in the list is parsed, stripped of "build" and written back.
            auto bundle = nlohmann::json::parse (member.contents);
            bundle.erase ("build");
            member.contents = bundle.dump();
        }
    }

    return members;
}

void writeHole (const fs::path& file, std::uint64_t bytes)
{
    // Extending an empty file with resize_file adds zeros that a file system with sparse files
    // keeps as a hole, allocating no blocks.
    writeFile (file, "");
    fs::resize_file (file, bytes);
}

HollinUpdate::Installation makeInstallation (const fs::path& folder, const std::string& identifier, const std::string& build,
                                             const std::string& updateKey)
{
    // Member paths begin with the folder's own name, so they are resolved against its parent; a
    // folder "/tmp/x/App" puts "App/bin" at "/tmp/x/App/bin".
    for (const auto& member : installMembers (folder.filename().string(), identifier, build, updateKey))
    {
        const auto path = folder.parent_path() / member.path;

        if (member.kind == Member::Kind::folder)
            fs::create_directories (path);
        else
            writeFile (path, member.contents);

        // Modes replace whatever permissions the new folder or file got by default.
        fs::permissions (path, static_cast<fs::perms> (member.mode));
    }

    return *HollinUpdate::installationOf (folder / "bin" / "n5-test-app");
}

} // namespace n5::testkit
