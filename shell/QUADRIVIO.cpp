#include "Startup.h"
#include "U_Modulo.h"
#include "UnitPrincipal.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QUADRIVIO"));

    TFormPrincipal formPrincipal;
    QString failure;
    const std::unique_ptr<TDM> dataModule = createDataModule(failure);
    if (!dataModule) {
        std::fprintf(stderr, "QUADRIVIO: %s\n", qPrintable(failure));
        QMessageBox::critical(nullptr, QStringLiteral("QUADRIVIO"), failure);
        return 1;
    }
    formPrincipal.show();
    return QApplication::exec();
}
