<?php

/**
 * The PHP interface of the mysqli extension. Every mysqli_* function and the
 * method it maps onto share one handler (the @alias lines), so the procedural
 * and the object forms cannot drift apart. Calls on a link, result or
 * statement that cannot be used warn and give null, hence the nullable returns.
 *
 * @generate-class-entries
 */

/**
 * @var int
 * @cvalue MYSQLI_STORE_RESULT
 */
const MYSQLI_STORE_RESULT = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQLI_USE_RESULT
 */
const MYSQLI_USE_RESULT = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQLI_ASYNC
 */
const MYSQLI_ASYNC = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQLI_STORE_RESULT_COPY_DATA
 */
const MYSQLI_STORE_RESULT_COPY_DATA = UNKNOWN;

/**
 * @var int
 * @cvalue MYSQLI_ASSOC
 */
const MYSQLI_ASSOC = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQLI_NUM
 */
const MYSQLI_NUM = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQLI_BOTH
 */
const MYSQLI_BOTH = UNKNOWN;

/**
 * @var int
 * @cvalue MYSQL_OPT_CONNECT_TIMEOUT
 */
const MYSQLI_OPT_CONNECT_TIMEOUT = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_OPT_READ_TIMEOUT
 */
const MYSQLI_OPT_READ_TIMEOUT = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_OPT_LOCAL_INFILE
 */
const MYSQLI_OPT_LOCAL_INFILE = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_INIT_COMMAND
 */
const MYSQLI_INIT_COMMAND = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_READ_DEFAULT_FILE
 */
const MYSQLI_READ_DEFAULT_FILE = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_READ_DEFAULT_GROUP
 */
const MYSQLI_READ_DEFAULT_GROUP = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_SET_CHARSET_NAME
 */
const MYSQLI_SET_CHARSET_NAME = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_SET_CHARSET_DIR
 */
const MYSQLI_SET_CHARSET_DIR = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_OPT_SSL_VERIFY_SERVER_CERT
 */
const MYSQLI_OPT_SSL_VERIFY_SERVER_CERT = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQLI_OPT_INT_AND_FLOAT_NATIVE
 */
const MYSQLI_OPT_INT_AND_FLOAT_NATIVE = UNKNOWN;

/**
 * @var int
 * @cvalue CLIENT_SSL
 */
const MYSQLI_CLIENT_SSL = UNKNOWN;
/**
 * @var int
 * @cvalue CLIENT_COMPRESS
 */
const MYSQLI_CLIENT_COMPRESS = UNKNOWN;
/**
 * @var int
 * @cvalue CLIENT_INTERACTIVE
 */
const MYSQLI_CLIENT_INTERACTIVE = UNKNOWN;
/**
 * @var int
 * @cvalue CLIENT_IGNORE_SPACE
 */
const MYSQLI_CLIENT_IGNORE_SPACE = UNKNOWN;
/**
 * @var int
 * @cvalue CLIENT_NO_SCHEMA
 */
const MYSQLI_CLIENT_NO_SCHEMA = UNKNOWN;
/**
 * @var int
 * @cvalue CLIENT_FOUND_ROWS
 */
const MYSQLI_CLIENT_FOUND_ROWS = UNKNOWN;
/**
 * @var int
 * @cvalue CLIENT_SSL_VERIFY_SERVER_CERT
 */
const MYSQLI_CLIENT_SSL_VERIFY_SERVER_CERT = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQLI_CLIENT_SSL_DONT_VERIFY_SERVER_CERT
 */
const MYSQLI_CLIENT_SSL_DONT_VERIFY_SERVER_CERT = UNKNOWN;

/**
 * @var int
 * @cvalue MYSQLI_REPORT_OFF
 */
const MYSQLI_REPORT_OFF = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQLI_REPORT_ERROR
 */
const MYSQLI_REPORT_ERROR = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQLI_REPORT_STRICT
 */
const MYSQLI_REPORT_STRICT = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQLI_REPORT_INDEX
 */
const MYSQLI_REPORT_INDEX = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQLI_REPORT_ALL
 */
const MYSQLI_REPORT_ALL = UNKNOWN;

/**
 * @var int
 * @cvalue MYSQL_RPL_MASTER
 */
const MYSQLI_RPL_MASTER = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_RPL_SLAVE
 */
const MYSQLI_RPL_SLAVE = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_RPL_ADMIN
 */
