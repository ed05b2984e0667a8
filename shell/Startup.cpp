#include "Startup.h"

#include "ConnectionSettings.h"
#include "DatabaseError.h"
#include "U_RelComprovanteCadastro.h"
#include "U_RelDocMatricula.h"
#include "U_RelEncaminhamentoVaga.h"
#include "U_RelProcuraVaga.h"
#include "U_RelSemVaga.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

std::unique_ptr<TDM> createDataModule(QString& failure, const TDM::Progress& progress)
{
    try {
        return std::make_unique<TDM>(nullptr, progress);
    } catch (const db::DatabaseError& error) {
        failure = QStringLiteral("%1\n\nConfiguração lida de \"%2\".")
                      .arg(error.message(), db::configFileBesideExecutable());
    }
    return nullptr;
}

void useBrazilianPortuguese()
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(brazil, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

void createReportForms(QObject* owner)
{
    new TRelComprovanteCadastro(owner);
    new TRelDocMatricula(owner);
    new TRelEncaminhamento(owner);
    new TRelProcuraVaga(owner);
    new TRelDeclaracaoVaga(owner);
}
