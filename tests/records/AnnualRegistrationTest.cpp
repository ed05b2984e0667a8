/*
 * Tests the annual school-registration form against a seeded database. It covers numbering and
 * stamping of new rows, the clash check on an inscription number within one base year, and the two
 * totals labels. It also covers the age and CPF checks, deletion with its permission check, PDF
 * output, the search window and the change history. The fixture seeds four registrations, restarts
 * the code sequence, fixes the clock, logs in a level 3 user and shows a fresh, active form for
 * each test. Dialogs, answers to questions and save paths come from the fixture's seams, so each
 * test sets its answers before the click that asks.
 */
#include "data/ChangeHistory.h"
#include "documents/RecordHistoryDocument.h"
#include "records/U_PesquisaCadastroEscolar.h"
#include "records/UnitCadastroAlunoAnual.h"
#include "registers/RecordHistoryWindow.h"
#include "tests/fixtures/PdfText.h"
#include "tests/fixtures/ScreenFixture.h"
#include "widgets/DBGrid.h"

#include "common/AccessLevel.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class AnnualRegistrationTest : public ScreenFixture {
protected:
    void seed() override
    {
        // The rows vary school, inscription number (CONTROLE_INTERNO), base year, user and birth
        // date. Rows 1 and 3 share an inscription number in different base years, and row 4 sits
        // in a base year outside the form's list.
        const char* const rows[] = {
            "1, 'ANA LIMA', 'CMEI GIRASSOL', '12', '2026', 'CLARA', '2019-03-15'",
            "2, 'BRUNO COSTA', 'E.M. CORA CORALINA', '7', '2026', 'CLARA', NULL",
            "3, 'CARLA DIAS', 'CMEI GIRASSOL', '12', '2025', 'CLARA', '2025-12-14'",
            "4, 'DANIEL REIS', 'CMEI GIRASSOL', '30', '2022', 'OUTRO', NULL",
        };
        for (const char* values : rows)
            execute(QStringLiteral("INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO, NOME_ESCOLA, "
                                   "CONTROLE_INTERNO, ANO_BASE, USUARIO, DATA_NASC) VALUES (%1)")
                        .arg(QString::fromUtf8(values)));
        // Restarting the sequence makes new codes predictable: the first new registration is
        // expected to take 81.
        execute("ALTER SEQUENCE GEN_CAD_ESCOLAR_ANUAL_ID RESTART WITH 80");
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        seams.clock->moment = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
        // The delete button reads nivel_acesso; the delete test lowers it to 2 to see the refusal,
        // then raises it back to 3 to delete.
        nivel_acesso = 3;
        addUser(QStringLiteral("LUIZA"), QStringLiteral("SEGREDO"), 3);
        dm->CDSlogin->setParam(QStringLiteral("nome"), QStringLiteral("LUIZA"));
        // A new or edited registration takes its USUARIO from this login dataset, so it is opened
        // for the added user.
        dm->CDSlogin->open();
        screen = std::make_unique<TFormCadastroAlunoAnual>();
        screen->show();
        screen->activateWindow();
        // The focus checks later in the tests need the form to be the active window, so SetUp
        // waits for that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }

    // Joins the view count and the grand total as "view/total", e.g. "4/4" right after opening.
    QString totals() const { return screen->lbl_total_aluno->text() + u'/' + screen->lbl_total->text(); }

    static void pick(QComboBox* box, const QString& text)
    {
        // Setting the index does not raise the activation signal that the form acts on, so the
        // signal is raised by hand with the same text.
        box->setCurrentIndex(box->findText(text));
        box->textActivated(text);
    }

    void goTo(const char* name)
    {
        db::ClientDataSet* rows = dm->cds_cad_escolar_anual;
        // Moves to the row whose NOME_ALUNO matches exactly. With no match the position stays;
        // with duplicates the last one wins, since the loop goes through every row.
        for (int row = 0; row < rows->recordCount(); ++row)
            if (std::get<QString>(rows->valueAt(row, rows->fieldIndex("NOME_ALUNO"))) == QLatin1String(name))
                rows->moveTo(row);
    }

    std::unique_ptr<TFormCadastroAlunoAnual> screen;
};

