/*
 * Drives the user, password change, access log and asset screens through their buttons with QTest,
 * on the ShellFixture database. The fixture gives dm, seams, database, window, addUser and signIn.
 * Results are read back from the tables through stored or database, not from the widgets. Dialogs
 * shown are read from seams.dialogs, and answers pushed there reply to the next question.
 * seams.clock fixes the moment the screens see as now.
 */
#include "tests/fixtures/ShellFixture.h"

#include "common/PasswordHash.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"
#include "shell/PasswordBox.h"
#include "shell/UnitAlterarUsuario.h"
#include "shell/UnitCadastroLogs.h"
#include "shell/UnitCadastroUsuario.h"
#include "shell/UnitTelaRH.h"
#include "staff/UnitCadastroPatrimonio.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

// Adds to ShellFixture a reader for single stored values and a plain left click.
class UserScreensTest : public ShellFixture {
protected:
    // Returns the first column of the first row as text, or an empty string when the query yields
    // no row. The transaction lives only for this call.
    QString stored(const char* sql)
    {
        db::Transaction transaction(dm->conexao);
        db::Statement select(transaction, QString::fromUtf8(sql));
        return select.fetch() ? select.text(0) : QString();
    }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

TEST_F(UserScreensTest, TheUsersScreenKeepsOnlyHashesAndNeverShowsThem)
{
    addUser(QStringLiteral("ANA"), QStringLiteral("VELHA"), 3);
    TFormCadastroUsuario users;
    users.show();
    // No grid column is bound to SENHA, so a hash never appears in the list.
    for (const ui::GridColumn& column : users.DBGrid1->gridModel()->columns())
        EXPECT_NE(column.field, QStringLiteral("SENHA"));
    click(users.bntnovo);
    QTest::keyClicks(users.dbnome, QStringLiteral("joao silva"));
    QTest::keyClicks(users.dbusuario, QStringLiteral("joao"));
    QTest::keyClicks(users.dbsenha, QStringLiteral("nova1"));
    // Typed in lower case, held in upper case: "NOVA1" is what gets hashed and verified below.
    EXPECT_EQ(users.dbsenha->text(), QStringLiteral("NOVA1"));
    // Taken before saving. After saving it must read five NUL characters, one per letter typed.
    const QString held = users.dbsenha->text(); // shares the box's storage
    users.combonivel->setEditText(QStringLiteral("12"));
    // setEditText leaves the line edit unmodified, so the flag is set as typing would set it.
    users.combonivel->lineEdit()->setModified(true);
    click(users.bntgravar);
    // ACESSO holds a hash that verifies against the typed password, not the password itself.
    EXPECT_TRUE(PasswordHash::verify(stored("SELECT SENHA FROM ACESSO WHERE USUARIO = 'JOAO'"),
                                     QStringLiteral("NOVA1")));
    EXPECT_EQ(held, QString(5, QChar(0))) << "the typed password was overwritten once hashed";
    EXPECT_EQ(stored("SELECT NIVEL FROM ACESSO WHERE USUARIO = 'JOAO'"), QStringLiteral("12"));
    // The name typed as "joao silva" is stored upper-cased.
    EXPECT_EQ(stored("SELECT NOME FROM ACESSO WHERE USUARIO = 'JOAO'"), QStringLiteral("JOAO SILVA"));

    // Altering with the box left empty keeps the password.
    ASSERT_TRUE(dm->CdsUsuario->locate(QStringLiteral("USUARIO"), QStringLiteral("ANA")));
    const QString before = stored("SELECT SENHA FROM ACESSO WHERE USUARIO = 'ANA'");
    click(users.bnteditar);
    // Editing opens with the password box empty: the stored hash is never loaded into it.
    EXPECT_TRUE(users.dbsenha->text().isEmpty());
    users.dbnome->selectAll();
    QTest::keyClicks(users.dbnome, QStringLiteral("ANA MARIA"));
    click(users.bntgravar);
    // Saving with the box still empty leaves the stored hash exactly as it was.
    EXPECT_EQ(stored("SELECT SENHA FROM ACESSO WHERE USUARIO = 'ANA'"), before);
    EXPECT_EQ(stored("SELECT NOME FROM ACESSO WHERE USUARIO = 'ANA'"), QStringLiteral("ANA MARIA"));
}

TEST_F(UserScreensTest, ThePasswordChangeWorksOnTheSignedInRow)
{
    addUser(QStringLiteral("MARIA"), QStringLiteral("ANTIGA"), 3);
    addUser(QStringLiteral("JOSE"), QStringLiteral("OUTRA"), 3);
    signIn(QStringLiteral("MARIA"), QStringLiteral("ANTIGA"));
    TFormAlterarUsuario change;
    change.show();
    // The change screen offers no new, delete or cancel; only the signed-in user's row can be
    // edited.
    EXPECT_FALSE(change.bntnovo->isVisible());
    EXPECT_FALSE(change.bntexcluir->isVisible());
    EXPECT_FALSE(change.bntcancelar->isVisible());
    // Opens on MARIA's row because MARIA is signed in, though JOSE exists too.
    EXPECT_EQ(change.dbusuario->text(), QStringLiteral("MARIA"));
    click(change.bnteditar);
    QTest::keyClicks(change.dbsenha, QStringLiteral("nova"));
    click(change.bntgravar);
    EXPECT_TRUE(PasswordHash::verify(stored("SELECT SENHA FROM ACESSO WHERE USUARIO = 'MARIA'"),
                                     QStringLiteral("NOVA")));
    // JOSE's hash still verifies with his old password, so only the signed-in row was written.
    EXPECT_TRUE(PasswordHash::verify(stored("SELECT SENHA FROM ACESSO WHERE USUARIO = 'JOSE'"),
                                     QStringLiteral("OUTRA")));
}

TEST_F(UserScreensTest, ALoginAnotherUserHasIsRefusedAndTheChangeKept)
{
    addUser(QStringLiteral("ANA"), QStringLiteral("A"), 3);
    addUser(QStringLiteral("BIA"), QStringLiteral("B"), 3);
    // The refusal text is compared exactly, quotes and all.
    const QString taken = QStringLiteral("Já existe um usuário com o login \"ANA\". Escolha outro login.");
    TFormCadastroUsuario users;
    users.show();

    click(users.bntnovo);
    QTest::keyClicks(users.dbnome, QStringLiteral("ana paula"));
    QTest::keyClicks(users.dbusuario, QStringLiteral("ana"));
    QTest::keyClicks(users.dbsenha, QStringLiteral("nova"));
    click(users.bntgravar);
    // "ana" is upper-cased to ANA, which BIA's fellow row already uses, so the save is refused
    // with this text.
    EXPECT_EQ(seams.dialogs->texts().last(), taken);
    EXPECT_EQ(dm->CdsUsuario->state(), db::ClientDataSet::State::Insert) << "kept for the clerk to fix";
    // The refusal keeps what was typed, the password included, for the clerk to correct.
    EXPECT_EQ(users.dbsenha->text(), QStringLiteral("NOVA"));
    // Still a single ANA row: the refused insert wrote nothing.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM ACESSO WHERE USUARIO = 'ANA'")), 1);
    users.dbusuario->selectAll();
    // "anap" becomes ANAP, a free login, so this save goes through.
    QTest::keyClicks(users.dbusuario, QStringLiteral("anap"));
    click(users.bntgravar);
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM ACESSO WHERE USUARIO = 'ANAP'")), 1);

    // Renaming onto another user's login is refused the same way.
    ASSERT_TRUE(dm->CdsUsuario->locate(QStringLiteral("USUARIO"), QStringLiteral("BIA")));
    click(users.bnteditar);
    users.dbusuario->selectAll();
    QTest::keyClicks(users.dbusuario, QStringLiteral("ANA"));
    click(users.bntgravar);
    EXPECT_EQ(seams.dialogs->texts().last(), taken);
    // A refused rename leaves the dataset in Edit, as a refused insert stays in Insert.
    EXPECT_EQ(dm->CdsUsuario->state(), db::ClientDataSet::State::Edit);
    // Drops BIA's pending edit before the next part works on other rows.
    click(users.bntcancelar);

    // Two rows an older installation left with one login keep it when edited.
    database.execute(
        QStringLiteral("INSERT INTO ACESSO (ID_SENHA, NOME, USUARIO, NIVEL) VALUES (900, 'ANA 2', 'ANA', 3)"));
    // Refreshed so the row inserted straight into the table is visible to locate.
    dm->CdsUsuario->refresh();
    ASSERT_TRUE(dm->CdsUsuario->locate(QStringLiteral("ID_SENHA"), qint64{900}));
    click(users.bnteditar);
    users.dbnome->selectAll();
    QTest::keyClicks(users.dbnome, QStringLiteral("ANA SEGUNDA"));
    // Cleared so the check below sees only the messages of this save.
    seams.dialogs->shown.clear();
    click(users.bntgravar);
    // Keeping a login that another row already has is accepted; only changing onto a login held
    // elsewhere is refused.
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"Registro salvo com sucesso!"});
    EXPECT_EQ(database.text(QStringLiteral("SELECT NOME FROM ACESSO WHERE ID_SENHA = 900")),
              QStringLiteral("ANA SEGUNDA"));

    // The password change screen lets its user rename the login, under the same rule.
    signIn(QStringLiteral("BIA"), QStringLiteral("B"));
    TFormAlterarUsuario change;
    change.show();
    click(change.bnteditar);
    change.dbusuario->selectAll();
    // ANAP was created earlier in this test, so BIA's rename collides with it.
    QTest::keyClicks(change.dbusuario, QStringLiteral("ANAP"));
    click(change.bntgravar);
    EXPECT_EQ(seams.dialogs->texts().last(),
              QStringLiteral("Já existe um usuário com o login \"ANAP\". Escolha outro login."));
    // BIA's row still holds its login, so the refused rename wrote nothing.
    EXPECT_EQ(database.text(QStringLiteral("SELECT COUNT(*) FROM ACESSO WHERE USUARIO = 'BIA'")), QStringLiteral("1"));
}

