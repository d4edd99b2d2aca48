/* SPDX-License-Identifier: MIT */
/* Runs two commands alternately, many times each, and reports their mean wall
   time per run and the ratio of the first to the second.
   Usage: startup ROUNDS PROGRAM_A [ARG...] -- PROGRAM_B [ARG...] */
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>

extern char **environ;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static double run(char **argv) {
    double start = now();
    pid_t pid;
    if (posix_spawn(&pid, argv[0], NULL, NULL, argv, environ) != 0) {
        perror(argv[0]);
        exit(1);
    }
    int status;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "startup: %s did not exit with status 0\n", argv[0]);
        exit(1);
    }
    return now() - start;
}

int main(int argc, char **argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: startup ROUNDS PROGRAM_A [ARG...] -- PROGRAM_B [ARG...]\n");
        return 2;
    }
    int rounds = atoi(argv[1]);
    char **a = argv + 2;
    char **b = NULL;
    for (int i = 2; i < argc; i++) {
        if (strcmp(argv[i], "--") == 0) {
            argv[i] = NULL;
            b = argv + i + 1;
            break;
        }
    }
    if (!b || !b[0] || rounds <= 0) {
        fprintf(stderr, "startup: bad arguments\n");
        return 2;
    }
    double total_a = 0, total_b = 0;
    for (int i = 0; i < 20; i++) { /* warm the caches */
        run(a);
        run(b);
    }
    for (int i = 0; i < rounds; i++) {
        total_a += run(a);
        total_b += run(b);
    }
    printf("%-40s %8.1f us/run\n", a[0], total_a / rounds * 1e6);
    printf("%-40s %8.1f us/run\n", b[0], total_b / rounds * 1e6);
    printf("ratio %.3f (goal <= 1.3)\n", total_a / total_b);
    return 0;
}
