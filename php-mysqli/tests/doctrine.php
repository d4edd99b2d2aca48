<?php
// SPDX-License-Identifier: MIT
// Doctrine DBAL, a database library from Debian, through its mysqli driver:
// connecting, the query builder, typed parameters, nested transactions
// through savepoints, the schema manager, and its exceptions chosen by SQL
// state and error code.
require __DIR__ . '/lib.php';
require 'Doctrine/DBAL/autoload.php';

use Doctrine\DBAL\ArrayParameterType;
use Doctrine\DBAL\DriverManager;
use Doctrine\DBAL\Exception;
use Doctrine\DBAL\ParameterType;
use Doctrine\DBAL\Schema\Schema;
use Doctrine\DBAL\Types\Types;

// Run once as PHP 8.1 and later report by default (exceptions), once with warnings.
$strict = getenv('MYSQLI_TEST_STRICT') === '1';
mysqli_report($strict ? MYSQLI_REPORT_ERROR | MYSQLI_REPORT_STRICT : MYSQLI_REPORT_ERROR);
$params = ['driver' => 'mysqli', 'host' => setting('HOST'), 'port' => (int)setting('PORT'), 'user' => setting('USER'),
           'password' => setting('PASSWORD'), 'dbname' => setting('DB'), 'charset' => 'utf8mb4'];
$conn = DriverManager::getConnection($params);
check('connect', [$conn->fetchOne('SELECT 1 + 1'), $conn->isConnected()], [2, true]);
check('the platform from the server version', str_contains(get_class($conn->getDatabasePlatform()), 'MariaDb'), true);
check('native driver connection', get_class($conn->getNativeConnection()), 'mysqli');

foreach (['dbal_posts', 'dbal_authors'] as $table)
    $conn->executeStatement("DROP TABLE IF EXISTS $table");
$schema = new Schema();
$authors = $schema->createTable('dbal_authors');
$authors->addColumn('id', Types::INTEGER, ['autoincrement' => true]);
$authors->addColumn('name', Types::STRING, ['length' => 100]);
$authors->addColumn('score', Types::DECIMAL, ['precision' => 6, 'scale' => 2, 'notnull' => false]);
$authors->setPrimaryKey(['id']);
$authors->addUniqueIndex(['name'], 'uniq_author_name');
$posts = $schema->createTable('dbal_posts');
$posts->addColumn('id', Types::BIGINT, ['autoincrement' => true]);
$posts->addColumn('author_id', Types::INTEGER);
$posts->addColumn('title', Types::STRING, ['length' => 200]);
$posts->addColumn('published', Types::DATETIME_MUTABLE, ['notnull' => false]);
$posts->addColumn('body', Types::BLOB, ['notnull' => false]);
$posts->setPrimaryKey(['id']);
$posts->addIndex(['title'], 'idx_post_title');
$posts->addForeignKeyConstraint('dbal_authors', ['author_id'], ['id'], [], 'fk_post_author');
foreach ($schema->toSql($conn->getDatabasePlatform()) as $sql)
    $conn->executeStatement($sql);

// The query builder, with positional and named parameters.
$qb = $conn->createQueryBuilder();
$inserted = $qb->insert('dbal_authors')->values(['name' => '?', 'score' => '?'])->setParameter(0, "O'Brien")->setParameter(1, '12.50')
    ->executeStatement();
$first = (int)$conn->lastInsertId();
check('insert through the query builder', [$inserted, $first], [1, 1]);
$conn->insert('dbal_authors', ['name' => 'x\' OR 1=1 --', 'score' => null]);
$found = $conn->createQueryBuilder()->select('a.id', 'a.name', 'a.score')->from('dbal_authors', 'a')->where('a.name = :name')
    ->setParameter('name', "O'Brien")->executeQuery()->fetchAssociative();
check('select through the query builder', $found, ['id' => 1, 'name' => "O'Brien", 'score' => '12.50']);
check('a hostile value is a value', $conn->fetchOne('SELECT COUNT(*) FROM dbal_authors WHERE name = ?', ["x' OR 1=1 --"]), 1);
check('ordered, limited', $conn->createQueryBuilder()->select('name')->from('dbal_authors')->orderBy('id', 'DESC')->setMaxResults(1)
    ->fetchFirstColumn(), ["x' OR 1=1 --"]);

// Typed parameters.
check('integer, boolean, null, string', $conn->fetchNumeric('SELECT ? + 1, ?, ? IS NULL, ?', [41, true, null, '7'],
      [ParameterType::INTEGER, ParameterType::BOOLEAN, ParameterType::NULL, ParameterType::STRING]), [42, 1, 1, '7']);
check('an array parameter', $conn->fetchFirstColumn('SELECT name FROM dbal_authors WHERE id IN (?) ORDER BY id', [[1, 2]],
      [ArrayParameterType::INTEGER]), ["O'Brien", "x' OR 1=1 --"]);
$when = new DateTime('2024-02-29 12:34:56');
$blob = str_repeat("\0\xff'\"\\", 300000);
$stream = fopen('php://memory', 'w+b');
fwrite($stream, $blob);
rewind($stream);
$conn->insert('dbal_posts', ['author_id' => $first, 'title' => 'leap', 'published' => $when, 'body' => $stream],
              ['published' => Types::DATETIME_MUTABLE, 'body' => ParameterType::LARGE_OBJECT]);
