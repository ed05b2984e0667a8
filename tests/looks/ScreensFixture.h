#pragma once

#include "tests/fixtures/ShellFixture.h"

#include "admin/UnitCadastroControleTransporte.h"
#include "admin/UnitCadastroCronogramaEscolar.h"
#include "admin/UnitCadastroPresidente.h"
#include "documents/U_RelSemVaga.h"
#include "placement/U_PesquisaRelatoriosEncaminhamento.h"
#include "placement/U_pesquisa.h"
#include "placement/U_whats.h"
#include "placement/UnitCadastroEncaminhamento.h"
#include "placement/UnitCadastroVagas.h"
#include "preview/PreviewWindow.h"
#include "records/U_PesquisaCadastroEscolar.h"
#include "records/UnitCadastroAluno.h"
#include "records/UnitCadastroAlunoAnual.h"
#include "records/UnitCadastroEnturmacao.h"
#include "records/UnitCadastroEscola.h"
#include "records/UnitCadastroSerie.h"
#include "records/UnitCadastroTurmas.h"
#include "records/UnitCadastroTurno.h"
#include "shell/FirstAdministrator.h"
#include "shell/UnitAlterarUsuario.h"
#include "shell/UnitCadastroLogs.h"
#include "shell/UnitCadastroUsuario.h"
#include "shell/UnitRHFreqMenu.h"
#include "shell/UnitTelaEscolas.h"
#include "shell/UnitTelaEscolasRH.h"
#include "shell/UnitTelaRH.h"
#include "shell/UnitTelaVidaEscolar.h"
#include "staff/UnitCadastroFuncionario.h"
#include "staff/UnitCadastroPatrimonio.h"
#include "staff/UnitPesquisaFuncionario.h"
#include "staff/UnitRHFreqCadastro.h"
#include "staff/UnitRHFreqPesquisa.h"

#include <QApplication>

#include <functional>
#include <memory>
#include <vector>

// A signed-in program on a fresh database, able to open any of its windows by name.
class ScreensFixture : public ShellFixture {
protected:
    using Opener = std::function<QWidget*()>;

    void SetUp() override
    {
        ShellFixture::SetUp();
        nivel_acesso = 10;
        addUser(QStringLiteral("ANA"), QStringLiteral("SENHA"), 10);
        m_signIn = signIn(QStringLiteral("ANA"), QStringLiteral("SENHA"));
        m_signIn->hide();
    }

    void TearDown() override
    {
        m_opened.clear();
        m_signIn.reset();
        ShellFixture::TearDown();
    }

    // Every window of the program, by its class name; each opener makes the window anew
    // (the main window is the fixture's own) and keeps it until the test ends.
    std::vector<std::pair<const char*, Opener>> everyWindow()
    {
        return {
            {"TFormPrincipal", [this] { return window.get(); }},
            {"TFrm_login", [this] { return own<TFrm_login>(); }},
            {"TFormPrimeiroAdministrador", [this] { return own<TFormPrimeiroAdministrador>(); }},
            {"TFormTelaEscolas", [this] { return own<TFormTelaEscolas>(); }},
            {"TFormTelaVidaEscolar", [this] { return own<TFormTelaVidaEscolar>(); }},
            {"TFormTelaRH", [this] { return own<TFormTelaRH>(); }},
            {"TFormTelaEscolasRH", [this] { return own<TFormTelaEscolasRH>(); }},
            {"TFormRHFreqMenu", [this] { return own<TFormRHFreqMenu>(); }},
            {"TFormCadastroSerie", [this] { return own<TFormCadastroSerie>(); }},
            {"TFormCadastroTurno", [this] { return own<TFormCadastroTurno>(); }},
            {"TFormCadastroUsuario", [this] { return own<TFormCadastroUsuario>(); }},
            {"TFormAlterarUsuario", [this] { return own<TFormAlterarUsuario>(); }},
            {"TFormCadastroLogs", [this] { return own<TFormCadastroLogs>(); }},
            {"TFormCadastroVagas", [this] { return own<TFormCadastroVagas>(); }},
            {"TFormCadastroEncaminhamento", [this] { return own<TFormCadastroEncaminhamento>(); }},
            {"TFormCadastroEscola", [this] { return own<TFormCadastroEscola>(); }},
            {"TFormCadastroTurmas", [this] { return own<TFormCadastroTurmas>(); }},
            {"TFormCadastroAluno", [this] { return own<TFormCadastroAluno>(); }},
            {"TFormCadastroAlunoAnual", [this] { return own<TFormCadastroAlunoAnual>(); }},
            {"TFormCadastroEnturmacao", [this] { return own<TFormCadastroEnturmacao>(); }},
            {"TFormCadastroPatrimonio", [this] { return own<TFormCadastroPatrimonio>(); }},
            {"TFormCadastroFuncionario", [this] { return own<TFormCadastroFuncionario>(); }},
            {"TFormPesquisaFuncionario", [this] { return own<TFormPesquisaFuncionario>(); }},
            {"TFormRHFreqCadastro", [this] { return own<TFormRHFreqCadastro>(); }},
            {"TFormRHFreqPesquisa", [this] { return own<TFormRHFreqPesquisa>(); }},
            {"TFormCadastroPresidente", [this] { return own<TFormCadastroPresidente>(); }},
            {"TFormCadastroCronogramaEscolar", [this] { return own<TFormCadastroCronogramaEscolar>(); }},
            {"TFormCadastroControleTransporte", [this] { return own<TFormCadastroControleTransporte>(); }},
            {"TFormPesquisaEncaminhamento", [this] { return own<TFormPesquisaEncaminhamento>(); }},
            {"TFormPesquisaEncaminhamentoAvancada",
             [this] {
                 // Opened over the request chains, as its menus open it.
                 for (db::ClientDataSet* chain : {dm->cdsaluno, dm->cdsvagas, dm->cdspresidente})
                     chain->open();
                 return own<TFormPesquisaEncaminhamentoAvancada>();
             }},
            {"TFormWhats", [this] { return own<TFormWhats>(); }},
            {"TFormPesquisaCadastroEscolar", [this] { return own<TFormPesquisaCadastroEscolar>(); }},
            {"PreviewWindow",
             [this] {
                 auto* document = new TRelDeclaracaoVaga(window.get());
                 m_opened.push_back(std::make_unique<report::PreviewWindow>(document->QuickRep1, window.get()));
                 return m_opened.back().get();
             }},
        };
    }

    // Makes one window by its class name.
    QWidget* open(const char* name)
    {
        for (const auto& [known, opener] : everyWindow())
            if (qstrcmp(known, name) == 0)
                return opener();
        ADD_FAILURE() << "no window " << name;
        return nullptr;
    }

    // Opens the window as the program does and lets its layout settle.
    static void show(QWidget* screen)
    {
        screen->show();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

private:
    template <typename Screen>
    QWidget* own()
    {
        m_opened.push_back(std::make_unique<Screen>(window.get()));
        return m_opened.back().get();
    }

    std::unique_ptr<TFrm_login> m_signIn;
    std::vector<std::unique_ptr<QWidget>> m_opened;
};
