/*
 * Shows the first-run dialog that creates the administrator account. The constructor builds the
 * four boxes and two buttons: Criar runs btncriarClick and Cancelar rejects the dialog.
 * btncriarClick checks the entries and compares the two passwords, then adds the user at level 10
 * and accepts the dialog. Once the fields are filled, the confirmation box is always wiped, and
 * the password box is wiped whenever the passwords match.
 */
#include "shell/FirstAdministrator.h"

#include "common/Dialogs.h"
#include "common/PasswordMemory.h"
#include "common/SystemJournal.h"
#include "data/U_Modulo.h"
#include "data/UserAccounts.h"
#include "data/firebird/DatabaseError.h"
#include "shell/PasswordBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

QLineEdit* edit(QWidget* parent, const char* name, bool secret = false)
{
    auto* line = new QLineEdit(parent);
    line->setObjectName(QString::fromLatin1(name));
    if (secret) {
        line->setEchoMode(QLineEdit::Password);
        line->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*" as on the sign-in screen
    }
    return line;
}

} // namespace

TFormPrimeiroAdministrador::TFormPrimeiroAdministrador(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPrimeiroAdministrador"));
    setWindowTitle(QStringLiteral("QUADRIVIO - Primeiro acesso"));
    auto* intro = new QLabel(QStringLiteral("Este banco de dados ainda não tem usuários.\n"
                                            "Cadastre o administrador do sistema (nível 10)."),
                             this);
    edtnome = edit(this, "edtnome");
    edtnome->setMaxLength(40);
    edtlogin = edit(this, "edtlogin");
    edtlogin->setMaxLength(30);
    edtsenha = edit(this, "edtsenha", true);
    edtconfirma = edit(this, "edtconfirma", true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nome:"), edtnome);
    form->addRow(QStringLiteral("Usuário:"), edtlogin);
    form->addRow(QStringLiteral("Senha:"), edtsenha);
    form->addRow(QStringLiteral("Repita a senha:"), edtconfirma);
    auto* buttons = new QDialogButtonBox(this);
    btncriar = buttons->addButton(QStringLiteral("Criar"), QDialogButtonBox::AcceptRole);
    btncriar->setObjectName(QStringLiteral("btncriar"));
    btncancelar = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(btncriar, &QPushButton::clicked, this, &TFormPrimeiroAdministrador::btncriarClick);
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormPrimeiroAdministrador::btncriarClick()
{
    // The password is not trimmed, so its blanks count, and a password made only of blanks passes
    // this check.
    if (edtnome->text().trimmed().isEmpty() || edtlogin->text().trimmed().isEmpty() || edtsenha->text().isEmpty()) {
        Dialogs::current().information(QStringLiteral("Preencha o nome, o usuário e a senha."));
        return;
    }
    // Compared before the confirmation box is wiped, because the wipe empties it.
    const bool confirmed = edtsenha->text() == edtconfirma->text();
    PasswordBox::wipe(edtconfirma);
    if (!confirmed) {
        Dialogs::current().information(QStringLiteral("As duas senhas digitadas são diferentes."));
        // On a mismatch the first password stays, selected, so the clerk can type it again; only
        // the confirmation was wiped.
        edtsenha->selectAll();
        edtsenha->setFocus();
        return;
    }
    // text() shares the box's own storage: both are wiped however this ends.
    QString password = edtsenha->text();
    const PasswordMemory::ScopedWipe wipe(password);
    // Declared after the wipe, so at scope exit the box is emptied first and then the copy wiped,
    // on the error return as well as after accept().
    const auto emptyBox = qScopeGuard([this] { PasswordBox::wipe(edtsenha); });
    try {
        // Login and name are stored trimmed; level 10 matches what the intro text promises.
        db::UserAccounts::addUser(DM->conexao, edtlogin->text().trimmed(), edtnome->text().trimmed(), 10, password);
    } catch (const db::DatabaseError& error) {
        SystemJournal::databaseError(error.message());
        Dialogs::current().error(error.userMessage());
        edtsenha->setFocus();
        return;
    }
    Dialogs::current().information(QStringLiteral("Administrador cadastrado. Entre com o usuário e a senha."));
    accept();
}
