#include "tests/cli/AdminProcess.h"

#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "tests/fixtures/TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

struct TableSum {
    qint64 rows = 0;
    QByteArray digest;
    bool operator==(const TableSum&) const = default;
};

// Every user table of a database: its row count and a checksum of its rows (every
// column, BLOBs too) that does not depend on the order the rows come in.
std::map<QString, TableSum> tableSums(const db::ConnectionParams& params)
{
    db::Connection connection;
    connection.open(params);
    QStringList tables;
    {
        db::Transaction transaction(connection);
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
                if (select.isNull(i))
                    row.addData("\x01");
                else
                    row.addData(select.column(i).isBlob() ? select.blob(i) : select.text(i).toUtf8());
                row.addData(QByteArrayView("\0", 1));
            }
            rows << row.result();
        }
        std::sort(rows.begin(), rows.end());
        sums[table] = {rows.size(), QCryptographicHash::hash(rows.join(), QCryptographicHash::Sha256)};
    }
    return sums;
}

QStringList folderContents(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(BackupCommand, RestoresEveryRowOfEveryTable)
{
    TestDatabase database;
    const QString config = writeConfigFor(database.folder(), database.params());
    ASSERT_EQ(quadrivioAdmin({"demo", "--scale", "300", "--config", config}).status, 0);
    ASSERT_EQ(
        quadrivioAdmin({"user", "add", "ANA", "--name", "Ana", "--level", "10", "--config", config}, "x\n").status, 0);
    const std::map<QString, TableSum> before = tableSums(database.params());
    qint64 rows = 0;
    for (const auto& [table, sum] : before) {
        EXPECT_GT(sum.rows, 0) << table.toStdString() << " must have rows for the comparison to mean anything";
        rows += sum.rows;
    }

    const QString backup = database.folder() + QStringLiteral("/quadrivio.fbk");
    const ProcessRun saved = quadrivioAdmin({"backup", backup, "--config", config});
    ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
    EXPECT_TRUE(saved.out.startsWith(QStringLiteral("Cópia de segurança gravada em ") + backup))
        << saved.out.toStdString();
    EXPECT_EQ(saved.out.count(u'\n'), 1);
    EXPECT_EQ(QFileInfo(backup).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0)
        << "a backup holds every register: its owner's only";

    const QString restored = database.folder() + QStringLiteral("/restaurado.fdb");
    const ProcessRun restore = quadrivioAdmin({"restore", backup, "--to", restored});
    ASSERT_EQ(restore.status, 0) << restore.err.toStdString() << restore.out.toStdString();
    const QString counts = QStringLiteral("(%1 tabelas, %2 linhas").arg(before.size()).arg(rows);
    EXPECT_EQ(restore.out,
              QStringLiteral("Banco de dados restaurado em %1 a partir de %2 %3).\n").arg(restored, backup, counts));
    EXPECT_EQ(tableSums({{}, restored, QStringLiteral("SYSDBA"), {}}), before);

    const ProcessRun verify = quadrivioAdmin({"verify", backup});
    ASSERT_EQ(verify.status, 0) << verify.err.toStdString();
    EXPECT_TRUE(verify.out.contains(counts)) << verify.out.toStdString();
}

TEST(BackupCommand, ABackupDuringAnOpenWriteTransactionHoldsWhatWasCommittedBeforeIt)
{
    TestDatabase database;
    database.execute(
        QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA, QTD_VAGAS) VALUES (1, 'CMEI GIRASSOL', 3)"));
    auto workstation = database.connect();
    db::Transaction unsaved(*workstation);
    db::Statement(unsaved, QStringLiteral("UPDATE VAGAS SET QTD_VAGAS = 99 WHERE VAGA_CODIGO = 1")).execute();
    db::Statement(unsaved, QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA) VALUES (2, 'E.M. VILA NOVA')"))
        .execute();

    const QString backup = database.folder() + QStringLiteral("/durante.fbk");
    const ProcessRun saved = quadrivioAdmin({"backup", backup, "--config",
                                             writeConfigFor(database.folder(), database.params())});
    ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
    unsaved.commit();

    const QString restored = database.folder() + QStringLiteral("/restaurado.fdb");
    ASSERT_EQ(quadrivioAdmin({"restore", backup, "--to", restored}).status, 0);
    db::Connection copy;
    copy.open({{}, restored, QStringLiteral("SYSDBA"), {}});
    db::Transaction transaction(copy);
    db::Statement select(transaction, QStringLiteral("SELECT VAGA_CODIGO, QTD_VAGAS FROM VAGAS"));
    ASSERT_TRUE(select.fetch());
    EXPECT_EQ(select.intValue(0), 1);
    EXPECT_EQ(select.intValue(1), 3);
    EXPECT_FALSE(select.fetch()) << "the row inserted by the open transaction is not in the backup";
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM VAGAS")), 2);
}

TEST(BackupCommand, RefusalsLeaveNothingBehind)
{
    TestDatabase database;
    const QString config = writeConfigFor(database.folder(), database.params());
    const QDir folder(database.folder());
    const QString good = folder.filePath(QStringLiteral("boa.fbk"));
    ASSERT_EQ(quadrivioAdmin({"backup", good, "--config", config}).status, 0);
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    auto write = [&](const char* name, const QByteArray& content) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
        file.write(content);
    };
    write("truncada.fbk", bytes.left(bytes.size() / 2));
    write("vazia.fbk", {});
    write("lixo.fbk", QByteArray("isto não é uma cópia ").repeated(100));
    QByteArray newer = bytes;
    newer[3] = 99; // the backup format number
    write("nova-versao.fbk", newer);
    QFile databaseFile(database.path());
    ASSERT_TRUE(databaseFile.open(QIODevice::ReadOnly));
    QByteArray databaseBytes = databaseFile.read(1 << 20);
    write("banco.fdb", databaseBytes);
    ASSERT_EQ(databaseBytes[18], 12); // this engine's on-disk structure version
    databaseBytes[18] = 11;           // the older engine's
    write("banco-2.5.fdb", databaseBytes);
    write("existente.fdb", "um banco de dados");
    folder.mkdir(QStringLiteral("pasta.fbk"));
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessRun run = quadrivioAdmin(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        if (c.status == 1) {
            EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        }
        EXPECT_EQ(folderContents(folder.path()).join(u' ').toStdString(), before.join(u' ').toStdString());
    }
    QFile existing(in("existente.fdb"));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("um banco de dados"));
}

