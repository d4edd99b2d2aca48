// SPDX-License-Identifier: MIT
// Fault drills of the host.
#include "fault.h"

namespace {
// Holds a one-shot countdown per site: host_fault_arm sets it, and host_fault_take counts calls
// down until one fails and the drill disarms itself.
struct drill {
    bool armed;
    int successes;
};
drill drills[HOST_FAULT_SITES];
} // namespace

void host_fault_arm(host_fault_site site, int successes) {
    drills[site] = drill{true, successes};
}

bool host_fault_pending(host_fault_site site) {
    return drills[site].armed;
}

void host_fault_clear() {
    for (drill &d : drills) {
        d = drill{false, 0};
    }
}

bool host_fault_take(host_fault_site site) {
    drill &d = drills[site];
    if (!d.armed) {
        return false;
    }
    // With successes at 2, the first two calls pass and the third fails.
    if (d.successes > 0) {
        d.successes--;
        return false;
    }
    d.armed = false;
    return true;
}
