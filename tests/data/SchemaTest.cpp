/*
 * Compares the schema that a fresh TestDatabase creates with a fixed list of every user table and
 * column. readSchema queries the system tables for non-system relations. It maps each column's
 * field type through kindOf and keeps a character length only for text kinds. It groups the
 * columns by table in position order. The first test builds the same shape from kColumns and
 * checks that the table sets match and that each table's columns agree in name, kind, width and
 * required flag, in order. The second test checks that no foreign key constraint is declared.
 */
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "tests/fixtures/TestDatabase.h"

#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The column kinds the comparison tells apart; kindOf maps the engine's field type codes onto
// these values, and any code it does not list becomes Blob after a recorded failure.
enum Kind { Integer, Bigint, Varchar, Char, Date, Time, Timestamp, Blob };

// One row of the expected list; rows are grouped by table, and their order within a table must
// match the columns' declared positions.
struct ExpectedColumn {
    // Table name, which becomes the key of the expected map.
    const char* table;
    const char* column;
    // Compared against kindOf's result for the column's field type.
    Kind kind;
    int width; // characters, for text columns
    // True for columns whose null flag is set in the system tables, which readSchema reads as
    // required.
    bool required;
};

// Every column of every table, in table order, as the registers and documents need them.
const ExpectedColumn kColumns[] = {
    {"ACESSO", "ID_SENHA", Integer, 0, true},
    {"ACESSO", "NOME", Varchar, 40, false},
    {"ACESSO", "USUARIO", Varchar, 30, false},
    {"ACESSO", "SENHA", Varchar, 255, false},
    {"ACESSO", "NIVEL", Integer, 0, false},
    {"LOGS", "ID", Integer, 0, true},
    {"LOGS", "DATA", Date, 0, false},
    {"LOGS", "HORA", Time, 0, false},
    {"LOGS", "IP", Varchar, 20, false},
    {"LOGS", "USUARIO", Varchar, 40, false},
    {"PRESIDENTE", "CODIGO_PRESIDENTE", Integer, 0, true},
    {"PRESIDENTE", "NOME_PRESIDENTE", Varchar, 100, false},
    {"PRESIDENTE", "DATA_VIGENTE", Varchar, 50, false},
    {"PRESIDENTE", "ANO_VIGENTE", Varchar, 10, false},
    {"PRESIDENTE", "CIDADE", Varchar, 100, false},
    {"PRESIDENTE", "RESP_TRANSPORTE", Varchar, 100, false},
    {"ESCOLA", "ID_ESCOLA", Integer, 0, true},
    {"ESCOLA", "ESCOLA", Varchar, 100, false},
    {"ESCOLA", "ENDERECO", Varchar, 100, false},
    {"SERIE", "SERIE_ID", Integer, 0, true},
    {"SERIE", "SERIE", Varchar, 100, false},
    {"TURNO", "TUNO_ID", Integer, 0, true},
    {"TURNO", "TURNO", Varchar, 100, false},
    {"TURMAS", "ID", Integer, 0, true},
    {"TURMAS", "TURMA", Varchar, 40, false},
    {"VAGAS", "VAGA_CODIGO", Integer, 0, true},
    {"VAGAS", "ESCOLA", Varchar, 100, false},
    {"VAGAS", "SERIE", Varchar, 100, false},
    {"VAGAS", "TURNO", Varchar, 100, false},
    {"VAGAS", "QTD_VAGAS", Integer, 0, false},
    {"VAGAS", "USUARIO", Varchar, 50, false},
    {"VAGAS", "Q_MAT_1", Integer, 0, false},
    {"VAGAS", "DATA", Date, 0, false},
    {"VAGAS", "HORA", Time, 0, false},
    {"ENCAMINHAMENTO", "CODIGO", Integer, 0, true},
    {"ENCAMINHAMENTO", "DATA_ATENDIMENTO", Date, 0, false},
    {"ENCAMINHAMENTO", "NOME_ALUNO", Varchar, 255, false},
    {"ENCAMINHAMENTO", "DATA_NASC", Date, 0, false},
    {"ENCAMINHAMENTO", "RESPONSAVEL_1", Varchar, 255, false},
    {"ENCAMINHAMENTO", "RESPONSAVEL_2", Varchar, 255, false},
    {"ENCAMINHAMENTO", "ENDERECO", Varchar, 255, false},
    {"ENCAMINHAMENTO", "CONTATO_1", Varchar, 255, false},
    {"ENCAMINHAMENTO", "CONTATO_2", Varchar, 255, false},
    {"ENCAMINHAMENTO", "BAIRRO", Varchar, 255, false},
    {"ENCAMINHAMENTO", "OBS", Varchar, 255, false},
    {"ENCAMINHAMENTO", "STATUS", Varchar, 255, false},
    {"ENCAMINHAMENTO", "SITUACAO", Varchar, 255, false},
    {"ENCAMINHAMENTO", "ESCOLA_TROCA", Varchar, 255, false},
    {"ENCAMINHAMENTO", "NOME_ESCOLAS", Varchar, 100, false},
    {"ENCAMINHAMENTO", "NOMES_TURNOS", Varchar, 100, false},
    {"ENCAMINHAMENTO", "NOMES_SERIES", Varchar, 100, false},
    {"ENCAMINHAMENTO", "NIS_ALUNO", Varchar, 20, false},
    {"ENCAMINHAMENTO", "RECEBE_S_N", Varchar, 20, false},
    {"ENCAMINHAMENTO", "CPF", Varchar, 15, false},
    {"ENCAMINHAMENTO", "ID_ESCOLA", Integer, 0, false},
    {"ENCAMINHAMENTO", "ID_SERIE", Integer, 0, false},
    {"ENCAMINHAMENTO", "ID_TURNO", Integer, 0, false},
    {"ENCAMINHAMENTO", "USUARIO", Varchar, 50, false},
    {"ENCAMINHAMENTO", "DATA_ED", Date, 0, false},
    {"ENCAMINHAMENTO", "HORA_ED", Time, 0, false},
    {"CAD_ESCOLAR_CRON", "ID", Integer, 0, true},
    {"CAD_ESCOLAR_CRON", "DATA_I_E_I", Date, 0, false},
    {"CAD_ESCOLAR_CRON", "DATA_F_E_I", Date, 0, false},
    {"CAD_ESCOLAR_CRON", "DATA_I_E_F", Date, 0, false},
    {"CAD_ESCOLAR_CRON", "DATA_F_E_F", Date, 0, false},
    {"CAD_ESCOLAR_CRON", "DATA_I_CAD_GERAL", Date, 0, false},
    {"CAD_ESCOLAR_CRON", "DATA_F_CAD_GERAL", Date, 0, false},
    {"ALUNOS_GERAL", "ID", Integer, 0, true},
    {"ALUNOS_GERAL", "CODIGO", Varchar, 20, false},
    {"ALUNOS_GERAL", "NOME", Varchar, 100, false},
    {"ALUNOS_GERAL", "SITUACAO", Varchar, 50, false},
    {"ALUNOS_GERAL", "SEXO", Varchar, 1, false},
    {"ALUNOS_GERAL", "TELEFONE_ALUNO", Varchar, 20, false},
    {"ALUNOS_GERAL", "DN", Date, 0, false},
    {"ALUNOS_GERAL", "ENDERECO", Varchar, 60, false},
    {"ALUNOS_GERAL", "COMPLEMENTO", Varchar, 20, false},
    {"ALUNOS_GERAL", "NUMEND", Varchar, 20, false},
    {"ALUNOS_GERAL", "BAIRRO", Varchar, 60, false},
    {"ALUNOS_GERAL", "CEP", Varchar, 15, false},
    {"ALUNOS_GERAL", "UF", Varchar, 2, false},
    {"ALUNOS_GERAL", "CIDADE", Varchar, 60, false},
    {"ALUNOS_GERAL", "DISTRITO", Varchar, 60, false},
    {"ALUNOS_GERAL", "ZONA_RESIDENCIAL", Varchar, 60, false},
    {"ALUNOS_GERAL", "NATURALIDADE_CIDADE", Varchar, 60, false},
    {"ALUNOS_GERAL", "NATURALIDADE_UF", Varchar, 2, false},
    {"ALUNOS_GERAL", "ESTADO_CIVIL", Varchar, 30, false},
    {"ALUNOS_GERAL", "RACA", Varchar, 30, false},
    {"ALUNOS_GERAL", "RG_ALUNO", Varchar, 20, false},
    {"ALUNOS_GERAL", "RG_DATA_EXP", Date, 0, false},
    {"ALUNOS_GERAL", "RG_ORGAO_EXP", Varchar, 30, false},
    {"ALUNOS_GERAL", "CPF", Varchar, 20, false},
    {"ALUNOS_GERAL", "NIS", Varchar, 20, false},
    {"ALUNOS_GERAL", "CARTORIO", Varchar, 60, false},
    {"ALUNOS_GERAL", "CERTIDAO_MATRIC_NOVA", Varchar, 60, false},
    {"ALUNOS_GERAL", "CERTIDAO_LIVRO", Varchar, 20, false},
    {"ALUNOS_GERAL", "CERTIDAO_TERMO", Varchar, 20, false},
    {"ALUNOS_GERAL", "CERTIDAO_DATA", Date, 0, false},
    {"ALUNOS_GERAL", "CERTIDAO_FOLHA", Varchar, 20, false},
    {"ALUNOS_GERAL", "CERTIDAO_CIDADE", Varchar, 30, false},
    {"ALUNOS_GERAL", "CERTIDAO_UF", Varchar, 2, false},
    {"ALUNOS_GERAL", "MAE", Varchar, 60, false},
    {"ALUNOS_GERAL", "MAE_RG", Varchar, 20, false},
    {"ALUNOS_GERAL", "MAE_ORG_EPEDI_RG", Varchar, 20, false},
    {"ALUNOS_GERAL", "MAE_RG_DATA", Date, 0, false},
    {"ALUNOS_GERAL", "MAE_RG_UF", Varchar, 2, false},
    {"ALUNOS_GERAL", "MAE_NIS", Varchar, 20, false},
    {"ALUNOS_GERAL", "MAE_CPF", Varchar, 20, false},
    {"ALUNOS_GERAL", "MAE_FALECIDA", Varchar, 10, false},
    {"ALUNOS_GERAL", "MAE_PROFISSAO", Varchar, 30, false},
    {"ALUNOS_GERAL", "PAI", Varchar, 60, false},
    {"ALUNOS_GERAL", "PAI_ORG_EPEDI_RG", Varchar, 20, false},
    {"ALUNOS_GERAL", "PAI_RG", Varchar, 20, false},
    {"ALUNOS_GERAL", "PAI_RG_DATA", Date, 0, false},
    {"ALUNOS_GERAL", "PAI_RG_UF", Varchar, 2, false},
    {"ALUNOS_GERAL", "PAI_CPF", Varchar, 20, false},
    {"ALUNOS_GERAL", "PAI_NIS", Varchar, 20, false},
    {"ALUNOS_GERAL", "PAI_FALECIDO", Varchar, 10, false},
    {"ALUNOS_GERAL", "PAI_PROFISSAO", Varchar, 30, false},
    {"ALUNOS_GERAL", "NACIONALIDADE", Varchar, 20, false},
    {"ALUNOS_GERAL", "OCUPACAO", Varchar, 20, false},
    {"ALUNOS_GERAL", "LOCAL_TRABALHO", Varchar, 20, false},
    {"ALUNOS_GERAL", "CONTATO_TRABALHO", Varchar, 20, false},
    {"ALUNOS_GERAL", "RESPONSAVEL_LEGAL", Varchar, 60, false},
    {"ALUNOS_GERAL", "GRAU_PARENTESCO", Varchar, 10, false},
    {"ALUNOS_GERAL", "PROBLEMA_SAUDE", Varchar, 1, false},
    {"ALUNOS_GERAL", "PROBLEMA_QUAIS", Varchar, 50, false},
    {"ALUNOS_GERAL", "DIFICULDADE_FALA", Varchar, 1, false},
    {"ALUNOS_GERAL", "PISICOLOGICO", Varchar, 1, false},
    {"ALUNOS_GERAL", "FONOUADIOLOGO", Varchar, 1, false},
    {"ALUNOS_GERAL", "DEFICIENCIA_MENTAL", Varchar, 1, false},
    {"ALUNOS_GERAL", "DEFICIENCIA_AUDITIVA", Varchar, 1, false},
    {"ALUNOS_GERAL", "DEFICIENCIA_MULTIPLA", Varchar, 1, false},
    {"ALUNOS_GERAL", "SUPERDOTADO", Varchar, 1, false},
    {"ALUNOS_GERAL", "DEFICIENCIA_NERO_MENTAL", Varchar, 1, false},
    {"ALUNOS_GERAL", "DEPENDENCIAS", Varchar, 1, false},
    {"ALUNOS_GERAL", "CONTEUDO", Varchar, 30, false},
    {"ALUNOS_GERAL", "RECLASSIFICADO", Varchar, 10, false},
    {"ALUNOS_GERAL", "CONDICAO_FINAL", Varchar, 30, false},
    {"ALUNOS_GERAL", "OBS", Varchar, 200, false},
    {"ALUNOS_GERAL", "BOLSAFAMILIA", Varchar, 1, false},
    {"ALUNOS_GERAL", "CARTAO_SUS", Varchar, 30, false},
    {"ALUNOS_GERAL", "FOTO", Blob, 0, false},
    {"ALUNOS_GERAL", "USUARIO", Varchar, 50, false},
    {"ALUNOS_GERAL", "DATA_CAD", Date, 0, false},
    {"CAD_ESCOLAR_ANUAL", "CODIGO", Integer, 0, true},
    {"CAD_ESCOLAR_ANUAL", "DATA_ATENDIMENTO", Date, 0, false},
    {"CAD_ESCOLAR_ANUAL", "NOME_ALUNO", Varchar, 100, false},
    {"CAD_ESCOLAR_ANUAL", "DATA_NASC", Date, 0, false},
    {"CAD_ESCOLAR_ANUAL", "CPF", Varchar, 15, false},
    {"CAD_ESCOLAR_ANUAL", "NIS_ALUNO", Varchar, 20, false},
    {"CAD_ESCOLAR_ANUAL", "ENDERECO", Varchar, 100, false},
    {"CAD_ESCOLAR_ANUAL", "BAIRRO", Varchar, 100, false},
    {"CAD_ESCOLAR_ANUAL", "RESPONSAVEL_1", Varchar, 100, false},
    {"CAD_ESCOLAR_ANUAL", "CONTATO_1", Varchar, 20, false},
    {"CAD_ESCOLAR_ANUAL", "RESPONSAVEL_2", Varchar, 100, false},
    {"CAD_ESCOLAR_ANUAL", "CONTATO_2", Varchar, 20, false},
    {"CAD_ESCOLAR_ANUAL", "OBS", Varchar, 255, false},
    {"CAD_ESCOLAR_ANUAL", "SITUACAO", Varchar, 50, false},
    {"CAD_ESCOLAR_ANUAL", "RECEBE_S_N", Varchar, 20, false},
    {"CAD_ESCOLAR_ANUAL", "ANO_BASE", Varchar, 10, false},
    {"CAD_ESCOLAR_ANUAL", "USUARIO", Varchar, 50, false},
    {"CAD_ESCOLAR_ANUAL", "NOME_ESCOLA", Varchar, 50, false},
    {"CAD_ESCOLAR_ANUAL", "NOME_SERIE", Varchar, 50, false},
    {"CAD_ESCOLAR_ANUAL", "NOME_TURNO", Varchar, 50, false},
    {"CAD_ESCOLAR_ANUAL", "DECL_TRABALHO", Varchar, 10, false},
    {"CAD_ESCOLAR_ANUAL", "DECL_ENDERECO", Varchar, 10, false},
    {"CAD_ESCOLAR_ANUAL", "NUM_SUS", Varchar, 20, false},
    {"CAD_ESCOLAR_ANUAL", "DEFICIENCIA", Varchar, 100, false},
    {"CAD_ESCOLAR_ANUAL", "CONTROLE_INTERNO", Varchar, 10, false},
    {"CAD_ESCOLAR_ANUAL", "CRITERIO", Varchar, 50, false},
    {"ENTURMACAO", "ID", Integer, 0, true},
    {"ENTURMACAO", "ID_TURMAS", Integer, 0, false},
    {"ENTURMACAO", "ID_ESCOLA", Integer, 0, false},
    {"ENTURMACAO", "ID_TURNO", Integer, 0, false},
    {"ENTURMACAO", "ID_SERIE", Integer, 0, false},
    {"ENTURMACAO_DETALHES", "ID", Integer, 0, true},
    {"ENTURMACAO_DETALHES", "ID_ALUNO", Integer, 0, false},
    {"FUNCIONARIO", "ID", Integer, 0, true},
    {"FUNCIONARIO", "NOME", Varchar, 100, false},
    {"FUNCIONARIO", "ENDERECO", Varchar, 100, false},
    {"FUNCIONARIO", "NUMERO", Varchar, 10, false},
    {"FUNCIONARIO", "BAIRRO", Varchar, 30, false},
    {"FUNCIONARIO", "CIDADE", Varchar, 30, false},
    {"FUNCIONARIO", "CONTATO", Varchar, 20, false},
    {"FUNCIONARIO", "FUNCAO", Varchar, 50, false},
    {"FUNCIONARIO", "DN", Date, 0, false},
    {"FUNCIONARIO", "FOTO", Blob, 0, false},
    {"FUNCIONARIO", "DATA_ADMISSAO", Date, 0, false},
    {"FUNCIONARIO", "SEXO", Varchar, 20, false},
    {"FUNCIONARIO", "NATURALIDADE", Varchar, 30, false},
    {"FUNCIONARIO", "CPF", Varchar, 20, false},
    {"FUNCIONARIO", "RG", Varchar, 20, false},
    {"FUNCIONARIO", "RG_D_EMISSAO", Date, 0, false},
    {"FUNCIONARIO", "RG_ORGAO", Varchar, 10, false},
    {"FUNCIONARIO", "CNH", Varchar, 30, false},
    {"FUNCIONARIO", "CNH_CAT", Char, 10, false},
    {"FUNCIONARIO", "TITULO_ELEITOR", Varchar, 30, false},
    {"FUNCIONARIO", "TITULO_ZONA", Char, 10, false},
    {"FUNCIONARIO", "TITULO_SECAO", Char, 10, false},
    {"FUNCIONARIO", "PASSAPORTE", Varchar, 30, false},
    {"FUNCIONARIO", "MAE", Varchar, 100, false},
    {"FUNCIONARIO", "PAI", Varchar, 100, false},
    {"FUNCIONARIO", "USUARIO", Varchar, 50, false},
    {"FUNCIONARIO", "MATRICULA", Varchar, 50, false},
    {"RH_FREQ", "ID", Integer, 0, true},
    {"RH_FREQ", "MES", Varchar, 50, false},
    {"RH_FREQ", "LOCA_TRABALHO", Varchar, 100, false},
    {"RH_FREQ", "MATRICULA", Varchar, 15, false},
    {"RH_FREQ", "FUNCIONARIO", Varchar, 100, false},
    {"RH_FREQ", "CARGO", Varchar, 100, false},
    {"RH_FREQ", "DATA_ADM", Date, 0, false},
    {"RH_FREQ", "SITUACAO", Varchar, 10, false},
    {"RH_FREQ", "FALTAS", Integer, 0, false},
    {"RH_FREQ", "ATESTADO", Integer, 0, false},
    {"RH_FREQ", "LIC_GESTACAO", Integer, 0, false},
    {"RH_FREQ", "DIAS_FERIAS", Integer, 0, false},
    {"RH_FREQ", "DIAS_TRABALHADO", Integer, 0, false},
    {"RH_FREQ", "HORAS_AULA", Integer, 0, false},
    {"RH_FREQ", "ADICIONAL_ZONA_RURAL", Char, 1, false},
    {"RH_FREQ", "ADICIONAL_NOTURNO", Char, 1, false},
    {"RH_FREQ", "OBSERVACAO", Varchar, 250, false},
    {"RH_FREQ_CABECA", "ID", Integer, 0, true},
    {"RH_FREQ_CABECA", "MES", Varchar, 15, false},
    {"RH_FREQ_CORPO", "ID", Integer, 0, true},
    {"RH_FREQ_CORPO", "ID_ESCOLA", Integer, 0, false},
    {"RH_FREQ_CORPO", "ID_FUNCIONARIO", Integer, 0, false},
    {"RH_FREQ_CORPO", "SITUACAO", Varchar, 100, false},
    {"RH_FREQ_CORPO", "FALTAS", Integer, 0, false},
    {"RH_FREQ_CORPO", "ATESTADO", Integer, 0, false},
    {"RH_FREQ_CORPO", "LIC_GESTACAO", Integer, 0, false},
    {"RH_FREQ_CORPO", "DIAS_FERIAS", Integer, 0, false},
    {"RH_FREQ_CORPO", "DIAS_TRABALHADO", Integer, 0, false},
    {"RH_FREQ_CORPO", "HORAS_AULA", Integer, 0, false},
    {"RH_FREQ_CORPO", "ADICIONAL_ZONA_RURAL", Char, 1, false},
    {"RH_FREQ_CORPO", "ADICIONAL_NOTURNO", Char, 1, false},
    {"RH_FREQ_CORPO", "OBSERVACAO", Varchar, 200, false},
    {"PATRIMONIO", "ID", Integer, 0, true},
    {"PATRIMONIO", "NUM_PATRIMONIO", Integer, 0, false},
    {"PATRIMONIO", "DATA", Date, 0, false},
    {"PATRIMONIO", "DESCRICAO", Varchar, 200, false},
    {"PATRIMONIO", "SETOR", Varchar, 100, false},
    {"PATRIMONIO", "ESTADO", Varchar, 50, false},
    {"PATRIMONIO", "QTD", Integer, 0, false},
    {"C_TRANSPORTE", "ID", Integer, 0, true},
    {"C_TRANSPORTE", "ESCOLA", Varchar, 100, false},
    {"C_TRANSPORTE", "TURNO", Varchar, 50, false},
    {"C_TRANSPORTE", "SERIE", Varchar, 50, false},
    {"C_TRANSPORTE", "LOCAL_EMBARQUE", Varchar, 200, false},
    {"C_TRANSPORTE", "NOME_MONITOR", Varchar, 100, false},
    {"C_TRANSPORTE", "CONTATO_MONITOR", Varchar, 20, false},
    {"C_TRANSPORTE", "USUARIO", Varchar, 20, false},
    {"C_TRANSPORTE", "SITUACAO", Varchar, 25, false},
    {"C_TRANSPORTE", "RESPONSAVEL_1", Varchar, 100, false},
    {"C_TRANSPORTE", "CONTATO_RESPONSAVEL_1", Varchar, 20, false},
    {"C_TRANSPORTE", "NOME_ALUNO", Varchar, 100, false},
    {"C_TRANSPORTE", "DN", Date, 0, false},
    {"C_TRANSPORTE", "DATA_HOJE", Date, 0, false},
    {"HISTORICO", "ID", Bigint, 0, true},
    {"HISTORICO", "TABELA", Varchar, 31, true},
    {"HISTORICO", "CHAVE", Varchar, 50, false},
    {"HISTORICO", "ACAO", Char, 1, true},
    {"HISTORICO", "ALTERACOES", Blob, 0, false},
    {"HISTORICO", "USUARIO", Varchar, 63, false},
    {"HISTORICO", "ESTACAO", Varchar, 100, false},
    {"HISTORICO", "MOMENTO", Timestamp, 0, false},
    {"HISTORICO", "USUARIO_BANCO", Varchar, 63, false},
    {"HISTORICO", "ENDERECO", Varchar, 255, false},
    {"VERSAO_BANCO", "VERSAO", Integer, 0, true},
    {"VERSAO_BANCO", "DESCRICAO", Varchar, 100, false},
    {"VERSAO_BANCO", "APLICADA_EM", Timestamp, 0, false},
};