const MYSQLI_RPL_ADMIN = UNKNOWN;

/**
 * @var int
 * @cvalue NOT_NULL_FLAG
 */
const MYSQLI_NOT_NULL_FLAG = UNKNOWN;
/**
 * @var int
 * @cvalue PRI_KEY_FLAG
 */
const MYSQLI_PRI_KEY_FLAG = UNKNOWN;
/**
 * @var int
 * @cvalue UNIQUE_KEY_FLAG
 */
const MYSQLI_UNIQUE_KEY_FLAG = UNKNOWN;
/**
 * @var int
 * @cvalue MULTIPLE_KEY_FLAG
 */
const MYSQLI_MULTIPLE_KEY_FLAG = UNKNOWN;
/**
 * @var int
 * @cvalue BLOB_FLAG
 */
const MYSQLI_BLOB_FLAG = UNKNOWN;
/**
 * @var int
 * @cvalue UNSIGNED_FLAG
 */
const MYSQLI_UNSIGNED_FLAG = UNKNOWN;
/**
 * @var int
 * @cvalue ZEROFILL_FLAG
 */
const MYSQLI_ZEROFILL_FLAG = UNKNOWN;
/**
 * @var int
 * @cvalue AUTO_INCREMENT_FLAG
 */
const MYSQLI_AUTO_INCREMENT_FLAG = UNKNOWN;
/**
 * @var int
 * @cvalue TIMESTAMP_FLAG
 */
const MYSQLI_TIMESTAMP_FLAG = UNKNOWN;
/**
 * @var int
 * @cvalue SET_FLAG
 */
const MYSQLI_SET_FLAG = UNKNOWN;
/**
 * @var int
 * @cvalue NUM_FLAG
 */
const MYSQLI_NUM_FLAG = UNKNOWN;
/**
 * @var int
 * @cvalue PART_KEY_FLAG
 */
const MYSQLI_PART_KEY_FLAG = UNKNOWN;
/**
 * @var int
 * @cvalue GROUP_FLAG
 */
const MYSQLI_GROUP_FLAG = UNKNOWN;
/**
 * @var int
 * @cvalue ENUM_FLAG
 */
const MYSQLI_ENUM_FLAG = UNKNOWN;
/**
 * @var int
 * @cvalue BINARY_FLAG
 */
const MYSQLI_BINARY_FLAG = UNKNOWN;

/**
 * @var int
 * @cvalue MYSQL_TYPE_DECIMAL
 */
const MYSQLI_TYPE_DECIMAL = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_TINY
 */
const MYSQLI_TYPE_TINY = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_SHORT
 */
const MYSQLI_TYPE_SHORT = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_LONG
 */
const MYSQLI_TYPE_LONG = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_FLOAT
 */
const MYSQLI_TYPE_FLOAT = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_DOUBLE
 */
const MYSQLI_TYPE_DOUBLE = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_NULL
 */
const MYSQLI_TYPE_NULL = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_TIMESTAMP
 */
const MYSQLI_TYPE_TIMESTAMP = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_LONGLONG
 */
const MYSQLI_TYPE_LONGLONG = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_INT24
 */
const MYSQLI_TYPE_INT24 = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_DATE
 */
const MYSQLI_TYPE_DATE = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_TIME
 */
const MYSQLI_TYPE_TIME = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_DATETIME
 */
const MYSQLI_TYPE_DATETIME = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_YEAR
 */
const MYSQLI_TYPE_YEAR = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_NEWDATE
 */
const MYSQLI_TYPE_NEWDATE = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_ENUM
 */
const MYSQLI_TYPE_ENUM = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_SET
 */
const MYSQLI_TYPE_SET = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_TINY_BLOB
 */
const MYSQLI_TYPE_TINY_BLOB = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_MEDIUM_BLOB
 */
const MYSQLI_TYPE_MEDIUM_BLOB = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_LONG_BLOB
 */
const MYSQLI_TYPE_LONG_BLOB = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_BLOB
 */
const MYSQLI_TYPE_BLOB = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_VAR_STRING
 */
const MYSQLI_TYPE_VAR_STRING = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_STRING
 */
const MYSQLI_TYPE_STRING = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_STRING
 */
const MYSQLI_TYPE_CHAR = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_ENUM
 */
const MYSQLI_TYPE_INTERVAL = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_GEOMETRY
 */
