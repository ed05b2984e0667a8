/*
 * Runs the server-setup command. It checks the options and, with --listen, rewrites the server's
 * bind address in firebird.conf. With --database it either creates a new database that the
 * server's own account owns, or opens one already on the server and checks that it is the
 * program's and not newer than this program. It then gives the workstations' user a new random
 * password, grants that user the rights and revokes them from PUBLIC. The config.ini lines go to
 * standard output and every other message goes to standard error.
 */
#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"
#include "cli/PasswordInput.h"
#include "cli/ServerSettings.h"

#include "common/PasswordMemory.h"
#include "data/firebird/Connection.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaVersion.h"
#include "data/schema/WorkstationRights.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace {

// The user Debian's Firebird server runs as, and its configuration.
const char* const kDebianServerUser = "firebird";
// The default for --firebird-conf.
const char* const kDebianServerConf = "/etc/firebird/3.0/firebird.conf";
// The database user the workstations connect as, unless --user names another.
const char* const kWorkstationUser = "QUADRIVIO";
// 24 characters drawn from the 57 in generatedPassword's alphabet.
constexpr int kGeneratedPasswordLength = 24;

// Builds the exception without throwing it, so each caller writes `throw failure(...)`. The text
// reaches std::runtime_error as UTF-8 through toStdString.
std::runtime_error failure(const QString& text)
{
    return std::runtime_error(text.toStdString());
}

// The server's system account: its name with the uid and gid from the passwd database.
struct ServerAccount {
    QString name;
    uid_t uid;
    gid_t gid;
};

// Throws when the passwd database has no such user, before any folder or database is touched.
ServerAccount serverAccount(const QString& name)
{
    const passwd* entry = ::getpwnam(name.toLocal8Bit().constData());
    if (!entry)
        throw failure(QStringLiteral("o usuário \"%1\" do servidor Firebird não existe nesta máquina; instale o "
                                     "servidor (apt-get install firebird3.0-server) ou indique-o com --server-user")
                          .arg(name));
    // The ids are copied out at once because getpwnam returns a static buffer that later calls may
    // overwrite.
    return {name, entry->pw_uid, entry->pw_gid};
}

// Follows the Unix rule for which permission class applies: the owner bits if the account owns the
// folder, else the group bits if the folder's group is the account's primary gid, else the "other"
// bits. Creating a file inside needs both write and search (execute), and permission() with two
// flags is true only when both are set.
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
    // An existing folder is left as it is and only checked below.
    if (!QFileInfo::exists(path)) {
        // mkpath also creates missing parent folders, but only the last one is given to the
        // server's account.
        if (!QDir().mkpath(path))
            throw failure(QStringLiteral("não foi possível criar a pasta \"%1\"").arg(path));
        const QByteArray name = QFile::encodeName(path);
        // Mode 0770 gives the owner and group full access and others none. Both calls fail unless
        // this process may change the ownership, typically as root.
        if (::chown(name.constData(), account.uid, account.gid) != 0 || ::chmod(name.constData(), 0770) != 0)
            throw failure(QStringLiteral("não foi possível dar a pasta \"%1\" ao usuário %2: %3")
                              .arg(path, account.name, QString::fromLocal8Bit(std::strerror(errno))));
    }
    // This runs for a newly made folder too, so a chown or chmod that succeeded without giving the
    // server write access is still caught.
    if (!writableBy(QFileInfo(path), account))
        throw failure(QStringLiteral("o servidor (usuário %1) não pode gravar na pasta \"%2\"; escolha outra pasta "
                                     "ou dê esta a ele (chown %1: \"%2\")")
                          .arg(account.name, path));
}

QString thisMachine()
{
    // The buffer starts zeroed and gethostname gets one byte less, so the name stays
    // NUL-terminated even if it is cut short.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return QString::fromLocal8Bit(name);
}

QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    // Open failures throw with Qt's error text. readAll returns whatever the file holds, possibly
    // nothing.
    if (!file.open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("não foi possível ler \"%1\": %2").arg(path, file.errorString()));
    return file.readAll();
}

