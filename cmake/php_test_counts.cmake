# SPDX-License-Identifier: MIT
# Reads run-tests.php's summary. run-tests.php counts a run in which every test
# skipped as a success; here it fails, since it proved nothing.
#
#   vardel_php_check_counts(status output)
#       fails unless the run ended with status 0, some tests passed and none failed.
function(vardel_php_check_counts status output)
  string(REGEX MATCH "Tests passed *: *([0-9]+)" passed "${output}")
  if(NOT status EQUAL 0 OR NOT CMAKE_MATCH_1 OR CMAKE_MATCH_1 EQUAL 0)
    message(FATAL_ERROR "run-tests.php: status ${status}, ${CMAKE_MATCH_1} tests passed")
  endif()
  string(REGEX MATCH "Tests failed *: *([0-9]+)" failed "${output}")
  if(CMAKE_MATCH_1 GREATER 0)
    message(FATAL_ERROR "run-tests.php: ${CMAKE_MATCH_1} tests failed")
  endif()
endfunction()
