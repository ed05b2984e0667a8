/*
 * Tests how setIndexFieldNames orders ENCAMINHAMENTO rows and how aggregates over VAGAS follow the
 * filter and edits. Each sort case sets an index field and reads the CODIGO column back in display
 * order, so the expected strings are codes joined by '|'. The sort is kept across close and open,
 * across posted rows and edited keys, and together with a filter. Aggregates registered with
 * addAggregate are looked up by name regardless of case and are recomputed over the rows that pass
 * the filter.
 */
#include "tests/dataset/DataSetFixture.h"

#include "data/firebird/DatabaseError.h"

namespace {

class SortTest : public DataSetFixture {};

TEST_F(SortTest, OrdersByOneColumnWithNullsFirstAndTextAsText)
{
    auto requests = dataSet(QStringLiteral("ENCAMINHAMENTO"));
    requests->open();
    const struct {
        const char* field;
        const char* codes;
    } cases[] = {
        {"NOME_ALUNO", "20|21|3|2|1|10"},       // "10" before "2": text is compared as text
        {"nome_aluno", "20|21|3|2|1|10"},       // any case
        {"DATA_ATENDIMENTO", "20|21|1|2|3|10"}, // NULL first, then by date, not by text
        {"CODIGO", "1|2|3|10|20|21"},           // numbers by value
        {"STATUS", "10|3|2|20|1|21"},           // NULL, then '', then text; equal keys keep fetch order
        {"CONTATO_2", "1|3|10|20|21|2"},        // stable among the NULLs
        {"", "1|2|3|10|20|21"},                 // no sort: fetch order
    };
    // All cases share one open dataset and re-sort it in turn; the empty name goes back to fetch
    // order.
    for (const auto& c : cases) {
        requests->setIndexFieldNames(QString::fromUtf8(c.field));
        EXPECT_EQ(column(*requests, QStringLiteral("CODIGO")), QString::fromUtf8(c.codes)) << c.field;
    }
    // An unknown field name is refused with DatabaseError.
    EXPECT_THROW(requests->setIndexFieldNames(QStringLiteral("NAO_EXISTE")), db::DatabaseError);
}

TEST_F(SortTest, SortSurvivesCloseAndOpenAndKeepsTheCurrentRow)
{
    auto requests = dataSet(QStringLiteral("ENCAMINHAMENTO"));
    // Setting the sort before open makes open apply it.
    requests->setIndexFieldNames(QStringLiteral("NOME_ALUNO"));
    requests->open();
    EXPECT_EQ(column(*requests, QStringLiteral("CODIGO")), QStringLiteral("20|21|3|2|1|10"));
    ASSERT_TRUE(requests->locate(QStringLiteral("CODIGO"), qint64{3}));
    // Re-sorting keeps row 3 current. Ordered by CODIGO it becomes the third row, and recNo
    // reports 2, so recNo counts from zero.
    requests->setIndexFieldNames(QStringLiteral("CODIGO"));
    EXPECT_EQ(requests->asInteger(QStringLiteral("CODIGO")), 3);
    EXPECT_EQ(requests->recNo(), 2);
    requests->setIndexFieldNames(QStringLiteral("NOME_ALUNO"));
    // The index field set before close is applied again when the dataset reopens.
    requests->close();
    requests->open();
    EXPECT_EQ(column(*requests, QStringLiteral("CODIGO")), QStringLiteral("20|21|3|2|1|10"));
}

TEST_F(SortTest, APostedRowTakesItsPlaceInTheOrder)
{
    auto requests = dataSet(QStringLiteral("ENCAMINHAMENTO"));
    requests->setIndexFieldNames(QStringLiteral("NOME_ALUNO"));
    requests->open();
    // The inserted row is placed by post where LUCAS sorts, between rows 3 and 2, and it stays
    // current.
    requests->insert();
    requests->setValue(QStringLiteral("CODIGO"), qint64{30});
    requests->setValue(QStringLiteral("NOME_ALUNO"), QStringLiteral("LUCAS"));
    requests->post();
    EXPECT_EQ(column(*requests, QStringLiteral("CODIGO")), QStringLiteral("20|21|3|30|2|1|10"));
    EXPECT_EQ(requests->asInteger(QStringLiteral("CODIGO")), 30);
}

TEST_F(SortTest, SearchesOnASortedListFollowEditedSortKeys)
{
    auto requests = dataSet(QStringLiteral("ENCAMINHAMENTO"));
    requests->setIndexFieldNames(QStringLiteral("NOME_ALUNO"));
    requests->open();
    // The filter is switched on before its text is set, so each setFilter below takes effect at
    // once.
    requests->setFiltered(true);
    requests->setFilter(QStringLiteral("NOME_ALUNO like 'MAR%'"));
    EXPECT_EQ(column(*requests, QStringLiteral("CODIGO")), QStringLiteral("2|1|10"));
    requests->first(); // MARCOS LIMA becomes the last name in order
    requests->edit();
    requests->setValue(QStringLiteral("NOME_ALUNO"), QStringLiteral("MARTA LIMA"));
    requests->post();
    // Widening the filter shows row 2 at its new place, last among the MA names. So the sorted
    // position followed the edited key.
    requests->setFilter(QStringLiteral("NOME_ALUNO like 'MA%'"));
    EXPECT_EQ(column(*requests, QStringLiteral("CODIGO")), QStringLiteral("1|10|2"));
    // An empty filter shows every row, still sorted by name.
    requests->setFilter(QString());
    EXPECT_EQ(column(*requests, QStringLiteral("CODIGO")), QStringLiteral("20|21|3|1|10|2"));
}

class AggregateTest : public DataSetFixture {};

TEST_F(AggregateTest, SumsAndCountsTheRowsThatPassTheFilter)
{
    auto vacancies = dataSet(QStringLiteral("VAGAS"));
    // Aggregate expressions may name fields in any case. qtdv sums QTD_VAGAS, qtq sums Q_MAT_1,
    // and n counts the non-null QTD_VAGAS, which is why it gives 0 in the MATERNAL II case where
    // qtq is 10.
    vacancies->addAggregate(QStringLiteral("qtdv"), QStringLiteral("sum(qtd_vagas)"));
    vacancies->addAggregate(QStringLiteral("qtq"), QStringLiteral("sum(Q_MAT_1)"));
    vacancies->addAggregate(QStringLiteral("n"), QStringLiteral("count(qtd_vagas)"));
    vacancies->open();
    vacancies->setFiltered(true);
    const struct {
        const char* filter;
        db::Value free, total, count;
    } cases[] = {
        {"", qint64{8}, qint64{60}, qint64{2}},
        {"ESCOLA = 'CMEI GIRASSOL'", qint64{3}, qint64{30}, qint64{1}},
        {"SERIE = 'MATERNAL II'", db::Value(), qint64{10}, qint64{0}}, // only NULLs to add: NULL
        {"ESCOLA = 'NENHUMA'", db::Value(), db::Value(), db::Value()}, // no row passes: NULL
    };
    // Each filter changes the rows the aggregates cover. Looking up 'QTQ' in upper case shows that
    // names are matched regardless of case.
    for (const auto& c : cases) {
        vacancies->setFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(vacancies->aggregate(QStringLiteral("qtdv")), c.free) << c.filter;
        EXPECT_EQ(vacancies->aggregate(QStringLiteral("QTQ")), c.total) << c.filter;
        EXPECT_EQ(vacancies->aggregate(QStringLiteral("n")), c.count) << c.filter;
    }
}

TEST_F(AggregateTest, FollowsEdits)
{
    auto vacancies = dataSet(QStringLiteral("VAGAS"));
    vacancies->addAggregate(QStringLiteral("qtdv"), QStringLiteral("sum(qtd_vagas)"));
    vacancies->open();
    vacancies->first();
    vacancies->edit();
    // setText parses '15' for the integer field. With the other rows unchanged the sum becomes 18,
    // and removing this row leaves 3.
    vacancies->setText(QStringLiteral("QTD_VAGAS"), QStringLiteral("15"));
    vacancies->post();
    EXPECT_EQ(vacancies->aggregate(QStringLiteral("qtdv")), db::Value(qint64{18}));
    vacancies->remove();
    EXPECT_EQ(vacancies->aggregate(QStringLiteral("qtdv")), db::Value(qint64{3}));
    // avg is not accepted as an aggregate expression, and adding it throws.
    EXPECT_THROW(vacancies->addAggregate(QStringLiteral("x"), QStringLiteral("avg(qtd_vagas)")), db::DatabaseError);
}

} // namespace