const MYSQLI_TYPE_GEOMETRY = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_JSON
 */
const MYSQLI_TYPE_JSON = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_NEWDECIMAL
 */
const MYSQLI_TYPE_NEWDECIMAL = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_BIT
 */
const MYSQLI_TYPE_BIT = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_TYPE_VARCHAR
 */
const MYSQLI_TYPE_VARCHAR = UNKNOWN;

/**
 * @var int
 * @cvalue MYSQL_NO_DATA
 */
const MYSQLI_NO_DATA = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQL_DATA_TRUNCATED
 */
const MYSQLI_DATA_TRUNCATED = UNKNOWN;

/**
 * @var int
 * @cvalue STMT_ATTR_UPDATE_MAX_LENGTH
 */
const MYSQLI_STMT_ATTR_UPDATE_MAX_LENGTH = UNKNOWN;
/**
 * @var int
 * @cvalue STMT_ATTR_CURSOR_TYPE
 */
const MYSQLI_STMT_ATTR_CURSOR_TYPE = UNKNOWN;
/**
 * @var int
 * @cvalue STMT_ATTR_PREFETCH_ROWS
 */
const MYSQLI_STMT_ATTR_PREFETCH_ROWS = UNKNOWN;
/**
 * @var int
 * @cvalue CURSOR_TYPE_NO_CURSOR
 */
const MYSQLI_CURSOR_TYPE_NO_CURSOR = UNKNOWN;
/**
 * @var int
 * @cvalue CURSOR_TYPE_READ_ONLY
 */
const MYSQLI_CURSOR_TYPE_READ_ONLY = UNKNOWN;

/**
 * @var int
 * @cvalue SERVER_QUERY_NO_GOOD_INDEX_USED
 */
const MYSQLI_SERVER_QUERY_NO_GOOD_INDEX_USED = UNKNOWN;
/**
 * @var int
 * @cvalue SERVER_QUERY_NO_INDEX_USED
 */
const MYSQLI_SERVER_QUERY_NO_INDEX_USED = UNKNOWN;
/**
 * @var int
 * @cvalue SERVER_PS_OUT_PARAMS
 */
const MYSQLI_SERVER_PS_OUT_PARAMS = UNKNOWN;

/**
 * @var int
 * @cvalue MYSQLI_TRANS_START_WITH_CONSISTENT_SNAPSHOT
 */
const MYSQLI_TRANS_START_WITH_CONSISTENT_SNAPSHOT = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQLI_TRANS_START_READ_WRITE
 */
const MYSQLI_TRANS_START_READ_WRITE = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQLI_TRANS_START_READ_ONLY
 */
const MYSQLI_TRANS_START_READ_ONLY = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQLI_TRANS_COR_AND_CHAIN
 */
const MYSQLI_TRANS_COR_AND_CHAIN = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQLI_TRANS_COR_AND_NO_CHAIN
 */
const MYSQLI_TRANS_COR_AND_NO_CHAIN = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQLI_TRANS_COR_RELEASE
 */
const MYSQLI_TRANS_COR_RELEASE = UNKNOWN;
/**
 * @var int
 * @cvalue MYSQLI_TRANS_COR_NO_RELEASE
 */
const MYSQLI_TRANS_COR_NO_RELEASE = UNKNOWN;

/** @var bool */
const MYSQLI_IS_MARIADB = true;

class mysqli
{
    public function __construct(
        ?string $hostname = null,
        ?string $username = null,
        #[\SensitiveParameter] ?string $password = null,
        ?string $database = null,
        ?int $port = null,
        ?string $socket = null
    ) {}

