#pragma once

// Counts what the audio thread must never do, on the calling thread only, while an audit is in
// scope: heap allocations and frees (malloc and its family, which operator new uses), mutex and
// rwlock acquisitions, and bytes written to stdout or stderr.

namespace n5::testkit
{

class RealtimeAudit
{
public:
    RealtimeAudit();
    ~RealtimeAudit();

    RealtimeAudit (const RealtimeAudit&) = delete;
    RealtimeAudit& operator= (const RealtimeAudit&) = delete;

    int allocations() const noexcept;
    int locks() const noexcept;

    /** Bytes written to stdout and stderr so far (by any thread). */
    int bytesLogged();

private:
    int savedOut = -1, savedErr = -1, pipeRead = -1;
    int logged = 0;
};

} // namespace n5::testkit
