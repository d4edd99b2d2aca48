// SPDX-License-Identifier: MIT
// Fault drills: make one chosen host call fail, so that every failure path of the
// code built on the host can be run. Nothing fails unless a drill is armed.
#pragma once

enum host_fault_site {
    HOST_FAULT_ALLOC,      // the allocations that may fail: blocks, copies, overlays, arrays
    HOST_FAULT_PBLOCK_GET, // slapi_pblock_get
    HOST_FAULT_SITES
};

// The call at `site` after `successes` successful ones fails, once.
void host_fault_arm(host_fault_site site, int successes);
// True while an armed fault has not fired yet.
bool host_fault_pending(host_fault_site site);
void host_fault_clear();

// Used by the host itself: true when this call at `site` is to fail.
bool host_fault_take(host_fault_site site);