$post = $conn->fetchAssociative('SELECT id, published, LENGTH(body) AS size, body = ? AS same FROM dbal_posts', [$blob]);
check('a date and a large object', [$post['published'], $post['size'], $post['same'],
      $conn->convertToPHPValue($post['published'], Types::DATETIME_MUTABLE) == $when], ['2024-02-29 12:34:56', 1500000, 1, true]);
check('insert id', $conn->lastInsertId(), 1);

// Nested transactions through savepoints.
$conn->setNestTransactionsWithSavepoints(true);
$conn->beginTransaction();
$conn->insert('dbal_authors', ['name' => 'outer']);
$conn->beginTransaction();
check('nesting level', $conn->getTransactionNestingLevel(), 2);
$conn->insert('dbal_authors', ['name' => 'inner']);
$conn->rollBack();
$conn->commit();
check('the inner level rolled back, the outer kept', $conn->fetchFirstColumn("SELECT name FROM dbal_authors WHERE name IN ('outer', 'inner')"),
      ['outer']);
$o = run(fn() => $conn->transactional(function ($c) {
    $c->insert('dbal_authors', ['name' => 'doomed']);
    throw new RuntimeException('abort');
}));
check('transactional() rolls back on an exception', [$o->exception->getMessage(), $conn->fetchOne("SELECT COUNT(*) FROM dbal_authors WHERE name = 'doomed'"),
      $conn->isTransactionActive()], ['abort', 0, false]);

// The schema manager reads back what was made.
$sm = $conn->createSchemaManager();
check('tables', array_values(array_intersect(['dbal_authors', 'dbal_posts'], $sm->listTableNames())), ['dbal_authors', 'dbal_posts']);
$columns = $sm->listTableColumns('dbal_posts');
check('columns', array_map(fn($c) => [$c->getName(), get_class($c->getType()), $c->getNotnull(), $c->getAutoincrement()], array_values($columns)), [
    ['id', 'Doctrine\DBAL\Types\BigIntType', true, true],
    ['author_id', 'Doctrine\DBAL\Types\IntegerType', true, false],
    ['title', 'Doctrine\DBAL\Types\StringType', true, false],
    ['published', 'Doctrine\DBAL\Types\DateTimeType', false, false],
    ['body', 'Doctrine\DBAL\Types\BlobType', false, false],
]);
check('a decimal column', [($c = $sm->listTableColumns('dbal_authors')['score'])->getPrecision(), $c->getScale()], [6, 2]);
$indexes = $sm->listTableIndexes('dbal_authors');
ksort($indexes);
check('indexes', array_map(fn($i) => [$i->getColumns(), $i->isPrimary(), $i->isUnique()], $indexes),
      ['primary' => [['id'], true, true], 'uniq_author_name' => [['name'], false, true]]);
check('a plain index', $sm->listTableIndexes('dbal_posts')['idx_post_title']->getColumns(), ['title']);
$keys = $sm->listTableForeignKeys('dbal_posts');
check('foreign keys', array_map(fn($k) => [$k->getName(), $k->getLocalColumns(), $k->getForeignTableName(), $k->getForeignColumns()], $keys),
      [['fk_post_author', ['author_id'], 'dbal_authors', ['id']]]);
$diff = $sm->createComparator()->compareSchemas($sm->introspectSchema(), $schema);
check('nothing differs from the schema made', array_values(array_filter($conn->getDatabasePlatform()->getAlterSchemaSQL($diff),
      fn($sql) => str_contains($sql, 'dbal_'))), []);

// Exceptions by SQL state and error code.
$faults = [
    'duplicate key' => [fn() => $conn->insert('dbal_authors', ['name' => 'outer']), 'UniqueConstraintViolationException', 1062, '23000'],
    'missing table' => [fn() => $conn->fetchOne('SELECT * FROM dbal_missing'), 'TableNotFoundException', 1146, '42S02'],
    'syntax' => [fn() => $conn->executeStatement('SELEC 1'), 'SyntaxErrorException', 1064, '42000'],
    'foreign key' => [fn() => $conn->insert('dbal_posts', ['author_id' => 999, 'title' => 'orphan']), 'ForeignKeyConstraintViolationException', 1452, '23000'],
    'not null' => [fn() => $conn->insert('dbal_authors', ['name' => null]), 'NotNullConstraintViolationException', 1048, '23000'],
    'unknown column' => [fn() => $conn->fetchOne('SELECT nope FROM dbal_authors'), 'InvalidFieldNameException', 1054, '42S22'],
    'bad password' => [fn() => DriverManager::getConnection(['password' => 'wrong'] + $params)->connect(), 'ConnectionException', 1045,
                       // The driver names no state of its own for a failed connect without the exception.
                       $strict ? '28000' : 'HY000'],
];
foreach ($faults as $name => [$call, $class, $code, $state]) {
    $o = run($call);
    $e = $o->exception;
    check("$name becomes " . $class, $e instanceof Exception ? [substr(strrchr(get_class($e), '\\'), 1), $e->getCode(), $e->getSQLState()] : [$e ? get_class($e) . ': ' . $e->getMessage() : null],
          [$class, $code, $state]);
}
check('the connection goes on after them', $conn->fetchOne('SELECT COUNT(*) FROM dbal_authors'), 3);
$conn->close();
done();
