// Argument information of the extension's functions and methods, written by
// hand: PHP signatures are given above each group.
#pragma once

#include "php_mysqli.h"

// clang-format off
// function mysqli_report(int $flags): bool
ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_mysqli_report, 0, 1, _IS_BOOL, 0)
    ZEND_ARG_TYPE_INFO(0, flags, IS_LONG, 0)
ZEND_END_ARG_INFO()

// function mysqli_master_query(mysqli $mysql, string $query): ?bool
// (also mysqli_slave_query, mysqli_send_query)
ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_mysqli_link_query_bool, 0, 2, _IS_BOOL, 1)
    ZEND_ARG_OBJ_INFO(0, mysql, mysqli, 0)
    ZEND_ARG_TYPE_INFO(0, query, IS_STRING, 0)
ZEND_END_ARG_INFO()

// function mysqli_rpl_query_type(mysqli $mysql, string $query): ?int
ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_mysqli_link_query_int, 0, 2, IS_LONG, 1)
    ZEND_ARG_OBJ_INFO(0, mysql, mysqli, 0)
    ZEND_ARG_TYPE_INFO(0, query, IS_STRING, 0)
ZEND_END_ARG_INFO()

// function mysqli_rpl_probe(mysqli $mysql): ?bool
// (also mysqli_enable_rpl_parse and the other switches, mysqli_close)
ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_mysqli_link_bool, 0, 1, _IS_BOOL, 1)
    ZEND_ARG_OBJ_INFO(0, mysql, mysqli, 0)
ZEND_END_ARG_INFO()

// function mysqli_rpl_parse_enabled(mysqli $mysql): ?int
ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_mysqli_link_int, 0, 1, IS_LONG, 1)
    ZEND_ARG_OBJ_INFO(0, mysql, mysqli, 0)
ZEND_END_ARG_INFO()

// function mysqli_query(mysqli $mysql, string $query): mysqli_result|bool|null
ZEND_BEGIN_ARG_WITH_RETURN_OBJ_TYPE_MASK_EX(arginfo_mysqli_query, 0, 2, mysqli_result,
                                            MAY_BE_BOOL | MAY_BE_NULL)
    ZEND_ARG_OBJ_INFO(0, mysql, mysqli, 0)
    ZEND_ARG_TYPE_INFO(0, query, IS_STRING, 0)
ZEND_END_ARG_INFO()

// function mysqli_store_result(mysqli $mysql): mysqli_result|false|null
ZEND_BEGIN_ARG_WITH_RETURN_OBJ_TYPE_MASK_EX(arginfo_mysqli_store_result, 0, 1, mysqli_result,
                                            MAY_BE_FALSE | MAY_BE_NULL)
    ZEND_ARG_OBJ_INFO(0, mysql, mysqli, 0)
ZEND_END_ARG_INFO()

// function mysqli_embedded_server_start(int $start = 0, array $arguments = [], array $groups = []):
// bool
ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_mysqli_embedded_server_start, 0, 0, _IS_BOOL, 0)
    ZEND_ARG_TYPE_INFO_WITH_DEFAULT_VALUE(0, start, IS_LONG, 0, "0")
    ZEND_ARG_TYPE_INFO_WITH_DEFAULT_VALUE(0, arguments, IS_ARRAY, 0, "[]")
    ZEND_ARG_TYPE_INFO_WITH_DEFAULT_VALUE(0, groups, IS_ARRAY, 0, "[]")
ZEND_END_ARG_INFO()

// function mysqli_embedded_server_end(): void
ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_mysqli_embedded_server_end, 0, 0, IS_VOID, 0)
ZEND_END_ARG_INFO()

// Methods of class mysqli.

// public function __construct(?string $hostname = null, ?string $username = null,
//     #[\SensitiveParameter] ?string $password = null, ?string $database = null,
//     ?int $port = null, ?string $socket = null)
ZEND_BEGIN_ARG_INFO_EX(arginfo_class_mysqli___construct, 0, 0, 0)
    ZEND_ARG_TYPE_INFO_WITH_DEFAULT_VALUE(0, hostname, IS_STRING, 1, "null")
    ZEND_ARG_TYPE_INFO_WITH_DEFAULT_VALUE(0, username, IS_STRING, 1, "null")
    ZEND_ARG_TYPE_INFO_WITH_DEFAULT_VALUE(0, password, IS_STRING, 1, "null")
    ZEND_ARG_TYPE_INFO_WITH_DEFAULT_VALUE(0, database, IS_STRING, 1, "null")
    ZEND_ARG_TYPE_INFO_WITH_DEFAULT_VALUE(0, port, IS_LONG, 1, "null")
    ZEND_ARG_TYPE_INFO_WITH_DEFAULT_VALUE(0, socket, IS_STRING, 1, "null")
ZEND_END_ARG_INFO()

// public function master_query(string $query): ?bool (also slave_query, send_query)
ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_mysqli_query_bool, 0, 1, _IS_BOOL, 1)
    ZEND_ARG_TYPE_INFO(0, query, IS_STRING, 0)
ZEND_END_ARG_INFO()

// public function rpl_query_type(string $query): ?int
ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_mysqli_query_int, 0, 1, IS_LONG, 1)
    ZEND_ARG_TYPE_INFO(0, query, IS_STRING, 0)
ZEND_END_ARG_INFO()

// public function rpl_probe(): ?bool (also the switches and close)
ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_mysqli_bool, 0, 0, _IS_BOOL, 1)
ZEND_END_ARG_INFO()

// public function rpl_parse_enabled(): ?int
ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_mysqli_int, 0, 0, IS_LONG, 1)
ZEND_END_ARG_INFO()

// public function query(string $query): mysqli_result|bool|null
ZEND_BEGIN_ARG_WITH_RETURN_OBJ_TYPE_MASK_EX(arginfo_class_mysqli_query, 0, 1, mysqli_result,
                                            MAY_BE_BOOL | MAY_BE_NULL)
    ZEND_ARG_TYPE_INFO(0, query, IS_STRING, 0)
ZEND_END_ARG_INFO()

// public function store_result(): mysqli_result|false|null
ZEND_BEGIN_ARG_WITH_RETURN_OBJ_TYPE_MASK_EX(arginfo_class_mysqli_store_result, 0, 0, mysqli_result,
                                            MAY_BE_FALSE | MAY_BE_NULL)
ZEND_END_ARG_INFO()

// Methods of class mysqli_result.

// public function fetch_row(): ?array (also fetch_assoc)
ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_mysqli_result_fetch, 0, 0, IS_ARRAY, 1)
ZEND_END_ARG_INFO()

// public function free(): void
ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_mysqli_result_free, 0, 0, IS_VOID, 0)
ZEND_END_ARG_INFO()

// Test build only.
// function mysqli_test_report_error(?string $sqlstate, int $errno, string $error): void
ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_mysqli_test_report_error, 0, 3, IS_VOID, 0)
    ZEND_ARG_TYPE_INFO(0, sqlstate, IS_STRING, 1)
    ZEND_ARG_TYPE_INFO(0, errno, IS_LONG, 0)
    ZEND_ARG_TYPE_INFO(0, error, IS_STRING, 0)
ZEND_END_ARG_INFO()

// function mysqli_test_report_index(string $query, int $status): void
ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_mysqli_test_report_index, 0, 2, IS_VOID, 0)
    ZEND_ARG_TYPE_INFO(0, query, IS_STRING, 0)
    ZEND_ARG_TYPE_INFO(0, status, IS_LONG, 0)
ZEND_END_ARG_INFO()
// clang-format on
