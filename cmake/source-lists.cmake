# SPDX-License-Identifier: MIT
# Lists a folder shares with its own build (config.m4, setup.py): a file of lines
# "name: item item ...", and comments after #.
#
#   vardel_read_lists(FILE prefix)
#       sets prefix_name to the items of each line "name: ..." of FILE, and
#       configures again when FILE changes.
include_guard(GLOBAL)

function(vardel_read_lists file prefix)
  file(STRINGS ${file} lines REGEX "^[a-z_]+:")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^([a-z_]+): *(.*)$" matched "${line}")
    set(name ${CMAKE_MATCH_1})
    separate_arguments(items UNIX_COMMAND "${CMAKE_MATCH_2}")
    set(${prefix}_${name} ${items} PARENT_SCOPE)
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
endfunction()
