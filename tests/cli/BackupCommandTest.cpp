/*
 * Drives the admin tool's backup, restore and verify commands end to end by running it as a child
 * process against a throwaway test database. tableSums fingerprints every user table, so a
 * restored copy can be compared with its source. folderContents snapshots a folder, so a test can
 * assert that a refusal, a full disk or the cleanup of killed runs leaves exactly the expected
 * files. Across the tests, a refused operation exits with 1 and a single stderr line, and a usage
 * error exits with 2.
 */
#include "tests/cli/AdminProcess.h"

#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "tests/fixtures/TestDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <map>

namespace {

// Two tables match only when both the row count and the order-independent digest match; the
// defaulted == lets whole maps be compared with EXPECT_EQ.
struct TableSum {
    qint64 rows = 0;
    QByteArray digest;
    bool operator==(const TableSum&) const = default;
};

// Every user table of a database: its row count and a checksum of its rows (every
// column, BLOBs too) that does not depend on the order the rows come in.
std::map<QString, TableSum> tableSums(const db::ConnectionParams& params)
{
    // Opens its own connection from the params it is given, so the same function reads the source
    // database and a restored file.
    db::Connection connection;
    connection.open(params);
    QStringList tables;
    {
        db::Transaction transaction(connection);
        // User tables have RDB$SYSTEM_FLAG 0, and views are left out because they have view BLR.
        // TRIM strips the padding Firebird keeps on relation names. The nested scope ends this
        // transaction before the tables are read.
        db::Statement select(transaction, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                                         "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL"));
        while (select.fetch())
            tables << select.text(0);
    }
    std::map<QString, TableSum> sums;
    for (const QString& table : tables) {
        db::Transaction transaction(connection);
        db::Statement select(transaction, QStringLiteral("SELECT * FROM ") + table);
        QList<QByteArray> rows;
        while (select.fetch()) {
            QCryptographicHash row(QCryptographicHash::Sha256);
            for (int i = 0; i < select.columnCount(); ++i) {
                // A null column contributes the byte 0x01, while an empty string contributes
                // nothing, so the two hash differently.
                if (select.isNull(i))
                    row.addData("\x01");
                else
                    row.addData(select.column(i).isBlob() ? select.blob(i) : select.text(i).toUtf8());
                // A zero byte closes every column, so the rows ("ab", "") and ("a", "b") give
                // different hashes even though their bytes run together the same way.
                row.addData(QByteArrayView("\0", 1));
            }
            rows << row.result();
        }
        // Sorting the per-row hashes makes the digest independent of fetch order; duplicate rows
        // still count once each.
        std::sort(rows.begin(), rows.end());
        // rows.join() concatenates the 32-byte row hashes; e.g. 3 rows give 96 bytes to hash.
        sums[table] = {rows.size(), QCryptographicHash::hash(rows.join(), QCryptographicHash::Sha256)};
    }
    return sums;
}

