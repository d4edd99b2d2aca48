# SPDX-License-Identifier: MIT
# Regenerates an extension's argument header from its stub with PHP's
# gen_stub.php (cmake -P, from vardel_php_arginfo_test in php.cmake) and fails
# when the header committed beside the stub differs. Builds use the committed
# header, so they need no PHP parser.
#
# gen_stub.php looks for PHP-Parser beside itself (and would download it): a
# copy of it in WORK finds Debian's php-parser there instead.
set(php_parser /usr/share/php/PhpParser)
if(NOT EXISTS ${php_parser}/Parser.php)
  message(FATAL_ERROR "regenerating the argument header needs Debian's php-parser (${php_parser}): run scripts/deps")
endif()
get_filename_component(stub_name ${STUB} NAME)
get_filename_component(stub_dir ${STUB} DIRECTORY)
string(REGEX REPLACE "\\.stub\\.php$" "_arginfo.h" header_name ${stub_name})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/PHP-Parser-4.15.1/lib)
file(COPY ${GEN_STUB} ${STUB} DESTINATION ${WORK})
file(CREATE_LINK ${php_parser} ${WORK}/PHP-Parser-4.15.1/lib/PhpParser SYMBOLIC)
execute_process(COMMAND ${PHP} -n -d extension=tokenizer ${WORK}/gen_stub.php -f ${WORK}/${stub_name}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/${header_name})
  message(FATAL_ERROR "gen_stub.php failed on ${STUB} (status ${status}):\n${output}")
endif()
execute_process(COMMAND diff -u ${stub_dir}/${header_name} ${WORK}/${header_name}
                RESULT_VARIABLE differs OUTPUT_VARIABLE difference)
if(NOT differs EQUAL 0)
  message("${difference}")
  message(FATAL_ERROR "${stub_dir}/${header_name} is not what ${stub_name} gives; "
                      "to take the new one: cp ${WORK}/${header_name} ${stub_dir}/")
endif()
