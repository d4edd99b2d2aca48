# SPDX-License-Identifier: MIT
# Runs PHP's run-tests.php over one folder of .phpt files (cmake -P, from
# vardel_php_phpt in php.cmake).
#
# run-tests.php writes its files beside the tests: it runs on a copy. The
# folder above the tests comes along, so they can share the other tests' helpers.
include(${CMAKE_CURRENT_LIST_DIR}/php_test_counts.cmake)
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
vardel_php_check_counts("${status}" "${output}")
