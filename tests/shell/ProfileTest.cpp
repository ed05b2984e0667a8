/*
 * Checks what each access level opens in the main window after signing in, against a table of
 * expected states for menus, entries, buttons and the clock timer. stateOf maps each table name to
 * a probe on a given window. For entries the probe reads the profileEnabled property, not
 * isEnabled. Each level signs in on a fresh main window with a user added for it. Levels outside
 * the table still sign in but open nothing, and the transport entry opens its register as a modal
 * dialog that is destroyed once closed.
 */
#include "tests/fixtures/ShellFixture.h"

#include "admin/UnitCadastroControleTransporte.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {

// The state of the main window after signing in at each level, item by item, as the
// access profiles define it (E enabled or shown, D disabled or hidden).
struct Expected {
    // Must match a key in the map built by stateOf.
    const char* item;
    // Character i is the state at kLevels[i], so every string has exactly 8 characters. For
    // example, "EDDDDDEE" for transports opens it at levels 1, 7 and 10 only.
    const char* byLevel; // levels 1, 2, 3, 4, 5, 6, 7, 10
};

const Expected kProfiles[] = {
    {"Setor", "EEEEEEEE"},
    {"Relatorios", "EEEEEEEE"},
    {"Administracao menu", "DDDDDDEE"},
    {"Ajuda", "EEEEEEEE"},
    {"Utilitarios", "EEEEEEEE"},
    {"Acesso Escolas", "DEEEDEEE"},
    {"Administracao entry", "DDDEDEDE"},
    {"Acesso Vida Escolar", "DDEDDDEE"},
    {"Acesso RH", "DDDDEDEE"},
    {"Acesso Transportes", "EDDDDDEE"},
    {"Acesso Pedagogico", "DDEEDEEE"},
    {"Alterar Senha Usuario", "EEEEEEEE"},
    {"Usuarios", "EEEEDEDE"},
    {"btnacesso", "DDDDDDDD"},
    {"btn1", "DDDDDDDE"},
    {"btn2", "DDDDDDDE"},
    {"btn3", "DDDDDDDE"},
    {"btn4", "EEEEEEEE"},
    {"btn5", "EEEEEEEE"},
    {"hora_func", "EEDEEEED"},
};

// Column order of byLevel. Levels 8 and 9 have no column and are checked separately.
const int kLevels[] = {1, 2, 3, 4, 5, 6, 7, 10};

// Reads the action's dynamic property, set by the profile; an unset property reads as false.
bool allowed(QAction* action)
{
    return action->property("profileEnabled").toBool();
}

// The map is rebuilt on each call so every lambda captures the window passed in. QMap::value gives
// an empty std::function for an unknown name, and calling it throws std::bad_function_call.
bool stateOf(const TFormPrincipal& w, const QString& item)
{
    const QMap<QString, std::function<bool()>> probes{
        {"Setor", [&] { return w.mnuCadastro->isEnabled(); }},
        {"Relatorios", [&] { return w.mnuRelatorios->isEnabled(); }},
        {"Administracao menu", [&] { return w.mnuadministrao->isEnabled(); }},
        {"Ajuda", [&] { return w.mnuAjuda->isEnabled(); }},
        {"Utilitarios", [&] { return w.Utilitarios1->isEnabled(); }},
        {"Acesso Escolas", [&] { return allowed(w.SetorEscolas->menuAction()); }},
        {"Administracao entry", [&] { return allowed(w.Administracao1); }},
        {"Acesso Vida Escolar", [&] { return allowed(w.SetorVidaEscolar); }},
        {"Acesso RH", [&] { return allowed(w.AcessoRH1); }},
        {"Acesso Transportes", [&] { return allowed(w.AcessoTransportes1); }},
        {"Acesso Pedagogico", [&] { return allowed(w.AcessoPedaggico1); }},
        {"Alterar Senha Usuario", [&] { return allowed(w.AlterarSenhaUsuario1); }},
        {"Usuarios", [&] { return allowed(w.Usuarios1); }},
        {"btnacesso", [&] { return TFormPrincipal::isShown(w.btnacesso); }},
        {"btn1", [&] { return TFormPrincipal::isShown(w.btn1); }},
        {"btn2", [&] { return TFormPrincipal::isShown(w.btn2); }},
        {"btn3", [&] { return TFormPrincipal::isShown(w.btn3); }},
        {"btn4", [&] { return TFormPrincipal::isShown(w.btn4); }},
        {"btn5", [&] { return TFormPrincipal::isShown(w.btn5); }},
        {"hora_func", [&] { return w.hora_func->isActive(); }},
    };
    return probes.value(item)();
}

