// A name server that never answers, for the tests of the real program: loaded
// into it with LD_PRELOAD, it holds every lookup of a name below
// "unanswered.invalid" as a resolver whose queries are all lost would (for a
// minute, longer than any test waits), and hands every other name to the
// system's resolver.

#include <dlfcn.h>
#include <netdb.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* SilentSuffix = "unanswered.invalid";
constexpr unsigned SilenceSeconds = 60;

bool isSilent(const char* name)
{
    if (!name)
        return false;
    const std::size_t length = std::strlen(name);
    const std::size_t suffix = std::strlen(SilentSuffix);
    return length >= suffix && std::strcmp(name + length - suffix, SilentSuffix) == 0;
}

using GetAddrInfo = int (*)(const char*, const char*, const addrinfo*, addrinfo**);

} // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result)
{
    if (isSilent(node)) {
        // Said once per lookup, so that a test knows the lookup is held.
        std::fprintf(stderr, "silent resolver: holding %s\n", node);
        // sleep() returns early on a signal: the silence lasts its whole time.
        for (unsigned left = SilenceSeconds; left > 0;)
            left = sleep(left);
        return EAI_AGAIN;
    }
    static const auto next = reinterpret_cast<GetAddrInfo>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return next ? next(node, service, hints, result) : EAI_SYSTEM;
}