QStringList folderContents(const QString& folder)
{
    // Hidden entries are listed because the tool's temporary names start with a dot, and sorting
    // by name lets two snapshots be compared as plain lists.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(BackupCommand, RestoresEveryRowOfEveryTable)
{
    TestDatabase database;
    const QString config = writeConfigFor(database.folder(), database.params());
    // Fills the tables with demo data so that every table has rows to compare.
    ASSERT_EQ(quadrivioAdmin({"demo", "--scale", "300", "--config", config}).status, 0);
    ASSERT_EQ(
        quadrivioAdmin({"user", "add", "ANA", "--name", "Ana", "--level", "10", "--config", config}, "x\n").status, 0);
    const std::map<QString, TableSum> before = tableSums(database.params());
    qint64 rows = 0;
    for (const auto& [table, sum] : before) {
        // A table with no rows would pass the comparison trivially.
        EXPECT_GT(sum.rows, 0) << table.toStdString() << " must have rows for the comparison to mean anything";
        rows += sum.rows;
    }

    const QString backup = database.folder() + QStringLiteral("/quadrivio.fbk");
    const ProcessRun saved = quadrivioAdmin({"backup", backup, "--config", config});
    ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
    EXPECT_TRUE(saved.out.startsWith(QStringLiteral("Cópia de segurança gravada em ") + backup))
        << saved.out.toStdString();
    // The success message must be a single line.
    EXPECT_EQ(saved.out.count(u'\n'), 1);
    // Neither the group nor others may read the backup file.
    EXPECT_EQ(QFileInfo(backup).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0)
        << "a backup holds every register: its owner's only";

    const QString restored = database.folder() + QStringLiteral("/restaurado.fdb");
    // Restore takes no --config; the restored file is later opened directly as SYSDBA.
    const ProcessRun restore = quadrivioAdmin({"restore", backup, "--to", restored});
    ASSERT_EQ(restore.status, 0) << restore.err.toStdString() << restore.out.toStdString();
    // With e.g. 12 tables and 4000 rows this gives "(12 tabelas, 4000 linhas". The closing
    // parenthesis is left off so that verify's output only has to contain this text.
    const QString counts = QStringLiteral("(%1 tabelas, %2 linhas").arg(before.size()).arg(rows);
    EXPECT_EQ(restore.out,
              QStringLiteral("Banco de dados restaurado em %1 a partir de %2 %3).\n").arg(restored, backup, counts));
    EXPECT_EQ(tableSums({{}, restored, QStringLiteral("SYSDBA"), {}}), before);

    // Snapshot taken before verify, which builds a trial database beside the backup and must
    // remove it afterwards.
    const QStringList beside = folderContents(database.folder());
    const ProcessRun verify = quadrivioAdmin({"verify", backup});
    ASSERT_EQ(verify.status, 0) << verify.err.toStdString();
    EXPECT_TRUE(verify.out.contains(counts)) << verify.out.toStdString();
    EXPECT_EQ(folderContents(database.folder()), beside) << "the trial database beside the backup is gone";
}

TEST(BackupCommand, ABackupDuringAnOpenWriteTransactionHoldsWhatWasCommittedBeforeIt)
{
    TestDatabase database;
    // This row is committed before the backup starts.
    database.execute(
        QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA, QTD_VAGAS) VALUES (1, 'CMEI GIRASSOL', 3)"));
    // A second connection stands for a workstation that holds a write transaction open while the
    // backup runs.
    auto workstation = database.connect();
    db::Transaction unsaved(*workstation);
    // Uncommitted changes to row 1 and a new row 2; neither may appear in the backup.
    db::Statement(unsaved, QStringLiteral("UPDATE VAGAS SET QTD_VAGAS = 99 WHERE VAGA_CODIGO = 1")).execute();
    db::Statement(unsaved, QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA) VALUES (2, 'E.M. VILA NOVA')"))
        .execute();

    const QString backup = database.folder() + QStringLiteral("/durante.fbk");
    const ProcessRun saved = quadrivioAdmin({"backup", backup, "--config",
                                             writeConfigFor(database.folder(), database.params())});
    ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
    // Committed only after the backup has finished.
    unsaved.commit();

    const QString restored = database.folder() + QStringLiteral("/restaurado.fdb");
    ASSERT_EQ(quadrivioAdmin({"restore", backup, "--to", restored}).status, 0);
    db::Connection copy;
    copy.open({{}, restored, QStringLiteral("SYSDBA"), {}});
    db::Transaction transaction(copy);
    db::Statement select(transaction, QStringLiteral("SELECT VAGA_CODIGO, QTD_VAGAS FROM VAGAS"));
    ASSERT_TRUE(select.fetch());
    EXPECT_EQ(select.intValue(0), 1);
    // The restored row keeps its committed value 3, not the uncommitted 99.
    EXPECT_EQ(select.intValue(1), 3);
    EXPECT_FALSE(select.fetch()) << "the row inserted by the open transaction is not in the backup";
    // The source database now holds both rows, which shows that the commit happened and that the
    // backup still left row 2 out.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM VAGAS")), 2);
}

TEST(BackupCommand, RefusalsLeaveNothingBehind)
{
    TestDatabase database;
    const QString config = writeConfigFor(database.folder(), database.params());
    const QDir folder(database.folder());
    const QString good = folder.filePath(QStringLiteral("boa.fbk"));
    // A valid backup that the damaged variants below are built from.
    ASSERT_EQ(quadrivioAdmin({"backup", good, "--config", config}).status, 0);
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    auto write = [&](const char* name, const QByteArray& content) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
        file.write(content);
    };
    // Keeps only the first half of the bytes.
    write("truncada.fbk", bytes.left(bytes.size() / 2));
    write("vazia.fbk", {});
    write("lixo.fbk", QByteArray("isto não é uma cópia ").repeated(100));
    QByteArray newer = bytes;
    newer[3] = 99; // the backup format number
    write("nova-versao.fbk", newer);
    QFile databaseFile(database.path());
    ASSERT_TRUE(databaseFile.open(QIODevice::ReadOnly));
    // Reads only the first 1 << 20 bytes (1 MiB), which is enough for the header checks.
    QByteArray databaseBytes = databaseFile.read(1 << 20);
    write("banco.fdb", databaseBytes);
    ASSERT_EQ(databaseBytes[18], 12); // this engine's on-disk structure version
    databaseBytes[18] = 11;           // the older engine's
    write("banco-2.5.fdb", databaseBytes);
    // A target that already exists; its content is checked at the end.
    write("existente.fdb", "um banco de dados");
    // A folder named like a backup.
    folder.mkdir(QStringLiteral("pasta.fbk"));
    // Every case must leave the folder exactly as in this snapshot.
    const QStringList before = folderContents(folder.path());
    const QString missingFolder = folder.filePath(QStringLiteral("nao-ha/novo.fdb"));
    const QString target = folder.filePath(QStringLiteral("novo.fdb"));
    auto in = [&](const char* name) { return folder.filePath(QString::fromLatin1(name)); };

    const struct {
        const char* name;
        QStringList arguments;
        int status;
        const char* says;
    } cases[] = {
        {"truncated backup", {"restore", in("truncada.fbk"), "--to", target}, 1, "está incompleta ou danificada"},
        {"empty backup", {"restore", in("vazia.fbk"), "--to", target}, 1, "está incompleta ou danificada"},
        {"not a backup",
         {"restore", in("lixo.fbk"), "--to", target},
         1,
         "não é uma cópia de segurança que este programa consiga ler; nada foi restaurado; uma cópia .fbk feita pelo "
         "gbak do Firebird 2.5 serve"},
        {"not a backup verified", {"verify", in("lixo.fbk")}, 1, "não é uma cópia de segurança que este programa"},
        {"a database file",
         {"restore", in("banco.fdb"), "--to", target},
         1,
         "é um arquivo de banco de dados, não uma cópia de segurança"},
        {"an old database file",
         {"restore", in("banco-2.5.fdb"), "--to", target},
         1,
         "é um arquivo de banco de dados do formato antigo (Firebird 2.5 ou anterior), não uma cópia de segurança; "
         "faça dele uma cópia com o gbak do sistema antigo"},
        {"a newer backup",
         {"restore", in("nova-versao.fbk"), "--to", target},
         1,
         "é uma cópia de uma versão mais nova do Firebird (formato 99)"},
        {"truncated backup verified", {"verify", in("truncada.fbk")}, 1, "está incompleta ou danificada"},
        {"missing backup", {"restore", in("ausente.fbk"), "--to", target}, 1, "não existe"},
        {"a folder as backup", {"restore", in("pasta.fbk"), "--to", target}, 1, "é uma pasta"},
        {"existing target", {"restore", good, "--to", in("existente.fdb")}, 1, "já existe"},
        {"target folder missing", {"restore", good, "--to", missingFolder}, 1, "não existe"},
        {"backup over a file", {"backup", in("lixo.fbk"), "--config", config}, 1, "já existe"},
        {"backup folder missing", {"backup", missingFolder, "--config", config}, 1, "não existe"},
        {"restore without target", {"restore", good}, 2, "--to"},
        {"backup without file", {"backup", "--config", config}, 2, "ARQUIVO"},
        {"keep nothing", {"backup", in("nova.fbk"), "--keep", "0", "--config", config}, 2, "--keep"},
        {"verify two files", {"verify", good, good}, 2, "ARQUIVO"},
        {"keep without digits in the name",
         {"backup", in("nova.fbk"), "--keep", "2", "--config", config},
         2,
         "números"},
    };
    // Status 1 is a refused operation and status 2 is a usage error, e.g. --keep 0 or a second
    // file given to verify.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessRun run = quadrivioAdmin(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        // A refusal prints nothing on standard output.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        if (c.status == 1) {
            // Refusals give exactly one line on stderr; usage errors may print more.
            EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        }
        // Compared as joined strings so that a failure shows the file names.
        EXPECT_EQ(folderContents(folder.path()).join(u' ').toStdString(), before.join(u' ').toStdString());
    }
    QFile existing(in("existente.fdb"));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    // The refused restore did not overwrite the existing target.
    EXPECT_EQ(existing.readAll(), QByteArray("um banco de dados"));
}

