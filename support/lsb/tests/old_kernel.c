// SPDX-License-Identifier: MIT
// old_kernel PROGRAM [ARGUMENT...]: runs PROGRAM as a kernel without the 64-bit
// time calls would: statx and utimensat_time64 of 32-bit processes fail with ENOSYS.
#include <errno.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <stdio.h>
#include <sys/prctl.h>
#include <unistd.h>

// Puts a seccomp filter on its own process and then turns into the given program, which keeps the
// filter across execv. Two i386 system calls get an error from the filter and never reach the
// kernel's own code.
enum { i386_statx = 383, i386_utimensat_time64 = 412 };

int main(int argc, char **argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: old_kernel PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    // Jump counts are instructions to skip: another architecture skips 3 and lands on ALLOW, while
    // a match on either number skips 2 or 1 and lands on the ENOSYS return.
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_I386, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, i386_statx, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, i386_utimensat_time64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
    };
    struct sock_fprog program = {sizeof filter / sizeof filter[0], filter};
    // Without no_new_privs, the kernel refuses a filter from an unprivileged process.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        perror("old_kernel: seccomp");
        return 2;
    }
    execv(argv[1], argv + 1);
    perror("old_kernel: exec");
    return 2;
}