TEST_F(UserScreensTest, TheAccessLogPrefillsAndGuardsDeletes)
{
    addUser(QStringLiteral("MARIA"), QStringLiteral("X"), 2);
    signIn(QStringLiteral("MARIA"), QStringLiteral("X"));
    // With the clock fixed, the new row's date and time below are known exactly: 13/12/2026 and
    // 09:30:15.
    seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(9, 30, 15));
    TFormCadastroLogs log;
    log.show();
    // The same address fills this label and, on a new row, the IP field.
    EXPECT_EQ(log.lblipexterno->text(), QStringLiteral("177.10.20.30"));
    click(log.bntnovo);
    EXPECT_EQ(log.dbusuario->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(log.dbdata->text(), QStringLiteral("13/12/2026"));
    EXPECT_EQ(log.dbhora->text(), QStringLiteral("09:30:15"));
    EXPECT_EQ(log.dbip->text(), QStringLiteral("177.10.20.30"));
    seams.dialogs->shown.clear();
    click(log.bntgravar);
    EXPECT_TRUE(seams.dialogs->shown.isEmpty()) << "the access log shows no success message";
    EXPECT_EQ(stored("SELECT USUARIO FROM LOGS"), QStringLiteral("MARIA"));

    click(log.bntnovo);
    click(log.bntcancelar);
    // After Cancela the screen still has Gravar enabled and Novo disabled; only a further Gravar
    // brings Novo back.
    EXPECT_TRUE(log.bntgravar->isEnabled()) << "Cancela leaves the edit arrangement";
    EXPECT_FALSE(log.bntnovo->isEnabled());
    click(log.bntgravar);
    EXPECT_TRUE(log.bntnovo->isEnabled());

    // MARIA was added at level 2, so deleting is refused with a permission dialog and the row
    // stays.
    click(log.bntexcluir); // level 2
    ASSERT_FALSE(seams.dialogs->shown.isEmpty());
    EXPECT_EQ(seams.dialogs->shown.back().caption, QStringLiteral("Sem Permissão"));
    EXPECT_EQ(seams.dialogs->shown.back().text, QStringLiteral("Voce Nao tem Permissão\nChame o Administrador "));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM LOGS"), QStringLiteral("1"));
    // With the level raised to 3 and a yes queued for the confirmation, the same button deletes
    // the row.
    nivel_acesso = 3;
    seams.dialogs->answers.push_back(true);
    click(log.bntexcluir);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM LOGS"), QStringLiteral("0"));
}