    /** @tentative-return-type */
    public function init(): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_real_connect
     */
    public function real_connect(
        ?string $hostname = null,
        ?string $username = null,
        #[\SensitiveParameter] ?string $password = null,
        ?string $database = null,
        ?int $port = null,
        ?string $socket = null,
        int $flags = 0
    ): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_options
     */
    public function options(int $option, string|int $value): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_options
     */
    public function set_opt(int $option, string|int $value): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_ssl_set
     */
    public function ssl_set(?string $key, ?string $certificate, ?string $ca_certificate, ?string $ca_path, ?string $cipher_algos): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_change_user
     */
    public function change_user(string $username, #[\SensitiveParameter] string $password, ?string $database): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_select_db
     */
    public function select_db(string $database): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_set_charset
     */
    public function set_charset(string $charset): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_character_set_name
     */
    public function character_set_name(): ?string {}

    /**
     * @tentative-return-type
     * @alias mysqli_get_charset
     */
    public function get_charset(): ?object {}

    /**
     * @tentative-return-type
     * @alias mysqli_ping
     */
    public function ping(): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_close
     */
    public function close(): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_stat
     */
    public function stat(): string|false|null {}

    /**
     * @tentative-return-type
     * @alias mysqli_kill
     */
    public function kill(int $process_id): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_get_server_info
     */
    public function get_server_info(): ?string {}

    /**
     * @tentative-return-type
     * @alias mysqli_query
     */
    public function query(string $query, int $result_mode = MYSQLI_STORE_RESULT): mysqli_result|bool|null {}

    /** @alias mysqli_poll */
    public static function poll(?array &$read, ?array &$error, array &$reject, int $seconds, int $microseconds = 0): int|false {}

    /**
     * @tentative-return-type
     * @alias mysqli_reap_async_query
     */
    public function reap_async_query(): mysqli_result|bool|null {}

    /**
     * @tentative-return-type
     * @alias mysqli_real_query
     */
    public function real_query(string $query): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_execute_query
     */
    public function execute_query(string $query, ?array $params = null): mysqli_result|bool|null {}

    /**
     * @tentative-return-type
     * @alias mysqli_store_result
     */
    public function store_result(int $mode = 0): mysqli_result|false|null {}

    /**
     * @tentative-return-type
     * @alias mysqli_use_result
     */
    public function use_result(): mysqli_result|false|null {}

    /**
     * @tentative-return-type
     * @alias mysqli_multi_query
     */
    public function multi_query(string $query): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_more_results
     */
    public function more_results(): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_next_result
     */
    public function next_result(): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_real_escape_string
     */
    public function real_escape_string(string $string): ?string {}

    /**
     * @tentative-return-type
     * @alias mysqli_real_escape_string
     */
    public function escape_string(string $string): ?string {}

    /**
     * @tentative-return-type
     * @alias mysqli_get_warnings
     */
    public function get_warnings(): mysqli_warning|false|null {}

    /**
     * @tentative-return-type
     * @alias mysqli_prepare
     */
    public function prepare(string $query): mysqli_stmt|false|null {}

    /**
     * @tentative-return-type
     * @alias mysqli_stmt_init
     */
    public function stmt_init(): mysqli_stmt|false|null {}

    /**
     * @tentative-return-type
     * @alias mysqli_autocommit
     */
    public function autocommit(bool $enable): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_begin_transaction
     */
    public function begin_transaction(int $flags = 0, ?string $name = null): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_commit
     */
    public function commit(int $flags = 0, ?string $name = null): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_rollback
     */
    public function rollback(int $flags = 0, ?string $name = null): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_savepoint
     */
    public function savepoint(string $name): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_release_savepoint
     */
    public function release_savepoint(string $name): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_master_query
     */
    public function master_query(string $query): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_slave_query
     */
    public function slave_query(string $query): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_send_query
     */
    public function send_query(string $query): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_rpl_query_type
     */
    public function rpl_query_type(string $query): ?int {}

    /**
     * @tentative-return-type
     * @alias mysqli_rpl_probe
     */
    public function rpl_probe(): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_rpl_parse_enabled
     */
    public function rpl_parse_enabled(): ?int {}

    /**
     * @tentative-return-type
     * @alias mysqli_enable_rpl_parse
     */
    public function enable_rpl_parse(): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_disable_rpl_parse
     */
    public function disable_rpl_parse(): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_enable_reads_from_master
     */
    public function enable_reads_from_master(): ?bool {}

    /**
     * @tentative-return-type
     * @alias mysqli_disable_reads_from_master
     */
    public function disable_reads_from_master(): ?bool {}
}

class mysqli_result implements IteratorAggregate
{
    public function getIterator(): Iterator {}

    public function __construct(mysqli $mysql, int $result_mode = MYSQLI_STORE_RESULT) {}

    /** @alias mysqli_fetch_row */
    public function fetch_row(): array|false|null {}

    /** @alias mysqli_fetch_assoc */
    public function fetch_assoc(): array|false|null {}

    /** @alias mysqli_fetch_array */
    public function fetch_array(int $mode = MYSQLI_BOTH): array|false|null {}