TEST_F(AnnualRegistrationTest, NewRegistrationIsNumberedDatedAndStamped)
{
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("SME - CADASTRO ALUNOS"));
    EXPECT_TRUE(dm->cdspresidente->isActive());
    EXPECT_TRUE(dm->cds_cad_cronograma_escolar->isActive());
    EXPECT_EQ(screen->dbnome->toolTip(), QStringLiteral("Nome do Aluno"));
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    // The new code is the sequence's next value, not one past the highest seeded code.
    EXPECT_EQ(dm->cds_cad_escolar_anual->asInteger("CODIGO"), 81);
    // The attendance date comes from the seam clock, shown day first.
    EXPECT_EQ(screen->dbdataatendimento->text(), QStringLiteral("14/12/2026"));
    EXPECT_EQ(screen->dbusuario->text(), QStringLiteral("LUIZA"));
    EXPECT_FALSE(screen->dbusuario->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), screen->dbsituacao);
    // The base-year list holds three items, the years before, of and after the clock's year.
    EXPECT_EQ(screen->dbanobase->count(), 3);
    EXPECT_EQ(screen->dbanobase->itemText(0), QStringLiteral("2025"));
    EXPECT_EQ(screen->dbanobase->itemText(2), QStringLiteral("2027"));
    EXPECT_EQ(screen->dbcontrole->count(), 3356);

    // The name is typed with surrounding spaces, accents and lower case; it is stored trimmed,
    // upper-cased and without accents (" érica çanto " gives "ERICA CANTO").
    typeText(screen->dbnome, QStringLiteral(" érica çanto "));
    screen->dbdatanasc->setFocus(Qt::TabFocusReason);
    pick(screen->dbanobase, QStringLiteral("2027"));
    pick(screen->dbcontrole, QStringLiteral("12"));
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts().last(), QStringLiteral("Registro salvo com sucesso!"));
    const QString where = QStringLiteral(" FROM CAD_ESCOLAR_ANUAL WHERE CODIGO = 81");
    EXPECT_EQ(database.text("SELECT NOME_ALUNO" + where), QStringLiteral("ERICA CANTO"));
    EXPECT_EQ(database.text("SELECT CAST(DATA_ATENDIMENTO AS VARCHAR(10))" + where), QStringLiteral("2026-12-14"));
    EXPECT_EQ(database.text("SELECT USUARIO" + where), QStringLiteral("LUIZA"));

    // Altering someone else's registration names the clerk who altered it last.
    goTo("DANIEL REIS");
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    // Editing puts focus on the attendance date, whereas a new row puts it on the status box.
    EXPECT_EQ(QApplication::focusWidget(), screen->dbdataatendimento);
    // Row 4's base year is not in the three-item list, yet it stays the current text, and saving
    // keeps it rather than swapping in a list item.
    EXPECT_EQ(screen->dbanobase->currentText(), QStringLiteral("2022")) << "an older year stays shown";
    // Saving an edit restamps USUARIO with the logged-in user even though another user created the
    // row.
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(database.text(QStringLiteral("SELECT USUARIO FROM CAD_ESCOLAR_ANUAL WHERE CODIGO = 4")),
              QStringLiteral("LUIZA"));
    EXPECT_EQ(database.text(QStringLiteral("SELECT ANO_BASE FROM CAD_ESCOLAR_ANUAL WHERE CODIGO = 4")),
              QStringLiteral("2022"));
}

TEST_F(AnnualRegistrationTest, AnInscriptionNumberTakenThatYearIsAskedAbout)
{
    goTo("BRUNO COSTA");
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    pick(screen->dbcontrole, QStringLiteral("12"));
    // Runs the same save twice, answering no and then yes to the clash question. The first pass
    // leaves the row in edit, so the second can save it.
    for (const bool saveAnyway : {false, true}) {
        seams.dialogs->shown.clear();
        seams.dialogs->answers = {saveAnyway};
        QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
        ASSERT_FALSE(seams.dialogs->shown.isEmpty());
        // The question names the number and the registration already holding it in the same base
        // year, and No is its default.
        EXPECT_EQ(seams.dialogs->shown.first().text,
                  QStringLiteral("Inscrição Nº 12 já usada por ANA LIMA. Salvar assim mesmo?"));
        EXPECT_TRUE(seams.dialogs->shown.first().defaultNo);
        EXPECT_EQ(database.text(QStringLiteral("SELECT CONTROLE_INTERNO FROM CAD_ESCOLAR_ANUAL WHERE CODIGO = 2")),
                  saveAnyway ? QStringLiteral("12") : QStringLiteral("7"));
        // A refused save keeps the row in edit, with focus back on the inscription box. An
        // accepted save stores the number.
        EXPECT_EQ(dm->cds_cad_escolar_anual->isEditing(), !saveAnyway);
        if (!saveAnyway) {
            EXPECT_EQ(QApplication::focusWidget(), screen->dbcontrole);
        }
    }
    // The same number in another base year is no clash.
    goTo("CARLA DIAS");
    // Row 3 carries the same number as row 1 but a different base year, so saving it asks nothing.
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    seams.dialogs->shown.clear();
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"Registro salvo com sucesso!"});
}

