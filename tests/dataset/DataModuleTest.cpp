/*
 * Tests the data module TDM over a seeded test database: which datasets it opens when it is
 * created, the login query's match on user name, and the master/detail pair cdscabeca (ENTURMACAO
 * rows) and cdscorpo (ENTURMACAO_DETALHES rows). It also covers their lookup fields and how edits
 * to both are written back together. Each test gets fresh rows. SetUp runs the fixture's own
 * seeding, adds schools, a class, a shift, a grade, two students and two class placements, and
 * only then builds the module, so datasets opened at creation read these rows. Results are checked
 * through the datasets and, after writing, with plain SQL through scalar.
 */
#include "tests/dataset/DataSetFixture.h"

#include "data/U_Modulo.h"
#include "data/firebird/DatabaseError.h"

namespace {

// Adds class-placement data to the fixture's placement requests and vacancies, and owns one data
// module per test.
class DataModuleTest : public DataSetFixture {
protected:
    // The order matters: the fixture's SetUp must run first, and the module is built last so that
    // whatever it reads on creation already includes the rows below.
    void SetUp() override
    {
        DataSetFixture::SetUp();
        // Placement 2 points at school 99, which is never inserted, so its school lookup has
        // nothing to find. Student 8 has no birth date. Detail rows carry their placement's ID, so
        // placement 1 holds students 7 and 8 and placement 2 holds student 7; a detail row is told
        // apart only by ID and ID_ALUNO together.
        for (const char* sql : {
                 "INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (1, 'E.M. CORA CORALINA')",
                 "INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (2, 'CMEI GIRASSOL')",
                 "INSERT INTO TURMAS (ID, TURMA) VALUES (1, 'TURMA 1A')",
                 "INSERT INTO TURNO (TUNO_ID, TURNO) VALUES (1, 'MATUTINO')",
                 "INSERT INTO SERIE (SERIE_ID, SERIE) VALUES (1, 'EJA')",
                 "INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO, DATA_NASC) VALUES (7, 'ANA', '05.03.2019')",
                 "INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO, DATA_NASC) VALUES (8, 'BIA', NULL)",
                 "INSERT INTO ENTURMACAO (ID, ID_TURMAS, ID_ESCOLA, ID_TURNO, ID_SERIE) VALUES (1, 1, 1, 1, 1)",
                 "INSERT INTO ENTURMACAO (ID, ID_TURMAS, ID_ESCOLA, ID_TURNO, ID_SERIE) VALUES (2, 1, 99, 1, 1)",
                 "INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (1, 7)",
                 "INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (1, 8)",
                 "INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (2, 7)",
             })
            execute(QString::fromUtf8(sql));
        // The module gets only the test database's parameters, not the fixture's connection
        // object.
        dm = std::make_unique<TDM>(database.params());
    }

