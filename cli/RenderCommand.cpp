/*
 * Renders one registered document to a PDF file. It opens every chain the document lists through a
 * TDM data module, and can filter and sort the document's row chain. --where moves one chain to a
 * chosen row, and then the report form writes the PDF. --where, --filter and --sort are refused
 * for a document that has no row chain.
 */
#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"

#include "data/ConnectionSettings.h"
#include "data/U_Modulo.h"
#include "documents/DocumentRegistry.h"
#include "report/ReportForm.h"

#include <memory>
#include <stdexcept>

namespace {

QString documentNames()
{
    QStringList names;
    for (const documents::Document& document : documents::Registry::all())
        names << document.name;
    return names.join(QStringLiteral(", "));
}

// Makes the first row whose COLUMN shows VALUE the current one.
void moveToRow(db::ClientDataSet* rows, const QString& condition)
{
    const qsizetype equals = condition.indexOf(u'=');
    // An equals sign at position 0 leaves no column name, so "=5" is refused like text with no
    // sign; "ID=5" splits into ID and 5.
    if (equals <= 0)
        throw UsageError("--where precisa de COLUNA=VALOR");
    const QString column = condition.left(equals).trimmed();
    // Only the column is trimmed; the value is compared exactly as typed, spaces included.
    const QString value = condition.mid(equals + 1);
    const int field = rows->fieldIndex(column);
    if (field < 0)
        throw std::runtime_error(("coluna desconhecida: " + column).toStdString());
    const db::Field& definition = rows->fields()[static_cast<size_t>(field)];
    for (int row = 0; row < rows->recordCount(); ++row) {
        // Rows are compared by display text, the form the data set shows, so the value must be
        // typed in that form.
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
    const documents::Document* document = documents::Registry::find(arguments.positional().front());
    if (!document)
        throw std::runtime_error(("documento desconhecido; use um destes: " + documentNames()).toStdString());

    TDM dataModule(db::readConnectionSettings(arguments.configPath()));
    for (const QString& chain : document->chains)
        dataModule.chain(chain)->open();
    db::ClientDataSet* rows = document->rows.isEmpty() ? nullptr : dataModule.chain(document->rows);
    if (!rows && (arguments.has(QStringLiteral("where")) || arguments.has(QStringLiteral("filter")) ||
                  arguments.has(QStringLiteral("sort"))))
        throw UsageError("este documento não imprime linhas: --where, --filter e --sort não se aplicam");
    if (rows && arguments.has(QStringLiteral("filter"))) {
        rows->setFilter(arguments.value(QStringLiteral("filter")));
        rows->setFiltered(true);
    }
    if (rows && arguments.has(QStringLiteral("sort")))
        rows->setIndexFieldNames(arguments.value(QStringLiteral("sort")));
    // When the document names a choiceChain, the row is chosen there; otherwise it is chosen in
    // the printed rows. --filter and --sort are set before this search.
    if (rows && arguments.has(QStringLiteral("where")))
        moveToRow(document->choiceChain.isEmpty() ? rows : dataModule.chain(document->choiceChain),
                  arguments.value(QStringLiteral("where")));

    // The unique_ptr deletes the form whether the command returns or throws.
    const std::unique_ptr<report::ReportForm> form(document->make(nullptr));
    QString error;
    // On false, the message writePdf left in `error` becomes the command's exception.
    if (!form->writePdf(arguments.value(QStringLiteral("pdf")), &error))
        throw std::runtime_error(error.toStdString());
    return 0;
}
