#include "tests/update/support/SlowResolver.h"

#include <condition_variable>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <netdb.h>

namespace {

std::mutex mutex;
std::condition_variable released;
bool isReleased = false;
int held = 0;

using GetAddrInfo = int (*)(const char *, const char *, const addrinfo *, addrinfo **);

} // namespace

int SlowResolver::Held()
{
    std::lock_guard lock(mutex);
    return held;
}

void SlowResolver::Release()
{
    std::lock_guard lock(mutex);
    isReleased = true;
    released.notify_all();
}

extern "C" int getaddrinfo(const char *node, const char *service, const addrinfo *hints, addrinfo **result)
{
    if (node && std::strcmp(node, SlowResolver::kHost) == 0) {
        std::unique_lock lock(mutex);
        ++held;
        released.wait_for(lock, std::chrono::seconds(30), [] { return isReleased; });
        --held;
        return EAI_AGAIN;
    }
    static const auto system = reinterpret_cast<GetAddrInfo>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return system(node, service, hints, result);
}
