# SPDX-License-Identifier: MIT
# Builds a few parts of the tree twice, from copies at two different paths, and
# fails unless both installs hold the same files with the same bytes (cmake -P,
# from the test reproducible_build in CMakeLists.txt). The copies hold the files
# git tracks or would track. PARTS names the parts, separated by commas.
string(REPLACE "," ";" parts "${PARTS}")
set(copies ${WORK}/one/vardel ${WORK}/a-second-place/tree)
file(REMOVE_RECURSE ${WORK})

function(checked what status output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what}: status ${status}\n${output}")
  endif()
endfunction()

foreach(copy IN LISTS copies)
  file(MAKE_DIRECTORY ${copy})
  execute_process(COMMAND git -C ${SOURCE_DIR} ls-files -z --cached --others --exclude-standard
                  COMMAND tar -C ${SOURCE_DIR} --null --ignore-failed-read -T - -cf -
                  COMMAND tar -C ${copy} -xf -
                  RESULTS_VARIABLE statuses ERROR_VARIABLE output)
  string(REPLACE ";" "" statuses "${statuses}")
  checked("copying the tree to ${copy}" "${statuses}" "${output}")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${copy} -B ${copy}/build -G "Unix Makefiles"
                          -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPython3_EXECUTABLE=/usr/bin/python3
                          "-DVARDEL_PARTS=${parts}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  checked("configuring ${copy}" "${status}" "${output}")
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${copy}/build -j 2
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  checked("building ${copy}" "${status}" "${output}")
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${copy}/build --prefix ${copy}/build/stage
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  checked("installing ${copy}" "${status}" "${output}")
endforeach()

list(GET copies 0 first)
list(GET copies 1 second)
file(GLOB_RECURSE first_files LIST_DIRECTORIES false RELATIVE ${first}/build/stage ${first}/build/stage/*)
file(GLOB_RECURSE second_files LIST_DIRECTORIES false RELATIVE ${second}/build/stage ${second}/build/stage/*)
list(SORT first_files)
list(SORT second_files)
if(NOT first_files STREQUAL second_files)
  message(FATAL_ERROR "the two installs hold different files:\n${first_files}\n${second_files}")
endif()
list(LENGTH first_files count)
if(count EQUAL 0)
  message(FATAL_ERROR "the installs of ${parts} hold no files")
endif()
set(different "")
foreach(name IN LISTS first_files)
  file(SHA256 ${first}/build/stage/${name} one)
  file(SHA256 ${second}/build/stage/${name} other)
  if(NOT one STREQUAL other)
    list(APPEND different ${name})
  endif()
endforeach()
if(different)
  message(FATAL_ERROR "built at ${first} and at ${second}, these files differ: ${different}")
endif()
message("${count} files, the same from both paths")
