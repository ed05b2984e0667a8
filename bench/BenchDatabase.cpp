#include "bench/BenchDatabase.h"

#include "data/demo/DemoData.h"
#include "data/firebird/Connection.h"
#include "data/schema/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int benchScale()
{
    bool ok = false;
    const int scale = qEnvironmentVariableIntValue("QUADRIVIO_BENCH_SCALE", &ok);
    return ok && scale > 0 ? scale : 1000000;
}

namespace {

// A database under the build folder, filled once with the given rows and reused by later runs.
db::ConnectionParams sampleDatabase(const QString& fileName, const db::DemoData::Counts& counts)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-data");
    QDir().mkpath(folder);
    const QString path = QDir(folder).absoluteFilePath(fileName);
    const db::ConnectionParams params{{}, path, QStringLiteral("SYSDBA"), {}};
    if (!QFile::exists(path)) {
        std::fprintf(stderr, "Creating %s...\n", qPrintable(path));
        const QString partial = path + QStringLiteral(".part");
        QFile::remove(partial);
        db::ConnectionParams building = params;
        building.database = partial;
        db::Schema::createDatabase(building);
        {
            db::Connection connection;
            connection.open(building);
            db::DemoData::fill(connection, counts, 1);
        }
        QFile::rename(partial, path);
    }
    return params;
}

} // namespace

db::ConnectionParams benchDatabase()
{
    return requestsDatabase(benchScale());
}

db::ConnectionParams requestsDatabase(int count)
{
    return sampleDatabase(QStringLiteral("requests-%1.fdb").arg(count), db::DemoData::Counts::forScale(count));
}

db::ConnectionParams registrationsDatabase()
{
    db::DemoData::Counts counts = db::DemoData::Counts::forScale(1000);
    counts.registrations = benchScale();
    return sampleDatabase(QStringLiteral("registrations-%1.fdb").arg(benchScale()), counts);
}

db::ConnectionParams enrolmentDatabase()
{
    db::DemoData::Counts counts = db::DemoData::Counts::forScale(1000);
    counts.classes = 1000;
    counts.enrolled = 100000;
    counts.registrations = 100000;
    return sampleDatabase(QStringLiteral("enrolment-1000x100.fdb"), counts);
}
