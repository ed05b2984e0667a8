/*
 * Runs the admin program, named by QUADRIVIO_ADMIN, as a child process through admin(), which
 * feeds it standard input and collects its exit status, standard output and standard error. Most
 * tests first write a config.ini with writeConfig that points at a fresh TestDatabase or a
 * temporary file, and then pass that file with --config. Results are checked by reading the
 * database directly through db::Connection, db::Transaction and db::Statement. PDF output is
 * turned back into text with the external pdftotext tool. The exit statuses checked throughout are
 * 0 for success, 1 for a refusal with a reason on standard error, and 2 for bad usage.
 */
#include "common/PasswordHash.h"
#include "data/ChangeHistory.h"
#include "data/UserAccounts.h"
#include "data/demo/DemoData.h"
#include "data/demo/DemoPeople.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "tests/fixtures/TestDatabase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Outcome of one run of the program: status is the exit code, or -1 when the process did not end
// normally, so a crash can never pass for 0, 1 or 2; out and err are the two output streams
// decoded as UTF-8.
struct AdminRun {
    int status;
    QString out;
    QString err;
};

// Runs the program with the given arguments and writes input to it before anything else; with the
// default empty input the program reads nothing at all.
AdminRun admin(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(QUADRIVIO_ADMIN), arguments);
    process.write(input);
    // Closing the write channel gives the program end of input after the bytes above, so a command
    // that reads a password line gets either that line or an empty read instead of waiting
    // forever.
    process.closeWriteChannel();
    // The wait is 300000 ms, five minutes, which leaves room for the demo command to fill a
    // database at scale 400.
    process.waitForFinished(300000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Writes a config.ini into folder that names database as the database file, with an empty
// HOSTNAME, user SYSDBA and an empty password, and returns the path to pass with --config. An
// existing file at that path is overwritten.
QString writeConfig(const QString& folder, const QString& database)
{
    const QString path = folder + QStringLiteral("/config.ini");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(
        QStringLiteral("[CONFIG]\nHOSTNAME=\nDATABASE=%1\nUSER_NAME=SYSDBA\nPASSWORD=\n").arg(database).toUtf8());
    return path;
}

// Each case is malformed: no command at all, an unknown command, an unknown option, an incomplete
// user command, add without --name, demo with no options, a non-numeric --scale, and --config
// without its value. Every one must exit with 2 and print the usage, which begins with "Uso:", to
// standard error.
TEST(AdminCommand, BadUsageExitsWithTwoAndTheUsage)
{
    const QStringList cases[] = {{},
                                 {"nada"},
                                 {"init", "--bogus", "x"},
                                 {"user"},
                                 {"user", "add"},
                                 {"user", "add", "ANA", "--level", "3"},
                                 {"demo"},
                                 {"demo", "--scale", "x"},
                                 {"init", "--config"}};
    for (const QStringList& arguments : cases) {
        const AdminRun run = admin(arguments);
        // The joined arguments are streamed into the message so that a failure names the case that
        // caused it.
        EXPECT_EQ(run.status, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Uso:"))) << arguments.join(u' ').toStdString();
    }
}

// Checks that init creates a usable database only once: the first run must build a file whose
// schema can generate an id, and a second run must refuse with status 1 and leave the file byte
// for byte as it was.
TEST(AdminCommand, InitCreatesTheDatabaseOnceAndThenRefuses)
{
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("novo.fdb"));
    const QString config = writeConfig(folder.path(), database);
    const AdminRun first = admin({"init", "--config", config});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    ASSERT_TRUE(QFile::exists(database));

    db::Connection connection;
    connection.open({{}, database, QStringLiteral("SYSDBA"), {}});
    // A positive id from SP_GEN_ENCAMINHAMENTO_ID shows that init created the schema and not only
    // an empty file.
    EXPECT_GT(connection.executeIdProcedure(QStringLiteral("SP_GEN_ENCAMINHAMENTO_ID")), 0);
    connection.close();

    // A SHA-256 of the whole file is taken after the test's own connection has closed, so any
    // write made by the second init shows up as a different digest.
    const QByteArray before = [&] {
        QFile file(database);
        file.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }();
    const AdminRun second = admin({"init", "--config", config});
    EXPECT_EQ(second.status, 1);
    // Exactly one newline on standard error means the refusal is a single line of reason and not
    // the usage text.
    EXPECT_EQ(second.err.count(u'\n'), 1) << "one line of reason: " << second.err.toStdString();
    QFile file(database);
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256), before);
}

// A config file that does not exist leaves no database named, so init must fail with 1 and say why
// rather than create anything.
TEST(AdminCommand, InitWithNoDatabaseConfiguredFails)
{
    QTemporaryDir folder;
    const AdminRun run = admin({"init", "--config", folder.filePath(QStringLiteral("nao-existe.ini"))});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.err.isEmpty());
}

// Fixture for the commands that need an existing database: every test gets its own TestDatabase,
// and SetUp writes a config.ini beside it that points at it.
class UserCommandTest : public ::testing::Test {
protected:
    void SetUp() override { config = writeConfig(database.folder(), database.path()); }

    // Returns the SENHA column of the first ACESSO row with this login, or an empty string when
    // there is none, so it can check both a stored hash and the absence of a row.
    QString storedPassword(const QString& login)
    {
        auto connection = database.connect();
        db::Transaction transaction(*connection);
        db::Statement select(transaction, QStringLiteral("SELECT SENHA FROM ACESSO WHERE USUARIO = :u"));
        select.setValue(QStringLiteral("u"), login);
        return select.fetch() ? select.text(0) : QString();
    }

