/*
 * Turns system error numbers into Portuguese messages for the administrator, naming the usual disk
 * and file failures and falling back to the bare number. It also checks engine messages for signs
 * of a full disk or exhausted quota.
 */
#include "cli/SystemError.h"

#include <QRegularExpression>

#include <cerrno>

QString systemErrorText(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("não há espaço livre no disco");
    case EDQUOT:
        return QStringLiteral("a cota de disco do usuário acabou");
    case EACCES:
    // Both errors get the same text.
    case EPERM:
        return QStringLiteral("permissão negada");
    case ENOENT:
        return QStringLiteral("o arquivo ou a pasta não existe");
    case EEXIST:
        return QStringLiteral("já existe um arquivo com esse nome");
    case EROFS:
        return QStringLiteral("o disco só permite leitura");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no disco");
    case EISDIR:
        return QStringLiteral("é uma pasta");
    case EFBIG:
        return QStringLiteral("o arquivo passou do tamanho que o disco permite");
    default:
        // For example, error 5 outside this list would read "erro do sistema número 5".
        return QStringLiteral("erro do sistema número %1").arg(error);
    }
}

bool mentionsFullDisk(const QString& message)
{
    // The match ignores case. The \b stops "errno = 28" from also matching "errno = 280".
    static const QRegularExpression full(QStringLiteral("no space left|disk quota exceeded|errno = 28\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return full.match(message).hasMatch();
}
