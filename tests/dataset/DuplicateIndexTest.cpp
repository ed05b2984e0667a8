/*
 * Tests DuplicateIndex, which finds placement requests that look like a new one, either by CPF
 * digits or by name together with birth date. SetUp inserts seven requests straight into the
 * database, then opens a dataset on its own connection and builds the index over it, using the
 * field set DuplicateFields::of gives for ENCAMINHAMENTO. matches returns record handles, which
 * codes turns into CODIGO values through storedValue. Other tests add rows, filter, edit, delete,
 * cancel and refresh the dataset to check what the index lists.
 */
#include "data/DuplicateIndex.h"
#include "data/dataset/ClientDataSet.h"
#include "tests/fixtures/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class DuplicateIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Rows 2 and 3 share a name but not a birth date; row 2 has a NULL CPF and row 3 an empty
        // one. Row 4 has neither CPF nor birth date. Rows 5 to 7 mix accents and letters such as
        // Ñ, Ä, Ø and Ł, and their CPFs are ones the cases below expect never to match.
        const char* const requests[] = {
            "1, 'ANA JÚLIA SOUZA', '2020-05-01', '123.456.789-09'",
            "2, 'PEDRO LIMA', '2019-02-02', NULL",
            "3, 'PEDRO LIMA', '2019-03-03', ''",
            "4, 'MANUEL NUÑEZ', NULL, NULL",
            "5, 'JOSÉ MÄDER', '2018-01-01', '000.000.000-00'",
            "6, 'LUÍS ÑANDÚ', '2018-06-06', '529.982.247-24'",
            "7, 'ØRJAN ŁUKASZ', '2018-07-07', '111.111.111-11'",
        };
        for (const char* values : requests)
            insert(values);
        // The connection and dataset are made only after the inserts, so the first read sees all
        // seven rows.
        connection = database.connect();
        rows = tableDataSet(*connection, QStringLiteral("ENCAMINHAMENTO"));
        rows->open();
        index = std::make_unique<DuplicateIndex>(rows.get(), *DuplicateFields::of(QStringLiteral("ENCAMINHAMENTO")));
    }

    // Writes past the dataset, as another workstation would. The dataset and its index learn of
    // such a row only after refresh.
    void insert(const char* values)
    {
        database.execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_NASC, CPF) VALUES (%1)")
                             .arg(QString::fromUtf8(values)));
    }

    // The codes of the requests matching, in the order given.
    std::vector<qint64> codes(const QString& cpf, const QString& name, QDate birth, size_t limit = 5)
    {
        // storedValue reads by record handle, not by visible position, so handles resolve even
        // while a filter hides every row.
        std::vector<qint64> found;
        for (db::RecordHandle record : index->matches(cpf, name, birth, limit))
            found.push_back(std::get<qint64>(rows->storedValue(record, rows->fieldIndex(QStringLiteral("CODIGO")))));
        return found;
    }

    TestDatabase database;
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<db::ClientDataSet> rows;
    std::unique_ptr<DuplicateIndex> index;
};