    // Created anew in each SetUp, so no test sees another's edits or pending changes.
    std::unique_ptr<TDM> dm;
};

TEST_F(DataModuleTest, OpensTheStandingDataSetsAtCreation)
{
    // The global DM is expected to point at the module just created.
    EXPECT_EQ(DM, dm.get());
    for (db::ClientDataSet* open :
         {dm->cds_funcionario, dm->cds_turno, dm->cds_serie, dm->cds_cad_escolar_anual, dm->cds_turmas, dm->cdscabeca,
          dm->cdscorpo, dm->cds_escola, dm->cds_rh_freq_cabeca, dm->cds_rh_freq_corpo})
        EXPECT_TRUE(open->isActive()) << open->objectName().toStdString();
    for (db::ClientDataSet* closed : {dm->CDSlogin, dm->cdsaluno, dm->cdsvagas, dm->cds_logs})
        EXPECT_FALSE(closed->isActive()) << closed->objectName().toStdString();
    EXPECT_EQ(dm->cds_rh_freq_cabeca->recordCount(), 12);
    // chain finds a dataset by its name and gives nullptr for a name it does not know.
    EXPECT_EQ(dm->chain(QStringLiteral("cdsaluno")), dm->cdsaluno);
    EXPECT_EQ(dm->chain(QStringLiteral("nada")), nullptr);
}

// Only the name is passed as a parameter, so the query finds the row by user name alone, whatever
// the password column holds.
TEST_F(DataModuleTest, TheLoginChainFindsTheUserByNameOnly)
{
    execute(QStringLiteral("INSERT INTO ACESSO (ID_SENHA, USUARIO, SENHA, NIVEL) VALUES (1, 'ANA', 'hash', 3)"));
    dm->CDSlogin->setParam(QStringLiteral("nome"), QStringLiteral("ANA"));
    dm->CDSlogin->open();
    EXPECT_EQ(dm->CDSlogin->recordCount(), 1);
    EXPECT_EQ(dm->CDSlogin->asInteger(QStringLiteral("NIVEL")), 3);
    // The dataset is closed and reopened so that the new parameter is the one the query runs with.
    dm->CDSlogin->close();
    dm->CDSlogin->setParam(QStringLiteral("nome"), QStringLiteral("ana"));
    dm->CDSlogin->open();
    // Lower-case "ana" finds nothing, so the match is case-sensitive, and an empty result still
    // leaves the dataset open rather than failing.
    EXPECT_EQ(dm->CDSlogin->recordCount(), 0);
    EXPECT_TRUE(dm->CDSlogin->isActive());
}

// Moving the master is enough to change the detail rows shown. Placement 1 shows students 7 and 8,
// and placement 2 shows only 7. The "qtd" aggregate counts the detail rows of the current master
// as a qint64, giving 2 and then 1.
TEST_F(DataModuleTest, DetailRowsFollowTheCurrentMaster)
{
    dm->cdscabeca->first();
    EXPECT_EQ(column(*dm->cdscorpo, QStringLiteral("ID_ALUNO")), QStringLiteral("7|8"));
    EXPECT_EQ(dm->cdscorpo->aggregate(QStringLiteral("qtd")), db::Value(qint64{2}));
    dm->cdscabeca->next();
    EXPECT_EQ(column(*dm->cdscorpo, QStringLiteral("ID_ALUNO")), QStringLiteral("7"));
    EXPECT_EQ(dm->cdscorpo->aggregate(QStringLiteral("qtd")), db::Value(qint64{1}));
}

// Lookup fields take their text from other tables: school from ESCOLA, class from TURMAS, and
// student name and birth date from CAD_ESCOLAR_ANUAL. The date was inserted as '05.03.2019' and is
// shown as "05/03/2019".
TEST_F(DataModuleTest, LookupsResolveAndFollowEdits)
{
    dm->cdscabeca->first();
    EXPECT_EQ(dm->cdscabeca->asString(QStringLiteral("NOME_ESCOLA")), QStringLiteral("E.M. CORA CORALINA"));
    EXPECT_EQ(dm->cdscabeca->asString(QStringLiteral("NOME_TURMA")), QStringLiteral("TURMA 1A"));
    EXPECT_EQ(dm->cdscorpo->asString(QStringLiteral("NOME_ALUNO")), QStringLiteral("ANA"));
    EXPECT_EQ(dm->cdscorpo->asString(QStringLiteral("DATA_NASC")), QStringLiteral("05/03/2019"));

    dm->cdscabeca->edit();
    dm->cdscabeca->setValue(QStringLiteral("ID_ESCOLA"), qint64{2});
    // The lookup follows the new ID_ESCOLA while the row is still being edited, before post.
    EXPECT_EQ(dm->cdscabeca->asString(QStringLiteral("NOME_ESCOLA")), QStringLiteral("CMEI GIRASSOL"));
    dm->cdscabeca->post();
    EXPECT_EQ(dm->cdscabeca->asString(QStringLiteral("NOME_ESCOLA")), QStringLiteral("CMEI GIRASSOL"));

    dm->cdscabeca->next(); // a school that no longer exists
    // Placement 2 refers to school 99, which does not exist, so its lookup value is null rather
    // than an error.
    EXPECT_TRUE(db::isNull(dm->cdscabeca->value(QStringLiteral("NOME_ESCOLA"))));

    // A lookup field can be filtered on like any other.
    dm->cdscabeca->setFilter(QStringLiteral("NOME_ESCOLA = 'CMEI GIRASSOL'"));
    dm->cdscabeca->setFiltered(true);
    // Only placement 1, now at school 2, passes; placement 2, whose lookup is null, does not.
    EXPECT_EQ(column(*dm->cdscabeca, QStringLiteral("ID")), QStringLiteral("1"));
}

// Pending changes to master and detail are applied as one unit: either all of them reach the
// database or none do.
TEST_F(DataModuleTest, MasterAndDetailAreWrittenInOneTransaction)
{
    dm->cdscabeca->first();
    dm->cdscabeca->edit();
    dm->cdscabeca->setValue(QStringLiteral("ID_ESCOLA"), qint64{2});
    dm->cdscabeca->post();
    dm->cdscorpo->insert();
    dm->cdscorpo->setValue(QStringLiteral("ID_ALUNO"), qint64{8});
    dm->cdscorpo->post();
    // The new detail row takes its ID from the current master even though only ID_ALUNO was set.
    EXPECT_EQ(dm->cdscorpo->asInteger(QStringLiteral("ID")), 1) << "a new detail row belongs to its master";
    // The master counts the pending changes of both datasets: its own edit plus the detail's
    // insert.
    EXPECT_EQ(dm->cdscabeca->changeCount(), 2);

    // Another workstation deletes a detail row this one is about to delete too: the
    // master's change must not be stored alone.
    execute(QStringLiteral("DELETE FROM ENTURMACAO_DETALHES WHERE ID = 1 AND ID_ALUNO = 7"));
    // The detail still holds student 7 in memory, so the row can be found and deleted locally
    // although the database no longer has it.
    ASSERT_TRUE(dm->cdscorpo->locate(QStringLiteral("ID_ALUNO"), qint64{7}));
    dm->cdscorpo->remove();
    // Deleting a row that is already gone is refused, and the master's school change is not stored
    // either: ID_ESCOLA stays 1, and placement 1 keeps only student 8.
    EXPECT_EQ(dm->cdscabeca->applyUpdates(0).failures, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_ESCOLA FROM ENTURMACAO WHERE ID = 1")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ENTURMACAO_DETALHES WHERE ID = 1")), 1);

    // Cancelling on the master also drops the detail's pending changes, which is why both edits
    // are made again from scratch.
    dm->cdscabeca->cancelUpdates();
    dm->cdscabeca->first();
    dm->cdscabeca->edit();
    dm->cdscabeca->setValue(QStringLiteral("ID_ESCOLA"), qint64{2});
    dm->cdscabeca->post();
    dm->cdscorpo->insert();
    dm->cdscorpo->setValue(QStringLiteral("ID_ALUNO"), qint64{7});
    dm->cdscorpo->post();
    // Applying from the detail writes the master's change as well. Afterwards placement 1 is at
    // school 2 with students 8 and 7, and nothing is left pending on the master.
    const db::ApplyResult result = dm->cdscorpo->applyUpdates(0); // a detail writes back through its master
    ASSERT_TRUE(result.ok()) << result.message().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_ESCOLA FROM ENTURMACAO WHERE ID = 1")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ENTURMACAO_DETALHES WHERE ID = 1")), 2);
    EXPECT_EQ(dm->cdscabeca->changeCount(), 0);
}

