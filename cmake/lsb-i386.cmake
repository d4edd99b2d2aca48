# SPDX-License-Identifier: MIT
# Toolchain of the 32-bit x86 tree (make lsb): the host compiler with -m32 and
# Debian's i386 libraries. File offsets and times are 64-bit as in every 32-bit build
# (CMakeLists.txt).
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(lsb_flags "-m32 -march=i686 -U_FORTIFY_SOURCE -fno-stack-protector")
set(CMAKE_C_FLAGS_INIT "${lsb_flags}")
set(CMAKE_CXX_FLAGS_INIT "${lsb_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(VARDEL_LSB ON CACHE BOOL "32-bit LSB 3 tree")
