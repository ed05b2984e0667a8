#include "AdminArguments.h"
#include "AdminCommands.h"

#include "ConnectionSettings.h"
#include "U_Modulo.h"
#include "U_RelComprovanteCadastro.h"
#include "U_RelDocMatricula.h"
#include "U_RelEncaminhamentoVaga.h"
#include "U_RelPesquisaEncaminhamento.h"
#include "U_RelProcuraVaga.h"
#include "U_RelSemVaga.h"
#include "UnitRelPesquisaVagas.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

// A document, the dataset whose row or rows it prints, and the chains its screen opens.
struct Document {
    std::function<report::ReportForm*()> make;
    const char* rows; // where --where, --filter and --sort apply; none for the checklist
    QStringList chains;
};

const std::map<QString, Document>& documents()
{
    const QStringList placement{QStringLiteral("cdsaluno"), QStringLiteral("cdsvagas"), QStringLiteral("cdspresidente")};
    static const std::map<QString, Document> all{
        {QStringLiteral("TRelEncaminhamento"), {[] { return new TRelEncaminhamento; }, "cdsaluno", placement}},
        {QStringLiteral("TRelDeclaracaoVaga"), {[] { return new TRelDeclaracaoVaga; }, "cdsaluno", placement}},
        {QStringLiteral("TRelComprovanteCadastro"),
         {[] { return new TRelComprovanteCadastro; }, "cdsaluno", placement}},
        {QStringLiteral("TRelProcuraVaga"), {[] { return new TRelProcuraVaga; }, "cdsaluno", placement}},
        {QStringLiteral("TRelPesquisaEncaminhamento"),
         {[] { return new TRelPesquisaEncaminhamento; }, "cdsaluno", {QStringLiteral("cdsaluno")}}},
        {QStringLiteral("TRelPesquisaVagas"),
         {[] { return new TRelPesquisaVagas; }, "cdsvagas", {QStringLiteral("cdsvagas")}}},
        {QStringLiteral("TRelDocMatricula"), {[] { return new TRelDocMatricula; }, nullptr, {}}},
    };
    return all;
}

QString documentNames()
{
    QStringList names;
    for (const auto& [name, document] : documents())
        names << name;
    return names.join(QStringLiteral(", "));
}

// Makes the first row whose COLUMN shows VALUE the current one.
void moveToRow(db::ClientDataSet* rows, const QString& condition)
{
    const qsizetype equals = condition.indexOf(u'=');
    if (equals <= 0)
        throw UsageError("--where precisa de COLUNA=VALOR");
    const QString column = condition.left(equals).trimmed();
    const QString value = condition.mid(equals + 1);
    const int field = rows->fieldIndex(column);
    if (field < 0)
        throw std::runtime_error(("coluna desconhecida: " + column).toStdString());
    const db::Field& definition = rows->fields()[static_cast<size_t>(field)];
    for (int row = 0; row < rows->recordCount(); ++row) {
        if (db::ClientDataSet::displayText(definition, rows->valueAt(row, field)) == value) {
            rows->moveTo(row);
            return;
        }
    }
    throw std::runtime_error(("nenhuma linha com " + column + " = " + value).toStdString());
}

} // namespace

int AdminCommands::render(const QStringList& words)
{
    const AdminArguments arguments(words, {QStringLiteral("config"), QStringLiteral("pdf"), QStringLiteral("where"),
                                           QStringLiteral("filter"), QStringLiteral("sort")});
    if (arguments.positional().size() != 1 || !arguments.has(QStringLiteral("pdf")))
        throw UsageError("render precisa do nome de um documento e de --pdf ARQUIVO");
    const auto document = documents().find(arguments.positional().front());
    if (document == documents().end())
        throw std::runtime_error(("documento desconhecido; use um destes: " + documentNames()).toStdString());

    TDM dataModule(db::readConnectionSettings(arguments.configPath()));
    for (const QString& chain : document->second.chains)
        dataModule.chain(chain)->open();
    db::ClientDataSet* rows = document->second.rows ? dataModule.chain(QString::fromLatin1(document->second.rows))
                                                    : nullptr;
    if (!rows && (arguments.has(QStringLiteral("where")) || arguments.has(QStringLiteral("filter")) ||
                  arguments.has(QStringLiteral("sort"))))
        throw UsageError("este documento não imprime linhas: --where, --filter e --sort não se aplicam");
    if (rows && arguments.has(QStringLiteral("filter"))) {
        rows->setFilter(arguments.value(QStringLiteral("filter")));
        rows->setFiltered(true);
    }
    if (rows && arguments.has(QStringLiteral("sort")))
        rows->setIndexFieldNames(arguments.value(QStringLiteral("sort")));
    if (rows && arguments.has(QStringLiteral("where")))
        moveToRow(rows, arguments.value(QStringLiteral("where")));

    const std::unique_ptr<report::ReportForm> form(document->second.make());
    QString error;
    if (!form->writePdf(arguments.value(QStringLiteral("pdf")), &error))
        throw std::runtime_error(error.toStdString());
    return 0;
}