    TestDatabase database;
    QString config;
};

// The password reaches the program only on standard input. The stored value must verify against
// it, must not contain the plain text, and the plain text must not be echoed to standard output.
TEST_F(UserCommandTest, AddStoresAHashOfThePasswordReadFromInput)
{
    // A workstation keeps its connection open while the administrator adds a user.
    auto workstation = database.connect();
    const AdminRun run = admin({"user", "add", "admin", "--name", "Administrador", "--level", "10", "--config", config},
                               "Segredo 123\n");
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    // This transaction begins after the command has finished, so through the connection that
    // stayed open during the add it sees the row the program committed.
    db::Transaction transaction(*workstation);
    db::Statement select(transaction, QStringLiteral("SELECT ID_SENHA, NOME, USUARIO, SENHA, NIVEL FROM ACESSO"));
    ASSERT_TRUE(select.fetch());
    EXPECT_GT(select.intValue(0), 0);
    EXPECT_EQ(select.text(1), QStringLiteral("Administrador"));
    EXPECT_EQ(select.text(2), QStringLiteral("admin"));
    EXPECT_TRUE(PasswordHash::verify(select.text(3), QStringLiteral("Segredo 123")));
    // Even part of the plain password must not appear in what is stored.
    EXPECT_FALSE(select.text(3).contains(QStringLiteral("Segredo")));
    EXPECT_EQ(select.intValue(4), 10);
    EXPECT_FALSE(run.out.contains(QStringLiteral("Segredo")));
}

// passwd must replace the hash so that only the new password verifies. An unknown login gives 1,
// and an add with empty input gives 1 and leaves no row behind.
TEST_F(UserCommandTest, PasswdReplacesTheHashAndRefusesUnknownLogins)
{
    ASSERT_EQ(admin({"user", "add", "ANA", "--name", "Ana", "--level", "3", "--config", config}, "velha\n").status, 0);
    const AdminRun changed = admin({"user", "passwd", "ANA", "--config", config}, "nova\n");
    ASSERT_EQ(changed.status, 0) << changed.err.toStdString();
    EXPECT_TRUE(PasswordHash::verify(storedPassword(QStringLiteral("ANA")), QStringLiteral("nova")));
    EXPECT_FALSE(PasswordHash::verify(storedPassword(QStringLiteral("ANA")), QStringLiteral("velha")));

    // NINGUEM was never added, so there is no row for passwd to change.
    EXPECT_EQ(admin({"user", "passwd", "NINGUEM", "--config", config}, "x\n").status, 1);
    // With empty input the password read meets end of input at once, which the program must treat
    // as an empty password.
    EXPECT_EQ(admin({"user", "add", "BIA", "--name", "Bia", "--level", "3", "--config", config}, "").status, 1)
        << "an empty password is refused";
    EXPECT_TRUE(storedPassword(QStringLiteral("BIA")).isEmpty());
}

// history lists the changes recorded for one row of an audited table, newest first, under the
// program's own name. Password changes are shown only as "senha alterada", and the stored hash
// text never appears.
TEST_F(UserCommandTest, HistoryShowsWhatTheToolChangedUnderItsOwnName)
{
    ASSERT_EQ(admin({"user", "add", "ANA", "--name", "Ana", "--level", "3", "--config", config}, "velha\n").status, 0);
    ASSERT_EQ(admin({"user", "passwd", "ANA", "--config", config}, "nova\n").status, 0);
    // The id is looked up because history takes the row's ID_SENHA rather than its login.
    const QString id = database.text(QStringLiteral("SELECT ID_SENHA FROM ACESSO WHERE USUARIO = 'ANA'"));

    // The table name is accepted in lower case here and in upper case further down, so matching
    // ignores case.
    const AdminRun run = admin({"history", "acesso", id, "--config", config});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // Index 1 holds the heading of the newest change, the passwd, which must end with the database
    // login and a dash for the address, because no client address is seen when the program opens
    // the file directly.
    ASSERT_GE(lines.size(), 4) << run.out.toStdString();
    EXPECT_TRUE(
        lines[1].contains(QStringLiteral("quadrivio-admin")) &&
        lines[1].endsWith(QStringLiteral("alteração  (login no banco: SYSDBA; endereço visto pelo servidor: -)")))
        << "newest first, with what the embedded engine knew: " << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("    USUARIO: (vazio) → ANA\n"))) << run.out.toStdString();
    // Both the add and the passwd touched SENHA, so the masked line appears twice.
    EXPECT_EQ(run.out.count(QStringLiteral("SENHA: (vazio) → senha alterada")), 2) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("argon2")));

    // A database the upgrade has not reached yet has history without the server's side:
    // it is shown without it.
    for (const history::AuditedTable& audited : history::auditedTables())
        database.execute(QStringLiteral("DROP TRIGGER HISTORICO_%1").arg(QLatin1String(audited.table)));
    // Removing every audited table's trigger and then the two columns gives HISTORICO the shape of
    // an older database. Its entries must still be shown, ending at "alteração" with no login or
    // address part.
    database.execute(QStringLiteral("ALTER TABLE HISTORICO DROP USUARIO_BANCO, DROP ENDERECO"));
    const AdminRun older = admin({"history", "acesso", id, "--config", config});
    ASSERT_EQ(older.status, 0) << older.err.toStdString();
    const QString olderLine = older.out.split(u'\n').value(1);
    EXPECT_TRUE(olderLine.contains(QStringLiteral("quadrivio-admin")) &&
                olderLine.endsWith(QStringLiteral("alteração")))
        << older.out.toStdString();

    // A row with no recorded history is not an error: the program exits 0 with this single
    // sentence.
    const AdminRun none = admin({"history", "ENCAMINHAMENTO", "999", "--config", config});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, QStringLiteral("Nenhuma alteração registrada de ENCAMINHAMENTO 999.\n"));
    // LOGS is refused as a table for history, and a missing id is refused too; both are usage
    // errors with status 2.
    for (const QStringList& wrong : {QStringList{"history", "LOGS", "1"}, QStringList{"history", "ACESSO"}})
        EXPECT_EQ(admin(wrong + QStringList{"--config", config}).status, 2) << wrong.join(u' ').toStdString();
}

