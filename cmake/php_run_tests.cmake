# SPDX-License-Identifier: MIT
# Runs PHP's run-tests.php over one folder of .phpt files (cmake -P, from
# vardel_php_phpt in php.cmake). run-tests.php counts a run in which every
# test skipped as a success; here it fails, since it proved nothing.
#
# run-tests.php writes its files beside the tests: it runs on a copy. The
# folder above the tests comes along, so they can share the other tests' helpers.
get_filename_component(name ${DIRECTORY} NAME)
get_filename_component(above ${DIRECTORY} DIRECTORY)
file(REMOVE_RECURSE ${WORK})
file(COPY ${above}/ DESTINATION ${WORK})
set(work ${WORK}/${name})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env NO_INTERACTION=1
          ${PHP} -n ${RUN_TESTS} -n -p ${PHP} ${LOADS} -q --show-diff --no-color ${work}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
string(REGEX MATCH "Tests passed *: *([0-9]+)" passed "${output}")
if(NOT status EQUAL 0 OR NOT CMAKE_MATCH_1 OR CMAKE_MATCH_1 EQUAL 0)
  message(FATAL_ERROR "run-tests.php: status ${status}, ${CMAKE_MATCH_1} tests passed")
endif()
string(REGEX MATCH "Tests failed *: *([0-9]+)" failed "${output}")
if(CMAKE_MATCH_1 GREATER 0)
  message(FATAL_ERROR "run-tests.php: ${CMAKE_MATCH_1} tests failed")
endif()
