--TEST--
mysqli: version texts agree, and objects without a connection warn instead of crashing
--EXTENSIONS--
mysqli
--FILE--
<?php
ob_start();
(new ReflectionExtension('mysqli'))->info();
$info = ob_get_clean();
preg_match('/Extension version => (.*)/', $info, $extension);
preg_match('/Client API library version => (.*)/', $info, $client);
var_dump($extension[1] === phpversion('mysqli'), $client[1] === mysqli_get_client_info(),
         mysqli_get_client_version() === (int)vsprintf('%d%02d%02d', explode('.', $client[1])));
var_dump(MYSQLI_ASSOC, MYSQLI_NUM, MYSQLI_BOTH, MYSQLI_USE_RESULT, MYSQLI_REPORT_STRICT, MYSQLI_TYPE_LONG, MYSQLI_NO_DATA);
$link = mysqli_init();
var_dump($link->connect_errno, $link->errno, @$link->query('SELECT 1'), $link->options(MYSQLI_OPT_CONNECT_TIMEOUT, 2));
$stmt = @new mysqli_stmt($link);
$result = @new mysqli_result($link);
var_dump(@$stmt->execute(), @mysqli_fetch_row($result), @$result->num_rows);
try {
    new mysqli_warning();
} catch (Error $e) {
    echo get_class($e), "\n";
}
?>
--EXPECT--
bool(true)
bool(true)
bool(true)
int(1)
int(2)
int(3)
int(1)
int(2)
int(3)
int(100)
int(0)
int(0)
NULL
bool(true)
NULL
NULL
NULL
Error