// A database of its own and its config.ini, like the user commands'.
using DuplicatesCommandTest = UserCommandTest;

// Reports possible duplicate requests as CSV groups. Names are compared after case, accents and
// extra spaces are ignored, together with the birth date, and a valid CPF links rows whatever its
// punctuation.
TEST_F(DuplicatesCommandTest, ListsEachGroupOfLikelyDuplicatesAsCsv)
{
    // Rows 1 and 3 differ only in accent and spacing on the same date. Row 4 shares row 1's CPF
    // digits, 12345678909, despite another name and date. Rows 5 and 7 match by name and date, and
    // row 6 by CPF with row 7. Row 2's date differs from row 5's by one day.
    const char* const requests[] = {
        "1, 'ANA JÚLIA', '2020-05-01', '123.456.789-09', '2026-01-10', 'AGUARDANDO'",
        "2, 'PEDRO LIMA', '2019-02-02', NULL, '2026-01-11', 'AGUARDANDO'",
        "3, 'ANA  JULIA ', '2020-05-01', NULL, '2026-02-10', 'URGENTE'",
        "4, '=CMD()', '2018-01-01', '12345678909', NULL, 'SEM VAGA'",
        "5, 'PEDRO LIMA', '2019-02-03', NULL, NULL, NULL",
        "6, 'PEDRO, O LIMA', '2019-02-03', '987.654.321-00', NULL, NULL",
        "7, 'PEDRO LIMA', '2019-02-03', '98765432100', NULL, NULL",
        // The usual placeholder and wrong check digits are no one's CPF: these are no group.
        "8, 'JOAO SOUZA', '2017-01-01', '000.000.000-00', NULL, NULL",
        "9, 'MARIA LUZ', '2016-01-01', '000.000.000-00', NULL, NULL",
        "10, 'RITA LUZ', '2015-01-01', '529.982.247-24', NULL, NULL",
        "11, 'RUI LUZ', '2014-01-01', '529.982.247-24', NULL, NULL",
    };
    // The values are pasted into the statement as SQL text, so the quotes inside each entry are
    // part of the SQL.
    for (const char* values : requests)
        database.execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_NASC, CPF, "
                                        "DATA_ATENDIMENTO, STATUS) VALUES (%1)")
                             .arg(QString::fromUtf8(values)));
    // The expected output shows CRLF line ends, dates as dd/MM/yyyy, empty cells for NULL, an
    // apostrophe in front of a cell starting with "=", and quotes around a cell holding a comma.
    const AdminRun run = admin({"duplicates", "encaminhamento", "--config", config});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Ana twice by name, and a third time through her CPF; Pedro of the 3rd of February
    // by name and by CPF; Pedro of the 2nd alone.
    EXPECT_EQ(run.out, QStringLiteral("GRUPO,NUMERO,NOME,DATA_NASC,CPF,DATA,STATUS\r\n"
                                      "1,1,ANA JÚLIA,01/05/2020,123.456.789-09,10/01/2026,AGUARDANDO\r\n"
                                      "1,3,ANA  JULIA ,01/05/2020,,10/02/2026,URGENTE\r\n"
                                      "1,4,'=CMD(),01/01/2018,12345678909,,SEM VAGA\r\n"
                                      "2,5,PEDRO LIMA,03/02/2019,,,\r\n"
                                      "2,6,\"PEDRO, O LIMA\",03/02/2019,987.654.321-00,,\r\n"
                                      "2,7,PEDRO LIMA,03/02/2019,98765432100,,\r\n"));

    // A table the command accepts but that holds no rows yields only the header line, and status
    // 0.
    const AdminRun none = admin({"duplicates", "ALUNOS_GERAL", "--config", config});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, QStringLiteral("GRUPO,NUMERO,NOME,DATA_NASC,CPF,DATA,STATUS\r\n"));
    // VAGAS is not a table duplicates works on, and a missing table name is a usage error as well.
    for (const QStringList& wrong : {QStringList{"duplicates", "VAGAS"}, QStringList{"duplicates"}})
        EXPECT_EQ(admin(wrong + QStringList{"--config", config}).status, 2) << wrong.join(u' ').toStdString();
}

