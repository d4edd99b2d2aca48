// SPDX-License-Identifier: MIT
// at_quick_exit for the 32-bit LSB programs that load modules through GModule. glibc 2.3.4
// had no quick_exit: on such a library there is nothing a module could end the run with, and
// nothing to register. A newer C library has it, and modules built against it may call it;
// the handler then goes to that library's own registry, found at run time, since the era's
// interface has no name to link it by. Defining the name here keeps the static at_quick_exit
// of today's C library (which imports __cxa_at_quick_exit@GLIBC_2.10) out of the link.
#include <gmodule.h>

#include <stdlib.h>

extern void *__dso_handle __attribute__((weak));

// The C library's header declares it for C++ under its plain name; this is that function.
int at_quick_exit(void (*handler)(void)) noexcept {
    GModule *self = g_module_open(nullptr, G_MODULE_BIND_LAZY);
    gpointer found = nullptr;
    bool known = self != nullptr && g_module_symbol(self, "__cxa_at_quick_exit", &found);
    if (self != nullptr) {
        g_module_close(self);
    }
    if (!known) {
        return 0;
    }
    auto register_handler = reinterpret_cast<int (*)(void (*)(void *), void *)>(found);
    return register_handler(reinterpret_cast<void (*)(void *)>(handler),
                            &__dso_handle == nullptr ? nullptr : __dso_handle);
}