// A class's student rows share the class's id: a refused one is found by that id and
// the student's together, in the detail's own dataset.
TEST_F(DataModuleTest, ARefusedDetailRowIsFoundByItsClassAndStudent)
{
    // The stored row (1, 8) becomes (1, 9), so the detail's cached row for student 8 no longer
    // matches anything in the database.
    execute(QStringLiteral("UPDATE ENTURMACAO_DETALHES SET ID_ALUNO = 9 WHERE ID = 1 AND ID_ALUNO = 8"));
    dm->cdscabeca->first();
    dm->cdscabeca->edit();
    dm->cdscabeca->setValue(QStringLiteral("ID_ESCOLA"), qint64{2});
    dm->cdscabeca->post();
    ASSERT_TRUE(dm->cdscorpo->locate(QStringLiteral("ID_ALUNO"), qint64{8}));
    dm->cdscorpo->remove();
    // The failure names the detail dataset and describes the row by both key columns.
    // databaseRecord reports that the row is gone from the database.
    const db::ApplyResult result = dm->cdscabeca->applyUpdates(0);
    ASSERT_EQ(result.failures, 1);
    const db::ApplyResult::Failure& failure = result.reasons.front();
    EXPECT_EQ(failure.dataSet, dm->cdscorpo);
    EXPECT_EQ(failure.row, QStringLiteral("ENTURMACAO_DETALHES ID = 1, ID_ALUNO = 8"));
    EXPECT_TRUE(dm->cdscorpo->databaseRecord(failure.record).gone);

    // Reloading a row that is gone removes it from the detail. Row (1, 9) is not read in, so only
    // student 7 remains.
    dm->cdscorpo->reloadRecord(failure.record);
    EXPECT_EQ(column(*dm->cdscorpo, QStringLiteral("ID_ALUNO")), QStringLiteral("7"));
    // The master's school change was still pending after the failure, and with the refused delete
    // dropped it now applies cleanly.
    const db::ApplyResult saved = dm->cdscabeca->applyUpdates(0);
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_ESCOLA FROM ENTURMACAO WHERE ID = 1")), 2);
}

TEST_F(DataModuleTest, IdProceduresRunThroughTheDataModule)
{
    // Each call runs the procedure again and is expected to give a larger id than the call before.
    const qint64 first = dm->generateId(QStringLiteral("SP_GEN_SERIE_ID"));
    EXPECT_GT(dm->generateId(QStringLiteral("SP_GEN_SERIE_ID")), first);
}

} // namespace
