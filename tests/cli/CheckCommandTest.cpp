/*
 * Runs the quadrivio-admin check command against two databases and checks its exit status and
 * report. The first test fills a test database with rows of several problem kinds and runs check
 * twice. The CSV run must list an exact set of findings, and the text run must mention each kind.
 * The second test builds a database with init, demo and user add, and expects no findings and
 * status 0. findingLines removes the header and per-table row-count lines, so only findings are
 * compared.
 */
#include "tests/cli/AdminProcess.h"
#include "tests/fixtures/TestDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The CSV lines of `check --csv` that are findings, without the per-table row counts.
QStringList findingLines(const QString& csv)
{
    QStringList found;
    // Splits on CRLF, so the CSV rows are expected to end in \r\n. A line is dropped if it starts
    // with the TABELA header or has LINHAS as its second field. For example,
    // "ENTURMACAO_DETALHES,LINHAS,,5," is dropped, while "ESCOLA,TEXTO_LONGO,ESCOLA,1," is kept.
    for (const QString& line : csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (!line.startsWith(QStringLiteral("TABELA,")) && line.section(u',', 1, 1) != QLatin1String("LINHAS"))
            found << line;
    return found;
}

// A database as a department may bring it: each kind of row the program cannot take
// without someone deciding, put there the way another tool could.
TEST(CheckCommand, ListsEachKindOfFindingAndExitsWithOne)
{
    TestDatabase database;
    const QString config = writeConfigFor(database.folder(), database.params());
    // The lowest existing RH_FREQ_CABECA id, so the RH_FREQ_CORPO rows below point at a sheet that
    // exists and only their employee reference is in question.
    const qint64 sheet = database.scalar(QStringLiteral("SELECT MIN(ID) FROM RH_FREQ_CABECA"));
    // Widening the column lets the 120-character name below be inserted at all, so that check can
    // then report it as TEXTO_LONGO.
    database.execute(QStringLiteral("ALTER TABLE ESCOLA ALTER COLUMN ESCOLA TYPE VARCHAR(150)"));
    // Each row maps to an expected line below. ID_ESCOLA 5 twice gives CODIGO_REPETIDO with 2
    // rows, and ENTURMACAO pointing at school 42 gives a missing reference. In
    // ENTURMACAO_DETALHES, (1,10) twice is repeated, (1,NULL) is CODIGO_VAZIO, and (2,999) twice
    // is both repeated and a two-row missing reference. In ACESSO, row 1 keeps a plain password,
    // 'MARIA' and 'maria ' count as one repeated login, and JOAO with a hashed password gives
    // nothing.
    for (const QString& sql : {
             QStringLiteral("INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (5, 'ESCOLA A')"),
             QStringLiteral("INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (5, 'ESCOLA B')"),
             QStringLiteral("INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (6, '%1')").arg(QString(120, u'X')),
             QStringLiteral("INSERT INTO TURMAS (ID, TURMA) VALUES (1, 'A')"),
             QStringLiteral("INSERT INTO ENTURMACAO (ID, ID_TURMAS, ID_ESCOLA) VALUES (1, 1, 5)"),
             QStringLiteral("INSERT INTO ENTURMACAO (ID, ID_TURMAS, ID_ESCOLA) VALUES (2, 1, 42)"),
             QStringLiteral("INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO) VALUES (10, 'ANA')"),
             QStringLiteral("INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (1, 10)"),
             QStringLiteral("INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (1, 10)"),
             QStringLiteral("INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (1, NULL)"),
             QStringLiteral("INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (2, 999)"),
             QStringLiteral("INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (2, 999)"),
             QStringLiteral("INSERT INTO FUNCIONARIO (ID, NOME) VALUES (3, 'JOSE')"),
             QStringLiteral("INSERT INTO RH_FREQ_CORPO (ID, ID_ESCOLA, ID_FUNCIONARIO) VALUES (%1, 6, 3)").arg(sheet),
             QStringLiteral("INSERT INTO RH_FREQ_CORPO (ID, ID_ESCOLA, ID_FUNCIONARIO) VALUES (%1, 6, 777)").arg(sheet),
             QStringLiteral("INSERT INTO ACESSO (ID_SENHA, USUARIO, SENHA, NIVEL) VALUES (1, 'MARIA', 'segredo', 1)"),
             QStringLiteral("INSERT INTO ACESSO (ID_SENHA, USUARIO, SENHA, NIVEL) "
                            "VALUES (2, 'maria ', '$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA', 1)"),
             QStringLiteral("INSERT INTO ACESSO (ID_SENHA, USUARIO, SENHA, NIVEL) "
                            "VALUES (3, 'JOAO', '$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA', 1)"),
         })
        database.execute(sql);

    // Status 1 is what check returns when it has findings; the second test expects 0 when there
    // are none.
    const ProcessRun csv = quadrivioAdmin({"check", "--csv", "--config", config});
    ASSERT_EQ(csv.status, 1) << csv.err.toStdString();
    const QStringList found = findingLines(csv.out);
    const QStringList expected{
        "ACESSO,SENHA_EM_TEXTO,ID_SENHA=1,1,",
        "ACESSO,LOGIN_REPETIDO,MARIA,2,",
        "ESCOLA,CODIGO_REPETIDO,ID_ESCOLA=5,2,",
        "ESCOLA,TEXTO_LONGO,ESCOLA,1,",
        "ENTURMACAO,REFERENCIA_INEXISTENTE,ID_ESCOLA=42,1,",
        "ENTURMACAO_DETALHES,CODIGO_VAZIO,\"ID,ID_ALUNO\",1,",
        "ENTURMACAO_DETALHES,CODIGO_REPETIDO,\"ID=1, ID_ALUNO=10\",2,",
        "ENTURMACAO_DETALHES,CODIGO_REPETIDO,\"ID=2, ID_ALUNO=999\",2,",
        "ENTURMACAO_DETALHES,REFERENCIA_INEXISTENTE,ID_ALUNO=999,2,",
        "RH_FREQ_CORPO,REFERENCIA_INEXISTENTE,ID_FUNCIONARIO=777,1,",
    };
    for (const QString& line : expected) {
        SCOPED_TRACE(line.toStdString());
        // filter matches substrings, so each expected line must occur exactly once among the
        // findings; with the size check below, the list must match exactly.
        EXPECT_EQ(found.filter(line).size(), 1) << csv.out.toStdString();
    }
    // Nothing else: the school 6, the employee 3, the class 1 and the sheet exist.
    EXPECT_EQ(found.size(), expected.size()) << found.join(u'\n').toStdString();
    // The row count covers all five inserted rows, the duplicates and the null one included.
    EXPECT_TRUE(csv.out.contains(QStringLiteral("ENTURMACAO_DETALHES,LINHAS,,5,"))) << csv.out.toStdString();
    // The plain password itself is never printed.
    EXPECT_FALSE(csv.out.contains(QStringLiteral("segredo")));

    // The text form, without --csv, must give the same status and name the same kinds of findings.
    const ProcessRun text = quadrivioAdmin({"check", "--config", config});
    EXPECT_EQ(text.status, 1) << text.err.toStdString();
    for (const char* says : {"ESCOLA: 3 linha(s)", "código repetido", "ID_ESCOLA=5", "código que não existe",
                             "ID_FUNCIONARIO=777", "login repetido", "senha em texto simples", "10 achado(s)"})
        EXPECT_TRUE(text.out.contains(QString::fromUtf8(says))) << says << "\n" << text.out.toStdString();
    // check only reads: all five rows are still there after both runs.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM ENTURMACAO_DETALHES")), 5);
}

TEST(CheckCommand, ADatabaseMadeByInitAndDemoHasNothingToDecide)
{
    // The folder and the database made in it are removed when the test ends.
    QTemporaryDir folder;
    // The parameters follow the fixture's order (host, database, user, password): no host, a new
    // file in the folder, SYSDBA, and no password.
    const QString config =
        writeConfigFor(folder.path(), {{}, folder.filePath(QStringLiteral("novo.fdb")), QStringLiteral("SYSDBA"), {}});
    ASSERT_EQ(quadrivioAdmin({"init", "--config", config}).status, 0);
    // Scale 300 is what the ENCAMINHAMENTO row count of 300 checked below relies on.
    ASSERT_EQ(quadrivioAdmin({"demo", "--scale", "300", "--config", config}).status, 0);
    // The password goes in on standard input; this user is the single ACESSO row counted below.
    ASSERT_EQ(quadrivioAdmin({"user", "add", "ADMIN", "--name", "Administrador", "--level", "10", "--config", config},
                             "x1\n")
                  .status,
              0);

    const ProcessRun csv = quadrivioAdmin({"check", "--csv", "--config", config});
    EXPECT_EQ(csv.status, 0) << csv.err.toStdString();
    // The finding lines are compared joined into one string, so a failure prints every unexpected
    // finding.
    EXPECT_EQ(findingLines(csv.out).join(u'\n').toStdString(), "");
    EXPECT_TRUE(csv.out.contains(QStringLiteral("ENCAMINHAMENTO,LINHAS,,300,"))) << csv.out.toStdString();
    EXPECT_TRUE(csv.out.contains(QStringLiteral("ACESSO,LINHAS,,1,"))) << csv.out.toStdString();

    const ProcessRun text = quadrivioAdmin({"check", "--config", config});
    EXPECT_EQ(text.status, 0) << text.err.toStdString();
    // The text report must end with its no-findings sentence.
    EXPECT_TRUE(text.out.endsWith(QStringLiteral("Nada a decidir: o programa pode trabalhar com todas as linhas.\n")))
        << text.out.toStdString();
}

} // namespace
