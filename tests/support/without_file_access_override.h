#pragma once

// Takes from the calling thread, for the helper's life, the two capabilities
// that let the superuser open any file (overriding the permission bits, and
// searching any folder): a test running as root then meets the permission
// checks of an ordinary user, and the system answers a forbidden open with
// EACCES as it would for that user. Capabilities belong to a thread on
// Linux, so the process's other threads keep theirs; the effective set is
// restored from the permitted set when the helper goes. For an ordinary
// user (no such capabilities) nothing changes.

#include <cstdint>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace TestSupport {

class WithoutFileAccessOverride
{
public:
    WithoutFileAccessOverride()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0; // the calling thread
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        m_read = true;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(bit(CAP_DAC_OVERRIDE) | bit(CAP_DAC_READ_SEARCH));
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WithoutFileAccessOverride()
    {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutFileAccessOverride(const WithoutFileAccessOverride&) = delete;
    WithoutFileAccessOverride& operator=(const WithoutFileAccessOverride&) = delete;

    // False when the thread could not be made to meet the permission checks
    // (it had the capabilities and kept them).
    bool holds() const
    {
        const std::uint32_t exempt = bit(CAP_DAC_OVERRIDE) | bit(CAP_DAC_READ_SEARCH);
        return m_read && (m_lowered || (m_saved[0].effective & exempt) == 0);
    }

private:
    static constexpr std::uint32_t bit(int capability) { return 1u << capability; }

    __user_cap_header_struct m_header = {};
    __user_cap_data_struct m_saved[2] = {};
    bool m_read = false;
    bool m_lowered = false;
};

} // namespace TestSupport
