#include "DataSetFixture.h"

#include "DatabaseError.h"

namespace {

class WriteBackTest : public DataSetFixture {};

TEST_F(WriteBackTest, InsertsUpdatesAndDeletesReachTheTable)
{
    auto schools = dataSet(QStringLiteral("ESCOLA"));
    schools->open();
    schools->insert();
    schools->setValue(QStringLiteral("ID_ESCOLA"), qint64{1});
    schools->setValue(QStringLiteral("ESCOLA"), QStringLiteral("E.M. SÃO JOSÉ"));
    schools->post();
    schools->append();
    schools->setValue(QStringLiteral("ID_ESCOLA"), qint64{2});
    schools->setValue(QStringLiteral("ESCOLA"), QStringLiteral("CMEI A"));
    schools->post();
    EXPECT_EQ(schools->changeCount(), 2);
    ASSERT_TRUE(schools->applyUpdates(0).ok());
    EXPECT_EQ(schools->changeCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ESCOLA")), 2);

    ASSERT_TRUE(schools->locate(QStringLiteral("ID_ESCOLA"), qint64{1}));
    schools->edit();
    schools->setValue(QStringLiteral("ENDERECO"), QStringLiteral("RUA A, 1"));
    schools->post();
    schools->edit();
    schools->setValue(QStringLiteral("ESCOLA"), QStringLiteral("E.M. SAO JOSE"));
    schools->post(); // two edits, one change
    EXPECT_EQ(schools->changeCount(), 1);
    ASSERT_TRUE(schools->locate(QStringLiteral("ID_ESCOLA"), qint64{2}));
    schools->remove();
    const db::ApplyResult result = schools->applyUpdates(0);
    ASSERT_TRUE(result.ok()) << result.message().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ESCOLA")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ESCOLA WHERE ESCOLA = 'E.M. SAO JOSE' AND "
                                    "ENDERECO = 'RUA A, 1'")),
              1);
}

TEST_F(WriteBackTest, ARowInsertedAndDeletedNeverReachesTheTable)
{
    auto schools = dataSet(QStringLiteral("ESCOLA"));
    schools->open();
    schools->insert();
    schools->setValue(QStringLiteral("ID_ESCOLA"), qint64{5});
    schools->post();
    schools->remove();
    EXPECT_EQ(schools->changeCount(), 0);
    EXPECT_TRUE(schools->applyUpdates(0).ok());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ESCOLA")), 0);
}

TEST_F(WriteBackTest, PostRefusesAnEmptyRequiredFieldAndKeepsEditing)
{
    auto schools = dataSet(QStringLiteral("ESCOLA"));
    schools->open();
    schools->insert();
    schools->setValue(QStringLiteral("ESCOLA"), QStringLiteral("SEM CODIGO"));
    try {
        schools->post();
        FAIL() << "a row without its id must be refused";
    } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("ID_ESCOLA"))) << error.what();
    }
    EXPECT_EQ(schools->state(), db::ClientDataSet::State::Insert);
    EXPECT_EQ(schools->asString(QStringLiteral("ESCOLA")), QStringLiteral("SEM CODIGO"));
    schools->cancel();
    EXPECT_EQ(schools->recordCount(), 0);
    EXPECT_EQ(schools->changeCount(), 0);
}

TEST_F(WriteBackTest, TypedTextIsCheckedAgainstTheFieldType)
{
    auto requests = dataSet(QStringLiteral("ENCAMINHAMENTO"));
    requests->open();
    requests->edit();
    EXPECT_THROW(requests->setText(QStringLiteral("CODIGO"), QStringLiteral("12a")), db::DatabaseError);
    EXPECT_THROW(requests->setText(QStringLiteral("DATA_NASC"), QStringLiteral("31/02/2020")), db::DatabaseError);
    requests->setText(QStringLiteral("DATA_NASC"), QStringLiteral("29/02/2020"));
    requests->setText(QStringLiteral("HORA_ED"), QStringLiteral("13:45:10"));
    requests->setText(QStringLiteral("ID_ESCOLA"), QStringLiteral(""));
    requests->post();
    EXPECT_EQ(requests->asDate(QStringLiteral("DATA_NASC")), QDate(2020, 2, 29));
    EXPECT_EQ(requests->displayText(QStringLiteral("HORA_ED")), QStringLiteral("13:45:10"));
    EXPECT_TRUE(db::isNull(requests->value(QStringLiteral("ID_ESCOLA"))));
}

