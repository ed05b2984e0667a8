#pragma once

#include "Scripted.h"
#include "Termination.h"
#include "SignInThrottle.h"
#include "TestDatabase.h"
#include "U_Login.h"
#include "U_Modulo.h"
#include "UnitPrincipal.h"
#include "UserAccounts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// A signed-out program on a fresh database: the data module, the main window, and
// scripted message boxes, clock, desktop and workstation.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        nivel_acesso = 0;
        SignInThrottle::workstation() = SignInThrottle();
        resetTermination();
        setTerminationHandler([] {});
        dm = std::make_unique<TDM>(database.params());
        window = std::make_unique<TFormPrincipal>();
    }

    void TearDown() override
    {
        window.reset();
        dm.reset();
    }

    void addUser(const QString& login, const QString& password, int level)
    {
        db::UserAccounts::addUser(dm->conexao, login, login, level, password);
    }

    // Types the user and password into a new sign-in screen and presses "Login".
    std::unique_ptr<TFrm_login> signIn(const QString& login, const QString& password)
    {
        auto screen = std::make_unique<TFrm_login>(window.get());
        window->watchSignIn(screen.get());
        QTest::keyClicks(screen->edtusuario, login);
        QTest::keyClicks(screen->edtsenha, password);
        QTest::mouseClick(screen->btn1, Qt::LeftButton);
        return screen;
    }

    TestDatabase database;
    ScriptedSeams seams;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFormPrincipal> window;
};