class ProfileTest : public ShellFixture {};

// Signed out, only Help, the access button and the exit button are usable. The clock timer is
// stopped, and the profile property already reads true for school life and false for
// administration.
TEST_F(ProfileTest, BeforeSignInOnlyAccessExitAndHelpWork)
{
    EXPECT_FALSE(window->mnuCadastro->isEnabled());
    EXPECT_FALSE(window->mnuRelatorios->isEnabled());
    EXPECT_FALSE(window->mnuadministrao->isEnabled());
    EXPECT_FALSE(window->Utilitarios1->isEnabled());
    EXPECT_TRUE(window->mnuAjuda->isEnabled());
    EXPECT_TRUE(TFormPrincipal::isShown(window->btnacesso));
    EXPECT_TRUE(TFormPrincipal::isShown(window->btnsair));
    for (QToolButton* hidden : {window->btn1, window->btn2, window->btn3, window->btn4, window->btn5})
        EXPECT_FALSE(TFormPrincipal::isShown(hidden)) << hidden->objectName().toStdString();
    EXPECT_FALSE(window->hora_func->isActive());
    EXPECT_FALSE(allowed(window->Administracao1));
    EXPECT_TRUE(allowed(window->SetorVidaEscolar));
}

TEST_F(ProfileTest, EachLevelOpensWhatItsProfileSays)
{
    // Each level gets a new main window, so menu states left by the previous sign-in cannot carry
    // over.
    for (size_t column = 0; column < std::size(kLevels); ++column) {
        const int level = kLevels[column];
        window = std::make_unique<TFormPrincipal>();
        const QString login = QStringLiteral("NIVEL%1").arg(level);
        // Users pile up in one database, so each level uses its own login, such as NIVEL10.
        addUser(login, QStringLiteral("senha"), level);
        signIn(login, QStringLiteral("senha"));
        // A level that did not sign in is stopped here rather than reporting twenty unrelated
        // mismatches.
        ASSERT_EQ(nivel_acesso, level);
        for (const Expected& expected : kProfiles)
            EXPECT_EQ(stateOf(*window, QString::fromLatin1(expected.item)), expected.byLevel[column] == 'E')
                << "level " << level << ": " << expected.item;
    }
}

// Levels 8, 9, 0 and 11 are accepted and set nivel_acesso, yet leave the menus disabled, the timer
// stopped and the access button shown.
TEST_F(ProfileTest, LevelsWithoutProfileSignInButOpenNothing)
{
    for (const int level : {8, 9, 0, 11}) {
        window = std::make_unique<TFormPrincipal>();
        const QString login = QStringLiteral("SEM%1").arg(level);
        addUser(login, QStringLiteral("x"), level);
        auto screen = signIn(login, QStringLiteral("x"));
        EXPECT_EQ(nivel_acesso, level);
        EXPECT_EQ(screen->result(), QDialog::Accepted) << level;
        EXPECT_FALSE(window->mnuCadastro->isEnabled()) << level;
        EXPECT_TRUE(TFormPrincipal::isShown(window->btnacesso)) << "the access button stays for another try";
        EXPECT_FALSE(window->hora_func->isActive());
    }
}

// The transport entry is enabled for level 10.
TEST_F(ProfileTest, TheTransportEntryOpensItsRegisterModally)
{
    addUser(QStringLiteral("ADMIN"), QStringLiteral("x"), 10);
    signIn(QStringLiteral("ADMIN"), QStringLiteral("x"));
    ASSERT_TRUE(window->AcessoTransportes1->isEnabled());
    QString shown;
    // Queued before trigger so it runs inside the register's modal loop. If the register is not
    // the modal widget, shown stays empty and the title check fails.
    QTimer::singleShot(0, [&shown] {
        auto* screen = qobject_cast<TFormCadastroControleTransporte*>(QApplication::activeModalWidget());
        if (!screen)
            return;
        shown = screen->windowTitle();
        screen->bntsairClick();
    });
    window->AcessoTransportes1->trigger();
    EXPECT_EQ(shown, QStringLiteral("AUTORIZACAO TRANSPORTE ESCOLAR"));
    // No register remains among the window's children after Sair, so it was destroyed on closing.
    EXPECT_EQ(window->findChild<TFormCadastroControleTransporte*>(), nullptr) << "destroyed once closed";
}

} // namespace
