<?php
// SPDX-License-Identifier: MIT
// ADOdb, a database library from Debian, through its mysqli driver: connect,
// plain and bound statements, quoting, results, transactions.
require __DIR__ . '/lib.php';
require getenv('ADODB_DIR') . '/adodb.inc.php';

$db = ADONewConnection('mysqli');
check('connect', $db->Connect(setting('HOST') . ':' . setting('PORT'), setting('USER'), setting('PASSWORD'), setting('DB')), true);
check('server version', str_contains($db->ServerInfo()['version'], 'MariaDB') || $db->ServerInfo()['version'] !== '', true);
$db->Execute('DROP TABLE IF EXISTS adodb_items');
check('create', $db->Execute('CREATE TABLE adodb_items (id INT AUTO_INCREMENT PRIMARY KEY, name VARCHAR(40), qty INT)') !== false, true);
check('bound insert', $db->Execute('INSERT INTO adodb_items (name, qty) VALUES (?, ?)', ["bolt's", 3]) !== false, true);
check('insert id', (int)$db->Insert_ID(), 1);
$hostile = "x' OR '1'='1";
check('quoted insert', $db->Execute('INSERT INTO adodb_items (name, qty) VALUES (' . $db->qstr($hostile) . ', 5)') !== false, true);
check('affected rows', (int)$db->Affected_Rows(), 1);
$db->SetFetchMode(ADODB_FETCH_ASSOC);
check('GetAll', $db->GetAll('SELECT name, qty FROM adodb_items ORDER BY id'),
      [['name' => "bolt's", 'qty' => '3'], ['name' => $hostile, 'qty' => '5']]);
check('GetOne with a bound value', $db->GetOne('SELECT qty FROM adodb_items WHERE name = ?', [$hostile]), '5');
check('hostile value matched nothing else', $db->GetOne('SELECT COUNT(*) FROM adodb_items WHERE name = ' . $db->qstr($hostile)), '1');
$rs = $db->Execute('SELECT id, name FROM adodb_items ORDER BY id');
$names = [];
while (!$rs->EOF) {
    $names[] = $rs->fields['name'];
    $rs->MoveNext();
}
check('record set walk', $names, ["bolt's", $hostile]);
check('field metadata', [$rs->FetchField(1)->name, $rs->FieldCount()], ['name', 2]);
$db->BeginTrans();
$db->Execute("UPDATE adodb_items SET qty = 99");
$db->RollbackTrans();
check('rollback', $db->GetCol('SELECT qty FROM adodb_items ORDER BY id'), ['3', '5']);
$db->StartTrans();
$db->Execute("DELETE FROM adodb_items WHERE id = 1");
check('completed transaction', $db->CompleteTrans(), true);
check('commit kept', $db->GetOne('SELECT COUNT(*) FROM adodb_items'), '1');
check('error of a bad statement', [$db->Execute('SELECT * FROM no_such_table'), $db->ErrorNo()], [false, 1146]);
check('columns', array_keys($db->MetaColumns('adodb_items')), ['ID', 'NAME', 'QTY']);
$db->Close();
done();