// Each case gives CPF, name, birth date and the expected codes in order. "123 456 789/09" keeps
// only its digits, 12345678909, and matches row 1 even with another name. "  ana   julia souza "
// with 2020-05-01 matches row 1 once spacing, case and accents are set aside, but the same name
// one day later matches nothing. A name without a birth date never matches.
TEST_F(DuplicateIndexTest, MatchesOnCpfDigitsOrOnNameAndBirthDate)
{
    const struct {
        const char* cpf;
        const char* name;
        QDate birth;
        std::vector<qint64> expected;
    } cases[] = {
        {"12345678909", "", {}, {1}},
        {"123 456 789/09", "OUTRO NOME", QDate(2001, 1, 1), {1}},
        {"", "  ana   julia souza ", QDate(2020, 5, 1), {1}},
        {"", "Ana Júlia Souza", QDate(2020, 5, 2), {}},
        {"", "PEDRO LIMA", QDate(2019, 2, 2), {2}},
        {"", "PEDRO LIMA", {}, {}},
        // A request without a CPF or a birth date is not like every other one without them.
        {"", "", {}, {}},
        {"-", "MANUEL NUNEZ", {}, {}},
        // One sharing the CPF comes before one sharing the name; each is listed once.
        {"123.456.789-09", "PEDRO LIMA", QDate(2019, 2, 2), {1, 2}},
        {"123.456.789-09", "ANA JULIA SOUZA", QDate(2020, 5, 1), {1}},
        {"123.456.789-00", "", {}, {}},
        // Numbers that are no CPF: a placeholder, wrong check digits, a digit repeated.
        {"000.000.000-00", "", {}, {}},
        {"529.982.247-24", "", {}, {}},
        {"111.111.111-11", "", {}, {}},
        {"1234567890", "", {}, {}},
        // Every accent folds, in either case, typed as one character or as a combining mark.
        {"", "josé mäder", QDate(2018, 1, 1), {5}},
        {"", "JOSE\u0301 MA\u0308DER", QDate(2018, 1, 1), {5}}, // the accents as combining marks
        {"", "luis nandu", QDate(2018, 6, 6), {6}},
        {"", "PÈDRÒ LÌMÙ", QDate(2019, 2, 2), {}},
        {"", "pèdrò lìma", QDate(2019, 2, 2), {2}},
        {"", "orjan lukasz", QDate(2018, 7, 7), {7}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(QString::fromUtf8(c.cpf), QString::fromUtf8(c.name), c.birth), c.expected)
            << c.cpf << " " << c.name;
}

TEST_F(DuplicateIndexTest, EveryRowCountsWhateverTheFilterAndAtMostTheLimitIsListed)
{
    // Seven requests share one name and birth date (codes 10 to 16); refresh makes the dataset
    // read them.
    for (int code = 10; code < 17; ++code)
        insert(QStringLiteral("%1, 'IRMA GEMEA', '2021-07-07', NULL").arg(code).toUtf8().constData());
    rows->refresh();
    // The filter hides every row, yet the lookups below still find matches, so the index covers
    // all rows and not only visible ones.
    rows->setFilter(QStringLiteral("NOME_ALUNO = 'NINGUEM'"));
    rows->setFiltered(true);
    ASSERT_EQ(rows->recordCount(), 0);
    EXPECT_EQ(codes({}, QStringLiteral("PEDRO LIMA"), QDate(2019, 3, 3)), std::vector<qint64>{3});
    // With a limit of 5 only five of the seven matches are returned; with 50 all seven are.
    EXPECT_EQ(codes({}, QStringLiteral("IRMA GEMEA"), QDate(2021, 7, 7), 5).size(), 5u);
    EXPECT_EQ(codes({}, QStringLiteral("IRMA GEMEA"), QDate(2021, 7, 7), 50).size(), 7u);
}

TEST_F(DuplicateIndexTest, StaysCurrentAsRowsArePostedDeletedAndReadAgain)
{
    ASSERT_EQ(codes({}, QStringLiteral("PEDRO LIMA"), QDate(2019, 2, 2)), std::vector<qint64>{2});

    ASSERT_TRUE(rows->locate(QStringLiteral("CODIGO"), qint64{2}));
    rows->edit();
    rows->setValue(QStringLiteral("NOME_ALUNO"), QStringLiteral("PEDRO LIMA FILHO"));
    // Typed but not posted: the index knows the row as stored.
    EXPECT_EQ(codes({}, QStringLiteral("PEDRO LIMA"), QDate(2019, 2, 2)), std::vector<qint64>{2});
    rows->post();
    EXPECT_EQ(codes({}, QStringLiteral("PEDRO LIMA"), QDate(2019, 2, 2)), std::vector<qint64>{});
    EXPECT_EQ(codes({}, QStringLiteral("PEDRO LIMA FILHO"), QDate(2019, 2, 2)), std::vector<qint64>{2});

    // A row added and posted through the dataset is found by its CPF digits at once, with no
    // refresh.
    rows->insert();
    rows->setValue(QStringLiteral("CODIGO"), qint64{30});
    rows->setValue(QStringLiteral("CPF"), QStringLiteral("987.654.321-00"));
    rows->post();
    EXPECT_EQ(codes(QStringLiteral("98765432100"), {}, {}), std::vector<qint64>{30});

    ASSERT_TRUE(rows->locate(QStringLiteral("CODIGO"), qint64{1}));
    rows->remove();
    // A deleted row is dropped from the index, and cancelUpdates puts it back.
    EXPECT_EQ(codes(QStringLiteral("12345678909"), {}, {}), std::vector<qint64>{});
    rows->cancelUpdates();
    EXPECT_EQ(codes(QStringLiteral("12345678909"), {}, {}), std::vector<qint64>{1});

    // Another workstation's request is found once the rows are read again.
    insert("40, 'LUIZA REIS', '2018-08-08', NULL");
    // The row inserted straight into the database is not found until refresh reads it in.
    EXPECT_EQ(codes({}, QStringLiteral("LUIZA REIS"), QDate(2018, 8, 8)), std::vector<qint64>{});
    rows->refresh();
    EXPECT_EQ(codes({}, QStringLiteral("LUIZA REIS"), QDate(2018, 8, 8)), std::vector<qint64>{40});
}

} // namespace
