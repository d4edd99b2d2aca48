// SPDX-License-Identifier: MIT
// Side-by-side timing for the benchmarks: the contenders run in turn within
// each repetition, so that a slow phase of the shared machine hits them all
// alike; each is reported by its fastest and its median run.
#pragma once

#include <stdio.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <vector>

inline double now_seconds() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

struct timing {
    const char *name;
    std::vector<double> runs; // seconds

    double fastest() const {
        return *std::min_element(runs.begin(), runs.end());
    }
    double median() const {
        std::vector<double> sorted = runs;
        std::sort(sorted.begin(), sorted.end());
        size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
};

// Runs each contender once per repetition and records its time, starting each
// repetition with the next contender so that none always follows the same one;
// a contender returns the seconds its measured part took.
inline void alternate(int repetitions, const std::vector<timing *> &timings,
                      const std::vector<std::function<double()>> &contenders) {
    size_t n = contenders.size();
    for (int r = 0; r < repetitions; r++) {
        for (size_t i = 0; i < n; i++) {
            size_t which = (i + (size_t)r) % n;
            timings[which]->runs.push_back(contenders[which]());
        }
    }
}

// "label: ours min/median per unit, baseline min/median, ratio min/median (goal)".
inline void print_ratio(const char *label, const timing &ours, const timing &baseline, double scale,
                        const char *unit, double goal) {
    double ratio_min = ours.fastest() / baseline.fastest();
    double ratio_median = ours.median() / baseline.median();
    printf("%s: %s %.3f/%.3f %s, %s %.3f/%.3f %s (min/median); ratio %.3f/%.3f, goal <= %.2f: "
           "%s\n",
           label, ours.name, ours.fastest() * scale, ours.median() * scale, unit, baseline.name,
           baseline.fastest() * scale, baseline.median() * scale, unit, ratio_min, ratio_median,
           goal,
           ratio_median <= goal ? "met"
           : ratio_min <= goal  ? "met by min only"
                                : "MISSED");
    fflush(stdout);
}
