/*
 * Creates and caches the Firebird sample databases the benchmarks open. sampleDatabase fills a
 * file from DemoData once, in a bench-data folder next to the executable's directory, and reuses
 * it while the file exists. The public functions choose the row counts and the file names.
 * accentedRequestsDatabases derives two further databases from a requests database and copies the
 * same accented rows into both: one made by the schema code, one of character set NONE built from
 * the old scripts and upgraded. Each file is built under a .part name and renamed only when
 * complete, so an interrupted run leaves no file under the final name.
 */
#include "bench/BenchDatabase.h"

#include "data/demo/DemoData.h"
#include "data/firebird/Connection.h"
#include "data/firebird/FirebirdApi.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

#include <cstdio>
#include <memory>
#include <optional>

int benchScale()
{
    bool ok = false;
    const int scale = qEnvironmentVariableIntValue("QUADRIVIO_BENCH_SCALE", &ok);
    // An unset, unparsable, zero or negative QUADRIVIO_BENCH_SCALE falls back to 1,000,000. For
    // example, 5000 gives 5000 and -3 gives 1000000.
    return ok && scale > 0 ? scale : 1000000;
}

namespace {

QString benchDataFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-data");
    // mkpath creates the folder on first use and also succeeds when the folder already exists.
    QDir().mkpath(folder);
    return folder;
}

// A database under the build folder, filled once with the given rows and reused by later runs.
db::ConnectionParams sampleDatabase(const QString& fileName, const db::DemoData::Counts& counts)
{
    const QString path = QDir(benchDataFolder()).absoluteFilePath(fileName);
    const db::ConnectionParams params{{}, path, QStringLiteral("SYSDBA"), {}};
    if (!QFile::exists(path)) {
        std::fprintf(stderr, "Creating %s...\n", qPrintable(path));
        const QString partial = path + QStringLiteral(".part");
        // Removes any .part left by an earlier run that stopped before the rename.
        QFile::remove(partial);
        db::ConnectionParams building = params;
        building.database = partial;
        db::Schema::createDatabase(building);
        {
            // The inner block ends the connection's lifetime before the file is renamed.
            db::Connection connection;
            connection.open(building);
            db::DemoData::fill(connection, counts, 1);
        }
        QFile::rename(partial, path);
    }
    return params;
}