// Translates an RDB$FIELD_TYPE value into a Kind using only the codes in this switch; for example,
// 37 becomes Varchar and 261 becomes Blob. readSchema relies on this mapping for every column, so
// a type the switch does not list makes the test fail rather than passing unseen.
Kind kindOf(qint64 fieldType)
{
    switch (fieldType) {
    case 8:
        return Integer;
    case 16:
        return Bigint;
    case 37:
        return Varchar;
    case 14:
        return Char;
    case 12:
        return Date;
    case 13:
        return Time;
    case 35:
        return Timestamp;
    case 261:
        return Blob;
    default:
        // ADD_FAILURE is used because FAIL only works in functions returning void; the test
        // records the failure and goes on, and returning Blob lets the comparison also point at
        // the affected column.
        ADD_FAILURE() << "unexpected field type " << fieldType;
        return Blob;
    }
}

// One column as read from the database; the table name is not stored here because it is the key of
// the map readSchema fills.
struct ActualColumn {
    QString column;
    Kind kind;
    int width;
    bool required;
};

// Reads every column of every user table in one query. TRIM removes trailing blanks from names, so
// they compare equal to the expected strings. COALESCE turns a missing length or null flag into 0,
// so intValue always has a number. Rows arrive sorted by table and field position, so push_back
// leaves each vector in column order. std::map then keeps the tables sorted by name.
std::map<QString, std::vector<ActualColumn>> readSchema(db::Connection& connection)
{
    // The transaction and statement live until the function returns, which is after the last row
    // is fetched.
    db::Transaction transaction(connection);
    db::Statement columns(
        transaction, QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                                    "       COALESCE(F.RDB$CHARACTER_LENGTH, 0), COALESCE(RF.RDB$NULL_FLAG, 0) "
                                    "FROM RDB$RELATION_FIELDS RF "
                                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                    "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                                    "WHERE R.RDB$SYSTEM_FLAG = 0 "
                                    "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"));
    // operator[] creates the vector for a table on its first column, so tables with no columns
    // never appear.
    std::map<QString, std::vector<ActualColumn>> tables;
    while (columns.fetch()) {
        const Kind kind = kindOf(columns.intValue(2));
        // A non-text column gets width 0 even when the engine reports a length, which is why the
        // expected list uses 0 for every kind but Varchar and Char; required is true when the null
        // flag is nonzero.
        tables[columns.text(0)].push_back({columns.text(1), kind,
                                           (kind == Varchar || kind == Char) ? int(columns.intValue(3)) : 0,
                                           columns.intValue(4) != 0});
    }
    return tables;
}

