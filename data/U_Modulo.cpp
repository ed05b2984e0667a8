/*
 * Builds the program's data module: one connection and a set of named client datasets over its
 * tables, some linked as master and detail or through lookup fields. Construction follows a fixed
 * order: the datasets are created, the connection opens, the standing datasets are read, and only
 * then does the global DM point at the module. Every dataset and data source is a child of the
 * module and is destroyed with it. Datasets are direct children, so chain() and chainNames() find
 * them by object name.
 */
#include "data/U_Modulo.h"

#include "common/Dialogs.h"
#include "data/ConnectionSettings.h"
#include "data/TableFields.h"
#include "data/firebird/DatabaseError.h"

// Set only at the end of a constructor, so a constructor that throws leaves it as it was.
TDM* DM = nullptr;

using db::ClientDataSet;
using db::FieldType;

// Delegates with the settings read from the configuration file beside the executable.
TDM::TDM(QObject* parent, const Progress& progress)
    : TDM(conexaoBeforeConnect(), parent, progress)
{
}

TDM::TDM(const db::ConnectionParams& params, QObject* parent, const Progress& progress)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
    // Datasets are made before the connection opens. makeChain only hands each one the
    // connection's address.
    createChains();
    conexao.open(params);
    // Told once the action that made the link again has finished, not in its midst.
    conexao.setReconnectNotice([this] {
        QMetaObject::invokeMethod(
            this,
            [] {
                Dialogs::current().information(QStringLiteral("A conexão com o banco de dados foi restabelecida. "
                                                              "O trabalho continua de onde parou."));
            },
            Qt::QueuedConnection);
    });
    // Needs the open connection; a failure throws before DM is set.
    openStandingDataSets(progress);
    DM = this;
}

TDM::~TDM()
{
    // A module built later may have taken DM over; only a pointer to this one is cleared.
    if (DM == this)
        DM = nullptr;
}

// Static, so the delegating constructor can call it before the object exists.
db::ConnectionParams TDM::conexaoBeforeConnect()
{
    return db::readConnectionSettings(db::configFileBesideExecutable());
}

qint64 TDM::generateId(const QString& procedure)
{
    return conexao.executeIdProcedure(procedure);
}

// Each dataset is parented to the module under `name`, which chain() looks up. Its persistent
// fields come from tableFields in column order, so a table unknown there throws here. Lookup
// fields added afterwards follow these.
ClientDataSet* TDM::makeChain(const QString& name, const QString& table, const QString& sql, const QStringList& key,
                              bool quoteIdentifiers)
{
    auto* dataSet = new ClientDataSet(name, this);
    dataSet->setConnection(&conexao);
    dataSet->setCommandText(sql);
    dataSet->setTableName(table, quoteIdentifiers);
    for (const db::Field& field : db::tableFields(table))
        dataSet->addField(field);
    dataSet->setKeyFields(key);
    return dataSet;
}

// Appends a lookup field: the row's `keyField` value is looked up in `source` under `sourceKey`,
// and `resultField` supplies the value. For example, NOME_TURMA on cdscabeca takes ID_TURMAS and
// finds the TURMAS row with that ID to give its TURMA.
void TDM::addLookup(ClientDataSet* dataSet, const QString& name, FieldType type, int width, const QString& keyField,
                    ClientDataSet* source, const QString& sourceKey, const QString& resultField)
{
    dataSet->addField(db::Field::lookup(name, type, width, keyField, source, sourceKey, resultField));
}