TEST_F(AnnualRegistrationTest, TotalsAreRefreshedWhereTheyAre)
{
    EXPECT_EQ(totals(), QStringLiteral("4/4"));
    // Button3 filters by the chosen school, and both labels then count the three matching rows.
    screen->db_escola_5->setCurrentIndex(screen->db_escola_5->findText(QStringLiteral("CMEI GIRASSOL")));
    QTest::mouseClick(screen->Button3, Qt::LeftButton);
    EXPECT_EQ(listed(dm->cds_cad_escolar_anual, "NOME_ALUNO"), (QStringList{"ANA LIMA", "CARLA DIAS", "DANIEL REIS"}));
    EXPECT_EQ(totals(), QStringLiteral("3/3"));

    // A name search replaces the school filter and leaves both totals.
    QTest::keyClicks(screen->Editbusca, QStringLiteral("b"));
    EXPECT_EQ(listed(dm->cds_cad_escolar_anual, "NOME_ALUNO"), QStringList{"BRUNO COSTA"});
    EXPECT_EQ(totals(), QStringLiteral("3/3"));

    // "Filro" reads again: only the grand total follows; a row written elsewhere counts.
    execute("INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO) VALUES (9, 'EVA')");
    // bntfiltrar reloads from the database and clears the search box and the school choice. It
    // updates only the grand total: the row inserted outside the form makes it 5 while the view
    // count stays 3.
    QTest::mouseClick(screen->bntfiltrar, Qt::LeftButton);
    EXPECT_EQ(listed(dm->cds_cad_escolar_anual, "NOME_ALUNO").size(), 5);
    EXPECT_TRUE(screen->Editbusca->text().isEmpty());
    EXPECT_EQ(screen->db_escola_5->currentIndex(), -1);
    EXPECT_EQ(totals(), QStringLiteral("5/3"));

    // "Filtrar" with no school chosen: only the rows without a school.
    QTest::mouseClick(screen->Button3, Qt::LeftButton);
    EXPECT_EQ(listed(dm->cds_cad_escolar_anual, "NOME_ALUNO"), QStringList{"EVA"});
}

TEST_F(AnnualRegistrationTest, AgeCpfAndDeleting)
{
    goTo("ANA LIMA");
    // Age is counted in whole years from DATA_NASC to the seam clock, and the label keeps a
    // trailing space.
    EXPECT_EQ(screen->lb_idade->text(), QStringLiteral("7 Anos "));
    goTo("BRUNO COSTA");
    // A null birth date clears the label without raising a dialog.
    EXPECT_EQ(screen->lb_idade->text(), QString()) << "no birth date, no age and no error box";
    EXPECT_TRUE(seams.dialogs->texts().isEmpty());

    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    // Two CPFs are typed in turn. The first fails the check digits and shows one dialog when the
    // box loses focus; the second passes silently.
    for (const char* typed : {"12345678900", "12345678909"}) {
        seams.dialogs->shown.clear();
        screen->dbcpf->setFocus();
        // The old value is deleted and the cursor put at the start, so the typed digits replace it
        // from the beginning.
        screen->dbcpf->selectAll();
        QTest::keyClick(screen->dbcpf, Qt::Key_Delete);
        screen->dbcpf->setCursorPosition(0);
        QTest::keyClicks(screen->dbcpf, QString::fromLatin1(typed));
        // The check runs on leaving the box, so focus moves on and pending events are processed
        // before the dialogs are read.
        screen->dbnome->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const bool wrong = QLatin1String(typed) == QLatin1String("12345678900");
        EXPECT_EQ(seams.dialogs->texts(), wrong ? QStringList{"CPF INVÁLIDO"} : QStringList()) << typed;
    }
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);

    // No to the delete question: the position stays and nothing is read again.
    execute("INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO) VALUES (9, 'EVA')");
    goTo("CARLA DIAS");
    seams.dialogs->answers = {false};
    QTest::mouseClick(screen->bntexcluir, Qt::LeftButton);
    EXPECT_EQ(dm->cds_cad_escolar_anual->displayText("NOME_ALUNO"), QStringLiteral("CARLA DIAS"));
    EXPECT_EQ(listed(dm->cds_cad_escolar_anual, "NOME_ALUNO").size(), 4);
    nivel_acesso = 2;
    seams.dialogs->shown.clear();
    // At level 2 the delete is refused with a "Sem Permissão" dialog before any question is asked.
    QTest::mouseClick(screen->bntexcluir, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->shown.first().caption, QStringLiteral("Sem Permissão"));
    nivel_acesso = 3;
    seams.dialogs->answers = {true};
    // An accepted delete removes the row from the database and from the view without reloading, so
    // the row inserted outside still does not appear.
    QTest::mouseClick(screen->bntexcluir, Qt::LeftButton);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CAD_ESCOLAR_ANUAL WHERE CODIGO = 3"), 0);
    EXPECT_EQ(listed(dm->cds_cad_escolar_anual, "NOME_ALUNO"), (QStringList{"ANA LIMA", "BRUNO COSTA", "DANIEL REIS"}));
}