// Builds the expected map in the same shape as readSchema's result, then compares the two sets of
// table names before any column. A table present on only one side is reported by that comparison
// and skipped below, so one missing or extra table does not hide the column checks of all the
// others.
TEST(Schema, TablesHaveExactlyTheListedColumnsInOrder)
{
    TestDatabase database;
    auto connection = database.connect();
    const auto actual = readSchema(*connection);

    std::map<QString, std::vector<ActualColumn>> expected;
    // Entries of one table are pushed in list order, so the vector order is the order kColumns
    // gives.
    for (const ExpectedColumn& c : kColumns)
        expected[QString::fromLatin1(c.table)].push_back({QString::fromLatin1(c.column), c.kind, c.width, c.required});

    QSet<QString> actualTables, expectedTables;
    for (const auto& [name, columns] : actual)
        actualTables << name;
    for (const auto& [name, columns] : expected)
        expectedTables << name;
    // Fails once for a missing or unexpected table, printing both sets.
    EXPECT_EQ(actualTables, expectedTables);

    for (const auto& [table, columns] : expected) {
        const auto found = actual.find(table);
        // Tables absent from the database were already reported by the set comparison.
        if (found == actual.end())
            continue;
        // ASSERT stops the test when the counts differ, since indexing the shorter vector by the
        // other's size would read past its end; the message names the table.
        ASSERT_EQ(found->second.size(), columns.size()) << table.toStdString();
        for (size_t i = 0; i < columns.size(); ++i) {
            const ActualColumn& want = columns[i];
            const ActualColumn& got = found->second[i];
            // Labels each failure as table.column, for example ACESSO.SENHA, whose expected width
            // of 255 is the one an old database reaches after the upgrade.
            const std::string where = (table + u'.' + want.column).toStdString();
            // Each property is compared separately, so one mismatch reports which property differs
            // without stopping the checks on the rest of the table.
            EXPECT_EQ(got.column, want.column) << where;
            EXPECT_EQ(got.kind, want.kind) << where;
            EXPECT_EQ(got.width, want.width) << where;
            EXPECT_EQ(got.required, want.required) << where;
        }
    }
}

// Counts constraints of type FOREIGN KEY in the system table; the schema must declare none.
TEST(Schema, DeclaresNoForeignKeys)
{
    TestDatabase database;
    auto connection = database.connect();
    db::Transaction transaction(*connection);
    db::Statement keys(
        transaction,
        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"));
    // COUNT(*) returns one row even when nothing matches, so that row must be present and must
    // hold 0.
    ASSERT_TRUE(keys.fetch());
    EXPECT_EQ(keys.intValue(0), 0);
}

} // namespace