// An empty database file of character set NONE, as the old system's tool made it, with
// the program's page size so that only the encoding differs from a file the program makes.
void createNoneDatabase(const QString& path)
{
    using namespace Firebird;
    // The wrapper throws on any Firebird error; db::fb::guarded runs the lambda with it.
    db::fb::guarded([&](ThrowStatusWrapper* status) {
        db::fb::Ref<IXpbBuilder> dpb(db::fb::util()->getXpbBuilder(status, IXpbBuilder::DPB, nullptr, 0));
        dpb->insertInt(status, isc_dpb_sql_dialect, SQL_DIALECT_V6);
        dpb->insertString(status, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(status, isc_dpb_set_db_charset, "NONE");
        dpb->insertInt(status, isc_dpb_page_size, 16384);
        IProvider* provider = db::fb::master()->getDispatcher();
        const QByteArray where = QFile::encodeName(path);
        IAttachment* attachment = provider->createDatabase(status, where.constData(), dpb->getBufferLength(status),
                                                           dpb->getBuffer(status));
        provider->release();
        // Only the file and its parameters are needed, so the attachment is dropped at once; the
        // schema scripts attach again later.
        attachment->detach(status);
    });
}

// The sample data's words that Portuguese writes with an accent.
QString accented(const QString& text)
{
    static const QHash<QString, QString> words{
        {QStringLiteral("JOAO"), QStringLiteral("JOÃO")},
        {QStringLiteral("SAO"), QStringLiteral("SÃO")},
        {QStringLiteral("JOSE"), QStringLiteral("JOSÉ")},
        {QStringLiteral("LETICIA"), QStringLiteral("LETÍCIA")},
        {QStringLiteral("VITORIA"), QStringLiteral("VITÓRIA")},
        {QStringLiteral("HELOISA"), QStringLiteral("HELOÍSA")},
        {QStringLiteral("VINICIUS"), QStringLiteral("VINÍCIUS")},
        {QStringLiteral("NICOLAS"), QStringLiteral("NÍCOLAS")},
        {QStringLiteral("JULIA"), QStringLiteral("JÚLIA")},
        {QStringLiteral("ESPERANCA"), QStringLiteral("ESPERANÇA")},
        {QStringLiteral("AMERICA"), QStringLiteral("AMÉRICA")},
        {QStringLiteral("COMERCIO"), QStringLiteral("COMÉRCIO")},
        {QStringLiteral("GETULIO"), QStringLiteral("GETÚLIO")},
        {QStringLiteral("MAE"), QStringLiteral("MÃE")},
        {QStringLiteral("MANHA"), QStringLiteral("MANHÃ")},
        {QStringLiteral("PERIODO"), QStringLiteral("PERÍODO")},
        {QStringLiteral("NAO"), QStringLiteral("NÃO")},
        {QStringLiteral("MEDIO"), QStringLiteral("MÉDIO")},
    };
    // Splits on single spaces and swaps whole words only. "SAO JOSE" becomes "SÃO JOSÉ", while
    // "SAOPAULO" stays as it is. When no word matched, the original string is returned instead of
    // the rejoined one.
    QStringList parts = text.split(u' ');
    bool changed = false;
    for (QString& word : parts) {
        const auto found = words.constFind(word);
        if (found != words.constEnd()) {
            word = *found;
            changed = true;
        }
    }
    return changed ? parts.join(u' ') : text;
}

// Every request of `from`, its texts accented, into each of `to`.
void copyRequestsAccented(const db::ConnectionParams& from, const std::vector<db::ConnectionParams>& to)
{
    // Commits every 20,000 rows, so a count of 1,000,000 gives 50 commits per target.
    constexpr int kRowsPerTransaction = 20000;
    db::Connection source;
    source.open(from);
    std::vector<std::unique_ptr<db::Connection>> targets;
    // Rows the old system wrote have no history of their own.
    for (const db::ConnectionParams& params : to) {
        targets.push_back(std::make_unique<db::Connection>());
        targets.back()->open(params);
        targets.back()->executeImmediate(QStringLiteral("ALTER TRIGGER HISTORICO_ENCAMINHAMENTO INACTIVE"));
    }
    // A snapshot read sees the source rows as they were when the read began.
    db::Transaction reading(source, db::Transaction::Isolation::Snapshot);
    db::Statement select(reading, QStringLiteral("SELECT * FROM ENCAMINHAMENTO ORDER BY CODIGO"));
    QStringList columns, markers;
    // The insert names every column of the SELECT, in its order, as :p0, :p1 and so on, so value c
    // of a row binds to parameter c.
    for (int c = 0; c < select.columnCount(); ++c) {
        columns << select.column(c).name;
        markers << QStringLiteral(":p%1").arg(c);
    }
    const QString sql = QStringLiteral("INSERT INTO ENCAMINHAMENTO (%1) VALUES (%2)")
                            .arg(columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
    bool more = select.fetch();
    for (int done = 0; more;) {
        // Each batch opens a fresh transaction and prepared insert per target. Each row goes to
        // every target before the next fetch.
        std::vector<std::unique_ptr<db::Transaction>> writing;
        std::vector<std::unique_ptr<db::Statement>> inserts;
        for (const auto& target : targets) {
            writing.push_back(std::make_unique<db::Transaction>(*target));
            inserts.push_back(std::make_unique<db::Statement>(*writing.back(), sql));
        }
        for (int inBatch = 0; more && inBatch < kRowsPerTransaction; ++inBatch, ++done) {
            for (int c = 0; c < select.columnCount(); ++c) {
                db::Value value = select.value(c);
                // Only text values are accented; other values pass through unchanged.
                if (const auto* text = std::get_if<QString>(&value))
                    value = accented(*text);
                for (const auto& insert : inserts)
                    insert->setValueAt(c, value);
            }
            for (const auto& insert : inserts)
                insert->execute();
            more = select.fetch();
        }
        // The statements are destroyed before the transactions they were prepared on are
        // committed.
        inserts.clear();
        for (const auto& transaction : writing)
            transaction->commit();
        std::fprintf(stderr, "  %d requests copied\n", done);
    }
    // The trigger comes back on only after every row has been copied.
    for (const auto& target : targets)
        target->executeImmediate(QStringLiteral("ALTER TRIGGER HISTORICO_ENCAMINHAMENTO ACTIVE"));
}

} // namespace

db::ConnectionParams benchDatabase()
{
    return requestsDatabase(benchScale());
}

db::ConnectionParams requestsDatabase(int count)
{
    // The file name carries the count, so each count gets its own file instead of reusing one that
    // holds other data.
    return sampleDatabase(QStringLiteral("requests-%1.fdb").arg(count), db::DemoData::Counts::forScale(count));
}

db::ConnectionParams registrationsDatabase()
{
    // Every other register is sampled at scale 1000, and registrations take the bench scale, which
    // the file name also carries.
    db::DemoData::Counts counts = db::DemoData::Counts::forScale(1000);
    counts.registrations = benchScale();
    return sampleDatabase(QStringLiteral("registrations-%1.fdb").arg(benchScale()), counts);
}

db::ConnectionParams enrolmentDatabase()
{
    // 100,000 enrolled rows over 1,000 classes is 100 per class, as the file name records.
    db::DemoData::Counts counts = db::DemoData::Counts::forScale(1000);
    counts.classes = 1000;
    counts.enrolled = 100000;
    counts.registrations = 100000;
    return sampleDatabase(QStringLiteral("enrolment-1000x100.fdb"), counts);
}

AccentedDatabases accentedRequestsDatabases(int count)
{
    const QDir folder(benchDataFolder());
    AccentedDatabases databases{
        {{}, folder.absoluteFilePath(QStringLiteral("accented-utf8-%1.fdb").arg(count)), QStringLiteral("SYSDBA"), {}},
        {{}, folder.absoluteFilePath(QStringLiteral("accented-none-%1.fdb").arg(count)), QStringLiteral("SYSDBA"), {}},
    };
    // Reused only when both files exist; if either is missing, both are rebuilt.
    if (QFile::exists(databases.utf8.database) && QFile::exists(databases.none.database))
        return databases;
    // requestsDatabase may itself build its file first.
    const db::ConnectionParams source = requestsDatabase(count);
    std::fprintf(stderr, "Creating %s and %s...\n", qPrintable(databases.utf8.database),
                 qPrintable(databases.none.database));
    db::ConnectionParams utf8 = databases.utf8;
    db::ConnectionParams none = databases.none;
    utf8.database += QStringLiteral(".part");
    none.database += QStringLiteral(".part");
    QFile::remove(utf8.database);
    QFile::remove(none.database);
    db::Schema::createDatabase(utf8);
    createNoneDatabase(none.database);
    {
        // The old system's tables, then what `upgrade` adds when it takes them over.
        db::Connection connection;
        connection.open(none);
        for (const QString& script : {QStringLiteral(":/schema/tables.sql"), QStringLiteral(":/schema/procedures.sql"),
                                      QStringLiteral(":/schema/grants.sql")})
            db::Schema::runScript(connection, script);
        db::Schema::upgrade(connection);
    }
    copyRequestsAccented(source, {utf8, none});
    // Any final file left over from an earlier partial rebuild is removed, because QFile::rename
    // does not overwrite an existing file.
    QFile::remove(databases.utf8.database);
    QFile::remove(databases.none.database);
    QFile::rename(utf8.database, databases.utf8.database);
    QFile::rename(none.database, databases.none.database);
    return databases;
}
