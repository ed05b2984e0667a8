/*
 * Start-up steps around the data module. createDataModule constructs TDM, which connects and
 * reads, then runs two checks. Any DatabaseError becomes one sentence naming the config file, and
 * the result is null. Both checks post their message box through a zero-delay timer whose context
 * is the module. The box therefore appears only once the event loop runs, and not at all if the
 * module is destroyed first. useBrazilianPortuguese sets the default locale and installs Qt's own
 * translations.
 */
#include "shell/Startup.h"

#include "common/Dialogs.h"
#include "data/ConnectionSettings.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "data/schema/SchemaVersion.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

std::unique_ptr<TDM> createDataModule(QString& failure, const TDM::Progress& progress)
{
    try {
        auto dataModule = std::make_unique<TDM>(nullptr, progress);
        noticeOlderDatabase(*dataModule);
        noticeServerAdministrator(*dataModule);
        return dataModule;
    } catch (const db::DatabaseError& error) {
        failure =
            QStringLiteral("%1\n\nConfiguração lida de \"%2\".").arg(error.message(), db::configFileBesideExecutable());
    }
    return nullptr;
}

void noticeOlderDatabase(TDM& dataModule)
{
    const int database = db::Schema::databaseVersion(dataModule.conexao);
    const int program = db::Schema::programVersion();
    // Only an older database is reported. Database 3 with program 4 gives a message naming 3 and
    // 4; 4 with 4, or 5 with 4, returns here.
    if (database >= program)
        return;
    const QString text = QStringLiteral("O banco de dados está na versão %1 e este programa usa a versão %2.\n\n"
                                        "O programa continua funcionando, mas o banco precisa ser atualizado: peça "
                                        "ao administrador que execute \"quadrivio-admin upgrade\" com o mesmo "
                                        "config.ini desta estação.")
                             .arg(database)
                             .arg(program);
    QTimer::singleShot(0, &dataModule, [text] { Dialogs::current().information(text); });
}

void noticeServerAdministrator(TDM& dataModule)
{
    // An embedded connection has no server user to check.
    if (dataModule.conexao.params().isEmbedded())
        return;
    QString user;
    {
        // The transaction and statement live only in this block, so both are finished before the
        // comparison and the message.
        db::Transaction transaction(dataModule.conexao);
        db::Statement statement(transaction, QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE"));
        if (statement.fetch())
            user = statement.text(0).trimmed();
    }
    // The match ignores case, so "sysdba" warns as well. If no row comes back, the user stays
    // empty and no warning is given.
    if (user.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) != 0)
        return;
    const QString text =
        QStringLiteral("Esta estação está conectada ao servidor como SYSDBA, o administrador do servidor: para ele "
                       "não valem as permissões do banco, e o histórico de alterações fica sem proteção.\n\n"
                       "Peça ao administrador que crie o usuário das estações (\"quadrivio-admin server-setup\") e "
                       "ponha no config.ini desta estação o USER_NAME e a PASSWORD dele.");
    QTimer::singleShot(0, &dataModule, [text] { Dialogs::current().information(text); });
}

void useBrazilianPortuguese()
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    // The translator is owned by the application. If the qtbase file is not found it is never
    // installed and Qt's texts stay untranslated.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(brazil, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}