// A login must name one user: a second add with the same login is refused and the first password
// is kept, while a login differing only in case counts as another one.
TEST_F(UserCommandTest, ALoginNamesOneUser)
{
    // The password gets a trailing newline, making it the line the program reads from input.
    auto add = [&](const char* login, const QByteArray& password) {
        return admin({"user", "add", login, "--name", "Ana", "--level", "3", "--config", config}, password + '\n');
    };
    ASSERT_EQ(add("ANA", "primeira").status, 0);
    const AdminRun again = add("ANA", "segunda");
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("Já existe um usuário com o login \"ANA\"")))
        << again.err.toStdString();
    // Still exactly one ANA row after the refused add.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM ACESSO WHERE USUARIO = 'ANA'")), 1);
    EXPECT_TRUE(PasswordHash::verify(storedPassword(QStringLiteral("ANA")), QStringLiteral("primeira")));
    EXPECT_EQ(add("ana", "outra").status, 0) << "sign-in tells capitals apart, so this is another login";

    // A duplicate an older installation left: neither row's password is changed blindly.
    const QString oldHash = storedPassword(QStringLiteral("ANA"));
    // Inserting directly bypasses the program's check and creates two rows with login ANA, which
    // passwd must then refuse to touch.
    database.execute(QStringLiteral("INSERT INTO ACESSO (ID_SENHA, NOME, USUARIO, SENHA, NIVEL) "
                                    "VALUES (900, 'ANA 2', 'ANA', 'ANTIGA', 7)"));
    const AdminRun passwd = admin({"user", "passwd", "ANA", "--config", config}, "nova\n");
    EXPECT_EQ(passwd.status, 1);
    // The refusal gives how many rows share the login and names id 900, so the administrator knows
    // which rows to look at.
    EXPECT_TRUE(passwd.err.contains(QStringLiteral("2 usuários"))) << passwd.err.toStdString();
    EXPECT_TRUE(passwd.err.contains(QStringLiteral("900"))) << "names the rows to look at";
    EXPECT_EQ(database.text(QStringLiteral("SELECT SENHA FROM ACESSO WHERE ID_SENHA = 900")), QStringLiteral("ANTIGA"));
    EXPECT_EQ(database.text(QStringLiteral("SELECT SENHA FROM ACESSO WHERE USUARIO = 'ANA' AND ID_SENHA <> 900")),
              oldHash);
}

// The process must run with a core file size limit of zero, both soft and hard. It is read on
// Linux from /proc/<pid>/limits while the program waits for a password that has not been sent.
TEST_F(UserCommandTest, TheProgramRunsWithoutCoreDumps)
{
    // Started waiting for a password on standard input, as an operator would leave it.
    QProcess process;
    process.start(QStringLiteral(QUADRIVIO_ADMIN), {"user", "passwd", "ANA", "--config", config});
    ASSERT_TRUE(process.waitForStarted());
    const QString limits = QStringLiteral("/proc/%1/limits").arg(process.processId());
    const QRegularExpression core(QStringLiteral("Max core file size\\s+(\\S+)\\s+(\\S+)"));
    QString found;
    // Polls up to 100 times at 50 ms intervals, five seconds in all, stopping as soon as both
    // limits read 0. If they never do, found keeps the last values read, for the failure message.
    for (int tries = 0; tries < 100 && found != QStringLiteral("0 0"); ++tries) {
        QThread::msleep(50);
        QFile file(limits);
        if (file.open(QIODevice::ReadOnly)) {
            const QRegularExpressionMatch match = core.match(QString::fromLatin1(file.readAll()));
            // Capture 1 is the soft limit and capture 2 the hard limit, so "0 0" means both are
            // zero.
            found = match.captured(1) + u' ' + match.captured(2);
        }
    }
    // Closing input lets the waiting program see end of input and exit before the test ends.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    EXPECT_EQ(found, QStringLiteral("0 0")) << "soft and hard limits of core files";
}

// Reads a table whole, in id order, as text, to compare two databases.
QByteArray digestOf(db::Connection& connection, const char* table, const char* key)
{
    // Hashes every non-blob column of every row as text, each value followed by '|', in the order
    // of key. Two tables give equal digests only when their non-blob values and row order match;
    // the separator keeps "ab","c" apart from "a","bc". Blob columns are left out.
    db::Transaction transaction(connection);
    db::Statement select(transaction, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, key));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    while (select.fetch())
        for (int i = 0; i < select.columnCount(); ++i)
            if (!select.column(i).isBlob())
                hash.addData(select.text(i).toUtf8() + '|');
    return hash.result();
}

