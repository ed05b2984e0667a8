/*
 * Tests the dataset's filter expressions on the fixture's placement requests. The tests cover what
 * each accepted form keeps: =, >=, <=, like, ilike and in, joined with "and". They also cover how
 * empty and NULL values compare, dates written as dd/mm/yyyy, and the integer CODIGO compared with
 * quoted numbers. Further tests check that a filter applies only while filtering is switched on,
 * that a rejected expression throws DatabaseError and leaves the previous filter in place, and
 * that edited and new rows are checked again against the current filter.
 */
#include "tests/dataset/DataSetFixture.h"

#include "data/firebird/DatabaseError.h"

namespace {

class FilterTest : public DataSetFixture {};

TEST_F(FilterTest, KeepsExactlyTheRowsEachExpressionSelects)
{
    auto requests = dataSet(QStringLiteral("ENCAMINHAMENTO"));
    requests->open();
    // Filtering is switched on once, so each setFilter below takes effect immediately.
    requests->setFiltered(true);
    // CODIGO >= '10' keeps 10, 20 and 21 but not 2 or 3, so the comparison is numeric, not
    // textual. STATUS = '' keeps 3 (empty) and 10 (NULL). Only row 2 has a CONTATO_2, so only row
    // 2 passes >=, <= or like on that column.
    const struct {
        const char* expression;
        const char* codes; // CODIGO of the rows kept, in fetch order
    } cases[] = {
        {"", "1|2|3|10|20|21"},
        {"NOME_ALUNO like 'MAR%'", "1|2|10"},
        {"nome_aluno LIKE 'MARIA%'", "1|10"},
        {"NOME_ALUNO like 'mar%'", ""},        // case matters
        {"NOME_ALUNO ilike 'mar%'", "1|2|10"}, // unless ilike
        {"RESPONSAVEL_1 ilike 'á%'", "21"},    // accented capitals too
        {"NOME_ALUNO ilike '%silva'", "1"},
        {"NOME_ALUNO like '%SILVA'", "1"},
        {"RESPONSAVEL_1 like 'ANA%SOUZA%'", "1|2"}, // "%" inside
        {"RESPONSAVEL_1 like '%MARIA%'", "2"},
        {"RESPONSAVEL_1 like 'Á%'", "21"},
        {"NOME_ALUNO like 'JOAO D''AVILA%'", "3"}, // doubled apostrophe
        {"NOME_ALUNO = 'JOAO D''AVILA'", "3"},
        {"STATUS = 'AGUARDANDO'", "2|20"},
        {"STATUS = ''", "3|10"}, // empty or unset
        {"NOME_ESCOLAS = ''", "20"},
        {"NOME_ESCOLAS = 'E.M. CORA CORALINA'and NOMES_SERIES = 'EJA'", "1|2|21"}, // no blank before and
        {"NOME_ESCOLAS = 'CMEI GIRASSOL' and NOMES_SERIES = 'EJA' and STATUS = ''", "10"},
        {"DATA_ATENDIMENTO >= '01/02/2026' and DATA_ATENDIMENTO <= '28/02/2026'", "1|2|3"}, // both ends kept
        {"DATA_ATENDIMENTO >= '1/3/2026'", "10"},
        {"DATA_ATENDIMENTO = ''", "20"},
        {"CONTATO_1 like '(11)9%'", "1|10"},       // a partial phone
        {"CONTATO_1 like '(21)98888-0000%'", "2"}, // a complete one
        {"CONTATO_2 >= ''", "2"},                  // unset never passes >=
        {"CONTATO_2 <= 'zzz'", "2"},
        {"CONTATO_2 like '%'", "2"}, // nor like
        {"NOME_ALUNO >= 'M' and NOME_ALUNO <= 'MARIA SILVA'", "1|2"},
        {"CODIGO = '10'", "10"},
        {"CODIGO >= '10'", "10|20|21"},
        {"CODIGO like '1%'", "1|10"},
        {"STATUS in ('AGUARDANDO', 'URGENTE')", "2|20|21"},
        {"STATUS in ('URGENTE') and NOME_ESCOLAS in ('E.M. CORA CORALINA','X')", "21"},
        {"STATUS in ('')", "3|10"}, // as "= ''": empty or unset
    };
    // Each case checks the codes kept and the row count. The count comes from the separators:
    // "1|2|10" has two '|' and so three rows, and an empty string means zero.
    for (const auto& c : cases) {
        requests->setFilter(QString::fromUtf8(c.expression));
        EXPECT_EQ(column(*requests, QStringLiteral("CODIGO")), QString::fromUtf8(c.codes)) << c.expression;
        EXPECT_EQ(requests->recordCount(),
                  QString::fromUtf8(c.codes).isEmpty() ? 0 : int(QString::fromUtf8(c.codes).count(u'|') + 1));
    }
}

TEST_F(FilterTest, AFilterIsOnlyAppliedWhileSwitchedOn)
{
    auto requests = dataSet(QStringLiteral("ENCAMINHAMENTO"));
    requests->open();
    requests->setFilter(QStringLiteral("STATUS = 'URGENTE'"));
    // Setting an expression without switching filtering on leaves all six rows visible.
    EXPECT_EQ(requests->recordCount(), 6);
    requests->setFiltered(true);
    EXPECT_EQ(column(*requests, QStringLiteral("CODIGO")), QStringLiteral("21"));
    requests->setFiltered(false);
    EXPECT_EQ(requests->recordCount(), 6);
}

TEST_F(FilterTest, ABadExpressionIsRefusedAndTheOldFilterStays)
{
    auto requests = dataSet(QStringLiteral("ENCAMINHAMENTO"));
    requests->open();
    requests->setFiltered(true);
    requests->setFilter(QStringLiteral("STATUS = 'AGUARDANDO'"));
    // Each expression should be refused. The list covers incomplete syntax, an unclosed quote, an
    // unknown column, "or", parentheses, a bare word as a value, an impossible date (31 February),
    // a non-number for CODIGO, malformed in lists, and in on an integer column.
    const char* const bad[] = {
        "NOME_ALUNO like",
        "NOME_ALUNO = 'sem fim",
        "COLUNA_QUE_NAO_EXISTE = 'x'",
        "NOME_ALUNO = 'x' or STATUS = 'y'",
        "NOME_ALUNO 'x'",
        "= 'x'",
        "STATUS = 'A' and",
        "DATA_ATENDIMENTO >= '31/02/2026'",
        "CODIGO = 'dez'",
        "NOME_ALUNO == 'x'",
        "NOME_ALUNO = x",
        "(STATUS = 'x')",
        "STATUS in ()",
        "STATUS in ('A' 'B')",
        "STATUS in ('A',)",
        "STATUS in 'A'",
        "CODIGO in ('1')", // texts only
    };
    for (const char* expression : bad) {
        try {
            requests->setFilter(QString::fromUtf8(expression));
            // Reached only when setFilter did not throw. The checks after the try run in both
            // cases, so an accepted expression is also caught if it replaced the filter.
            ADD_FAILURE() << "accepted: " << expression;
        } catch (const db::DatabaseError& error) {
            EXPECT_FALSE(error.message().isEmpty());
        }
        EXPECT_EQ(requests->filter(), QStringLiteral("STATUS = 'AGUARDANDO'"));
        // Rows 2 and 20 are still the only visible ones, so the old filter is still applied, not
        // just still stored.
        EXPECT_EQ(column(*requests, QStringLiteral("CODIGO")), QStringLiteral("2|20")) << expression;
    }
}

TEST_F(FilterTest, FiltersSeeRowsAsTheyAreEdited)
{
    auto requests = dataSet(QStringLiteral("ENCAMINHAMENTO"));
    requests->open();
    requests->setFiltered(true);
    requests->setFilter(QStringLiteral("STATUS = 'AGUARDANDO'"));
    requests->first();
    requests->edit();
    requests->setValue(QStringLiteral("STATUS"), QStringLiteral("ENCAMINHADO"));
    requests->post();
    // Row 2 leaves the filtered set as soon as its new STATUS is posted, leaving only row 20.
    EXPECT_EQ(column(*requests, QStringLiteral("CODIGO")), QStringLiteral("20"));
}

TEST_F(FilterTest, SearchesFollowEditsAndNewRows)
{
    auto requests = dataSet(QStringLiteral("ENCAMINHAMENTO"));
    requests->open();
    requests->setFiltered(true);
    requests->setFilter(QStringLiteral("NOME_ALUNO like 'MAR%'"));
    ASSERT_EQ(column(*requests, QStringLiteral("CODIGO")), QStringLiteral("1|2|10"));
    // An empty expression clears the filter, so every row is visible again before the edits.
    requests->setFilter(QString());
    ASSERT_TRUE(requests->locate(QStringLiteral("CODIGO"), qint64{2}));
    requests->edit();
    requests->setValue(QStringLiteral("NOME_ALUNO"), QStringLiteral("ZECA"));
    requests->post();
    requests->append();
    requests->setValue(QStringLiteral("CODIGO"), qint64{50});
    requests->setValue(QStringLiteral("NOME_ALUNO"), QStringLiteral("MARTA"));
    requests->post();
    // Row 2, renamed ZECA, no longer matches 'MAR%', while the appended MARTA (50) does. Row 2's
    // STATUS is still AGUARDANDO, so the combined condition keeps it.
    const struct {
        const char* expression;
        const char* codes;
    } cases[] = {
        {"NOME_ALUNO like 'MAR%'", "1|10|50"},
        {"NOME_ALUNO like 'MARIA SI%'", "1"},
        {"NOME_ALUNO like 'MARIANA COSTA%'", "10"},
        {"NOME_ALUNO = 'ZECA'", "2"},
        {"NOME_ALUNO like 'Z%' and STATUS = 'AGUARDANDO'", "2"},
    };
    for (const auto& c : cases) {
        requests->setFilter(QString::fromUtf8(c.expression));
        EXPECT_EQ(column(*requests, QStringLiteral("CODIGO")), QString::fromUtf8(c.codes)) << c.expression;
    }
}

} // namespace
