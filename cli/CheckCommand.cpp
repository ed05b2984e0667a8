/*
 * Implements the check command: in one snapshot transaction, Checker reads the catalogue once,
 * then walks the creation script's tables in order and appends findings for each, printed as
 * indented text or CSV. Findings arrive grouped by table, the LINHAS count first, and printText
 * depends on that order for its table headers and kind headings. Every finding other than LINHAS
 * needs a decision and makes the command exit with 1.
 */
#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"
#include "cli/CsvOutput.h"

#include "common/PasswordHash.h"
#include "data/ConnectionSettings.h"
#include "data/firebird/Connection.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaVersion.h"

#include <QRegularExpression>
#include <QSet>

#include <cstdio>
#include <map>
#include <vector>

// Reads a database the program is about to take over and lists what in it needs a
// person's decision. Every question is one aggregate query per table, so the time grows
// with a sort of each table, never with its rows times another table's.
namespace {

struct Finding {
    QString table;
    QString kind; // the CSV's ACHADO
    QString subject;
    // The rows the finding covers: 1 per plain-text password, 0 for a missing table.
    qint64 rows;
    QString detail;
};

// The codes that point into another table, as the screens use them.
struct Reference {
    const char* table;
    const char* column;
    const char* target;
    const char* targetColumn;
};

// Rows of table.column should match some row of target.targetColumn; missingCodes runs one only
// when both tables exist.
const Reference kReferences[] = {
    {"ENTURMACAO", "ID_TURMAS", "TURMAS", "ID"},
    {"ENTURMACAO", "ID_ESCOLA", "ESCOLA", "ID_ESCOLA"},
    {"ENTURMACAO", "ID_TURNO", "TURNO", "TUNO_ID"},
    {"ENTURMACAO", "ID_SERIE", "SERIE", "SERIE_ID"},
    {"ENTURMACAO_DETALHES", "ID", "ENTURMACAO", "ID"},
    {"ENTURMACAO_DETALHES", "ID_ALUNO", "CAD_ESCOLAR_ANUAL", "CODIGO"},
    {"RH_FREQ_CORPO", "ID", "RH_FREQ_CABECA", "ID"},
    {"RH_FREQ_CORPO", "ID_ESCOLA", "ESCOLA", "ID_ESCOLA"},
    {"RH_FREQ_CORPO", "ID_FUNCIONARIO", "FUNCIONARIO", "ID"},
};

struct Table {
    QString name;
    QStringList key; // the columns a saved row is found again by
};

// The tables of the creation script, in its order. A row is found again by the id that
// comes first, except in the two line tables, whose id is the master's: there a row is
// the master's id with the pupil or the employee.
std::vector<Table> schemaTables()
{
    // Captures the table name and its first column, which becomes the key; statements that are not
    // CREATE TABLE are skipped, and names are upper-cased to match the catalogue.
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)\\s*\\(\\s*(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QHash<QString, QString> lines{{QStringLiteral("ENTURMACAO_DETALHES"), QStringLiteral("ID_ALUNO")},
                                        {QStringLiteral("RH_FREQ_CORPO"), QStringLiteral("ID_FUNCIONARIO")}};
    std::vector<Table> tables;
    for (const QString& statement : db::Schema::scriptStatements(QStringLiteral(":/schema/tables.sql"))) {
        const QRegularExpressionMatch match = create.match(statement);
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(1).toUpper();
        QStringList key{match.captured(2).toUpper()};
        if (lines.contains(name))
            key << lines.value(name);
        tables.push_back({name, key});
    }
    return tables;
}

QString quoted(const QString& identifier)
{
    QString text = identifier;
    // Doubles embedded quotes, so A"B becomes "A""B" and goes into SQL as a delimited identifier.
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A text column the database has wider than the program: a row may hold more than the
// program's field takes.
struct WideColumn {
    QString column;
    int declared;
    int width;
};

class Checker {
public:
    explicit Checker(db::Transaction& transaction)
        : m_transaction(transaction)
    {
    }

    // A missing table yields only TABELA_AUSENTE; a present one gets its counts, duplicate keys,
    // references out of it, and the login checks for ACESSO. m_found is moved out, so one Checker
    // serves one run.
    std::vector<Finding> run()
    {
        readCatalogue();
        for (const Table& table : schemaTables()) {
            if (!m_present.contains(table.name)) {
                add(table.name, QStringLiteral("TABELA_AUSENTE"), {}, 0, QStringLiteral("a tabela não existe"));
                continue;
            }
            countRows(table);
            duplicateKeys(table);
            for (const Reference& reference : kReferences)
                if (table.name == QLatin1String(reference.table) &&
                    m_present.contains(QString::fromLatin1(reference.target)))
                    missingCodes(reference);
            if (table.name == QLatin1String("ACESSO"))
                logins();
        }
        return std::move(m_found);
    }

private:
    void add(const QString& table, const QString& kind, const QString& subject, qint64 rows, const QString& detail)
    {
        m_found.push_back({table, kind, subject, rows, detail});
    }

    void readCatalogue()
    {
        // COALESCE counts a relation with no system flag as a user table.
        db::Statement tables(m_transaction, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                                           "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        while (tables.fetch())
            m_present.insert(tables.text(0));
        const QHash<QString, int> declared = db::Schema::declaredTextWidths();
        // Per column of the selected field types, its character length, or the field length when
        // that is null.
        db::Statement columns(m_transaction,
                              QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), "
                                             "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) "
                                             "FROM RDB$RELATION_FIELDS RF "
                                             "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                             "WHERE F.RDB$FIELD_TYPE IN (14, 37) "
                                             "AND COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0 "
                                             "ORDER BY 1, RF.RDB$FIELD_POSITION"));
        while (columns.fetch()) {
            // The program's widths are keyed TABLE.COLUMN; an undeclared column reads 0 and is
            // never wide. Example: declared 60, database 100 records {column, 60, 100}.
            const int wanted = declared.value(columns.text(0) + u'.' + columns.text(1), 0);
            const int width = static_cast<int>(columns.intValue(2));
            if (wanted > 0 && width > wanted)
                m_wide[columns.text(0)].push_back({columns.text(1), wanted, width});
        }
    }

    // The rows, the rows without a complete key, and per wider column the rows whose
    // text does not fit the program's width: one pass over the table.
    void countRows(const Table& table)
    {
        QStringList missing;
        for (const QString& column : table.key)
            missing << quoted(column) + QStringLiteral(" IS NULL");
        // One aggregate pass: column 0 counts rows, column 1 rows with any key column null, column
        // i + 2 rows of wide column i longer than the width bound as :w<i>. COALESCE turns the
        // null SUM of an empty table into 0.
        QString sql = QStringLiteral("SELECT COUNT(*), COALESCE(SUM(IIF(%1, 1, 0)), 0)").arg(missing.join(" OR "));
        // operator[] leaves an empty list for a table without wide columns, so the wide-column
        // loops run zero times.
        const std::vector<WideColumn>& wide = m_wide[table.name];
        for (size_t i = 0; i < wide.size(); ++i)
            sql += QStringLiteral(", COALESCE(SUM(IIF(CHAR_LENGTH(%1) > :w%2, 1, 0)), 0)")
                       .arg(quoted(wide[i].column))
                       .arg(i);
        db::Statement count(m_transaction, sql + QStringLiteral(" FROM ") + quoted(table.name));
        for (size_t i = 0; i < wide.size(); ++i)
            count.setValue(QStringLiteral("w%1").arg(i), qint64{wide[i].declared});
        count.fetch();
        // Added first for every present table, even at 0 rows; printText prints it as the table's
        // header.
        add(table.name, QStringLiteral("LINHAS"), {}, count.intValue(0), {});
        if (count.intValue(1) > 0)
            add(table.name, QStringLiteral("CODIGO_VAZIO"), table.key.join(u','), count.intValue(1),
                QStringLiteral("linhas sem %1").arg(table.key.join(QStringLiteral(" ou "))));
        for (size_t i = 0; i < wide.size(); ++i) {
            const qint64 rows = count.intValue(static_cast<int>(i) + 2);
            if (rows > 0)
                add(table.name, QStringLiteral("TEXTO_LONGO"), wide[i].column, rows,
                    QStringLiteral("textos com mais de %1 caracteres (a coluna tem %2 no banco)")
                        .arg(wide[i].declared)
                        .arg(wide[i].width));
        }
    }

    void duplicateKeys(const Table& table)
    {
        QStringList columns;
        QStringList present;
        for (const QString& column : table.key) {
            columns << quoted(column);
            present << quoted(column) + QStringLiteral(" IS NOT NULL");
        }
        // Rows with a null key column are left out, being already CODIGO_VAZIO. Each group of two
        // or more is one finding, its subject like "ID=3, ID_ALUNO=7" and its rows the group's
        // count, read from the column after the keys.
        db::Statement select(m_transaction,
                             QStringLiteral("SELECT %1, COUNT(*) FROM %2 WHERE %3 GROUP BY %1 "
                                            "HAVING COUNT(*) > 1 ORDER BY %1")
                                 .arg(columns.join(u','), quoted(table.name), present.join(QStringLiteral(" AND "))));
        const int keys = static_cast<int>(table.key.size());
        while (select.fetch()) {
            QStringList subject;
            for (int i = 0; i < keys; ++i)
                subject << QStringLiteral("%1=%2").arg(table.key[i], select.text(i));
            add(table.name, QStringLiteral("CODIGO_REPETIDO"), subject.join(QStringLiteral(", ")),
                select.intValue(keys), QStringLiteral("linhas com o mesmo código"));
        }
    }

    // Codes of `reference.column` that no row of the target has: both columns in one
    // sorted union, a code kept when only the referring side has it.
    void missingCodes(const Reference& reference)
    {
        const QString column = quoted(QString::fromLatin1(reference.column));
        const QString target = quoted(QString::fromLatin1(reference.targetColumn));
        // Referring rows carry LADO 1 and target rows 0, so MIN(LADO) = 1 means the target lacks
        // the code and SUM(LADO) counts the referring rows. Example: code 9 in three ENTURMACAO
        // rows and no TURMAS row gives a finding of 3 rows; a code on both sides has MIN 0 and is
        // dropped.
        db::Statement select(m_transaction,
                             QStringLiteral("SELECT CODIGO, SUM(LADO) FROM ("
                                            "SELECT %1 AS CODIGO, 1 AS LADO FROM %2 WHERE %1 IS NOT NULL "
                                            "UNION ALL SELECT %3, 0 FROM %4 WHERE %3 IS NOT NULL) "
                                            "GROUP BY CODIGO HAVING MIN(LADO) = 1 ORDER BY CODIGO")
                                 .arg(column, quoted(QString::fromLatin1(reference.table)), target,
                                      quoted(QString::fromLatin1(reference.target))));
        while (select.fetch())
            add(QString::fromLatin1(reference.table), QStringLiteral("REFERENCIA_INEXISTENTE"),
                QStringLiteral("%1=%2").arg(QString::fromLatin1(reference.column), select.text(0)), select.intValue(1),
                QStringLiteral("nenhuma linha de %1 tem %2 = %3")
                    .arg(QString::fromLatin1(reference.target), QString::fromLatin1(reference.targetColumn),
                         select.text(0)));
    }

    void logins()
    {
        // A password not starting with the hash prefix is taken as plain text: one finding of 1
        // row per login. Null passwords are not reported.
        db::Statement plain(m_transaction, QStringLiteral("SELECT ID_SENHA, USUARIO FROM ACESSO WHERE SENHA IS NOT "
                                                          "NULL AND SENHA NOT STARTING WITH :prefix ORDER BY 1"));
        plain.setValue(QStringLiteral("prefix"), PasswordHash::hashPrefix());
        while (plain.fetch())
            add(QStringLiteral("ACESSO"), QStringLiteral("SENHA_EM_TEXTO"),
                QStringLiteral("ID_SENHA=%1").arg(plain.text(0)), 1,
                QStringLiteral("o login \"%1\" ainda tem a senha em texto simples").arg(plain.text(1)));
        // Sign-in finds a login whatever its case and its trailing blanks.
        db::Statement repeated(m_transaction, QStringLiteral("SELECT UPPER(TRIM(USUARIO)), COUNT(*) FROM ACESSO "
                                                             "WHERE USUARIO IS NOT NULL GROUP BY 1 "
                                                             "HAVING COUNT(*) > 1 ORDER BY 1"));
        while (repeated.fetch())
            add(QStringLiteral("ACESSO"), QStringLiteral("LOGIN_REPETIDO"), repeated.text(0), repeated.intValue(1),
                QStringLiteral("linhas com o mesmo login"));
    }

    db::Transaction& m_transaction;
    QSet<QString> m_present;
    std::map<QString, std::vector<WideColumn>> m_wide;
    std::vector<Finding> m_found;
};

bool needsDecision(const Finding& finding)
{
    // Every kind but the row count asks for a decision.
    return finding.kind != QLatin1String("LINHAS");
}

const char* describe(const QString& kind)
{
    static const std::map<QString, const char*> texts{
        {QStringLiteral("TABELA_AUSENTE"), "tabela ausente"},
        {QStringLiteral("CODIGO_VAZIO"), "linhas sem código"},
        {QStringLiteral("CODIGO_REPETIDO"), "código repetido"},
        {QStringLiteral("TEXTO_LONGO"), "texto mais longo que o campo do programa"},
        {QStringLiteral("REFERENCIA_INEXISTENTE"), "código que não existe"},
        {QStringLiteral("SENHA_EM_TEXTO"), "senha em texto simples, à espera do primeiro acesso"},
        {QStringLiteral("LOGIN_REPETIDO"), "login repetido"},
    };
    const auto text = texts.find(kind);
    // An unknown kind gets an empty heading.
    return text == texts.end() ? "" : text->second;
}

// Per table, its rows and then each finding; a long list of one kind is cut, the CSV
// has it whole.
void printText(const std::vector<Finding>& found)
{
    // shownOfKind counts the current kind's findings, hiddenOfKind those past kShown; closeKind
    // prints the cut count on each change of table or kind and once at the end. Example: 25
    // duplicate keys print 20 lines and "... e mais 5".
    constexpr int kShown = 20;
    QString table;
    QString kind;
    int shownOfKind = 0;
    int hiddenOfKind = 0;
    auto closeKind = [&] {
        if (hiddenOfKind > 0)
            std::printf("    ... e mais %d\n", hiddenOfKind);
        hiddenOfKind = 0;
    };
    for (const Finding& finding : found) {
        if (finding.table != table) {
            closeKind();
            table = finding.table;
            kind.clear();
            // A missing table has no LINHAS and gets a bare header. Clearing kind makes the next
            // finding open a heading even if it repeats the last table's kind.
            if (finding.kind == QLatin1String("LINHAS")) {
                std::printf("%s: %lld linha(s)\n", qPrintable(table), static_cast<long long>(finding.rows));
                continue;
            }
            std::printf("%s:\n", qPrintable(table));
        }
        if (finding.kind != kind) {
            closeKind();
            kind = finding.kind;
            shownOfKind = 0;
            std::printf("  %s:\n", describe(kind));
        }
        if (++shownOfKind > kShown) {
            ++hiddenOfKind;
            continue;
        }
        QString line = finding.subject.isEmpty() ? finding.detail
                                                 : finding.subject + QStringLiteral(": ") + finding.detail;
        // The count is shown above 1, and always for the kinds whose count is the point, so a
        // single plain-text password shows none.
        if (finding.rows > 1 || finding.kind == QLatin1String("CODIGO_VAZIO") ||
            finding.kind == QLatin1String("TEXTO_LONGO") || finding.kind == QLatin1String("REFERENCIA_INEXISTENTE"))
            line += QStringLiteral(" (%1 linha(s))").arg(finding.rows);
        std::printf("    %s\n", qPrintable(line));
    }
    closeKind();
}

void printCsv(const std::vector<Finding>& found)
{
    // Every finding is a row, LINHAS too; only subject and detail go through safeForSpreadsheets.
    csv::writeLine({"TABELA", "ACHADO", "CHAVE", "LINHAS", "DETALHE"});
    for (const Finding& finding : found)
        csv::writeLine({csv::field(finding.table), csv::field(finding.kind),
                        csv::field(csv::safeForSpreadsheets(finding.subject)), QByteArray::number(finding.rows),
                        csv::field(csv::safeForSpreadsheets(finding.detail))});
}

} // namespace

int AdminCommands::checkData(const QStringList& words)
{
    const AdminArguments arguments(words, {QStringLiteral("config")}, {QStringLiteral("csv")});
    // Positional words are refused; the command takes only its options.
    if (!arguments.positional().isEmpty())
        throw UsageError("check não recebe argumentos além de --csv e --config");
    db::Connection connection;
    connection.open(db::readConnectionSettings(arguments.configPath()));
    std::vector<Finding> found;
    {
        // A read-only snapshot: the counts agree with each other while workstations save.
        db::Transaction transaction(connection, db::Transaction::Isolation::Snapshot);
        // The transaction ends with this block, before anything is printed.
        found = Checker(transaction).run();
    }
    qsizetype decisions = 0;
    for (const Finding& finding : found)
        decisions += needsDecision(finding) ? 1 : 0;
    if (arguments.has(QStringLiteral("csv"))) {
        printCsv(found);
    } else {
        printText(found);
        if (decisions == 0)
            std::printf("Nada a decidir: o programa pode trabalhar com todas as linhas.\n");
        else
            std::printf("%lld achado(s) pedem uma decisão; docs/MOVING.md diz o que cada um quer dizer.\n",
                        static_cast<long long>(decisions));
    }
    // Exit status 1 whenever a finding needs a decision, in text and CSV alike; the summary
    // sentence is printed only as text.
    return decisions == 0 ? 0 : 1;
}
