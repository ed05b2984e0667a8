#include "Startup.h"

#include "ConnectionSettings.h"
#include "DatabaseError.h"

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
