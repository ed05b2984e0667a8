#include "Startup.h"

#include "ConnectionSettings.h"
#include "DatabaseError.h"
#include "U_Modulo.h"

std::unique_ptr<TDM> createDataModule(QString& failure)
{
    try {
        return std::make_unique<TDM>();
    } catch (const db::DatabaseError& error) {
        failure = QStringLiteral("%1\n\nConfiguração lida de \"%2\".")
                      .arg(error.message(), db::configFileBesideExecutable());
    }
    return nullptr;
}
