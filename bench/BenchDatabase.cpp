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

db::ConnectionParams benchDatabase()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-data");
    QDir().mkpath(folder);
    const QString path = QDir(folder).absoluteFilePath(QStringLiteral("requests-%1.fdb").arg(benchScale()));
    const db::ConnectionParams params{{}, path, QStringLiteral("SYSDBA"), {}};
    if (!QFile::exists(path)) {
        std::fprintf(stderr, "Creating %s with %d requests...\n", qPrintable(path), benchScale());
        const QString partial = path + QStringLiteral(".part");
        QFile::remove(partial);
        db::ConnectionParams building = params;
        building.database = partial;
        db::Schema::createDatabase(building);
        {
            db::Connection connection;
            connection.open(building);
            db::DemoData::fill(connection, benchScale(), 1);
        }
        QFile::rename(partial, path);
    }
    return params;
}
