#include "playback/mapping_guard.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>

#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t SlotCount = 1024;

// Read by the signal handler without a lock: each slot's base is published
// after its length and cleared before the slot is reused.
struct Slot
{
    std::atomic<std::uintptr_t> base{0};
    std::atomic<std::size_t> length{0};
};

Slot g_slots[SlotCount];
std::mutex g_installMutex;
bool g_installed = false;
struct sigaction g_previous;

bool inGuardedRange(std::uintptr_t address)
{
    for (Slot& slot : g_slots) {
        const std::uintptr_t base = slot.base.load(std::memory_order_acquire);
        if (base != 0 && address >= base && address - base < slot.length.load(std::memory_order_relaxed))
            return true;
    }
    return false;
}

void onBusError(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info ? info->si_addr : nullptr);
    if (address != 0 && inGuardedRange(address)) {
        const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        void* start = reinterpret_cast<void*>(address & ~(page - 1));
        // The file ends before this page: stand in zeros for it. The faulting
        // access is retried on return and finds the page.
        if (::mmap(start, page, PROT_READ | PROT_WRITE, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) != MAP_FAILED)
            return;
    }
    if (g_previous.sa_flags & SA_SIGINFO) {
        if (g_previous.sa_sigaction) {
            g_previous.sa_sigaction(signal, info, context);
            return;
        }
    } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(signal);
        return;
    }
    // Not ours and nobody else's: die of it as the default action would.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void install()
{
    std::lock_guard<std::mutex> lock(g_installMutex);
    if (g_installed)
        return;
    struct sigaction action = {};
    action.sa_sigaction = &onBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    if (::sigaction(SIGBUS, &action, &g_previous) == 0)
        g_installed = true;
}

} // namespace

namespace MappingGuard {

bool add(void* base, std::size_t length)
{
    install();
    std::lock_guard<std::mutex> lock(g_installMutex);
    for (Slot& slot : g_slots) {
        if (slot.base.load(std::memory_order_relaxed) == 0) {
            slot.length.store(length, std::memory_order_relaxed);
            slot.base.store(reinterpret_cast<std::uintptr_t>(base), std::memory_order_release);
            return true;
        }
    }
    return false;
}

void remove(void* base)
{
    std::lock_guard<std::mutex> lock(g_installMutex);
    for (Slot& slot : g_slots) {
        if (slot.base.load(std::memory_order_relaxed) == reinterpret_cast<std::uintptr_t>(base)) {
            slot.base.store(0, std::memory_order_release);
            return;
        }
    }
}

} // namespace MappingGuard
