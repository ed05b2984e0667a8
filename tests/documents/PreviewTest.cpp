/*
 * Checks that screens and the main window show their documents in previews: lists and checklists
 * in modal previews, and the referral in a modeless preview that is reused. It also checks which
 * window each document is made under. The fixture seeds one request and fixes the clock.
 * titleOfModalPreview queues a zero-delay timer before running the action that blocks, so the
 * timer runs inside the modal loop, reads the title, and closes the preview so the action can
 * return.
 */
#include "documents/DocumentRegistry.h"
#include "documents/U_RelComprovanteCadastro.h"
#include "documents/U_RelDocMatricula.h"
#include "documents/U_RelEncaminhamentoVaga.h"
#include "documents/U_RelPesquisaEncaminhamento.h"
#include "documents/U_RelProcuraVaga.h"
#include "documents/U_RelSemVaga.h"
#include "documents/UnitRelPesquisaVagas.h"
#include "placement/U_pesquisa.h"
#include "placement/UnitCadastroEncaminhamento.h"
#include "placement/UnitCadastroVagas.h"
#include "preview/DocumentPreview.h"
#include "preview/PreviewWindow.h"
#include "shell/UnitPrincipal.h"
#include "tests/fixtures/PdfText.h"
#include "tests/fixtures/ScreenFixture.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

class PreviewTest : public ScreenFixture {
protected:
    void seed() override
    {
        database.execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_ATENDIMENTO) "
                                        "VALUES (1, 'ALICE MARTINS', '2026-12-01')"));
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(9, 0));
    }

    // Runs `open`, which shows a modal preview, and reports the preview's title after
    // closing it.
    static QString titleOfModalPreview(const std::function<void()>& open)
    {
        QString title;
        // The timer fires once the modal loop is running. If the active modal widget is not a
        // PreviewWindow, the title stays empty and the caller's comparison fails.
        QTimer::singleShot(0, [&title] {
            auto* preview = qobject_cast<report::PreviewWindow*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            title = preview->windowTitle();
            EXPECT_EQ(preview->windowState(), Qt::WindowNoState);
            // Rejecting ends the modal loop, so open() returns.
            preview->reject();
        });
        open();
        return title;
    }

    QTemporaryDir folder;
};

TEST_F(PreviewTest, RequestScreenMenuOpensEachDocument)
{
    TFormCadastroEncaminhamento screen;
    screen.show();
    const struct {
        QAction* entry;
        const char* title;
        std::function<QObject*()> instance;
    } cases[] = {
        {screen.DeclaracaoSemvaga1, "Declaracao Sem Vaga", [&] { return screen.findChild<TRelDeclaracaoVaga*>(); }},
        {screen.ListadeEspera1, "Lista de Espera", [&] { return screen.findChild<TRelProcuraVaga*>(); }},
        {screen.ComprovantedeCadastro1, "Comprovante de Cadastro",
         [&] { return screen.findChild<TRelComprovanteCadastro*>(); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(titleOfModalPreview([&] { c.entry->trigger(); }), QString::fromLatin1(c.title));
        ASSERT_NE(c.instance(), nullptr) << c.title;
        // The document is a child of the screen, so it lives as long as the screen.
        EXPECT_EQ(c.instance()->parent(), &screen) << "kept by the request screen";
    }
    EXPECT_FALSE(screen.DeclaracaoInativarSUCEM1->isEnabled());
}

TEST_F(PreviewTest, ReferralPreviewDoesNotBlockAndIsReused)
{
    documents::Registry& registry = documents::Registry::of(*dm);
    // Makes the shared documents that shared() returns by class name.
    registry.makeStartUpDocuments();
    report::ReportForm* startup = registry.shared(QStringLiteral("TRelEncaminhamento"));
    TFormCadastroEncaminhamento screen;
    screen.show();
    screen.EncaminhamentoCompleto1->trigger();
    report::PreviewWindow* preview = documents::modelessPreview(*startup);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(preview->isModal());
    EXPECT_EQ(preview->windowState(), Qt::WindowNoState);
    EXPECT_EQ(preview->findChild<QToolBar*>()->actions().first()->text(), QStringLiteral("Salvar PDF"));

    // "Salvar PDF" writes the request that is current.
    seams.dialogs->savePath = folder.filePath(QStringLiteral("encaminhamento"));
    preview->savePdfAction->trigger();
    // The chosen path is given ".pdf" when the preview saves it.
    const PdfText pdf(seams.dialogs->savePath + QStringLiteral(".pdf"));
    EXPECT_TRUE(pdf.find(QStringLiteral("ALICE MARTINS")));

    screen.EncaminhamentoCompleto1->trigger();
    // A second trigger brings back the same preview and the same shared form, rather than new
    // ones.
    EXPECT_EQ(documents::modelessPreview(*startup), preview);
    EXPECT_EQ(registry.shared(QStringLiteral("TRelEncaminhamento")), startup);

    // A place that cannot be written is said so.
    seams.dialogs->savePath = QStringLiteral("/nonexistent/folder/x.pdf");
    // An unwritable folder makes savePdf return false, and the dialogs seam records an error
    // message.
    EXPECT_FALSE(preview->savePdf());
    EXPECT_TRUE(seams.dialogs->shown.last().kind == QStringLiteral("error"));
}

TEST_F(PreviewTest, ListsFromTheSearchAndTheVacancyRegister)
{
    dm->cdsaluno->open();
    TFormPesquisaEncaminhamento search;
    search.show();
    EXPECT_EQ(titleOfModalPreview([&] { search.bntimprimir->click(); }), QStringLiteral("Relatorio Geral"));
    ASSERT_NE(search.findChild<TRelPesquisaEncaminhamento*>(), nullptr);
    EXPECT_EQ(search.findChild<TRelPesquisaEncaminhamento*>()->parent(), &search);

    TFormCadastroVagas vacancies;
    vacancies.show();
    EXPECT_EQ(titleOfModalPreview([&] { vacancies.bntimprimir->click(); }), QStringLiteral("Relatorio Geral - Vagas"));
    ASSERT_NE(vacancies.findChild<TRelPesquisaVagas*>(), nullptr);
    EXPECT_EQ(vacancies.findChild<TRelPesquisaVagas*>()->parent(), &vacancies);
}

TEST_F(PreviewTest, MainWindowKeepsEachChecklistItMakes)
{
    TFormPrincipal window;
    ASSERT_TRUE(window.RelacaoDocumentos->isEnabled());
    EXPECT_EQ(titleOfModalPreview([&] { window.RelacaoDocumentos->trigger(); }),
              QStringLiteral("SME - RELACAO NECESSARIO PARA MATRICULA"));
    TRelDocMatricula* first = window.findChild<TRelDocMatricula*>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), &window);
    // The result is not checked; this second call is only there to make a second checklist.
    titleOfModalPreview([&] { window.RelacaoDocumentos->trigger(); });
    const QList<TRelDocMatricula*> made = window.findChildren<TRelDocMatricula*>();
    ASSERT_EQ(made.size(), 2) << "kept until the window goes";
    EXPECT_NE(made.last(), first) << "a new one each time";
}

} // namespace