// Counts the rows of a table; the single fetch reads the one row a COUNT query returns.
qint64 rowCount(db::Connection& connection, const char* table)
{
    db::Transaction transaction(connection);
    db::Statement count(transaction, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    count.fetch();
    return count.intValue(0);
}

// Filling two empty databases with the same scale and seed must give the row counts that
// Counts::forScale(400) predicts, and identical ENCAMINHAMENTO and FUNCIONARIO tables.
TEST(DemoCommand, FillsEveryTableTheSameWayForTheSameSeed)
{
    TestDatabase first, second;
    const QString firstConfig = writeConfig(first.folder(), first.path());
    ASSERT_EQ(admin({"demo", "--scale", "400", "--seed", "7", "--config", firstConfig}).status, 0);
    ASSERT_EQ(admin({"demo", "--scale", "400", "--seed", "7", "--config", writeConfig(second.folder(), second.path())})
                  .status,
              0);
    auto a = first.connect();
    auto b = second.connect();

    const auto counts = db::DemoData::Counts::forScale(400);
    EXPECT_EQ(rowCount(*a, "ENCAMINHAMENTO"), counts.requests);
    EXPECT_EQ(rowCount(*a, "ALUNOS_GERAL"), counts.students);
    EXPECT_EQ(rowCount(*a, "CAD_ESCOLAR_ANUAL"), counts.registrations);
    EXPECT_EQ(rowCount(*a, "FUNCIONARIO"), counts.staff);
    EXPECT_EQ(rowCount(*a, "ENTURMACAO_DETALHES"), counts.enrolled);
    for (const char* table : {"ESCOLA", "SERIE", "TURNO", "TURMAS", "VAGAS", "PRESIDENTE", "ENTURMACAO", "RH_FREQ",
                              "RH_FREQ_CORPO", "PATRIMONIO", "C_TRANSPORTE", "LOGS"})
        EXPECT_GT(rowCount(*a, table), 0) << table;
    // ACESSO stays empty, so the sample data creates no user accounts.
    EXPECT_EQ(rowCount(*a, "ACESSO"), 0) << "sample data never invents passwords";

    EXPECT_EQ(digestOf(*a, "ENCAMINHAMENTO", "CODIGO"), digestOf(*b, "ENCAMINHAMENTO", "CODIGO"));
    EXPECT_EQ(digestOf(*a, "FUNCIONARIO", "ID"), digestOf(*b, "FUNCIONARIO", "ID"));

    // The first database already holds sample data, so a second demo run into it is refused with
    // 1.
    EXPECT_EQ(admin({"demo", "--scale", "10", "--config", firstConfig}).status, 1)
        << "sample data goes only into a database without it";
}

// At scale 200 there are 200 requests. Each must have a phone shaped like (DD)DDDDD-DDDD and a
// NIS_ALUNO masked like a CPF, whose last two digits are what cpfWithCheckDigits computes from the
// first nine.
TEST(DemoCommand, MasksAndCheckDigitsAreValid)
{
    TestDatabase database;
    ASSERT_EQ(admin({"demo", "--scale", "200", "--config", writeConfig(database.folder(), database.path())}).status, 0);
    auto connection = database.connect();
    db::Transaction transaction(*connection);
    db::Statement select(transaction, QStringLiteral("SELECT CONTATO_1, NIS_ALUNO, CPF FROM ENCAMINHAMENTO"));
    const QRegularExpression phone(QStringLiteral("^\\(\\d{2}\\)\\d{5}-\\d{4}$"));
    const QRegularExpression cpf(QStringLiteral("^\\d{3}\\.\\d{3}\\.\\d{3}-\\d{2}$"));
    int rows = 0;
    while (select.fetch()) {
        ++rows;
        EXPECT_TRUE(phone.match(select.text(0)).hasMatch()) << select.text(0).toStdString();
        const QString nis = select.text(1);
        // ASSERT stops at the first bad mask, since taking nine digits from a malformed value
        // would compare nothing useful.
        ASSERT_TRUE(cpf.match(nis).hasMatch()) << nis.toStdString();
        // Removing the dots and dash leaves 11 digits; left(9) is the base from which the check
        // digits are recomputed.
        const QString digits = QString(nis).remove(u'.').remove(u'-');
        EXPECT_EQ(db::DemoData::cpfWithCheckDigits(digits.left(9)), digits);
    }
    EXPECT_EQ(rows, 200);
}

// Known answers for the check digits: 529982247 ends in 25, and 111444777 ends in 35. This is also
// why 529.982.247-24 in the duplicates test counts as no one's CPF.
TEST(DemoPeople, CpfCheckDigitsOfKnownNumbers)
{
    EXPECT_EQ(db::DemoData::cpfWithCheckDigits(QStringLiteral("529982247")), QStringLiteral("52998224725"));
    EXPECT_EQ(db::DemoData::cpfWithCheckDigits(QStringLiteral("111444777")), QStringLiteral("11144477735"));
}

} // namespace

namespace {

// Exports the cdsvagas data as CSV with a filter and a sort. Row 2 is filtered out, "COLEGIO"
// sorts before "E.M.", inner quotes are doubled inside a quoted cell, NULL becomes an empty cell,
// and times lose their seconds.
TEST(ExportCommand, WritesTheFilteredSortedRowsAsCsv)
{
    TestDatabase database;
    {
        auto connection = database.connect();
        db::Transaction transaction(*connection);
        // These INSERTs list no columns, so the values follow VAGAS's column order, the order of
        // the expected header.
        for (const char* values : {
                 "1, 'E.M. CORA CORALINA', 'EJA', 'NOTURNO', 5, 'ANA', 30, '2026-03-01', '07:30:00'",
                 "2, 'CMEI GIRASSOL', 'MATERNAL I', 'MATUTINO', NULL, 'JOSE', 20, NULL, NULL",
                 "3, 'COLEGIO \"SANTA\", CENTRO', 'EJA', 'NOTURNO', 1, NULL, 10, '2026-02-28', '18:05:00'",
             })
            db::Statement(transaction, QStringLiteral("INSERT INTO VAGAS VALUES (%1)").arg(QString::fromUtf8(values)))
                .execute();
        // The rows are committed before the program runs, so its own connection can see them.
        transaction.commit();
    }
    const QString config = writeConfig(database.folder(), database.path());
    const AdminRun run = admin({"export", "cdsvagas", "--filter", "SERIE = 'EJA'", "--sort", "ESCOLA", "--config",
                                config});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("VAGA_CODIGO,ESCOLA,SERIE,TURNO,QTD_VAGAS,USUARIO,Q_MAT_1,DATA,HORA\r\n"
                                      "3,\"COLEGIO \"\"SANTA\"\", CENTRO\",EJA,NOTURNO,1,,10,28/02/2026,18:05\r\n"
                                      "1,E.M. CORA CORALINA,EJA,NOTURNO,5,ANA,30,01/03/2026,07:30\r\n"));

