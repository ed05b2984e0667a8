/*
 * Implements the shared dataset fixture. SetUp connects to the test database and seeds six
 * ENCAMINHAMENTO placement requests and three VAGAS vacancy rows. Small helpers run SQL, read one
 * integer, build a table dataset and flatten one column to text.
 */
#include "tests/dataset/DataSetFixture.h"

void DataSetFixture::SetUp()
{
    connection = database.connect();
    // Each string is a VALUES list for the INSERT below, with dates in Firebird's dd.mm.yyyy form.
    // The rows cover the cases the filter tests need: a doubled apostrophe, an empty STATUS (code
    // 3) next to a NULL one (10), a row that is nearly all NULLs with a digits-only name (20), and
    // an accented capital in RESPONSAVEL_1 (21).
    const char* const requests[] = {
        "1, '01.02.2026', 'MARIA SILVA', 'ANA SOUZA', '(11)91234-5678', NULL, 'ENCAMINHADO', 'E.M. CORA CORALINA', "
        "'EJA'",
        "2, '15.02.2026', 'MARCOS LIMA', 'ANA MARIA SOUZA', '(21)98888-0000', '(21)3333-4444', 'AGUARDANDO', "
        "'E.M. CORA CORALINA', 'EJA'",
        "3, '28.02.2026', 'JOAO D''AVILA', 'BEATRIZ SOUZA', NULL, NULL, '', 'CMEI GIRASSOL', 'MATERNAL I'",
        "10, '01.03.2026', 'MARIANA COSTA', 'CLARA SILVA', '(11)90000-1111', NULL, NULL, 'CMEI GIRASSOL', 'EJA'",
        "20, NULL, '10', NULL, NULL, NULL, 'AGUARDANDO', NULL, NULL",
        "21, '31.01.2026', '2', 'ÁGATA', NULL, NULL, 'URGENTE', 'E.M. CORA CORALINA', 'EJA'",
    };
    for (const char* values : requests)
        execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, DATA_ATENDIMENTO, NOME_ALUNO, RESPONSAVEL_1, "
                               "CONTATO_1, CONTATO_2, STATUS, NOME_ESCOLAS, NOMES_SERIES) VALUES (%1)")
                    .arg(QString::fromUtf8(values)));
    execute(QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA, SERIE, TURNO, QTD_VAGAS, Q_MAT_1) VALUES "
                           "(1, 'E.M. CORA CORALINA', 'EJA', 'NOTURNO', 5, 30)"));
    execute(QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA, SERIE, TURNO, QTD_VAGAS, Q_MAT_1) VALUES "
                           "(2, 'CMEI GIRASSOL', 'MATERNAL I', 'MATUTINO', 3, 20)"));
    // Vacancy 3 leaves QTD_VAGAS NULL.
    execute(QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA, SERIE, TURNO, QTD_VAGAS, Q_MAT_1) VALUES "
                           "(3, 'CMEI GIRASSOL', 'MATERNAL II', 'VESPERTINO', NULL, 10)"));
}

std::unique_ptr<db::ClientDataSet> DataSetFixture::dataSet(const QString& table, db::Connection* on)
{
    // Builds on the fixture's own connection unless another connection is passed.
    return tableDataSet(on ? *on : *connection, table);
}

void DataSetFixture::execute(const QString& sql)
{
    database.execute(sql);
}

qint64 DataSetFixture::scalar(const QString& sql)
{
    return database.scalar(sql);
}

// Walks positions 0 to recordCount() - 1 through valueAt, formatting each value with displayText.
// For example, the three rows kept by "NOME_ALUNO like 'MAR%'" give "1|2|10", and no rows give an
// empty string.
QString DataSetFixture::column(db::ClientDataSet& dataSet, const QString& field)
{
    QStringList values;
    const int index = dataSet.fieldIndex(field);
    for (int i = 0; i < dataSet.recordCount(); ++i)
        values << db::ClientDataSet::displayText(dataSet.fields()[static_cast<size_t>(index)],
                                                 dataSet.valueAt(i, index));
    return values.join(u'|');
}
