# SPDX-License-Identifier: MIT
# Fuzz targets. Each target is one source defining LLVMFuzzerTestOneInput.
#
#   vardel_fuzz_target(NAME SOURCES file... [LIBRARIES lib...])
#
# Sources see their folder's headers. Every tree builds NAME_replay, a plain
# program that feeds each committed input
# (<folder>/fuzz/corpus/NAME and <folder>/fuzz/regressions/NAME) through the
# target once; CTest runs it, so the plain and sanitizer trees both replay them.
# A tree configured with VARDEL_FUZZ=ON (clang) also builds NAME_fuzz with libFuzzer
# and lists it in fuzz-targets.txt at the top of the tree, which scripts/fuzz reads:
# one line per target, "NAME<tab>program<tab>corpus<tab>regressions".
set(VARDEL_FUZZ_REPLAY ${CMAKE_SOURCE_DIR}/support/fuzz/replay.cpp)

function(vardel_fuzz_target name)
  # The 32-bit tree builds only the programs.
  if(VARDEL_LSB)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "SOURCES;LIBRARIES" ${ARGN})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
  set(regressions ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/regressions/${name})

  add_executable(${name}_replay ${arg_SOURCES} ${VARDEL_FUZZ_REPLAY})
  target_include_directories(${name}_replay PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_replay PRIVATE ${arg_LIBRARIES})
  add_test(NAME fuzz_replay_${name} COMMAND ${name}_replay ${corpus} ${regressions})
  set_tests_properties(fuzz_replay_${name} PROPERTIES LABELS fuzz)

  if(VARDEL_FUZZ)
    add_executable(${name}_fuzz ${arg_SOURCES})
    target_include_directories(${name}_fuzz PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name}_fuzz PRIVATE ${arg_LIBRARIES})
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY VARDEL_FUZZ_TARGETS
                 "${name}\t$<TARGET_FILE:${name}_fuzz>\t${corpus}\t${regressions}\n")
  endif()
endfunction()

# Written once every folder has added its targets.
function(vardel_fuzz_write_list)
  get_property(lines GLOBAL PROPERTY VARDEL_FUZZ_TARGETS)
  string(JOIN "" content ${lines})
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz-targets.txt CONTENT "${content}")
endfunction()
if(VARDEL_FUZZ)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vardel_fuzz_write_list)
endif()