TEST_F(AnnualRegistrationTest, TheFormIsSavedStraightToPdf)
{
    goTo("BRUNO COSTA");
    QTemporaryDir folder;
    // The save-dialog seam returns a path without an extension, and the file is written with
    // ".pdf" added.
    seams.dialogs->savePath = folder.filePath(QStringLiteral("ficha"));
    QAction* pdf = screen->MainMenu1->findChild<QAction*>(QStringLiteral("CadastramentoEscolarPDF1"));
    ASSERT_NE(pdf, nullptr);
    pdf->trigger();
    const PdfText printed(seams.dialogs->savePath + QStringLiteral(".pdf"));
    EXPECT_EQ(printed.pages(), 1);
    // The single page shows the name twice.
    EXPECT_EQ(printed.count(QStringLiteral("BRUNO COSTA")), 2) << "the form and the receipt";
    EXPECT_TRUE(printed.find(QStringLiteral("RECIBO DE INSCRIÇÃO DO CANDIDATO")).has_value());

    // Given up: nothing written, nothing said.
    seams.dialogs->shown.clear();
    // An empty save path stands for a dismissed dialog: no file is written, and the dialog seam
    // records one entry with empty text.
    seams.dialogs->savePath.clear();
    pdf->trigger();
    EXPECT_EQ(seams.dialogs->texts(), QStringList{QString()});
}

TEST_F(AnnualRegistrationTest, TheSearchScreensViewStaysOnReturn)
{
    // The search window is modal, so its actions are queued to run inside its own event loop once
    // the click has opened it.
    QTimer::singleShot(0, [] {
        auto* search = qobject_cast<TFormPesquisaCadastroEscolar*>(QApplication::activeModalWidget());
        if (!search) {
            ADD_FAILURE() << "the search screen is not open";
            return;
        }
        // The name typed in the search window filters this form's dataset, and that view stays
        // after the window closes.
        search->edtbuscanome->setText(QStringLiteral("C"));
        search->close();
    });
    QTest::mouseClick(screen->bntpesquisar, Qt::LeftButton);
    EXPECT_EQ(listed(dm->cds_cad_escolar_anual, "NOME_ALUNO"), QStringList{"CARLA DIAS"});
    EXPECT_EQ(totals(), QStringLiteral("4/4")) << "its own totals wait for Filtro";

    // Opened again, it shows every registration and counts them all.
    QTest::mouseClick(screen->bntsair, Qt::LeftButton);
    ASSERT_FALSE(dm->cds_cad_escolar_anual->isActive());
    screen = std::make_unique<TFormCadastroAlunoAnual>();
    screen->show();
    EXPECT_EQ(listed(dm->cds_cad_escolar_anual, "NOME_ALUNO").size(), 4);
    EXPECT_EQ(totals(), QStringLiteral("4/4"));
}

