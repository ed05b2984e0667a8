#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"
#include "cli/PasswordInput.h"

#include "common/PasswordMemory.h"
#include "data/firebird/DatabaseError.h"
#include "data/schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// The user Debian's Firebird server runs as.
const char* const kDebianServerUser = "firebird";

std::runtime_error failure(const QString& text)
{
    return std::runtime_error(text.toStdString());
}

struct ServerAccount {
    QString name;
    uid_t uid;
    gid_t gid;
};

ServerAccount serverAccount(const QString& name)
{
    const passwd* entry = ::getpwnam(name.toLocal8Bit().constData());
    if (!entry)
        throw failure(QStringLiteral("o usuário \"%1\" do servidor Firebird não existe nesta máquina; instale o "
                                     "servidor (apt-get install firebird3.0-server) ou indique-o com --server-user")
                          .arg(name));
    return {name, entry->pw_uid, entry->pw_gid};
}

bool writableBy(const QFileInfo& folder, const ServerAccount& account)
{
    if (folder.ownerId() == account.uid)
        return folder.permission(QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (folder.groupId() == account.gid)
        return folder.permission(QFileDevice::WriteGroup | QFileDevice::ExeGroup);
    return folder.permission(QFileDevice::WriteOther | QFileDevice::ExeOther);
}

// The server creates the database file itself, so the folder must let it write there:
// a new folder is given to the server's user, an existing one must already allow it.
void prepareFolder(const QString& path, const ServerAccount& account)
{
    if (!QFileInfo::exists(path)) {
        if (!QDir().mkpath(path))
            throw failure(QStringLiteral("não foi possível criar a pasta \"%1\"").arg(path));
        const QByteArray name = QFile::encodeName(path);
        if (::chown(name.constData(), account.uid, account.gid) != 0 || ::chmod(name.constData(), 0770) != 0)
            throw failure(QStringLiteral("não foi possível dar a pasta \"%1\" ao usuário %2: %3")
                              .arg(path, account.name, QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (!writableBy(QFileInfo(path), account))
        throw failure(QStringLiteral("o servidor (usuário %1) não pode gravar na pasta \"%2\"; escolha outra pasta "
                                     "ou dê esta a ele (chown %1: \"%2\")")
                          .arg(account.name, path));
}

QString thisMachine()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return QString::fromLocal8Bit(name);
}

} // namespace

int AdminCommands::serverSetup(const QStringList& words)
{
    const AdminArguments arguments(words,
                                   {QStringLiteral("database"), QStringLiteral("host"), QStringLiteral("server-user")});
    if (!arguments.positional().isEmpty() || !arguments.has(QStringLiteral("database")))
        throw UsageError("server-setup precisa de --database CAMINHO");
    const QFileInfo target(arguments.value(QStringLiteral("database")));
    const QString database = target.absoluteFilePath();
    if (target.exists())
        throw failure(QStringLiteral("\"%1\" já existe; server-setup só cria um banco novo").arg(database));
    const ServerAccount account = serverAccount(arguments.value(QStringLiteral("server-user"),
                                                                QString::fromLatin1(kDebianServerUser)));
    prepareFolder(target.absolutePath(), account);

    QString password = readPassword("Senha do SYSDBA do servidor Firebird: ");
    const PasswordMemory::ScopedWipe wipe(password);
    const QString host = arguments.value(QStringLiteral("host"), QStringLiteral("localhost"));
    db::Schema::createDatabase({host, database, QStringLiteral("SYSDBA"), password});
    const QFileInfo created(database);
    if (created.ownerId() != account.uid)
        throw failure(QStringLiteral("o banco \"%1\" foi criado, mas não pertence ao usuário %2: o servidor em %3 "
                                     "roda como outro usuário (veja --server-user)")
                          .arg(database, account.name, host));

    std::fprintf(stderr, "Banco de dados criado pelo servidor em %s (dono: %s). Para o config.ini das estações:\n",
                 qPrintable(database), qPrintable(account.name));
    const QString workstationHost = arguments.value(QStringLiteral("host"), thisMachine());
    QString lines = QStringLiteral("[CONFIG]\nHOSTNAME=%1\nDATABASE=%2\nUSER_NAME=SYSDBA\nPASSWORD=%3\n")
                        .arg(workstationHost, database, password);
    QByteArray bytes = lines.toUtf8();
    PasswordMemory::wipe(lines);
    std::fputs(bytes.constData(), stdout);
    std::fflush(stdout);
    PasswordMemory::wipe(bytes);
    return 0;
}
