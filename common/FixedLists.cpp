/*
 * Builds each value list once, in a function-local static, on its first call. All school lists
 * derive from one file read: the built-in resource, or escolas.txt beside the program when a Qt
 * application exists and that file is present. Blank lines and lines starting with # are skipped.
 * Public and private schools are told apart only by the "COLEGIO " prefix, and each derived list
 * keeps the file's order within each group.
 */
#include "common/FixedLists.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

const QString kOthers = QStringLiteral("OUTRO(A)S");
const QString kPrivatePrefix = QStringLiteral("COLEGIO ");

// An installation may replace the built-in names with an escolas.txt beside the program.
QStringList readSchoolFile()
{
    QString path = QStringLiteral(":/lists/escolas.txt");
    // applicationDirPath needs an application object, so without one only the built-in list is
    // read.
    if (QCoreApplication::instance()) {
        const QString local = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("escolas.txt"));
        if (QFile::exists(local))
            path = local;
    }
    QFile file(path);
    QStringList names;
    // An unreadable file yields an empty list, and with it every school list is empty.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& raw : lines) {
        // Lines are trimmed before the checks, so an indented "#" line is skipped as a comment
        // too.
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            names << line;
    }
    return names;
}

const QStringList& allSchools()
{
    // The file is read once per process; a changed escolas.txt takes effect only after a restart.
    static const QStringList names = readSchoolFile();
    return names;
}

// Keeps the names the predicate accepts, in file order.
QStringList schoolsWhere(bool (*keep)(const QString&))
{
    QStringList kept;
    for (const QString& name : allSchools())
        if (keep(name))
            kept << name;
    return kept;
}

} // namespace

namespace FixedLists {

const QStringList& grades()
{
    static const QStringList list{
        QStringLiteral("MATERNAL I"),
        QStringLiteral("MATERNAL II"),
        QStringLiteral("MATERNAL III"),
        QStringLiteral("1° PERIODO"),
        QStringLiteral("2° PERIODO"),
        QStringLiteral("1° E. FUNDAMENTAL 1 - INICIAL"),
        QStringLiteral("2° E. FUNDAMENTAL 1 - INICIAL"),
        QStringLiteral("3° E. FUNDAMENTAL 1 - INICIAL"),
        QStringLiteral("4° E. FUNDAMENTAL 1 - INICIAL"),
        QStringLiteral("5° E. FUNDAMENTAL 1 - INICIAL"),
        QStringLiteral("6° E. FUNDAMENTAL 2 - FINAL"),
        QStringLiteral("7° E. FUNDAMENTAL 2 - FINAL"),
        QStringLiteral("8° E. FUNDAMENTAL 2 - FINAL"),
        QStringLiteral("9° E. FUNDAMENTAL 2 - FINAL"),
        QStringLiteral("1° E. MEDIO"),
        QStringLiteral("2° E. MEDIO"),
        QStringLiteral("3° E. MEDIO"),
        QStringLiteral("INTEGRAL"),
        QStringLiteral("EJA"),
    };
    return list;
}

const QStringList& registrationGrades()
{
    static const QStringList list = [] {
        QStringList kept = grades();
        // removeAll drops every occurrence, not just the first.
        kept.removeAll(QStringLiteral("INTEGRAL"));
        return kept;
    }();
    return list;
}

const QStringList& criteria()
{
    static const QStringList list{QStringLiteral("VULNERAVEL"), QStringLiteral("ESPECIAL"),
                                  QStringLiteral("ENDERECO PROXIMO"), QStringLiteral("OUTROS")};
    return list;
}

const QStringList& shifts()
{
    static const QStringList list{QStringLiteral("MATUTINO"), QStringLiteral("VESPERTINO"), QStringLiteral("NOTURNO"),
                                  QStringLiteral("INTEGRAL")};
    return list;
}

const QStringList& statuses()
{
    static const QStringList list{
        QStringLiteral("AGUARDANDO"), QStringLiteral("ENCAMINHADO"),   QStringLiteral("ESTUDANDO"),
        QStringLiteral("JA AVISADO"), QStringLiteral("NAO ATENDE"),    QStringLiteral("OUTROS"),
        QStringLiteral("SEM VAGA"),   QStringLiteral("TRANSFERENCIA"), QStringLiteral("TROCA"),
        QStringLiteral("URGENTE"),
    };
    return list;
}

const QStringList& months()
{
    static const QStringList list{
        QStringLiteral("JANEIRO"),  QStringLiteral("FEVEREIRO"), QStringLiteral("MARCO"),    QStringLiteral("ABRIL"),
        QStringLiteral("MAIO"),     QStringLiteral("JUNHO"),     QStringLiteral("JULHO"),    QStringLiteral("AGOSTO"),
        QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"),   QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO"),
    };
    return list;
}

const QStringList& federativeUnits()
{
    // Acre, Alagoas, Amapá, Amazonas, Bahia, Ceará, Distrito Federal, Espírito Santo, Goiás,
    // Maranhão, Mato Grosso, Mato Grosso do Sul, Minas Gerais, Pará, Paraíba, Paraná,
    // Pernambuco, Piauí, Rio de Janeiro, Rio Grande do Norte, Rio Grande do Sul, Rondônia,
    // Roraima, Santa Catarina, São Paulo, Sergipe, Tocantins.
    static const QStringList list = QStringLiteral("AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO "
                                                   "RR SC SP SE TO")
                                        .split(u' ');
    return list;
}

const QStringList& schoolNames()
{
    // The prefix includes its trailing space, so only "COLEGIO " followed by more text counts as
    // private.
    static const QStringList list = schoolsWhere([](const QString& n) { return !n.startsWith(kPrivatePrefix); });
    return list;
}

const QStringList& schoolNamesWithoutOthers()
{
    // Public schools come first, then private ones: a file ordered "COLEGIO A", "CMEI B" gives
    // "CMEI B", "COLEGIO A".
    static const QStringList list = schoolNames() +
                                    schoolsWhere([](const QString& n) { return n.startsWith(kPrivatePrefix); });
    return list;
}

const QStringList& extendedSchoolNames()
{
    // "OUTRO(A)S" is appended last and appears only in this list.
    static const QStringList list = schoolNamesWithoutOthers() + QStringList{kOthers};
    return list;
}

const QStringList& annualRegistrationSchoolNames()
{
    // Both prefixes include a trailing space; E.E. and COLEGIO names are left out.
    static const QStringList list = schoolsWhere([](const QString& n) {
        return n.startsWith(QLatin1String("CMEI ")) || n.startsWith(QLatin1String("E.M. "));
    });
    return list;
}

} // namespace FixedLists