    // The filter's quote is never closed, so the program reports "Filtro inválido" with status 1.
    // An unknown data set name also gives 1, while a missing name is a usage error, 2.
    const AdminRun bad = admin({"export", "cdsvagas", "--filter", "SERIE = 'EJA", "--config", config});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("Filtro inválido"))) << bad.err.toStdString();
    EXPECT_EQ(admin({"export", "cds_nada", "--config", config}).status, 1);
    EXPECT_EQ(admin({"export", "--config", config}).status, 2);
}

} // namespace

namespace {

// The line of a CSV export that starts with `key`, without its line end.
QString lineOf(const QString& csv, const QString& key)
{
    // Splits on CRLF and returns the first line whose first field equals key, or an empty string.
    // The appended comma keeps key "1" from matching a line that starts with "10".
    for (const QString& line : csv.split(QStringLiteral("\r\n")))
        if (line.startsWith(key + u','))
            return line;
    return {};
}

// Text cells that begin with =, +, -, @, a tab or a carriage return get a leading apostrophe so a
// spreadsheet will not run them. --raw exports them unchanged; a case with = and - only inside the
// text is left alone in both modes.
TEST(ExportCommand, CellsASpreadsheetWouldRunAreNeutralisedUnlessRaw)
{
    TestDatabase database;
    const struct {
        int code;
        const char* stored;
        const char* exported;
        // stored goes into ESCOLA; exported and raw are the expected second CSV field in the
        // normal and --raw output, including any CSV quoting.
        const char* raw;
    } cases[] = {
        {1, "=HYPERLINK(\"http://x\";\"y\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\"",
         "\"=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""},
        {2, "+55 11 2", "'+55 11 2", "+55 11 2"},
        {3, "-2 SALAS", "'-2 SALAS", "-2 SALAS"},
        {4, "@SOMA(A1)", "'@SOMA(A1)", "@SOMA(A1)"},
        {5, "\tTAB", "'\tTAB", "\tTAB"},
        {6, "\rCR", "\"'\rCR\"", "\"\rCR\""},
        {7, "E.M. A=B-C", "E.M. A=B-C", "E.M. A=B-C"},
    };
    auto connection = database.connect();
    {
        db::Transaction transaction(*connection);
        // Every row also stores SERIE '-1' as text and QTD_VAGAS -5 as a number, so both modes can
        // be checked against one line ending.
        db::Statement insert(transaction, QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA, SERIE, QTD_VAGAS) "
                                                         "VALUES (:c, :e, '-1', -5)"));
        for (const auto& c : cases) {
            insert.setValue(QStringLiteral("c"), qint64{c.code});
            insert.setValue(QStringLiteral("e"), QString::fromUtf8(c.stored));
            insert.execute();
        }
        transaction.commit();
    }
    // The test's connection is dropped after the commit and before the program opens the same
    // database.
    connection.reset();
    const QString config = writeConfig(database.folder(), database.path());
    const AdminRun safe = admin({"export", "cdsvagas", "--sort", "VAGA_CODIGO", "--config", config});
    const AdminRun raw = admin({"export", "cdsvagas", "--raw", "--sort", "VAGA_CODIGO", "--config", config});
    ASSERT_EQ(safe.status, 0) << safe.err.toStdString();
    ASSERT_EQ(raw.status, 0) << raw.err.toStdString();
    for (const auto& c : cases) {
        const QString code = QString::number(c.code);
        const QString line = lineOf(safe.out, code);
        // No stored value contains a comma, so section 1 of the comma-split line is the whole
        // ESCOLA cell, quotes included.
        EXPECT_EQ(line.section(u',', 1, 1), QString::fromUtf8(c.exported)) << c.stored;
        // SERIE is text and holds "-1"; QTD_VAGAS is a number and -5 stays a number.
        EXPECT_TRUE(line.endsWith(QStringLiteral(",'-1,,-5,,,,"))) << line.toStdString();
        const QString rawLine = lineOf(raw.out, code);
        EXPECT_EQ(rawLine.section(u',', 1, 1), QString::fromUtf8(c.raw)) << c.stored;
        EXPECT_TRUE(rawLine.endsWith(QStringLiteral(",-1,,-5,,,,"))) << rawLine.toStdString();
    }
}

// Exporting CdsUsuario, with or without --raw, must leave out the password column entirely: the
// header has only ID_SENHA, NOME, USUARIO and NIVEL, and no hash text may appear.
TEST(ExportCommand, PasswordHashesAreNeverExported)
{
    TestDatabase database;
    {
        auto connection = database.connect();
        db::UserAccounts::addUser(*connection, QStringLiteral("ANA"), QStringLiteral("Ana"), 3, QStringLiteral("x"));
    }
    const QString config = writeConfig(database.folder(), database.path());
    for (const QStringList& extra : {QStringList{}, QStringList{"--raw"}}) {
        const AdminRun run = admin(QStringList{"export", "CdsUsuario", "--config", config} + extra);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("ID_SENHA,NOME,USUARIO,NIVEL\r\n"))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral(",Ana,ANA,3\r\n")));
        EXPECT_FALSE(run.out.contains(QStringLiteral("argon2")));
    }
}