TEST_F(AnnualRegistrationTest, HistoricoShowsWhoChangedTheRegistrationAndPrintsIt)
{
    // Sets the user name and address that the history records for changes made over this
    // connection.
    history::identify(dm->conexao, QStringLiteral("LUIZA"), QStringLiteral("192.168.0.15"));
    goTo("ANA LIMA");
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    screen->dbnome->selectAll();
    QTest::keyClicks(screen->dbnome, QStringLiteral("ANA LIMA SOUZA"));
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    // No pending changes means the edit reached the database, so its history lines have been
    // written.
    ASSERT_EQ(dm->cds_cad_escolar_anual->changeCount(), 0);

    QStringList shown;
    QString subject;
    // Reads the modal history window's subject and every grid row from column 2 on, joining cells
    // with '|', then closes the window so the click returns.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<RecordHistoryWindow*>(QApplication::activeModalWidget());
        if (!window) {
            ADD_FAILURE() << "the history is not open";
            return;
        }
        subject = window->lblregistro->text();
        const QAbstractItemModel* grid = window->dbhistorico->model();
        for (int row = 0; row < grid->rowCount(); ++row) {
            QStringList cells;
            for (int column = 2; column < grid->columnCount(); ++column)
                cells << grid->index(row, column).data().toString();
            shown << cells.join(u'|');
        }
        window->close();
    });
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("bnthistorico")), Qt::LeftButton);
    EXPECT_EQ(subject, QStringLiteral("Cadastro escolar nº 1: ANA LIMA SOUZA"));
    // The edit's two field changes plus the row's insertion.
    ASSERT_GE(shown.size(), 3);
    EXPECT_TRUE(shown.last().contains(QStringLiteral("|inclusão|"))) << "the seeded row, last";
    // The embedded engine's connection: its database login, and no address seen by a server.
    EXPECT_EQ(shown.mid(0, 2), (QStringList{"LUIZA|SYSDBA|192.168.0.15||alteração|NOME_ALUNO|ANA LIMA|ANA LIMA SOUZA",
                                            "LUIZA|SYSDBA|192.168.0.15||alteração|USUARIO|CLARA|LUIZA"}));

    // Printed: the same lines under the record's name.
    std::unique_ptr<db::ClientDataSet> rows(history::openRecordHistory(dm->conexao, QStringLiteral("CAD_ESCOLAR_ANUAL"),
                                                                       QStringLiteral("1"), nullptr));
    // The report is built straight from the history dataset for table and key, under the same
    // subject. The PDF must hold its title, subject, field names and old and new values.
    const TRelHistorico document(rows.get(), QStringLiteral("Cadastro escolar nº 1: ANA LIMA SOUZA"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("historico.pdf"));
    ASSERT_TRUE(document.writePdf(path));
    const PdfText printed(path);
    for (const char* text : {"HISTÓRICO DE ALTERAÇÕES", "ANA LIMA SOUZA", "NOME_ALUNO", "USUARIO", "CLARA", "LUIZA"})
        EXPECT_TRUE(printed.find(QString::fromUtf8(text)).has_value()) << text;
}

TEST_F(AnnualRegistrationTest, ARegistrationWithAKnownCpfIsAskedAbout)
{
    // What the other record leaves blank leaves no gap in the question.
    const struct {
        const char* situation;
        const char* asked;
        bool saveAnyway;
    } cases[] = {
        {"'ATIVO'", "Possível duplicidade: ANA LIMA (1, 03/02/2026, ATIVO). Salvar assim mesmo?", false},
        {"NULL", "Possível duplicidade: ANA LIMA (1, 03/02/2026). Salvar assim mesmo?", false},
        {"'ATIVO'", "Possível duplicidade: ANA LIMA (1, 03/02/2026, ATIVO). Salvar assim mesmo?", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        execute(QStringLiteral("UPDATE CAD_ESCOLAR_ANUAL SET CPF = '123.456.789-09', DATA_ATENDIMENTO = '2026-02-03', "
                               "SITUACAO = %1 WHERE CODIGO = 1")
                    .arg(QLatin1String(c.situation)));
        // The update ran outside the form, so the dataset is refreshed to see it.
        dm->cds_cad_escolar_anual->refresh();
        QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
        typeText(screen->dbnome, QStringLiteral("OUTRO NOME"));
        auto* cpf = screen->findChild<ui::DBEdit*>(QStringLiteral("dbcpf"));
        ASSERT_NE(cpf, nullptr);
        cpf->setFocus();
        QTest::keyClicks(cpf, QStringLiteral("12345678909"));
        seams.dialogs->shown.clear();
        seams.dialogs->answers = {c.saveAnyway};
        QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
        ASSERT_FALSE(seams.dialogs->shown.isEmpty());
        EXPECT_EQ(seams.dialogs->shown.first().text, QString::fromUtf8(c.asked));
        EXPECT_EQ(database.scalar("SELECT COUNT(*) FROM CAD_ESCOLAR_ANUAL WHERE CPF = '123.456.789-09'"),
                  c.saveAnyway ? 2 : 1);
        // A refused save leaves the new row in edit; cancelling it lets the next case start a
        // fresh one.
        if (!c.saveAnyway)
            QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
    }
}

} // namespace
