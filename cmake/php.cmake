# SPDX-License-Identifier: MIT
# PHP 8.2 extensions, built against the interpreter's own headers only (the
# root, main/, Zend/, TSRM/; never the bundled extensions' headers).
#
#   vardel_php_extension(TARGET SOURCES file... [FLAGS flag...] [OUTPUT_NAME name]
#                        [OUTPUT_DIRECTORY dir] [LIBRARIES lib...] [DEFINITIONS def...])
#       a loadable extension TARGET (file OUTPUT_NAME.so, default TARGET.so);
#       the macro VARDEL_VERSION holds the packages' version for its module entry.
#   vardel_php_flags(TARGET PUBLIC|PRIVATE flag...)
#       the headers and flags of an extension, for object libraries shared by two.
#   vardel_php_arginfo_test(NAME STUB file.stub.php)
#       a test that regenerates NAME_arginfo.h, committed beside the stub, with
#       PHP's gen_stub.php and fails when it differs from the committed one.
#   vardel_php_phpize_test(NAME)
#       a test building and testing the current folder's extension with phpize,
#       configure, make and make test, as PHP developers do, from its config.m4.
#   vardel_php_phpt(NAME DIRECTORY dir EXTENSIONS file... [ENV NAME=value...])
#       a test running every .phpt file of dir through PHP's run-tests.php, on a
#       copy of dir's parent folder (helpers there are shared); a run in which
#       nothing passed fails.
include_guard(GLOBAL)

find_program(PHP_CONFIG NAMES php-config8.2 php-config REQUIRED)
find_program(PHP_EXECUTABLE NAMES php8.2 php REQUIRED)
find_program(PHPIZE NAMES phpize8.2 phpize REQUIRED)
execute_process(COMMAND ${PHP_CONFIG} --include-dir OUTPUT_VARIABLE php_include_dir
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${PHP_CONFIG} --extension-dir OUTPUT_VARIABLE php_extension_dir
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# The definitions PHP was built with (on 32-bit x86, its file sizes) come with its include
# options; the folders are named below, without those of the bundled extensions.
execute_process(COMMAND ${PHP_CONFIG} --includes OUTPUT_VARIABLE php_includes
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(php_includes UNIX_COMMAND "${php_includes}")
set(VARDEL_PHP_HOST_FLAGS ${php_includes} CACHE INTERNAL "")
# Cached: the guard above reads this file once, for the first folder only.
set(VARDEL_PHP_INCLUDES ${php_include_dir} ${php_include_dir}/main ${php_include_dir}/Zend
    ${php_include_dir}/TSRM CACHE INTERNAL "")
# Debian keeps PHP's build tools (gen_stub.php, run-tests.php) in build/ of
# the extension directory.
set(VARDEL_PHP_BUILD_DIR ${php_extension_dir}/build CACHE INTERNAL "")

function(vardel_php_flags target scope)
  target_include_directories(${target} SYSTEM ${scope} ${VARDEL_PHP_INCLUDES})
  vardel_host_abi(${target} "${VARDEL_PHP_HOST_FLAGS}")
  target_compile_options(${target} ${scope} ${ARGN})
  target_compile_definitions(${target} ${scope} ZEND_ENABLE_STATIC_TSRMLS_CACHE=1
                             VARDEL_VERSION="${VARDEL_VERSION}")
endfunction()

function(vardel_php_extension target)
  cmake_parse_arguments(arg "" "OUTPUT_NAME;OUTPUT_DIRECTORY" "SOURCES;FLAGS;LIBRARIES;DEFINITIONS" ${ARGN})
  if(NOT arg_OUTPUT_NAME)
    set(arg_OUTPUT_NAME ${target})
  endif()
  add_library(${target} MODULE ${arg_SOURCES})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${arg_OUTPUT_NAME})
  if(arg_OUTPUT_DIRECTORY)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${arg_OUTPUT_DIRECTORY})
  endif()
  vardel_php_flags(${target} PRIVATE ${arg_FLAGS})
  string(TOUPPER ${arg_OUTPUT_NAME} upper)
  target_compile_definitions(${target} PRIVATE COMPILE_DL_${upper} ${arg_DEFINITIONS})
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES})
endfunction()

function(vardel_php_arginfo_test name)
  cmake_parse_arguments(arg "" "STUB" "" ${ARGN})
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DPHP=${PHP_EXECUTABLE}
                   -DGEN_STUB=${VARDEL_PHP_BUILD_DIR}/gen_stub.php -DSTUB=${arg_STUB}
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name}
                   -P ${CMAKE_SOURCE_DIR}/cmake/php_arginfo_check.cmake)
endfunction()

function(vardel_php_phpize_test name)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DPHPIZE=${PHPIZE} -DPHP_CONFIG=${PHP_CONFIG}
                   -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DFOLDER=${folder}
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name}
                   -P ${CMAKE_SOURCE_DIR}/cmake/php_phpize_check.cmake)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

function(vardel_php_phpt name)
  cmake_parse_arguments(arg "" "DIRECTORY" "EXTENSIONS;ENV" ${ARGN})
  set(loads "")
  foreach(extension IN LISTS arg_EXTENSIONS)
    list(APPEND loads -d extension=${extension})
  endforeach()
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DPHP=${PHP_EXECUTABLE}
                   -DRUN_TESTS=${VARDEL_PHP_BUILD_DIR}/run-tests.php
                   -DDIRECTORY=${arg_DIRECTORY} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name}
                   "-DLOADS=${loads}"
                   -P ${CMAKE_SOURCE_DIR}/cmake/php_run_tests.cmake)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENV}")
endfunction()