TEST(BackupCommand, KeepDeletesTheOldestOfTheSameSeriesOnly)
{
    TestDatabase database;
    const QDir folder(database.folder());
    const QDateTime now = QDateTime::currentDateTime();
    auto make = [&](const QString& name, int daysAgo) {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("antiga");
        file.flush();
        file.setFileTime(now.addDays(-daysAgo), QFileDevice::FileModificationTime);
    };
    // Named out of date order: the age of a file decides, not its name.
    make(QStringLiteral("quadrivio-20260304.fbk"), 4);
    make(QStringLiteral("quadrivio-20260302.fbk"), 3);
    make(QStringLiteral("quadrivio-20260303.fbk"), 2);
    make(QStringLiteral("quadrivio-20260301.fbk"), 1);
    for (const char* other : {"quadrivio-final.fbk", "outra-20260301.fbk", "quadrivio-20260301.fbk.txt"})
        make(QString::fromLatin1(other), 30);

    const ProcessRun run = quadrivioAdmin({"backup", folder.filePath(QStringLiteral("quadrivio-20260305.fbk")),
                                           "--keep", "3", "--config",
                                           writeConfigFor(database.folder(), database.params())});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("; 2 cópia(s) antiga(s) apagada(s).\n"))) << run.out.toStdString();
    EXPECT_EQ(folder.entryList({QStringLiteral("*.fbk*")}, QDir::Files, QDir::Name).join(u' ').toStdString(),
              QStringLiteral("outra-20260301.fbk quadrivio-20260301.fbk quadrivio-20260301.fbk.txt "
                             "quadrivio-20260303.fbk quadrivio-20260305.fbk quadrivio-final.fbk")
                  .toStdString());
}

} // namespace