// The administrator the database is created as: from Debian's password file when one is
// named, otherwise SYSDBA with the password read from standard input or the terminal.
ServerSettings::Administrator administrator(const AdminArguments& arguments)
{
    // Without --sysdba-file the user is always SYSDBA and only the password is asked for.
    if (!arguments.has(QStringLiteral("sysdba-file")))
        return {QStringLiteral("SYSDBA"), readPassword("Senha do SYSDBA do servidor Firebird: ")};
    const QString path = arguments.value(QStringLiteral("sysdba-file"));
    QByteArray text = readWholeFile(path);
    ServerSettings::Administrator result = ServerSettings::parseAdministratorFile(QString::fromUtf8(text));
    // The raw bytes are wiped once parsed; the result holds its own QStrings built from them.
    PasswordMemory::wipe(text);
    // A file with no password is refused here, before any connection is tried.
    if (result.password.isEmpty())
        throw failure(QStringLiteral("\"%1\" não tem a linha ISC_PASSWORD com a senha do SYSDBA").arg(path));
    return result;
}

QString workstationUser(const AdminArguments& arguments)
{
    // A letter followed by up to 30 letters, digits, _ or $, so 1 to 31 characters. It is matched
    // after toUpper, so "quadrivio" passes as "QUADRIVIO".
    static const QRegularExpression identifier(QStringLiteral("^[A-Z][A-Z0-9_$]{0,30}$"));
    const QString name = arguments.value(QStringLiteral("user"), QString::fromLatin1(kWorkstationUser)).toUpper();
    if (!identifier.match(name).hasMatch())
        throw UsageError("--user precisa de um nome de letras, algarismos e _, começando por uma letra");
    // Compared after uppercasing, so "sysdba" is refused too.
    if (name == QLatin1String("SYSDBA"))
        throw UsageError("as estações nunca entram como SYSDBA: escolha outro --user");
    return name;
}

// Letters and digits only: the password goes into config.ini and into the statement
// that sets it without any quoting to get wrong.
QString generatedPassword()
{
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString password;
    for (int i = 0; i < kGeneratedPasswordLength; ++i)
        password += alphabet[static_cast<qsizetype>(QRandomGenerator::system()->bounded(alphabet.size()))];
    return password;
}

// Creates the server's user for the workstations, or gives an existing one the new
// password. Returns whether it existed.
bool createOrReuseUser(db::Connection& connection, const QString& user, const QString& password)
{
    // The lookup's transaction ends with its scope, before the DDL below runs through
    // executeImmediate.
    bool existed = false;
    {
        db::Transaction transaction(connection);
        db::Statement statement(transaction, QStringLiteral("SELECT 1 FROM SEC$USERS WHERE SEC$USER_NAME = :name"));
        statement.setValue(QStringLiteral("name"), user);
        existed = statement.fetch();
    }
    // For example, CREATE USER "QUADRIVIO" PASSWORD 'k3Tz…' for a new user, or ALTER for one that
    // exists. The user passed the identifier pattern and the password uses only letters and
    // digits, so neither can break out of its quotes.
    QString sql = QStringLiteral("%1 USER \"%2\" PASSWORD '%3'")
                      .arg(existed ? QStringLiteral("ALTER") : QStringLiteral("CREATE"), user, password);
    connection.executeImmediate(sql);
    // The statement text holds the password, so it is wiped right after use.
    PasswordMemory::wipe(sql);
    return existed;
}

// Has the server listen on `address` only (its RemoteBindAddress), keeping the file's
// owner and mode. Says what remains for the administrator to do.
void listenOn(const QString& confPath, const QString& address)
{
    // Letters, digits and . : _ - only, so spaces, quotes or line breaks never reach the
    // configuration file.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9.:_-]+$"));
    if (!plain.match(address).hasMatch())
        throw UsageError("--listen precisa de um endereço (192.168.0.10, 0.0.0.0 para todos, localhost...)");
    // The whole file is read before QSaveFile opens it for writing.
    const QString conf = QString::fromUtf8(readWholeFile(confPath));
    const QFileInfo original(confPath);
    // QSaveFile writes a new file and puts it in place only on commit, so a failed write leaves
    // the old configuration intact.
    QSaveFile file(confPath);
    if (!file.open(QIODevice::WriteOnly))
        throw failure(QStringLiteral("não foi possível gravar \"%1\": %2").arg(confPath, file.errorString()));
    file.write(ServerSettings::withBindAddress(conf, address).toUtf8());
    if (!file.commit())
        throw failure(QStringLiteral("não foi possível gravar \"%1\": %2").arg(confPath, file.errorString()));
    // The replaced file is given back the owner, group and mode read through `original`.
    QFile::setPermissions(confPath, original.permissions());
    if (::chown(QFile::encodeName(confPath).constData(), original.ownerId(), original.groupId()) != 0)
        throw failure(QStringLiteral("não foi possível devolver \"%1\" ao seu dono: %2")
                          .arg(confPath, QString::fromLocal8Bit(std::strerror(errno))));
    // The port comes from the configuration as it was read; RemoteBindAddress does not change it.
    std::fprintf(stderr,
                 "O servidor Firebird vai atender em %s (RemoteBindAddress em %s) quando for reiniciado "
                 "(systemctl restart firebird3.0). As estações chegam a ele pela porta TCP %d: abra-a no firewall "
                 "do servidor só para a rede das estações.\n",
                 qPrintable(address), qPrintable(confPath), ServerSettings::servicePort(conf));
}