// Extracts a PDF's text with pdftotext writing to standard output ("-"). -layout keeps each
// printed row on one line, which the waiting list regular expressions depend on.
QString pdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    pdftotext.waitForFinished(60000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// render writes one document to a PDF with no display. --where picks a single row for a form,
// while --filter and --sort choose and order the rows of a listing. The refused table pairs each
// bad request with its status and the words its message must contain.
TEST(RenderCommand, WritesTheChosenRowOrTheListedRowsWithoutADisplay)
{
    TestDatabase database;
    for (const char* values :
         {"1, 'ANA LIMA', 'CMEI GIRASSOL', 'AGUARDANDO'", "2, 'BRUNO DIAS', 'E.M. VILA NOVA', 'URGENTE'",
          "3, 'CARLA REIS', 'CMEI GIRASSOL', 'URGENTE'"})
        database.execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, NOME_ESCOLAS, STATUS) "
                                        "VALUES (%1)")
                             .arg(QString::fromUtf8(values)));
    const QString config = writeConfig(database.folder(), database.path());
    const QString pdf = database.folder() + QStringLiteral("/out.pdf");
    // Takes the arguments by value so it can prepend the command and append --config to its own
    // copy.
    auto render = [&](QStringList arguments) {
        arguments.prepend(QStringLiteral("render"));
        arguments << QStringLiteral("--config") << config;
        return admin(arguments);
    };

    AdminRun run = render({"TRelEncaminhamento", "--pdf", pdf, "--where", "CODIGO=2"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("BRUNO DIAS")));
    EXPECT_TRUE(text.contains(QStringLiteral("E.M. VILA NOVA")));
    EXPECT_FALSE(text.contains(QStringLiteral("ANA LIMA")));

    run = render({"TRelPesquisaEncaminhamento", "--pdf", pdf, "--filter", "STATUS = 'URGENTE'", "--sort",
                  "NOME_ALUNO"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("RELATORIO GERAL")));
    // Sorted by NOME_ALUNO, BRUNO DIAS must come before CARLA REIS in the extracted text.
    EXPECT_LT(text.indexOf(QStringLiteral("BRUNO DIAS")), text.indexOf(QStringLiteral("CARLA REIS")));
    EXPECT_FALSE(text.contains(QStringLiteral("ANA LIMA")));

    const struct {
        QStringList arguments;
        int status;
        const char* says;
    } refused[] = {
        {{"TRelNada", "--pdf", pdf}, 1, "documento desconhecido"},
        {{"TRelEncaminhamento"}, 2, "--pdf"},
        {{"TRelEncaminhamento", "--pdf", pdf, "--where", "CODIGO=99"}, 1, "nenhuma linha com CODIGO = 99"},
        {{"TRelEncaminhamento", "--pdf", pdf, "--where", "CODIGO"}, 2, "COLUNA=VALOR"},
        {{"TRelDocMatricula", "--pdf", pdf, "--sort", "X"}, 2, "não imprime linhas"},
        {{"TRelDocMatricula", "--pdf", "/nonexistent/folder/x.pdf"}, 1, "não foi possível gravar"},
    };
    for (const auto& c : refused) {
        run = render(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
    }
}