    /** @alias mysqli_fetch_object */
    public function fetch_object(string $class = "stdClass", array $constructor_args = []): object|false|null {}

    /** @alias mysqli_fetch_all */
    public function fetch_all(int $mode = MYSQLI_NUM): ?array {}

    /** @alias mysqli_fetch_column */
    public function fetch_column(int $column = 0): null|int|float|string|false {}

    /** @alias mysqli_fetch_field */
    public function fetch_field(): object|false|null {}

    /** @alias mysqli_fetch_fields */
    public function fetch_fields(): ?array {}

    /** @alias mysqli_fetch_field_direct */
    public function fetch_field_direct(int $index): object|false|null {}

    /** @alias mysqli_field_seek */
    public function field_seek(int $index): ?bool {}

    /** @alias mysqli_data_seek */
    public function data_seek(int $offset): ?bool {}

    /** @alias mysqli_free_result */
    public function free(): void {}

    /** @alias mysqli_free_result */
    public function close(): void {}

    /** @alias mysqli_free_result */
    public function free_result(): void {}
}

class mysqli_stmt
{
    public function __construct(mysqli $mysql, ?string $query = null) {}

    /** @alias mysqli_stmt_prepare */
    public function prepare(string $query): ?bool {}

    /** @alias mysqli_stmt_bind_param */
    public function bind_param(string $types, mixed &...$vars): ?bool {}

    /** @alias mysqli_stmt_execute */
    public function execute(?array $params = null): ?bool {}

    /** @alias mysqli_stmt_send_long_data */
    public function send_long_data(int $param_num, string $data): ?bool {}

    /** @alias mysqli_stmt_bind_result */
    public function bind_result(mixed &...$vars): ?bool {}

    /** @alias mysqli_stmt_fetch */
    public function fetch(): ?bool {}

    /** @alias mysqli_stmt_get_result */
    public function get_result(): mysqli_result|false|null {}

    /** @alias mysqli_stmt_store_result */
    public function store_result(): ?bool {}

    /** @alias mysqli_stmt_result_metadata */
    public function result_metadata(): mysqli_result|false|null {}

    /** @alias mysqli_stmt_data_seek */
    public function data_seek(int $offset): void {}

    /** @alias mysqli_stmt_attr_get */
    public function attr_get(int $attribute): ?int {}

    /** @alias mysqli_stmt_attr_set */
    public function attr_set(int $attribute, int $value): ?bool {}

    /** @alias mysqli_stmt_reset */
    public function reset(): ?bool {}

    /** @alias mysqli_stmt_free_result */
    public function free_result(): void {}

    /** @alias mysqli_stmt_close */
    public function close(): ?bool {}

    /** @alias mysqli_stmt_more_results */
    public function more_results(): ?bool {}

    /** @alias mysqli_stmt_next_result */
    public function next_result(): ?bool {}
}

/**
 * Thrown in strict report mode. The SQL state stays a public property as
 * well, for scripts written before getSqlState() existed.
 */
class mysqli_sql_exception extends RuntimeException
{
    public string $sqlstate = "00000";

    public function getSqlState(): string {}
}

final class mysqli_warning
{
    public string $message = "";
    public string $sqlstate = "";
    public int $errno = 0;

    private function __construct() {}

