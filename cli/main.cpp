/*
 * Entry point of the administration tool. It disables core dumps, builds a Qt application (a GUI
 * one only for render), takes the first argument as the command name and passes the remaining
 * words to the matching AdminCommands function. The exit status is the command's own result on
 * success, 2 for a usage error (printed with the usage text), and 1 for any other exception, whose
 * message is printed on one line.
 */
#include "cli/AdminArguments.h"
#include "cli/AdminCommands.h"
#include "common/PasswordMemory.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <memory>

namespace {

// Printed to standard output for help, and to standard error after a usage error.
const char* const kUsage =
    "Uso:\n"
    "  quadrivio-admin init [--config ARQUIVO]\n"
    "      cria o banco de dados indicado no config.ini, com todas as tabelas\n"
    "  quadrivio-admin upgrade [--check] [--backup ARQUIVO] [--config ARQUIVO]\n"
    "      leva o banco de dados à versão deste programa; pode ser repetido sem risco; antes de\n"
    "      mudar algo grava uma cópia de segurança ao lado do banco (ou em --backup); com --check,\n"
    "      só lista os passos que aplicaria\n"
    "  quadrivio-admin user add LOGIN --name NOME --level N [--config ARQUIVO]\n"
    "  quadrivio-admin user passwd LOGIN [--config ARQUIVO]\n"
    "      a senha é lida da entrada padrão (uma linha) ou pedida duas vezes no terminal\n"
    "  quadrivio-admin demo --scale N [--seed S] [--config ARQUIVO]\n"
    "      preenche um banco recém-criado com dados de exemplo (N encaminhamentos)\n"
    "  quadrivio-admin export CONJUNTO [--filter EXPRESSAO] [--sort CAMPO] [--raw] [--config ARQUIVO]\n"
    "      escreve as linhas visíveis de um conjunto de dados (cdsaluno, cdsvagas...) em CSV;\n"
    "      sem --raw, células que uma planilha executaria como fórmula ganham um ' na frente\n"
    "  quadrivio-admin render DOCUMENTO --pdf ARQUIVO [--where COLUNA=VALOR] [--filter EXPRESSAO]\n"
    "                         [--sort CAMPO] [--config ARQUIVO]\n"
    "      grava um documento (TRelEncaminhamento, TRelPesquisaEncaminhamento...) em PDF;\n"
    "      --where escolhe a linha impressa, --filter e --sort as linhas das listas\n"
    "  quadrivio-admin close-month MES ANO [--config ARQUIVO]\n"
    "      passa as linhas da folha de frequência do mês (JANEIRO...) para o histórico como\n"
    "      MES/ANO e deixa a folha vazia para o ano seguinte\n"
    "  quadrivio-admin history TABELA CHAVE [--config ARQUIVO]\n"
    "      mostra quem alterou o registro, quando, de que estação, e o que mudou (ENCAMINHAMENTO,\n"
    "      VAGAS, CAD_ESCOLAR_ANUAL, ALUNOS_GERAL, ENTURMACAO, FUNCIONARIO, C_TRANSPORTE, ACESSO...)\n"
    "  quadrivio-admin duplicates TABELA [--config ARQUIVO]\n"
    "      lista em CSV os grupos de registros que podem ser a mesma criança (mesmo CPF, ou mesmo\n"
    "      nome e data de nascimento): ENCAMINHAMENTO, CAD_ESCOLAR_ANUAL ou ALUNOS_GERAL\n"
    "  quadrivio-admin backup ARQUIVO [--keep N] [--config ARQUIVO]\n"
    "      cópia de segurança do banco, feita com as estações trabalhando, com sua soma SHA-256\n"
    "      em ARQUIVO.sha256; com --keep, deixa a cópia nova e as N-1 de número mais alto da\n"
    "      mesma série (nomes iguais a menos do último grupo de números) e apaga as outras\n"
    "  quadrivio-admin backup --check-age HORAS PASTA\n"
    "      termina com erro quando a cópia mais recente da PASTA tem mais de HORAS horas\n"
    "  quadrivio-admin restore ARQUIVO --to BANCO\n"
    "      confere a soma SHA-256 da cópia e cria o banco BANCO, nesta máquina, a partir dela;\n"
    "      nunca grava sobre um banco\n"
    "  quadrivio-admin verify ARQUIVO [--work-dir PASTA]\n"
    "      confere a soma SHA-256, restaura a cópia num banco temporário (na PASTA, ou ao lado\n"
    "      da cópia) e confere as linhas de cada tabela\n"
    "  quadrivio-admin server-setup --database CAMINHO [--host HOST] [--server-user USUARIO]\n"
    "                               [--sysdba-file ARQUIVO] [--user USUARIO_DAS_ESTACOES]\n"
    "      como root, no servidor: cria o banco que o servidor Firebird vai servir, o usuário do\n"
    "      servidor para as estações (QUADRIVIO, nunca o SYSDBA), só com os direitos de que o\n"
    "      programa precisa, e mostra as linhas do config.ini das estações com ele e uma senha\n"
    "      gerada; a senha do SYSDBA vem do arquivo do Debian (--sysdba-file\n"
    "      /etc/firebird/3.0/SYSDBA.password), da entrada padrão (uma linha) ou do terminal\n"
    "  quadrivio-admin server-setup --existing --database CAMINHO [--host HOST] [--sysdba-file ARQUIVO]\n"
    "                               [--user USUARIO_DAS_ESTACOES]\n"
    "      para um banco que já está no servidor e que as estações usam como SYSDBA: cria (ou\n"
    "      reaproveita) o usuário das estações, dá a ele os mesmos direitos, tira os de PUBLIC e\n"
    "      mostra as linhas do config.ini; não altera nenhum dado\n"
    "  quadrivio-admin server-setup --listen ENDERECO [--firebird-conf ARQUIVO]\n"
    "      faz o servidor atender no endereço dado (RemoteBindAddress) e diz a porta a abrir\n"
    "\n"
    "Sem --config, usa o config.ini que fica ao lado do programa.\n";

// Status 2 separates misuse from the status 1 of failed work.
int usageError(const char* reason)
{
    std::fprintf(stderr, "quadrivio-admin: %s\n\n%s", reason, kUsage);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // Runs first, before any command can read a password.
    PasswordMemory::disableCoreDumps();
    // Documents need Qt's fonts and PDF writer, which come with a GUI application; it
    // runs without a display.
    const bool rendering = argc > 1 && qstrcmp(argv[1], "render") == 0;
    // A platform the caller already set is kept; only an empty variable is filled in.
    if (rendering && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both types are held through the base pointer, and the application lives until main returns,
    // so it outlives the command.
    const std::unique_ptr<QCoreApplication> application = rendering ? std::make_unique<QGuiApplication>(argc, argv)
                                                                    : std::make_unique<QCoreApplication>(argc, argv);
    const std::map<QString, std::function<int(const QStringList&)>> commands{
        {QStringLiteral("init"), AdminCommands::init},
        {QStringLiteral("upgrade"), AdminCommands::upgrade},
        {QStringLiteral("check"), AdminCommands::checkData},
        {QStringLiteral("user"), AdminCommands::user},
        {QStringLiteral("demo"), AdminCommands::demo},
        {QStringLiteral("export"), AdminCommands::exportChain},
        {QStringLiteral("render"), AdminCommands::render},
        {QStringLiteral("close-month"), AdminCommands::closeMonth},
        {QStringLiteral("history"), AdminCommands::history},
        {QStringLiteral("duplicates"), AdminCommands::duplicates},
        {QStringLiteral("backup"), AdminCommands::backup},
        {QStringLiteral("restore"), AdminCommands::restore},
        {QStringLiteral("verify"), AdminCommands::verify},
        {QStringLiteral("server-setup"), AdminCommands::serverSetup},
    };
    // mid(1) drops the program's own path.
    QStringList words = QCoreApplication::arguments().mid(1);
    if (words.isEmpty())
        return usageError("falta o comando");
    // Help is recognised only as the first word; "upgrade --help" goes to the upgrade command
    // instead.
    if (words.front() == QLatin1String("--help") || words.front() == QLatin1String("help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // takeFirst removes the command name, so each command receives only its own words.
    const auto command = commands.find(words.takeFirst());
    if (command == commands.end())
        return usageError("comando desconhecido");
    try {
        return command->second(words);
    } catch (const UsageError& error) {
        return usageError(error.what());
    } catch (const std::exception& error) {
        // simplified() collapses line breaks and runs of spaces, so a multi-line error prints as
        // one line.
        std::fprintf(stderr, "quadrivio-admin: %s\n",
                     QString::fromUtf8(error.what()).simplified().toUtf8().constData());
        return 1;
    }
}