void TDM::createChains()
{
    // The sign-in looks the user up by name only: the password is checked against its
    // stored hash by the program, never compared in SQL.
    CDSlogin = makeChain(QStringLiteral("CDSlogin"), QStringLiteral("ACESSO"),
                         QStringLiteral("select * from acesso\nwhere USUARIO = :nome"), {QStringLiteral("ID_SENHA")},
                         true);
    // Declared with an empty value. This dataset is not among the standing ones, so the
    // constructor never opens it.
    CDSlogin->setParam(QStringLiteral("nome"), QString());
    CdsUsuario = makeChain(QStringLiteral("CdsUsuario"), QStringLiteral("ACESSO"),
                           QStringLiteral("select * from  ACESSO"), {QStringLiteral("ID_SENHA")});
    CdsUsuario->setIndexFieldNames(QStringLiteral("USUARIO"));
    cdspresidente = makeChain(QStringLiteral("cdspresidente"), QStringLiteral("PRESIDENTE"),
                              QStringLiteral("select * from PRESIDENTE"), {QStringLiteral("CODIGO_PRESIDENTE")}, true);
    cdspresidente->setFiltered(true);
    cdsaluno = makeChain(QStringLiteral("cdsaluno"), QStringLiteral("ENCAMINHAMENTO"),
                         QStringLiteral("select * from ENCAMINHAMENTO"), {QStringLiteral("CODIGO")}, true);
    cdsaluno->setIndexFieldNames(QStringLiteral("DATA_ATENDIMENTO"));
    cdsaluno->setFiltered(true);
    cdsvagas = makeChain(QStringLiteral("cdsvagas"), QStringLiteral("VAGAS"), QStringLiteral("select * from VAGAS"),
                         {QStringLiteral("VAGA_CODIGO")}, true);
    cdsvagas->setFiltered(true);
    cdsvagas->addAggregate(QStringLiteral("qtdv"), QStringLiteral("sum(qtd_vagas)"));
    cdsvagas->addAggregate(QStringLiteral("qtq"), QStringLiteral("sum(q_mat_1)"));
    cds_patrimonio = makeChain(QStringLiteral("cds_patrimonio"), QStringLiteral("PATRIMONIO"),
                               QStringLiteral("select *  from PATRIMONIO"), {QStringLiteral("ID")});
    cds_funcionario = makeChain(QStringLiteral("cds_funcionario"), QStringLiteral("FUNCIONARIO"),
                                QStringLiteral("select * from FUNCIONARIO"), {QStringLiteral("ID")});
    cds_controle_transp = makeChain(QStringLiteral("cds_controle_transp"), QStringLiteral("C_TRANSPORTE"),
                                    QStringLiteral("select * from  C_TRANSPORTE"), {QStringLiteral("ID")});
    cds_controle_transp->setIndexFieldNames(QStringLiteral("NOME_ALUNO"));
    cds_turno = makeChain(QStringLiteral("cds_turno"), QStringLiteral("TURNO"), QStringLiteral("select *  from TURNO"),
                          {QStringLiteral("TUNO_ID")});
    cds_serie = makeChain(QStringLiteral("cds_serie"), QStringLiteral("SERIE"), QStringLiteral("select *  from SERIE"),
                          {QStringLiteral("SERIE_ID")});
    cds_cad_cronograma_escolar = makeChain(QStringLiteral("cds_cad_cronograma_escolar"),
                                           QStringLiteral("CAD_ESCOLAR_CRON"),
                                           QStringLiteral("select * from CAD_ESCOLAR_CRON"), {QStringLiteral("ID")});
    cds_cad_escolar_anual = makeChain(QStringLiteral("cds_cad_escolar_anual"), QStringLiteral("CAD_ESCOLAR_ANUAL"),
                                      QStringLiteral("select * from CAD_ESCOLAR_ANUAL"), {QStringLiteral("CODIGO")});
    cds_aluno_geral = makeChain(QStringLiteral("cds_aluno_geral"), QStringLiteral("ALUNOS_GERAL"),
                                QStringLiteral("select *  from ALUNOS_GERAL"), {QStringLiteral("ID")});
    cds_aluno_geral->setIndexFieldNames(QStringLiteral("NOME"));
    cds_turmas = makeChain(QStringLiteral("cds_turmas"), QStringLiteral("TURMAS"),
                           QStringLiteral("select * from TURMAS"), {QStringLiteral("ID")});
    cds_escola = makeChain(QStringLiteral("cds_escola"), QStringLiteral("ESCOLA"),
                           QStringLiteral("select * from ESCOLA"), {QStringLiteral("ID_ESCOLA")});
    cds_escola->setIndexFieldNames(QStringLiteral("ESCOLA"));
    cds_logs = makeChain(QStringLiteral("cds_logs"), QStringLiteral("LOGS"), QStringLiteral("select * from LOGS"),
                         {QStringLiteral("ID")});
    cds_rh_freq = makeChain(QStringLiteral("cds_rh_freq"), QStringLiteral("RH_FREQ"),
                            QStringLiteral("select * from RH_FREQ"), {QStringLiteral("ID")});

    // Class enrolment: each class with its students. The students of every class come
    // in one query and follow the class that is current.
    cdscabeca = makeChain(QStringLiteral("cdscabeca"), QStringLiteral("ENTURMACAO"),
                          QStringLiteral("select * from  ENTURMACAO"), {QStringLiteral("ID")}, true);
    // A lookup's source must already exist when its pointer is passed, which is why cds_turmas,
    // cds_escola, cds_turno and cds_serie are created above.
    addLookup(cdscabeca, QStringLiteral("NOME_TURMA"), FieldType::Text, 100, QStringLiteral("ID_TURMAS"), cds_turmas,
              QStringLiteral("ID"), QStringLiteral("TURMA"));
    addLookup(cdscabeca, QStringLiteral("NOME_ESCOLA"), FieldType::Text, 100, QStringLiteral("ID_ESCOLA"), cds_escola,
              QStringLiteral("ID_ESCOLA"), QStringLiteral("ESCOLA"));
    addLookup(cdscabeca, QStringLiteral("NOME_TURNO"), FieldType::Text, 100, QStringLiteral("ID_TURNO"), cds_turno,
              QStringLiteral("TUNO_ID"), QStringLiteral("TURNO"));
    addLookup(cdscabeca, QStringLiteral("NOME_SERIE"), FieldType::Text, 100, QStringLiteral("ID_SERIE"), cds_serie,
              QStringLiteral("SERIE_ID"), QStringLiteral("SERIE"));
    cdscorpo = makeChain(QStringLiteral("cdscorpo"), QStringLiteral("ENTURMACAO_DETALHES"),
                         QStringLiteral("select * from  ENTURMACAO_DETALHES"),
                         {QStringLiteral("ID"), QStringLiteral("ID_ALUNO")}, true);
    // Detail rows are those whose ID equals the ID of the current class row.
    cdscorpo->setMaster(cdscabeca, QStringLiteral("ID"), QStringLiteral("ID"));
    // Both student lookups resolve ID_ALUNO against the annual registrations by CODIGO.
    addLookup(cdscorpo, QStringLiteral("DATA_NASC"), FieldType::Text, 20, QStringLiteral("ID_ALUNO"),
              cds_cad_escolar_anual, QStringLiteral("CODIGO"), QStringLiteral("DATA_NASC"));
    addLookup(cdscorpo, QStringLiteral("NOME_ALUNO"), FieldType::Text, 100, QStringLiteral("ID_ALUNO"),
              cds_cad_escolar_anual, QStringLiteral("CODIGO"), QStringLiteral("NOME_ALUNO"));
    // Counts the detail rows, giving the number of students in the class.
    cdscorpo->addAggregate(QStringLiteral("qtd"), QStringLiteral("count(id)"));

    // Attendance sheets: one per month, with a line per employee.
    cds_rh_freq_cabeca = makeChain(QStringLiteral("cds_rh_freq_cabeca"), QStringLiteral("RH_FREQ_CABECA"),
                                   QStringLiteral("select *  from RH_FREQ_CABECA"), {QStringLiteral("ID")}, true);
    cds_rh_freq_corpo = makeChain(QStringLiteral("cds_rh_freq_corpo"), QStringLiteral("RH_FREQ_CORPO"),
                                  QStringLiteral("select *  from RH_FREQ_CORPO"),
                                  {QStringLiteral("ID"), QStringLiteral("ID_FUNCIONARIO")}, true);
    // Each sheet's lines are those whose ID equals the current sheet's ID.
    cds_rh_freq_corpo->setMaster(cds_rh_freq_cabeca, QStringLiteral("ID"), QStringLiteral("ID"));
    // Four of the lookups resolve ID_FUNCIONARIO against the employees dataset, each taking a
    // different column.
    addLookup(cds_rh_freq_corpo, QStringLiteral("NOME_FUNCIONARIO"), FieldType::Text, 100,
              QStringLiteral("ID_FUNCIONARIO"), cds_funcionario, QStringLiteral("ID"), QStringLiteral("NOME"));
    addLookup(cds_rh_freq_corpo, QStringLiteral("NOME_ESCOLA"), FieldType::Text, 100, QStringLiteral("ID_ESCOLA"),
              cds_escola, QStringLiteral("ID_ESCOLA"), QStringLiteral("ESCOLA"));
    addLookup(cds_rh_freq_corpo, QStringLiteral("MATRICULA"), FieldType::Text, 50, QStringLiteral("ID_FUNCIONARIO"),
              cds_funcionario, QStringLiteral("ID"), QStringLiteral("MATRICULA"));
    addLookup(cds_rh_freq_corpo, QStringLiteral("DATA_ADM"), FieldType::Date, 0, QStringLiteral("ID_FUNCIONARIO"),
              cds_funcionario, QStringLiteral("ID"), QStringLiteral("DATA_ADMISSAO"));
    addLookup(cds_rh_freq_corpo, QStringLiteral("CARGO"), FieldType::Text, 100, QStringLiteral("ID_FUNCIONARIO"),
              cds_funcionario, QStringLiteral("ID"), QStringLiteral("FUNCAO"));

    // One data source for each dataset of the two master-detail pairs, owned by the module.
    dscabeca = new db::DataSource(cdscabeca, this);
    dscorpo = new db::DataSource(cdscorpo, this);
    ds_rh_freq_cabeca = new db::DataSource(cds_rh_freq_cabeca, this);
    ds_rh_freq_corpo = new db::DataSource(cds_rh_freq_corpo, this);
}