    public function next(): bool {}
}

function mysqli_report(int $flags): bool {}

function mysqli_init(): mysqli|false {}

function mysqli_connect(
    ?string $hostname = null,
    ?string $username = null,
    #[\SensitiveParameter] ?string $password = null,
    ?string $database = null,
    ?int $port = null,
    ?string $socket = null
): mysqli|false {}

function mysqli_real_connect(
    mysqli $mysql,
    ?string $hostname = null,
    ?string $username = null,
    #[\SensitiveParameter] ?string $password = null,
    ?string $database = null,
    ?int $port = null,
    ?string $socket = null,
    int $flags = 0
): ?bool {}

function mysqli_connect_errno(): int {}

function mysqli_connect_error(): ?string {}

function mysqli_options(mysqli $mysql, int $option, string|int $value): ?bool {}

/** @alias mysqli_options */
function mysqli_set_opt(mysqli $mysql, int $option, string|int $value): ?bool {}

function mysqli_ssl_set(mysqli $mysql, ?string $key, ?string $certificate, ?string $ca_certificate, ?string $ca_path, ?string $cipher_algos): ?bool {}

function mysqli_change_user(mysqli $mysql, string $username, #[\SensitiveParameter] string $password, ?string $database): ?bool {}

function mysqli_select_db(mysqli $mysql, string $database): ?bool {}

function mysqli_set_charset(mysqli $mysql, string $charset): ?bool {}

function mysqli_character_set_name(mysqli $mysql): ?string {}

function mysqli_get_charset(mysqli $mysql): ?object {}

function mysqli_ping(mysqli $mysql): ?bool {}

function mysqli_close(mysqli $mysql): ?bool {}

function mysqli_stat(mysqli $mysql): string|false|null {}

function mysqli_kill(mysqli $mysql, int $process_id): ?bool {}

function mysqli_thread_safe(): bool {}

/** @return array<string, int> */
function mysqli_get_links_stats(): array {}

function mysqli_get_client_info(?mysqli $mysql = null): string {}

function mysqli_get_client_version(): int {}

function mysqli_get_server_info(mysqli $mysql): ?string {}

function mysqli_get_server_version(mysqli $mysql): ?int {}

function mysqli_get_host_info(mysqli $mysql): ?string {}

function mysqli_get_proto_info(mysqli $mysql): ?int {}

function mysqli_thread_id(mysqli $mysql): int|string|null {}

function mysqli_affected_rows(mysqli $mysql): int|string|null {}

function mysqli_insert_id(mysqli $mysql): int|string|null {}

function mysqli_info(mysqli $mysql): ?string {}

function mysqli_field_count(mysqli $mysql): ?int {}

function mysqli_warning_count(mysqli $mysql): ?int {}

function mysqli_errno(mysqli $mysql): ?int {}

function mysqli_error(mysqli $mysql): ?string {}

function mysqli_sqlstate(mysqli $mysql): ?string {}

function mysqli_error_list(mysqli $mysql): ?array {}

function mysqli_get_warnings(mysqli $mysql): mysqli_warning|false|null {}

function mysqli_query(mysqli $mysql, string $query, int $result_mode = MYSQLI_STORE_RESULT): mysqli_result|bool|null {}

function mysqli_real_query(mysqli $mysql, string $query): ?bool {}

function mysqli_poll(?array &$read, ?array &$error, array &$reject, int $seconds, int $microseconds = 0): int|false {}

function mysqli_reap_async_query(mysqli $mysql): mysqli_result|bool|null {}

function mysqli_execute_query(mysqli $mysql, string $query, ?array $params = null): mysqli_result|bool|null {}

function mysqli_store_result(mysqli $mysql, int $mode = 0): mysqli_result|false|null {}

function mysqli_use_result(mysqli $mysql): mysqli_result|false|null {}

function mysqli_multi_query(mysqli $mysql, string $query): ?bool {}

function mysqli_more_results(mysqli $mysql): ?bool {}

function mysqli_next_result(mysqli $mysql): ?bool {}

function mysqli_real_escape_string(mysqli $mysql, string $string): ?string {}

/** @alias mysqli_real_escape_string */
function mysqli_escape_string(mysqli $mysql, string $string): ?string {}

function mysqli_autocommit(mysqli $mysql, bool $enable): ?bool {}

function mysqli_begin_transaction(mysqli $mysql, int $flags = 0, ?string $name = null): ?bool {}

function mysqli_commit(mysqli $mysql, int $flags = 0, ?string $name = null): ?bool {}

function mysqli_rollback(mysqli $mysql, int $flags = 0, ?string $name = null): ?bool {}

function mysqli_savepoint(mysqli $mysql, string $name): ?bool {}

function mysqli_release_savepoint(mysqli $mysql, string $name): ?bool {}

function mysqli_fetch_row(mysqli_result $result): array|false|null {}

function mysqli_fetch_assoc(mysqli_result $result): array|false|null {}

function mysqli_fetch_array(mysqli_result $result, int $mode = MYSQLI_BOTH): array|false|null {}

function mysqli_fetch_object(mysqli_result $result, string $class = "stdClass", array $constructor_args = []): object|false|null {}

function mysqli_fetch_all(mysqli_result $result, int $mode = MYSQLI_NUM): ?array {}

function mysqli_fetch_column(mysqli_result $result, int $column = 0): null|int|float|string|false {}

function mysqli_fetch_field(mysqli_result $result): object|false|null {}

function mysqli_fetch_fields(mysqli_result $result): ?array {}

function mysqli_fetch_field_direct(mysqli_result $result, int $index): object|false|null {}

function mysqli_fetch_lengths(mysqli_result $result): array|false|null {}

function mysqli_field_seek(mysqli_result $result, int $index): ?bool {}

function mysqli_field_tell(mysqli_result $result): ?int {}

function mysqli_data_seek(mysqli_result $result, int $offset): ?bool {}

function mysqli_num_rows(mysqli_result $result): int|string|null {}

function mysqli_num_fields(mysqli_result $result): ?int {}

function mysqli_free_result(mysqli_result $result): void {}

function mysqli_prepare(mysqli $mysql, string $query): mysqli_stmt|false|null {}

function mysqli_stmt_init(mysqli $mysql): mysqli_stmt|false|null {}

function mysqli_stmt_prepare(mysqli_stmt $statement, string $query): ?bool {}

function mysqli_stmt_bind_param(mysqli_stmt $statement, string $types, mixed &...$vars): ?bool {}

function mysqli_stmt_execute(mysqli_stmt $statement, ?array $params = null): ?bool {}

/** @alias mysqli_stmt_execute */
function mysqli_execute(mysqli_stmt $statement, ?array $params = null): ?bool {}

function mysqli_stmt_send_long_data(mysqli_stmt $statement, int $param_num, string $data): ?bool {}

function mysqli_stmt_bind_result(mysqli_stmt $statement, mixed &...$vars): ?bool {}

function mysqli_stmt_fetch(mysqli_stmt $statement): ?bool {}

function mysqli_stmt_get_result(mysqli_stmt $statement): mysqli_result|false|null {}

function mysqli_stmt_store_result(mysqli_stmt $statement): ?bool {}

function mysqli_stmt_result_metadata(mysqli_stmt $statement): mysqli_result|false|null {}

function mysqli_stmt_data_seek(mysqli_stmt $statement, int $offset): void {}

function mysqli_stmt_attr_get(mysqli_stmt $statement, int $attribute): ?int {}

function mysqli_stmt_attr_set(mysqli_stmt $statement, int $attribute, int $value): ?bool {}

function mysqli_stmt_reset(mysqli_stmt $statement): ?bool {}

function mysqli_stmt_free_result(mysqli_stmt $statement): void {}

function mysqli_stmt_close(mysqli_stmt $statement): ?bool {}

function mysqli_stmt_more_results(mysqli_stmt $statement): ?bool {}

function mysqli_stmt_next_result(mysqli_stmt $statement): ?bool {}

function mysqli_stmt_num_rows(mysqli_stmt $statement): int|string|null {}

function mysqli_stmt_affected_rows(mysqli_stmt $statement): int|string|null {}

function mysqli_stmt_insert_id(mysqli_stmt $statement): int|string|null {}

function mysqli_stmt_param_count(mysqli_stmt $statement): ?int {}

function mysqli_stmt_field_count(mysqli_stmt $statement): ?int {}

function mysqli_stmt_errno(mysqli_stmt $statement): ?int {}

function mysqli_stmt_error(mysqli_stmt $statement): ?string {}

function mysqli_stmt_sqlstate(mysqli_stmt $statement): ?string {}

function mysqli_stmt_error_list(mysqli_stmt $statement): ?array {}

function mysqli_master_query(mysqli $mysql, string $query): ?bool {}

function mysqli_slave_query(mysqli $mysql, string $query): ?bool {}

function mysqli_send_query(mysqli $mysql, string $query): ?bool {}

function mysqli_rpl_query_type(mysqli $mysql, string $query): ?int {}

function mysqli_rpl_probe(mysqli $mysql): ?bool {}

function mysqli_rpl_parse_enabled(mysqli $mysql): ?int {}

function mysqli_enable_rpl_parse(mysqli $mysql): ?bool {}

function mysqli_disable_rpl_parse(mysqli $mysql): ?bool {}

function mysqli_enable_reads_from_master(mysqli $mysql): ?bool {}

function mysqli_disable_reads_from_master(mysqli $mysql): ?bool {}

function mysqli_embedded_server_start(int $start = 0, array $arguments = [], array $groups = []): bool {}

function mysqli_embedded_server_end(): void {}