// Whether the database holds the program's tables: the users table is in every version.
bool holdsTheProgramsTables(db::Connection& connection)
{
    db::Transaction transaction(connection);
    db::Statement statement(transaction,
                            QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ACESSO'"));
    return statement.fetch();
}

QString databaseOwner(db::Connection& connection)
{
    db::Transaction transaction(connection);
    db::Statement statement(transaction, QStringLiteral("SELECT MON$OWNER FROM MON$DATABASE"));
    // Trimmed because the column is padded with spaces. The result is empty when no row comes
    // back.
    return statement.fetch() ? statement.text(0).trimmed() : QString();
}

// Checks that a database already on the server can be handed to the workstations' user:
// it is the program's, and that user does not own it (an owner is beyond every grant).
// Returns its schema version.
int checkExisting(db::Connection& connection, const QString& database, const QString& user)
{
    // Every check throws before anything is written, which is why each message says nothing was
    // changed.
    if (!holdsTheProgramsTables(connection))
        throw failure(QStringLiteral("\"%1\" não tem as tabelas do QUADRIVIO (não há a tabela ACESSO); nada foi "
                                     "alterado")
                          .arg(database));
    const int version = db::Schema::databaseVersion(connection);
    // Only a newer schema is refused. An older one is accepted and reported at the end.
    if (version > db::Schema::programVersion())
        throw failure(QStringLiteral("o banco \"%1\" está na versão %2, mais nova que a deste programa (%3); use o "
                                     "quadrivio-admin da versão nova; nada foi alterado")
                          .arg(database)
                          .arg(version)
                          .arg(db::Schema::programVersion()));
    // Compared case-insensitively against the uppercased --user.
    if (databaseOwner(connection).compare(user, Qt::CaseInsensitive) == 0)
        throw failure(QStringLiteral("o banco \"%1\" pertence ao usuário %2, a quem as permissões não se aplicam; "
                                     "escolha outro --user para as estações; nada foi alterado")
                          .arg(database, user));
    return version;
}

} // namespace

