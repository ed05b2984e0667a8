#include "Connection.h"
#include "Startup.h"
#include "UnitPrincipal.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QUADRIVIO"));

    TFormPrincipal formPrincipal;
    db::Connection conexao;
    const QString failure = connectAtStartup(conexao);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "QUADRIVIO: %s\n", qPrintable(failure));
        QMessageBox::critical(nullptr, QStringLiteral("QUADRIVIO"), failure);
        return 1;
    }
    formPrincipal.show();
    return QApplication::exec();
}