// The waiting list for one school, series and shift shows only waiting and urgent requests. Urgent
// ones come first, then the rest by request date, each with its place, the name's initials, the
// date and the request code.
TEST(RenderCommand, TheWaitingListShowsPlacesAndInitialsOnly)
{
    TestDatabase database;
    for (const char* values : {
             "1, 'MARIA DA SILVA OLIVEIRA', '123.456.789-09', 'CMEI GIRASSOL', 'AGUARDANDO', '2026-02-01'",
             "2, 'JOÃO PEDRO SANTOS', NULL, 'CMEI GIRASSOL', 'URGENTE', '2026-03-01'",
             "3, 'ANA LIMA', NULL, 'CMEI GIRASSOL', 'AGUARDANDO', '2026-01-10'",
             "4, 'BRUNO DIAS', NULL, 'CMEI GIRASSOL', 'ENCAMINHADO', '2026-01-01'",
             "5, 'CARLA REIS', NULL, 'E.M. VILA NOVA', 'AGUARDANDO', '2026-01-05'",
         })
        database.execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, CPF, NOME_ESCOLAS, STATUS, "
                                        "DATA_ATENDIMENTO, NOMES_SERIES, NOMES_TURNOS) VALUES (%1, 'MATERNAL I', "
                                        "'MATUTINO')")
                             .arg(QString::fromUtf8(values)));
    const QString config = writeConfig(database.folder(), database.path());
    const QString pdf = database.folder() + QStringLiteral("/fila.pdf");
    auto render = [&](const QString& filter) {
        return admin({"render", "TRelFilaEspera", "--pdf", pdf, "--filter", filter, "--config", config});
    };
    auto line = [](const char* pattern) { return QRegularExpression(QString::fromUtf8(pattern)); };

    // With this filter João (urgent) is place 1, Ana (10/01) place 2 and Maria (01/02) place 3.
    // Bruno is excluded as ENCAMINHADO and Carla by school. "DA" is dropped, giving M. S. O.
    AdminRun run = render(QStringLiteral("NOME_ESCOLAS = 'CMEI GIRASSOL'"));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("FILA DE ESPERA POR VAGA")));
    EXPECT_TRUE(text.contains(QStringLiteral("CMEI GIRASSOL - MATERNAL I - MATUTINO")));
    const QRegularExpression expected[] = {line("1\\s+J\\. P\\. S\\.\\s+01/03/2026\\s+2\\n"),
                                           line("2\\s+A\\. L\\.\\s+10/01/2026\\s+3\\n"),
                                           line("3\\s+M\\. S\\. O\\.\\s+01/02/2026\\s+1\\n")};
    // after makes each expected line count only when found after the previous one; at is -1 when a
    // line is missing, which fails the EXPECT_GT.
    qsizetype after = 0;
    for (const QRegularExpression& place : expected) {
        const qsizetype at = text.indexOf(place, after);
        EXPECT_GT(at, after) << place.pattern().toStdString() << "\n" << text.toStdString();
        // std::max keeps after from falling back to -1 when a line is missing, so the later lines
        // are still searched from the last place found.
        after = std::max(after, at);
    }
    // Full names, the CPF and the excluded rows must appear nowhere in the PDF.
    for (const char* hidden : {"MARIA", "SILVA", "JOÃO", "ANA LIMA", "123.456", "B. D.", "C. R.", "VILA NOVA"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(hidden))) << hidden;

    // Printing one request keeps its place among all the others.
    run = render(QStringLiteral("CODIGO = '1'"));
    // Filtering to code 1 still prints Maria at place 3, so places are computed over the whole
    // queue and not over the filtered rows.
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    text = pdfText(pdf);
    EXPECT_TRUE(text.contains(line("3\\s+M\\. S\\. O\\.\\s+01/02/2026\\s+1\\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("A. L.")));
}

} // namespace

namespace {

// close-month moves a month's attendance rows into RH_FREQ. The month is given in upper or lower
// case without accents. A second close of the same month is refused, and bad or missing arguments
// are usage errors.
TEST(CloseMonthCommand, ClosesTheMonthOnceAndSaysSoInOneLine)
{
    TestDatabase database;
    database.execute(QStringLiteral("INSERT INTO FUNCIONARIO (ID, NOME) VALUES (1, 'ANA LIMA')"));
    // The INSERT relies on the test database already holding a MARCO sheet in RH_FREQ_CABECA; the
    // new row takes that sheet's ID with employee 1 and 2 absences.
    database.execute(QStringLiteral("INSERT INTO RH_FREQ_CORPO (ID, ID_FUNCIONARIO, FALTAS) "
                                    "SELECT ID, 1, 2 FROM RH_FREQ_CABECA WHERE MES = 'MARCO'"));
    const QString config = writeConfig(database.folder(), database.path());
    const struct {
        QStringList arguments;
        int status;
        const char* says;
    } runs[] = {
        {{"close-month", "marco", "2026"}, 0, "MARCO/2026 fechado: 1 linha passou para o histórico"},
        {{"close-month", "MARCO", "2026"}, 1, "MARCO/2026 já foi fechado"},
        {{"close-month", "MARÇO", "2026"}, 2, "MES é um destes: JANEIRO, FEVEREIRO, MARCO"},
        {{"close-month", "ABRIL", "dois mil"}, 2, "ANO é um número"},
        {{"close-month", "ABRIL"}, 2, "close-month precisa do MES e do ANO"},
    };
    for (const auto& r : runs) {
        const AdminRun run = admin(r.arguments + QStringList{"--config", config});
        EXPECT_EQ(run.status, r.status) << r.says;
        // A success is reported on standard output and a refusal on standard error.
        const QString& said = r.status == 0 ? run.out : run.err;
        EXPECT_TRUE(said.contains(QString::fromUtf8(r.says))) << said.toStdString();
        // Usage errors print the multi-line usage, so only statuses 0 and 1 are held to a single
        // line.
        if (r.status != 2) {
            EXPECT_EQ(said.count(u'\n'), 1) << said.toStdString();
        }
    }
    // The history row holds the month as MARCO/2026 and the employee's name, not the id, and
    // RH_FREQ_CORPO is left empty.
    EXPECT_EQ(database.text(QStringLiteral("SELECT MES || ' ' || FUNCIONARIO || ' ' || FALTAS FROM RH_FREQ")),
              QStringLiteral("MARCO/2026 ANA LIMA 2"));
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM RH_FREQ_CORPO")), 0);
}

// The attendance sheet prints the rows of one month sheet: --where chooses the sheet.
TEST(RenderCommand, WhereChoosesTheMonthSheetOfTheAttendanceSheet)
{
    // Employee 1 is attached to the JANEIRO sheet and employee 2 to the MARCO sheet. --where
    // ID=<MARCO sheet's id> must print only BRUNO DIAS under MARCO.
    TestDatabase database;
    database.execute(QStringLiteral("INSERT INTO FUNCIONARIO (ID, NOME) VALUES (1, 'ANA LIMA')"));
    database.execute(QStringLiteral("INSERT INTO FUNCIONARIO (ID, NOME) VALUES (2, 'BRUNO DIAS')"));
    for (const char* sql : {"INSERT INTO RH_FREQ_CORPO (ID, ID_FUNCIONARIO) SELECT ID, 1 FROM RH_FREQ_CABECA "
                            "WHERE MES = 'JANEIRO'",
                            "INSERT INTO RH_FREQ_CORPO (ID, ID_FUNCIONARIO) SELECT ID, 2 FROM RH_FREQ_CABECA "
                            "WHERE MES = 'MARCO'"})
        database.execute(QString::fromLatin1(sql));
    const QString march = database.text(QStringLiteral("SELECT ID FROM RH_FREQ_CABECA WHERE MES = 'MARCO'"));
    const QString pdf = database.folder() + QStringLiteral("/frequencia.pdf");
    const AdminRun run = admin({"render", "TFormRHFreqRelatorio", "--where", "ID=" + march, "--pdf", pdf, "--config",
                                writeConfig(database.folder(), database.path())});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("MARCO"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("BRUNO DIAS")));
    EXPECT_FALSE(text.contains(QStringLiteral("ANA LIMA")));
}

} // namespace
