/*
 * Tells whether the machine seems online, either from an answer that tests install or by scanning
 * the system's network interfaces.
 */
#include "update/OnlineTest.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace OnlineTest {
namespace {

std::function<bool()> &answer()
{
    static std::function<bool()> instance;
    return instance;
}

bool hasNetworkInterface()
{
    ifaddrs *interfaces = nullptr;
    // A failure to list interfaces counts as offline.
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool found = false;
    // The scan stops at the first interface that is up and running, has an IPv4 or IPv6 address,
    // and is not loopback.
    for (const ifaddrs *entry = interfaces; entry && !found; entry = entry->ifa_next) {
        const bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        const bool addressed = entry->ifa_addr
            && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
        found = up && addressed && !(entry->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return found;
}

} // namespace

bool IsOnline() { return answer() ? answer()() : hasNetworkInterface(); }

void SetAnswer(std::function<bool()> a) { answer() = std::move(a); }

} // namespace OnlineTest
