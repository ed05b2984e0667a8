#pragma once

#include "data/dataset/ClientDataSet.h"
#include "data/dataset/DataSource.h"
#include "data/firebird/Connection.h"

#include <QObject>

#include <functional>

// The data module: the one connection and every shared dataset chain. A filter, sort or
// current row set on one of these datasets by a screen is seen by every other screen and
// document bound to it.
class TDM : public QObject {
    Q_OBJECT

public:
    // Reports each standing dataset as it opens and the rows it has fetched so far.
    using Progress = std::function<void(const QString& dataSet, int rows)>;

    // Connects with the settings of config.ini beside the program and opens the
    // standing datasets. Throws db::DatabaseError when either fails.
    explicit TDM(QObject* parent = nullptr, const Progress& progress = {});
    // The same with settings given directly (tests, quadrivio-admin).
    TDM(const db::ConnectionParams& params, QObject* parent = nullptr, const Progress& progress = {});
    ~TDM() override;

    // Reads config.ini beside the program into the connection's parameters; runs before
    // every connect.
    static db::ConnectionParams conexaoBeforeConnect();

    // Executes an id procedure ("SP_GEN_SERIE_ID") and returns the new id.
    qint64 generateId(const QString& procedure);

    // A chain's dataset by its name ("cdsaluno"), or null.
    db::ClientDataSet* chain(const QString& name) const;
    QStringList chainNames() const;

    db::Connection conexao;

    db::ClientDataSet* CDSlogin;
    db::ClientDataSet* CdsUsuario;
    db::ClientDataSet* cdspresidente;
    db::ClientDataSet* cdsaluno;
    db::ClientDataSet* cdsvagas;
    db::ClientDataSet* cds_patrimonio;
    db::ClientDataSet* cds_funcionario;
    db::ClientDataSet* cds_controle_transp;
    db::ClientDataSet* cds_turno;
    db::ClientDataSet* cds_serie;
    db::ClientDataSet* cds_cad_cronograma_escolar;
    db::ClientDataSet* cds_cad_escolar_anual;
    db::ClientDataSet* cds_aluno_geral;
    db::ClientDataSet* cds_turmas;
    db::ClientDataSet* cdscabeca;
    db::ClientDataSet* cdscorpo;
    db::ClientDataSet* cds_escola;
    db::ClientDataSet* cds_logs;
    db::ClientDataSet* cds_rh_freq;
    db::ClientDataSet* cds_rh_freq_cabeca;
    db::ClientDataSet* cds_rh_freq_corpo;

    db::DataSource* dscabeca;
    db::DataSource* dscorpo;
    db::DataSource* ds_rh_freq_cabeca;
    db::DataSource* ds_rh_freq_corpo;

private:
    void createChains();
    void openStandingDataSets(const Progress& progress);
    // `key` names the columns that tell the table's rows apart, for reading one row again.
    db::ClientDataSet* makeChain(const QString& name, const QString& table, const QString& sql, const QStringList& key,
                                 bool quoteIdentifiers = false);
    void addLookup(db::ClientDataSet* dataSet, const QString& name, db::FieldType type, int width,
                   const QString& keyField, db::ClientDataSet* source, const QString& sourceKey,
                   const QString& resultField);
};

// The program's data module, while one exists.
extern TDM* DM;
