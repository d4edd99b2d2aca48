# SPDX-License-Identifier: MIT
# Builds and tests an extension as PHP developers do, phpize && ./configure &&
# make && make test, in a copy of its folder and of what its config.m4 reads
# beside it (cmake -P, from vardel_php_phpize_test in php.cmake). The copy holds
# the files git tracks or would track, so leftovers of a build in the folder
# itself do not count.
include(${CMAKE_CURRENT_LIST_DIR}/php_test_counts.cmake)
# The headers of the folders sources.txt names for config.m4 come along.
file(STRINGS ${SOURCE_DIR}/${FOLDER}/sources.txt includes REGEX "^includes:")
string(REGEX REPLACE "^includes: *" "" includes "${includes}")
separate_arguments(includes UNIX_COMMAND "${includes}")
set(headers "")
foreach(include IN LISTS includes)
  cmake_path(SET folder NORMALIZE ${FOLDER}/${include})
  list(APPEND headers ${folder}/*.h)
endforeach()
execute_process(COMMAND git -C ${SOURCE_DIR} ls-files --cached --others --exclude-standard
                        -- ${FOLDER} cmake/php-extension.m4 debian/changelog ${headers}
                RESULT_VARIABLE status OUTPUT_VARIABLE files ERROR_VARIABLE error)
if(NOT status EQUAL 0 OR NOT files)
  message(FATAL_ERROR "cannot list the files of ${SOURCE_DIR}/${FOLDER} with git: ${error}")
endif()
file(REMOVE_RECURSE ${WORK})
string(STRIP "${files}" files)
string(REPLACE "\n" ";" files "${files}")
foreach(file IN LISTS files)
  # Files deleted but not yet committed are listed too.
  if(file AND EXISTS ${SOURCE_DIR}/${file})
    get_filename_component(directory ${WORK}/${file} DIRECTORY)
    file(COPY ${SOURCE_DIR}/${file} DESTINATION ${directory})
  endif()
endforeach()

function(build_step)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK}/${FOLDER}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}: status ${status}\n${output}")
  endif()
endfunction()
build_step(${PHPIZE})
build_step(./configure --with-php-config=${PHP_CONFIG})
build_step(make -j2)
execute_process(COMMAND ${CMAKE_COMMAND} -E env NO_INTERACTION=1 make test
                WORKING_DIRECTORY ${WORK}/${FOLDER}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
vardel_php_check_counts("${status}" "${output}")