void TDM::openStandingDataSets(const Progress& progress)
{
    // Opened in this order, each master before its details. Datasets not listed here are left
    // closed.
    const QList<ClientDataSet*> standing{cds_funcionario,    cds_turno,        cds_serie, cds_cad_escolar_anual,
                                         cds_turmas,         cdscabeca,        cdscorpo,  cds_escola,
                                         cds_rh_freq_cabeca, cds_rh_freq_corpo};
    for (ClientDataSet* dataSet : standing) {
        // Without a callback, datasets open silently. With one, each dataset is first reported
        // with 0 rows, then with its running count as rows arrive.
        if (progress) {
            const QString name = dataSet->objectName();
            progress(name, 0);
            // The callback holds `progress` by reference, which is only valid during open(). It is
            // cleared right after so the dataset keeps no reference to it.
            dataSet->setFetchProgress([&progress, name](int rows) { progress(name, rows); });
        }
        dataSet->open();
        dataSet->setFetchProgress({});
    }
}

ClientDataSet* TDM::chain(const QString& name) const
{
    // Returns null when no dataset has that name. The data sources are also children but are not
    // of this type.
    return findChild<ClientDataSet*>(name, Qt::FindDirectChildrenOnly);
}

QStringList TDM::chainNames() const
{
    QStringList names;
    // Lists every dataset parented directly to the module, including any added after construction.
    for (const ClientDataSet* dataSet : findChildren<ClientDataSet*>(QString(), Qt::FindDirectChildrenOnly))
        names << dataSet->objectName();
    return names;
}
