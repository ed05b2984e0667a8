/*
 * Decides from a database file's owner and write bits whether the running account may open it with
 * the embedded engine, and turns a refusal into a DatabaseError. refusal only gives the sentence
 * for the clerk, or nothing; check throws that sentence inside a message naming the file, so code
 * that only shows the reason calls refusal and code about to open the file calls check.
 */
#include "data/firebird/EmbeddedFile.h"

#include "data/firebird/DatabaseError.h"

#include <QFile>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace db::EmbeddedFile {

namespace {

QString accountName(uid_t uid)
{
    const passwd* entry = ::getpwuid(uid);
    // An account missing from the user database is shown by its number instead.
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(uid);
}

// A group no account but the owner belongs to: the private group Debian gives each
// account. Another account whose primary group it is, or a listed member, shares it.
bool groupOfOwnerAlone(gid_t gid, uid_t owner)
{
    const group* entry = ::getgrgid(gid);
    if (!entry)
        return false;
    const QString ownerName = accountName(owner);
    // Any listed member other than the owner makes the group shared; an empty member list goes
    // straight on to the primary-group scan.
    for (char** member = entry->gr_mem; member && *member; ++member)
        if (QString::fromLocal8Bit(*member) != ownerName)
            return false;
    ::setpwent();
    // setpwent rewinds the account enumeration so the scan sees every entry, and endpwent closes
    // it whether the loop breaks or runs out.
    bool alone = true;
    while (const passwd* account = ::getpwent())
        if (account->pw_gid == gid && account->pw_uid != owner) {
            alone = false;
            break;
        }
    ::endpwent();
    return alone;
}

} // namespace

QString refusal(const QString& path)
{
    struct stat file {};
    // A path stat cannot read gives no refusal; the engine's own open then reports it.
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return {};
    const uid_t self = ::geteuid();
    if (file.st_uid != self)
        return QStringLiteral("o arquivo pertence à conta \"%1\", e esta é a conta \"%2\"")
            .arg(accountName(file.st_uid), accountName(self));
    // The checks run owner, other accounts, then group; a group-writable file passes only when its
    // group is the owner's alone, e.g. mode 0664 under the owner's private group.
    if (file.st_mode & S_IWOTH)
        return QStringLiteral("qualquer conta desta máquina pode gravar no arquivo");
    if ((file.st_mode & S_IWGRP) && !groupOfOwnerAlone(file.st_gid, file.st_uid)) {
        const group* entry = ::getgrgid(file.st_gid);
        return QStringLiteral("as contas do grupo \"%1\" podem gravar no arquivo")
            .arg(entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(file.st_gid));
    }
    return {};
}

void check(const QString& path)
{
    const QString reason = refusal(path);
    if (reason.isEmpty())
        return;
    throw DatabaseError(
        QStringLiteral("O banco de dados \"%1\" não pode ser aberto sem servidor: %2. Sem servidor (HOSTNAME vazio "
                       "no config.ini), um banco serve a uma só conta do sistema, dona do arquivo, e só ela pode "
                       "gravá-lo; um banco de várias contas ou estações precisa de um servidor Firebird (veja "
                       "a seção \"Several accounts or workstations: a server\" do README).")
            .arg(path, reason));
}

} // namespace db::EmbeddedFile