TEST(BackupCommand, KeepCountsTheNewFilesSeriesByItsLastDigitsAndNeverDeletesTheNewFile)
{
    TestDatabase database;
    const QString config = writeConfigFor(database.folder(), database.params());
    const QDateTime now = QDateTime::currentDateTime();
    struct Existing {
        const char* name;
        // The tool must rank files by the digits in their names, not by these times.
        int hoursAgo; // negative: modified after the backup is written
    };
    const struct {
        const char* name;
        QList<Existing> existing;
        const char* written;
        const char* keep;
        const char* left;
    } cases[] = {
        {"ranked by the digits, not by the files' times",
         {{"quadrivio-20260304.fbk", 96},
          {"quadrivio-20260302.fbk", 72},
          {"quadrivio-20260303.fbk", 48},
          {"quadrivio-20260301.fbk", 24}},
         "quadrivio-20260305.fbk",
         "3",
         "quadrivio-20260303.fbk quadrivio-20260304.fbk quadrivio-20260305.fbk"},
        {"another school's series differs before the last digits",
         {{"escola2-20260301.fbk", 24}},
         "escola1-20260302.fbk",
         "1",
         "escola1-20260302.fbk escola2-20260301.fbk"},
        {"an older file modified later does not push out the new one",
         {{"quadrivio-20260301.fbk", -2}},
         "quadrivio-20260302.fbk",
         "1",
         "quadrivio-20260302.fbk"},
        {"names without digits and other endings are no series of it",
         {{"quadrivio-final.fbk", 24},
          {"quadrivio.fbk", 24},
          {"quadrivio-20260301.fbk.txt", 24},
          {"outra-20260301.fbk", 24}},
         "quadrivio-20260302.fbk",
         "1",
         "outra-20260301.fbk quadrivio-20260301.fbk.txt quadrivio-20260302.fbk quadrivio-final.fbk quadrivio.fbk"},
        {"numbers of different lengths compare by value",
         {{"quadrivio-9.fbk", 72}, {"quadrivio-10.fbk", 48}, {"quadrivio-011.fbk", 96}},
         "quadrivio-12.fbk",
         "3",
         "quadrivio-011.fbk quadrivio-10.fbk quadrivio-12.fbk"},
        {"a higher number than the new file's is kept by rank, the new file always",
         {{"quadrivio-20260310.fbk", 24}, {"quadrivio-20260301.fbk", 24}},
         "quadrivio-20260305.fbk",
         "2",
         "quadrivio-20260305.fbk quadrivio-20260310.fbk"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own subfolder (caso0, caso1, …) so that one case's files cannot join
        // another case's series.
        const QDir folder(database.folder() + QStringLiteral("/caso%1").arg(index++));
        ASSERT_TRUE(QDir().mkpath(folder.path()));
        for (const Existing& file : c.existing) {
            // Each existing backup gets a .sha256 companion, to check that pruning deletes or
            // keeps both together.
            for (const QString& path : {folder.filePath(QString::fromLatin1(file.name)),
                                        folder.filePath(QString::fromLatin1(file.name) + QStringLiteral(".sha256"))}) {
                QFile made(path);
                ASSERT_TRUE(made.open(QIODevice::WriteOnly));
                made.write("antiga");
                made.flush();
                // A negative hoursAgo gives a modification time in the future.
                made.setFileTime(now.addSecs(-3600 * file.hoursAgo), QFileDevice::FileModificationTime);
            }
        }
        const QString written = folder.filePath(QString::fromLatin1(c.written));
        // Worked case: with numbers 9, 10 and 011, the new 12 and --keep 3, values 12, 11 and 10
        // stay and 9 goes, even though "011" sorts first as text.
        const ProcessRun run = quadrivioAdmin({"backup", written, "--keep", c.keep, "--config", config});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        // *.fbk* also catches names such as quadrivio-20260301.fbk.txt; the negative lookahead
        // drops names ending in .sha256, so only backups and the other look-alikes are compared.
        EXPECT_EQ(folder.entryList({QStringLiteral("*.fbk*")}, QDir::Files, QDir::Name)
                      .filter(QRegularExpression(QStringLiteral("^(?!.*\\.sha256$)")))
                      .join(u' ')
                      .toStdString(),
                  c.left);
        // A backup that goes takes its SHA-256 file with it; one that stays keeps it.
        for (const QString& sum : folder.entryList({QStringLiteral("*.sha256")}, QDir::Files))
            EXPECT_TRUE(QFileInfo::exists(folder.filePath(sum.chopped(7)))) << sum.toStdString();
        // The new backup always gets its checksum file.
        EXPECT_TRUE(QFileInfo::exists(written + QStringLiteral(".sha256")));
    }
}

TEST(BackupCommand, CheckAgeFailsWhenTheNewestBackupIsOlderThanTheLimit)
{
    const QTemporaryDir folder;
    const QDateTime now = QDateTime::currentDateTime();
    auto make = [&](const QString& name, int hoursAgo) {
        QFile file(QDir(folder.path()).filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("copia");
        file.flush();
        file.setFileTime(now.addSecs(-3600 * hoursAgo), QFileDevice::FileModificationTime);
    };
    // An empty folder has no backup at all, which counts as a failure (status 1).
    const ProcessRun none = quadrivioAdmin({"backup", "--check-age", "26", folder.path()});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("não há cópia de segurança"))) << none.err.toStdString();

    // The newest real backup is the one 30 hours old.
    make(QStringLiteral("quadrivio-20260301.fbk"), 50);
    make(QStringLiteral("quadrivio-20260302.fbk"), 30);
    // Neither an unfinished backup nor another kind of file counts as a backup.
    make(QStringLiteral(".quadrivio-20260303.fbk.gravando-12345"), 1);
    // Only files named like finished backups count when finding the newest.
    make(QStringLiteral("notas.txt"), 1);
    const struct {
        const char* hours;
        int status;
        const char* says;
    } cases[] = {
        {"26", 1, "quadrivio-20260302.fbk, tem 30,0 horas; o limite é 26"},
        {"31", 0, "quadrivio-20260302.fbk, tem 30,0 horas."},
        {"29,5", 1, "o limite é 29,5"},
        {"0", 2, "--check-age"},
        {"muitas", 2, "--check-age"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        const ProcessRun run = quadrivioAdmin({"backup", "--check-age", c.hours, folder.path()});
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        // Output and error are searched together, because a passing check writes to stdout and a
        // failing one to stderr.
        EXPECT_TRUE((run.out + run.err).contains(QString::fromUtf8(c.says))) << (run.out + run.err).toStdString();
    }
    // A folder that does not exist fails with status 1, not with a usage error.
    EXPECT_EQ(quadrivioAdmin({"backup", "--check-age", "26", folder.path() + QStringLiteral("/nao-ha")}).status, 1);
}

TEST(BackupCommand, ABackupWithOneChangedByteIsRefusedWhereverTheByteIs)
{
    TestDatabase database;
    const QString config = writeConfigFor(database.folder(), database.params());
    // Demo data makes the file large enough for the offsets below to fall inside real content.
    ASSERT_EQ(quadrivioAdmin({"demo", "--scale", "50", "--config", config}).status, 0);
    const QDir folder(database.folder());
    const QString good = folder.filePath(QStringLiteral("boa.fbk"));
    ASSERT_EQ(quadrivioAdmin({"backup", good, "--config", config}).status, 0);
    QFile original(good);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    QFile sum(good + QStringLiteral(".sha256"));
    ASSERT_TRUE(sum.open(QIODevice::ReadOnly));
    const QByteArray sumLine = sum.readAll();
    // The checksum file holds one line: the hex digest, two spaces and the bare file name, the
    // layout sha256sum uses.
    EXPECT_EQ(sumLine, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + "  boa.fbk\n");
    // Neither the group nor others may write the checksum file.
    EXPECT_EQ(QFileInfo(sum).permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther), 0);

    // Changes the first byte, byte 37, a third of the way in, the middle and the last byte.
    for (const qsizetype offset : {qsizetype{0}, qsizetype{37}, bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(offset);
        QByteArray changed = bytes;
        // XOR with 0x09 flips two bits, so the byte always differs from the original.
        changed[offset] = static_cast<char>(changed[offset] ^ 0x09);
        const QString name = folder.filePath(QStringLiteral("alterada-%1.fbk").arg(offset));
        QFile copy(name);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(changed);
        copy.close();
        // The copied checksum is the digest of the unchanged bytes, so the change can only show up
        // as a mismatch.
        ASSERT_TRUE(QFile::copy(good + QStringLiteral(".sha256"), name + QStringLiteral(".sha256")));
        const QStringList before = folderContents(folder.path());
        const QString target = folder.filePath(QStringLiteral("restaurado.fdb"));
        for (const QStringList& arguments :
             {QStringList{"verify", name}, QStringList{"restore", name, "--to", target}}) {
            const ProcessRun run = quadrivioAdmin(arguments);
            EXPECT_EQ(run.status, 1) << arguments.front().toStdString();
            EXPECT_TRUE(run.err.contains(QStringLiteral("foi alterada depois de gravada"))) << run.err.toStdString();
            // Neither command may leave a file behind, not even a partial restaurado.fdb.
            EXPECT_EQ(folderContents(folder.path()), before);
        }
    }
    const ProcessRun verify = quadrivioAdmin({"verify", good});
    ASSERT_EQ(verify.status, 0) << verify.err.toStdString();
    // The good backup still passes, so the refusals above came from the changed bytes.
    EXPECT_TRUE(verify.out.contains(QStringLiteral("soma SHA-256 confere"))) << verify.out.toStdString();
}

TEST(BackupCommand, VerifyWorksInTheFolderItIsGivenAndWhatKilledRunsLeftIsRemoved)
{
    TestDatabase database;
    const QString config = writeConfigFor(database.folder(), database.params());
    const QDir folder(database.folder());
    const QString backup = folder.filePath(QStringLiteral("copia-1.fbk"));
    ASSERT_EQ(quadrivioAdmin({"backup", backup, "--config", config}).status, 0);
    const QTemporaryDir work;

    // What a run killed with SIGKILL leaves: its temporary names, with a process id that
    // no longer exists. A name of a process still running is not touched.
    QProcess finished;
    // Starting and waiting for `true` yields the id of a process that has already ended.
    finished.start(QStringLiteral("true"), {});
    ASSERT_TRUE(finished.waitForStarted());
    const QString dead = QString::number(finished.processId());
    ASSERT_TRUE(finished.waitForFinished());
    // The test's own process id stands for a run that is still going.
    const QString alive = QString::number(QCoreApplication::applicationPid());
    // A dead verify run leaves a folder holding a half-written database; dead restore and backup
    // runs leave a single file.
    auto leave = [](const QString& path, bool folderToo) {
        if (folderToo) {
            QDir().mkpath(path);
            QFile inside(path + QStringLiteral("/verificacao.fdb"));
            inside.open(QIODevice::WriteOnly);
            inside.write("metade");
        } else {
            QFile half(path);
            half.open(QIODevice::WriteOnly);
            half.write("metade");
        }
    };
    const struct {
        const char* name;
        QStringList arguments;
        QString folder;
    } cases[] = {
        {"verify", {"verify", backup, "--work-dir", work.path()}, work.path()},
        {"restore", {"restore", backup, "--to", work.path() + QStringLiteral("/novo.fdb")}, work.path()},
        {"backup", {"backup", folder.filePath(QStringLiteral("copia-2.fbk")), "--config", config}, folder.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QDir in(c.folder);
        const QStringList before = folderContents(in.path());
        // Leftovers from all three commands are planted in each folder, so whichever command runs
        // must remove every one of them.
        leave(in.filePath(QStringLiteral(".copia-0.fbk.verificando-") + dead), true);
        leave(in.filePath(QStringLiteral(".novo.fdb.restaurando-") + dead), false);
        leave(in.filePath(QStringLiteral(".copia-3.fbk.gravando-") + dead), false);
        const QString running = in.filePath(QStringLiteral(".outro.fdb.restaurando-") + alive);
        // A leftover name carrying the id of a live process must survive the cleanup.
        leave(running, false);
        const ProcessRun run = quadrivioAdmin(c.arguments);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        QStringList after = folderContents(in.path());
        // Drops the live leftover and the files the command itself made; what remains must match
        // the first snapshot.
        after.removeAll(QFileInfo(running).fileName());
        for (const QString& made :
             {QStringLiteral("novo.fdb"), QStringLiteral("copia-2.fbk"), QStringLiteral("copia-2.fbk.sha256")})
            after.removeAll(made);
        EXPECT_EQ(after, before);
        EXPECT_TRUE(QFileInfo::exists(running));
        // Removed by hand so that the next case starts from a clean folder.
        QFile::remove(running);
    }
    // A --work-dir that does not exist is a refusal (status 1) with a "não existe" message.
    const ProcessRun missing = quadrivioAdmin({"verify", backup, "--work-dir",
                                               work.path() + QStringLiteral("/nao-ha")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("não existe"))) << missing.err.toStdString();
}

TEST(BackupCommand, AFullDiskIsNamedAndLeavesNothingBehind)
{
    // Mounting a tmpfs needs root, so other users skip this test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system for a full disk needs root";
    TestDatabase database;
    const QString config = writeConfigFor(database.folder(), database.params());
    ASSERT_EQ(quadrivioAdmin({"demo", "--scale", "200", "--config", config}).status, 0);
    const QString good = database.folder() + QStringLiteral("/boa.fbk");
    ASSERT_EQ(quadrivioAdmin({"backup", good, "--config", config}).status, 0);
    // The size of a real backup sets how small the disk must be for the backup to fill it.
    const qint64 size = QFileInfo(good).size();

    const QTemporaryDir disk;
    // Half the backup's size in KiB, at least 8; e.g. a 4194304-byte backup gives size=2048k.
    const QString mountSize = QStringLiteral("size=%1k").arg(std::max<qint64>(size / 1024 / 2, 8));
    if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", mountSize, "tmpfs", disk.path()}) != 0)
        GTEST_SKIP() << "this machine does not let the test mount a tmpfs";
    // The guard unmounts the tmpfs even when an assertion returns early.
    const auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {disk.path()}); });

    const struct {
        const char* name;
        QStringList arguments;
    } cases[] = {
        {"backup", {"backup", disk.path() + QStringLiteral("/cheia.fbk"), "--config", config}},
        {"restore", {"restore", good, "--to", disk.path() + QStringLiteral("/cheio.fdb")}},
        {"verify", {"verify", good, "--work-dir", disk.path()}},
    };
    // Backup and restore write a full file there, and verify uses the disk as its work folder; all
    // three must run out of space.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessRun run = quadrivioAdmin(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("não há espaço livre no disco"))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        // After each failure the small disk must be empty again.
        EXPECT_TRUE(folderContents(disk.path()).isEmpty()) << folderContents(disk.path()).join(u' ').toStdString();
    }
}

} // namespace
