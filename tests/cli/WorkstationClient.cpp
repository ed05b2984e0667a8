// Plays one workstation for the server tests, in a process of its own: reads the
// config.ini it is given, signs in on the real sign-in screen with the login given and
// the password read from standard input, then saves requests on the request screen,
// "Novo" to "Salvar", and prints the code of each. Exit status 1 with the reason when
// any step fails.
//   quadrivio-test-workstation CONFIG LOGIN COUNT

#include "tests/fixtures/Scripted.h"

#include "common/AccessLevel.h"
#include "data/ConnectionSettings.h"
#include "data/U_Modulo.h"
#include "placement/UnitCadastroEncaminhamento.h"
#include "shell/U_Login.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

int fail(const QString& reason, const ScriptedDialogs& dialogs)
{
    std::fprintf(stderr, "%s (mensagens: %s)\n", qPrintable(reason),
                 qPrintable(dialogs.texts().join(QStringLiteral(" | "))));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's log file goes to the home folder: a temporary one here.
    const QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "uso: quadrivio-test-workstation CONFIG LOGIN QUANTIDADE\n");
        return 2;
    }
    std::string password;
    std::getline(std::cin, password);

    ScriptedSeams seams;
    TDM dataModule(db::readConnectionSettings(arguments[1]));
    TFrm_login signIn;
    QTest::keyClicks(signIn.edtusuario, arguments[2]);
    QTest::keyClicks(signIn.edtsenha, QString::fromStdString(password));
    QTest::mouseClick(signIn.btn1, Qt::LeftButton);
    if (nivel_acesso == 0)
        return fail(QStringLiteral("acesso negado a %1").arg(arguments[2]), *seams.dialogs);

    TFormCadastroEncaminhamento screen;
    screen.show();
    const int count = arguments[3].toInt();
    for (int i = 1; i <= count; ++i) {
        seams.dialogs->shown.clear();
        QTest::mouseClick(screen.bntnovo, Qt::LeftButton);
        const qint64 code = dataModule.cdsaluno->asInteger(QStringLiteral("CODIGO"));
        QTest::keyClicks(screen.dbnome, QStringLiteral("%1 %2").arg(arguments[2]).arg(i));
        screen.dbstatus->setCurrentIndex(screen.dbstatus->findText(QStringLiteral("AGUARDANDO")));
        screen.dbstatus->textActivated(QStringLiteral("AGUARDANDO"));
        QTest::mouseClick(screen.bntgravar, Qt::LeftButton);
        if (seams.dialogs->texts().value(seams.dialogs->texts().size() - 1) !=
            QStringLiteral("Registro salvo com sucesso!"))
            return fail(QStringLiteral("o encaminhamento %1 não foi salvo").arg(i), *seams.dialogs);
        std::printf("%lld\n", static_cast<long long>(code));
    }
    return 0;
}
