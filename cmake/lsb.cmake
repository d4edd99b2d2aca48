# SPDX-License-Identifier: MIT
# The 32-bit LSB 3 build of the programs (make lsb, toolchain cmake/lsb-i386.cmake).
#
# Old symbol versions are bound the way LSB build environments bound them: the
# programs link against a stub libc.so.6 generated from support/lsb/libc.symbols,
# which defines only the names listed there, each at the version glibc 2.3.4
# gives it. A program can then import nothing newer, and a call to a name that is
# not listed fails the link. The newer interfaces the sources use come from
# support/lsb/compat.cpp. The sanitizer tree runs on the real C library instead
# (its runtime needs it) and keeps the compatibility unit.
set(lsb_dir ${CMAKE_SOURCE_DIR}/support/lsb)
set(lsb_stub_dir ${CMAKE_BINARY_DIR}/lsb-libc)
set(VARDEL_LSB_LOADER /lib/ld-lsb.so.3)

# The LSB library set has no libacl: install carries its own copy.
find_library(ACL_LIBRARY NAMES libacl.a REQUIRED)

add_library(lsb_compat OBJECT ${lsb_dir}/compat.cpp)
target_compile_options(lsb_compat PRIVATE -fno-exceptions -fno-rtti)

if(NOT VARDEL_SANITIZE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lsb_dir}/libc.symbols)
  file(STRINGS ${lsb_dir}/libc.symbols lsb_lines REGEX "^[^#]")
  set(stub_source "")
  set(stub_aliases "")
  set(stub_versions "")
  foreach(line IN LISTS lsb_lines)
    string(REPLACE " " ";" fields "${line}")
    list(LENGTH fields count)
    if(count LESS 2 OR count GREATER 4)
      message(FATAL_ERROR "support/lsb/libc.symbols: not \"name version [size [alias-of]]\": ${line}")
    endif()
    list(GET fields 0 name)
    list(GET fields 1 version)
    if(count EQUAL 4)
      # A second name of the same object, as in the C library: a program's copy of the one
      # is then the copy of both, which the library's own code writes through the other.
      list(GET fields 2 size)
      list(GET fields 3 target)
      string(APPEND stub_aliases "extern char ${name}[${size}] __attribute__((weak, alias(\"${target}\")));\n")
    elseif(count EQUAL 3)
      list(GET fields 2 size)
      string(APPEND stub_source "char ${name}[${size}];\n")
    else()
      string(APPEND stub_source "void ${name}(void) {}\n")
    endif()
    list(APPEND stub_versions ${version})
    string(APPEND stub_names_${version} " ${name};")
  endforeach()
  list(REMOVE_DUPLICATES stub_versions)
  set(stub_map "")
  foreach(version IN LISTS stub_versions)
    string(APPEND stub_map "${version} {${stub_names_${version}} };\n")
  endforeach()
  file(CONFIGURE OUTPUT ${lsb_stub_dir}/stub.c CONTENT "${stub_source}${stub_aliases}")
  file(CONFIGURE OUTPUT ${lsb_stub_dir}/stub.map CONTENT "${stub_map}")
  # The driver's -lc and -lm find these first. As the C library's own libc.so,
  # ours adds the static part (atexit and the like); nothing may come from libm.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -m32 -print-file-name=libc_nonshared.a
                  OUTPUT_VARIABLE libc_nonshared OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(CONFIGURE OUTPUT ${lsb_stub_dir}/libc.so
       CONTENT "GROUP ( ${lsb_stub_dir}/libc.so.6 ${libc_nonshared} )\n")
  file(CONFIGURE OUTPUT ${lsb_stub_dir}/libm.a CONTENT "!<arch>\n")

  add_library(lsb_libc SHARED ${lsb_stub_dir}/stub.c)
  set_target_properties(lsb_libc PROPERTIES OUTPUT_NAME c SUFFIX .so.6
                        LIBRARY_OUTPUT_DIRECTORY ${lsb_stub_dir})
  target_compile_options(lsb_libc PRIVATE -fno-builtin -w)
  target_link_options(lsb_libc PRIVATE -nostdlib -Wl,-soname,libc.so.6
                      -Wl,--version-script=${lsb_stub_dir}/stub.map)
  # A version moved in the list changes only the map: relink on it too.
  set_property(TARGET lsb_libc APPEND PROPERTY LINK_DEPENDS ${lsb_stub_dir}/stub.map)

  add_library(lsb_start OBJECT ${lsb_dir}/start.cpp)
  target_compile_options(lsb_start PRIVATE -fno-exceptions -fno-rtti)

  # This machine has no /lib/ld-lsb.so.3: the suites run where it is laid on.
  set(VARDEL_TEST_LAUNCHER ${lsb_dir}/with-lsb-loader)
endif()

# Called once every part is in: the ABI test reads every program the tree built.
function(vardel_lsb_abi_test)
  if(VARDEL_SANITIZE)
    return()
  endif()
  set(programs "VARDEL_TEST=$<TARGET_FILE:vardel_test>" "VARDEL_INSTALL=$<TARGET_FILE:vardel_install>")
  foreach(generator shaperscan imagescan inputscan)
    if(TARGET ${generator})
      string(TOUPPER ${generator} name)
      list(APPEND programs "VARDEL_${name}=$<TARGET_FILE:${generator}>")
    endif()
  endforeach()
  vardel_add_pytest(lsb_abi ${lsb_dir}/tests/test_abi.py
    ENV ${programs} "VARDEL_LSB_SYMBOLS=${lsb_dir}/libc.symbols")
endfunction()

add_executable(lsb_old_kernel ${lsb_dir}/tests/old_kernel.c)
add_executable(lsb_compat_check ${lsb_dir}/tests/compat_check.cpp)
target_link_libraries(lsb_compat_check PRIVATE lsb_compat)
add_test(NAME lsb_compat COMMAND lsb_compat_check)
add_test(NAME lsb_compat_old_kernel
         COMMAND lsb_old_kernel $<TARGET_FILE:lsb_compat_check> --old-kernel)
vardel_add_pytest(lsb_old_kernel ${lsb_dir}/tests/test_old_kernel.py
  ENV "VARDEL_TEST=$<TARGET_FILE:vardel_test>" "VARDEL_INSTALL=$<TARGET_FILE:vardel_install>"
      "VARDEL_OLD_KERNEL=$<TARGET_FILE:lsb_old_kernel>")

# Called by vardel_plain_program for every program of the tree.
function(vardel_lsb_program target)
  target_link_libraries(${target} PRIVATE lsb_compat)
  if(VARDEL_SANITIZE)
    return()
  endif()
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${target} PRIVATE -fno-pie)
  target_link_libraries(${target} PRIVATE lsb_start)
  add_dependencies(${target} lsb_libc)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:lsb_libc>)
  # The era's loaders look symbols up through the SysV hash table only. The C
  # library looks for _IO_stdin_used to know that the program uses today's stdio
  # records, not those of glibc 2.0; the stub does not ask for it, so it is
  # exported by name.
  target_link_options(${target} PRIVATE -no-pie -L${lsb_stub_dir} -Wl,--hash-style=both
    -Wl,--export-dynamic-symbol=_IO_stdin_used
    -Wl,--dynamic-linker=${VARDEL_LSB_LOADER} -Wl,--wrap=__libc_start_main)
endfunction()