TEST_F(UserScreensTest, TheAssetScreenIsKeptAliveAndSearchesNumbersByTheirDigits)
{
    {
        db::Transaction transaction(dm->conexao);
        // The numbers separate search by leading digits from search by containment: 12, 120, 129
        // and 1200 begin with "12", 112 only contains it, and 7 has neither.
        for (int number : {12, 112, 120, 129, 1200, 7})
            db::Statement(transaction,
                          QStringLiteral("INSERT INTO PATRIMONIO (ID, NUM_PATRIMONIO) VALUES (%1, %1)").arg(number))
                .execute();
        transaction.commit();
    }
    TFormTelaRH sector(window.get());
    QAction* patrimonio = nullptr;
    // Looks through each submenu of the sector screen for the Patrimonio entry; the last match
    // found is kept.
    for (QAction* menu : sector.menu()->actions())
        if (menu->menu())
            for (QAction* entry : menu->menu()->actions())
                if (entry->text() == QStringLiteral("Patrimonio"))
                    patrimonio = entry;
    ASSERT_NE(patrimonio, nullptr);
    // The asset screen is shown modally, so it is found through the active modal widget.
    const auto shownAssets = [] { return qobject_cast<TFormCadastroPatrimonio*>(QApplication::activeModalWidget()); };
    qsizetype found = -1;
    // Queued with a zero delay, so it runs inside the modal loop that trigger starts. It types the
    // search, counts the filtered rows and closes the screen. trigger returns only after the
    // close, which the checks after it rely on.
    QTimer::singleShot(0, [this, shownAssets, &found] {
        QTest::keyClicks(shownAssets()->Editbusca, QStringLiteral("12"));
        found = dm->cds_patrimonio->recordCount();
        shownAssets()->bntsairClick();
    });
    patrimonio->trigger();
    // The screen is still a child of the main window after closing, so it was hidden rather than
    // destroyed.
    auto* first = window->findChild<TFormCadastroPatrimonio*>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(found, 4) << "12, 120, 129 and 1200, not 112";
    EXPECT_EQ(dm->cds_patrimonio->recordCount(), 6) << "the screen's search is lifted when it closes";
    TFormCadastroPatrimonio* second = nullptr;
    QTimer::singleShot(0, [&second, shownAssets] {
        second = shownAssets();
        second->bntsairClick();
    });
    patrimonio->trigger();
    // The second trigger shows the same object again instead of building a new screen.
    EXPECT_EQ(second, first) << "the same screen, shown again";
    EXPECT_TRUE(first->Editbusca->text().isEmpty()) << "the box shows the filter in force: none";
    // Setting the text directly also applies the filter, and "AB" matches no asset number, so no
    // rows remain.
    first->Editbusca->setText(QStringLiteral("AB"));
    EXPECT_EQ(dm->cds_patrimonio->recordCount(), 0);
}

} // namespace