TEST_F(WriteBackTest, PhotographsAreWrittenAndReadWhole)
{
    QByteArray photo(200000, '\0');
    for (int i = 0; i < photo.size(); ++i)
        photo[i] = char(i % 251);
    auto staff = dataSet(QStringLiteral("FUNCIONARIO"));
    staff->open();
    staff->insert();
    staff->setValue(QStringLiteral("ID"), qint64{1});
    staff->setValue(QStringLiteral("FOTO"), photo);
    staff->setValue(QStringLiteral("CNH_CAT"), QStringLiteral("B"));
    staff->post();
    ASSERT_TRUE(staff->applyUpdates(0).ok());

    // The row is found again by its other columns, whatever the photograph holds.
    staff->edit();
    staff->setValue(QStringLiteral("NOME"), QStringLiteral("ANA"));
    staff->post();
    const db::ApplyResult edited = staff->applyUpdates(0);
    ASSERT_TRUE(edited.ok()) << edited.message().toStdString();

    auto again = dataSet(QStringLiteral("FUNCIONARIO"));
    again->open();
    EXPECT_EQ(again->asBytes(QStringLiteral("FOTO")), photo);
    EXPECT_EQ(again->asString(QStringLiteral("NOME")), QStringLiteral("ANA"));
    EXPECT_EQ(again->asString(QStringLiteral("CNH_CAT")), QStringLiteral("B         "));
}

TEST_F(WriteBackTest, ARowChangedByAnotherWorkstationIsNotOverwritten)
{
    auto otherConnection = database.connect();
    auto here = dataSet(QStringLiteral("VAGAS"));
    auto there = dataSet(QStringLiteral("VAGAS"), otherConnection.get());
    here->open();
    there->open();

    there->first();
    there->edit();
    there->setValue(QStringLiteral("QTD_VAGAS"), qint64{4});
    there->post();
    ASSERT_TRUE(there->applyUpdates(0).ok());

    here->last(); // an unrelated change in the same write-back
    here->edit();
    here->setValue(QStringLiteral("QTD_VAGAS"), qint64{9});
    here->post();
    here->first(); // the row the other workstation changed
    here->edit();
    here->setValue(QStringLiteral("QTD_VAGAS"), qint64{2});
    here->post();
    const db::ApplyResult result = here->applyUpdates(0);
    EXPECT_EQ(result.failures, 1);
    ASSERT_EQ(result.reasons.size(), 1);
    EXPECT_TRUE(result.reasons[0].row.contains(QStringLiteral("VAGA_CODIGO = 1"))) << result.message().toStdString();
    EXPECT_FALSE(result.reasons[0].reason.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT QTD_VAGAS FROM VAGAS WHERE VAGA_CODIGO = 1")), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT QTD_VAGAS FROM VAGAS WHERE VAGA_CODIGO = 3")), -1)
        << "nothing of a failed write-back is stored";
    EXPECT_EQ(here->changeCount(), 2);
    EXPECT_THROW(here->refresh(), db::DatabaseError);

    // A row deleted elsewhere cannot be deleted here either.
    there->last();
    there->remove();
    ASSERT_TRUE(there->applyUpdates(0).ok());
    here->cancelUpdates();
    here->last();
    here->remove();
    EXPECT_EQ(here->applyUpdates(0).failures, 1);
}

TEST_F(WriteBackTest, RefreshKeepsFilterAndSortAndSeesOtherWorkstations)
{
    auto requests = dataSet(QStringLiteral("ENCAMINHAMENTO"));
    requests->setIndexFieldNames(QStringLiteral("NOME_ALUNO"));
    requests->open();
    requests->setFilter(QStringLiteral("NOME_ESCOLAS = 'CMEI GIRASSOL'"));
    requests->setFiltered(true);
    execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, NOME_ESCOLAS) VALUES "
                           "(40, 'ALICE', 'CMEI GIRASSOL')"));
    requests->refresh();
    EXPECT_EQ(column(*requests, QStringLiteral("CODIGO")), QStringLiteral("40|3|10"));
}

} // namespace
