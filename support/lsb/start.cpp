// SPDX-License-Identifier: MIT
// Program start for the LSB C library. The start file of today's C library
// hands __libc_start_main no initialiser and leaves the constructors to the
// newer entry; the era's entry runs them only through the initialiser it is
// handed. The LSB link routes the start file's call here (--wrap), and this
// passes one. (The dynamic loader runs the pre-initialisers itself.)
using main_function = int (*)(int, char **, char **);
using init_function = void (*)(int, char **, char **);
using fini_function = void (*)();

extern "C" {
extern init_function __init_array_start[];
extern init_function __init_array_end[];
void _init();
int __real___libc_start_main(main_function, int, char **, init_function, fini_function,
                             fini_function, void *);
int __wrap___libc_start_main(main_function, int, char **, init_function, fini_function,
                             fini_function, void *);
}

static void run_constructors(int argc, char **argv, char **envp) {
    _init();
    for (init_function *entry = __init_array_start; entry < __init_array_end; ++entry) {
        (*entry)(argc, argv, envp);
    }
}

int __wrap___libc_start_main(main_function main, int argc, char **argv, init_function init,
                             fini_function fini, fini_function rtld_fini, void *stack_end) {
    return __real___libc_start_main(main, argc, argv, init ? init : run_constructors, fini,
                                    rtld_fini, stack_end);
}
