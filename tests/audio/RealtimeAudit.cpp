/*
 * Counts, per thread and only while a RealtimeAudit is alive, heap allocations and frees, mutex
 * and rwlock acquisitions, and captures everything written to stdout and stderr. Without an
 * address sanitizer, malloc and its family are replaced by versions that count and then forward to
 * glibc's __libc_ entry points; under the sanitizer, malloc and free hooks are installed instead,
 * once, from the first audit's constructor. The pthread lock wrappers count and then forward to
 * the next definition found through dlsym. The constructor sends both output streams into one
 * non-blocking pipe and turns counting on; bytesLogged drains that pipe, and the destructor turns
 * counting off, drains once more and restores the streams.
 */
#include "tests/audio/RealtimeAudit.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <iostream>
#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC marks an address-sanitized build with __SANITIZE_ADDRESS__, while Clang reports it through
// __has_feature.
#define N5_AUDIT_THROUGH_SANITIZER_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define N5_AUDIT_THROUGH_SANITIZER_HOOKS 1
#endif
#endif

#if N5_AUDIT_THROUGH_SANITIZER_HOOKS
// The sanitizer owns the heap: replacing malloc would hand its blocks to glibc's free. It calls
// these hooks for every allocation and release instead.
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, size_t),
                                                          void (*) (const volatile void*));
#else
// glibc's own allocator entry points: the replacements below count and forward to them.
extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);
extern "C" void* __libc_memalign (size_t, size_t);
extern "C" void __libc_free (void*);
#endif

namespace
{
// Trivially initialised, so reading them never allocates.
thread_local bool auditing = false;
// The counters are thread_local, so work done on any other thread never reaches the audit's
// counts.
thread_local int allocationCount = 0;
thread_local int lockCount = 0;

// Counts only while the calling thread's auditing flag is set, so allocations made before or after
// an audit are ignored.
void noteAllocation() noexcept
{
    if (auditing)
        ++allocationCount;
}

void noteLock() noexcept
{
    if (auditing)
        ++lockCount;
}

template <typename Fn>
Fn next (std::atomic<Fn>& cache, const char* name) noexcept
{
    // The real function is looked up once with RTLD_NEXT, which skips this file's own definition,
    // and then cached. Two threads making the first call at the same moment both look it up and
    // store the same pointer.
    auto fn = cache.load (std::memory_order_acquire);
    if (fn == nullptr)
    {
        fn = reinterpret_cast<Fn> (dlsym (RTLD_NEXT, name));
        cache.store (fn, std::memory_order_release);
    }
    return fn;
}
} // namespace

#if N5_AUDIT_THROUGH_SANITIZER_HOOKS
namespace
{
void onMalloc (const volatile void*, size_t) noexcept
{
    noteAllocation();
}

// Releases are counted in the allocation total, so a single new and delete adds two.
void onFree (const volatile void*) noexcept
{
    noteAllocation();
}

void watchAllocations()
{
    // The static local installs the hooks only on the first audit, however many audits are
    // constructed later.
    [[maybe_unused]] static const int installed = __sanitizer_install_malloc_and_free_hooks (onMalloc, onFree);
}
} // namespace
#else
namespace
{
// Without the sanitizer the replacements below are always linked in, so there is nothing to
// install.
void watchAllocations()
{
}
} // namespace

extern "C"
{
    void* malloc (size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, size_t size)
    {
        noteAllocation();
        return __libc_realloc (p, size);
    }

    // free(nullptr) does nothing, so it is not counted.
    void free (void* p)
    {
        if (p != nullptr)
            noteAllocation();
        __libc_free (p);
    }

    void* memalign (size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** out, size_t alignment, size_t size)
    {
        noteAllocation();
        *out = __libc_memalign (alignment, size);
        // *out is written even on failure, and ENOMEM is returned when the aligned allocation
        // yields null.
        return *out != nullptr ? 0 : ENOMEM;
    }
}
#endif

extern "C"
{
    // Every acquisition attempt is counted before it is forwarded, including trylock and read
    // locks; unlocks are not counted.
    int pthread_mutex_lock (pthread_mutex_t* m)
    {
        static std::atomic<int (*) (pthread_mutex_t*)> real { nullptr };
        noteLock();
        return next (real, "pthread_mutex_lock") (m);
    }

    int pthread_mutex_trylock (pthread_mutex_t* m)
    {
        static std::atomic<int (*) (pthread_mutex_t*)> real { nullptr };
        noteLock();
        return next (real, "pthread_mutex_trylock") (m);
    }

    int pthread_rwlock_rdlock (pthread_rwlock_t* l)
    {
        static std::atomic<int (*) (pthread_rwlock_t*)> real { nullptr };
        noteLock();
        return next (real, "pthread_rwlock_rdlock") (l);
    }

    int pthread_rwlock_wrlock (pthread_rwlock_t* l)
    {
        static std::atomic<int (*) (pthread_rwlock_t*)> real { nullptr };
        noteLock();
        return next (real, "pthread_rwlock_wrlock") (l);
    }
}

namespace n5::testkit
{

// The streams are flushed first, so output buffered before the audit goes to the real terminal
// rather than into the pipe.
RealtimeAudit::RealtimeAudit()
{
    watchAllocations();
    std::cout.flush();
    std::cerr.flush();
    std::fflush (nullptr);

    int fds[2] {};
    // If the pipe cannot be made, nothing is redirected, pipeRead stays -1, and bytesLogged keeps
    // returning 0.
    if (pipe2 (fds, O_NONBLOCK) == 0)
    {
        pipeRead = fds[0];
        savedOut = dup (STDOUT_FILENO);
        savedErr = dup (STDERR_FILENO);
        dup2 (fds[1], STDOUT_FILENO);
        dup2 (fds[1], STDERR_FILENO);
        // Once the write end is closed, the duplicated stdout and stderr are the only writers into
        // the pipe.
        close (fds[1]);
    }

    // Counting starts only after the setup's own work, so the audit does not count itself.
    allocationCount = 0;
    lockCount = 0;
    auditing = true;
}

RealtimeAudit::~RealtimeAudit()
{
    // Counting stops before the final drain, so flushing and reading are not counted.
    auditing = false;
    bytesLogged();

    // savedOut is set only when the pipe was made, so the descriptors are restored only in that
    // case.
    if (savedOut >= 0)
    {
        dup2 (savedOut, STDOUT_FILENO);
        dup2 (savedErr, STDERR_FILENO);
        close (savedOut);
        close (savedErr);
        close (pipeRead);
    }
}

int RealtimeAudit::allocations() const noexcept
{
    return allocationCount;
}
int RealtimeAudit::locks() const noexcept
{
    return lockCount;
}

// Counting is paused while this method flushes and reads, then set back to its previous state.
// Because the pipe is non-blocking, read returns -1 once the pipe is empty and the loop ends
// instead of waiting. logged keeps growing across calls: printf("log\n") adds 4.
int RealtimeAudit::bytesLogged()
{
    const bool was = auditing;
    auditing = false;

    std::cout.flush();
    std::cerr.flush();
    std::fflush (nullptr);

    char buffer[256];
    for (ssize_t n; pipeRead >= 0 && (n = read (pipeRead, buffer, sizeof buffer)) > 0;)
        logged += static_cast<int> (n);

    auditing = was;
    return logged;
}

} // namespace n5::testkit