int AdminCommands::serverSetup(const QStringList& words)
{
    // --existing is a flag; the other names take values.
    const AdminArguments arguments(words,
                                   {QStringLiteral("database"), QStringLiteral("host"), QStringLiteral("server-user"),
                                    QStringLiteral("sysdba-file"), QStringLiteral("user"), QStringLiteral("listen"),
                                    QStringLiteral("firebird-conf")},
                                   {QStringLiteral("existing")});
    if (!arguments.positional().isEmpty())
        throw UsageError("server-setup não recebe argumentos além das opções");
    if (!arguments.has(QStringLiteral("database")) && !arguments.has(QStringLiteral("listen")))
        throw UsageError("server-setup precisa de --database CAMINHO ou de --listen ENDERECO");
    // --user is checked before --listen, so a bad name stops the command before firebird.conf is
    // rewritten.
    const QString user = workstationUser(arguments);
    if (arguments.has(QStringLiteral("listen")))
        listenOn(arguments.value(QStringLiteral("firebird-conf"), QString::fromLatin1(kDebianServerConf)),
                 arguments.value(QStringLiteral("listen")));
    // With --listen alone the command ends here.
    if (!arguments.has(QStringLiteral("database")))
        return 0;

    // A database already on the server is named as its workstations name it: a path on
    // the server, or an alias of the server's databases.conf (a name without a folder).
    const bool existing = arguments.has(QStringLiteral("existing"));
    const QString named = arguments.value(QStringLiteral("database"));
    const QFileInfo target(named);
    // With --existing, "employee" stays as given (an alias), but "dados/x.fdb" becomes a path
    // under the current folder, as every name does without --existing.
    const QString database = existing && !named.contains(u'/') ? named : target.absoluteFilePath();
    // This host is only for connecting here; the workstations get their own host name below.
    const QString host = arguments.value(QStringLiteral("host"), QStringLiteral("localhost"));
    std::optional<ServerAccount> account;
    // Only a new database needs the local file to be absent and the folder to be writable by the
    // server's account.
    if (!existing) {
        if (target.exists())
            throw failure(QStringLiteral("\"%1\" já existe; server-setup só cria um banco novo, a menos que receba "
                                         "--existing: então dá às estações de um banco que já está no servidor o "
                                         "seu próprio usuário, sem alterar nenhum dado")
                              .arg(database));
        account = serverAccount(arguments.value(QStringLiteral("server-user"), QString::fromLatin1(kDebianServerUser)));
        prepareFolder(target.absolutePath(), *account);
    }

    ServerSettings::Administrator admin = administrator(arguments);
    const PasswordMemory::ScopedWipe wipeAdmin(admin.password);
    const db::ConnectionParams asAdministrator{host, database, admin.user, admin.password};
    int existingVersion = 0;
    db::Connection connection;
    if (existing) {
        try {
            connection.open(asAdministrator);
        } catch (const db::DatabaseError& error) {
            // Open failures are rethrown with a note that nothing was created or changed, since no
            // user or right has been touched yet.
            throw failure(QStringLiteral("não foi possível abrir o banco \"%1\" no servidor %2 como %3 (nada foi "
                                         "criado nem alterado): %4")
                              .arg(database, host, admin.user, error.message()));
        }
        // The database is checked before the user is created or any right changes.
        existingVersion = checkExisting(connection, database, user);
    } else {
        db::Schema::createDatabase(asAdministrator);
        const QFileInfo created(database);
        // A file owned by another account means the server at `host` is not running as
        // --server-user. `account` is always set here because this branch runs only without
        // --existing.
        if (created.ownerId() != account->uid)
            throw failure(QStringLiteral("o banco \"%1\" foi criado, mas não pertence ao usuário %2: o servidor em "
                                         "%3 roda como outro usuário (veja --server-user)")
                              .arg(database, account->name, host));
        connection.open(asAdministrator);
    }

    // A new password is made on every run, so an existing user gets it through ALTER.
    QString password = generatedPassword();
    const PasswordMemory::ScopedWipe wipe(password);
    const bool existed = createOrReuseUser(connection, user, password);
    // Only the workstations' own user reaches the data, not every user of this server. The
    // user gets its rights before PUBLIC loses them, so that a set-up stopped half-way
    // leaves no workstation without access.
    db::Schema::grantWorkstationRights(connection, user);
    db::Schema::revokePublicRights(connection);
    // The connection is closed before the report is printed.
    connection.close();

    if (existing) {
        std::fprintf(stderr,
                     "O banco %s passou a ser usado pelo usuário %s: nenhum dado foi alterado, só as permissões. "
                     "Os outros usuários do servidor (PUBLIC) não têm mais acesso a ele; as estações que entram "
                     "como SYSDBA continuam entrando até receberem as linhas abaixo no config.ini.\n",
                     qPrintable(database), qPrintable(user));
        if (existingVersion < db::Schema::programVersion())
            std::fprintf(stderr,
                         "O banco está na versão %d e este programa usa a %d: rode \"quadrivio-admin upgrade\" com "
                         "um config.ini de SYSDBA.\n",
                         existingVersion, db::Schema::programVersion());
    } else {
        std::fprintf(stderr, "Banco de dados criado pelo servidor em %s (dono: %s).\n", qPrintable(database),
                     qPrintable(account->name));
    }
    if (existed)
        std::fprintf(stderr,
                     "O usuário %s já existia neste servidor e recebeu a senha nova abaixo: atualize também o "
                     "config.ini das estações que já entravam com ele.\n",
                     qPrintable(user));
    std::fprintf(stderr,
                 "As estações entram como %s, que lê e grava os cadastros e só lê o histórico. "
                 "Para o config.ini das estações:\n",
                 qPrintable(user));
    // With no --host, the workstations get this machine's name rather than "localhost", which
    // would lead each one to itself.
    const QString workstationHost = arguments.value(QStringLiteral("host"), thisMachine());
    // Only these lines go to standard output, so they can be redirected straight into a config.ini
    // while the messages stay on standard error.
    QString lines = QStringLiteral("[CONFIG]\nHOSTNAME=%1\nDATABASE=%2\nUSER_NAME=%3\nPASSWORD=%4\n")
                        .arg(workstationHost, database, user, password);
    QByteArray bytes = lines.toUtf8();
    // Both copies of the text holding the password are wiped once it has been written and flushed.
    PasswordMemory::wipe(lines);
    std::fputs(bytes.constData(), stdout);
    std::fflush(stdout);
    PasswordMemory::wipe(bytes);
    return 0;
}
