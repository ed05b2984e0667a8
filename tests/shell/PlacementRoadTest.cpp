// A family's request for a school place, the whole way a clerk takes it: sign in, the
// school-life sector, the request screen, a new request with its vacancy, and saving.

#include "tests/fixtures/ShellFixture.h"

#include "placement/UnitCadastroEncaminhamento.h"
#include "placement/VacancyPanel.h"
#include "shell/UnitTelaVidaEscolar.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/PictureButton.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace {

// Adds to the signed-out shell two vacancy rows, a fixed clock moment and a level-3 clerk, so one
// road through several modal screens can be checked against known database values.
class PlacementRoadTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Both rows share school and grade and differ in shift and count (3 morning, 6 afternoon).
        // Picking a shift must therefore leave exactly one grid row, and the untouched morning row
        // is checked at the end.
        database.execute(QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA, SERIE, TURNO, QTD_VAGAS, Q_MAT_1) "
                                        "VALUES (1, 'CMEI GIRASSOL', 'MATERNAL II', 'MATUTINO', 3, 20)"));
        database.execute(QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA, SERIE, TURNO, QTD_VAGAS, Q_MAT_1) "
                                        "VALUES (2, 'CMEI GIRASSOL', 'MATERNAL II', 'VESPERTINO', 6, 20)"));
        // The screen's time box must show 09:41:07, and the saved dates and time come from this
        // moment.
        seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(9, 41, 7));
        // Must follow the base SetUp, which creates the data module whose connection addUser
        // writes through.
        addUser(QStringLiteral("CLARA"), QStringLiteral("segredo"), 3);
    }

    // setCurrentIndex does not emit textActivated, which Qt sends only for a user's choice. The
    // signal is emitted by hand so the screen reacts as to a clerk's pick.
    static void pick(QComboBox* box, const QString& text)
    {
        box->setCurrentIndex(box->findText(text));
        box->textActivated(text);
    }

    // Focusing with the Tab reason first lets the box's focus-in handling run before the keys
    // arrive.
    static void typeInto(ui::DBEdit* box, const QString& text)
    {
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, text);
    }

    // The clerk's work on the request screen, from "Novo" to "Salvar".
    void registerRequest(TFormCadastroEncaminhamento* screen)
    {
        // The request screen is modal. It must be the active window before key and focus events
        // are sent, or the focus checks below fail.
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
        seams.dialogs->shown.clear(); // the greeting of the sign-in
        QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
        // The code of the new row is read right after Novo; the saved row is looked up by it at
        // the end.
        id = DM->cdsaluno->asInteger(QStringLiteral("CODIGO"));
        EXPECT_EQ(screen->dbusuario->text(), QStringLiteral("CLARA"));
        EXPECT_EQ(screen->dbhoraedit->text(), QStringLiteral("09:41:07"));

        // Typed in lowercase; the stored name is uppercase.
        QTest::keyClicks(screen->dbnome, QStringLiteral("luiza ferreira"));
        // Day, month and year without separators; stored as 2024-05-02.
        typeInto(screen->dbdatanasc, QStringLiteral("02052024"));
        typeInto(screen->dbmae, QStringLiteral("Joana Ferreira"));
        typeInto(screen->dbcontato1, QStringLiteral("62991234567"));

        // A CPF with wrong check digits is refused on leaving the box, then corrected.
        typeInto(screen->dbcpf, QStringLiteral("52998224700"));
        // Moving focus to the NIS box triggers the CPF check on leaving. processEvents lets the
        // focus-out handling and its box run.
        screen->dbnis->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(seams.dialogs->texts(), QStringList{"CPF INVÁLIDO"});
        // Focus is put back on the CPF box. The age label is already filled from the birth date:
        // 2024-05-02 to 2026-12-13 is 2 whole years.
        EXPECT_EQ(QApplication::focusWidget(), screen->dbcpf);
        EXPECT_EQ(screen->lb_idade->text(), QStringLiteral("2 Anos "));
        // The refused number is removed and the cursor set to the start, so the new digits begin
        // at the first position.
        screen->dbcpf->selectAll();
        QTest::keyClick(screen->dbcpf, Qt::Key_Delete);
        screen->dbcpf->setCursorPosition(0);
        QTest::keyClicks(screen->dbcpf, QStringLiteral("52998224725"));
        screen->dbnis->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Still a single box: the corrected CPF raises no message.
        EXPECT_EQ(seams.dialogs->texts().size(), 1);

        // School, grade and shift bring up exactly their vacancy row.
        pick(screen->db_look_escola, QStringLiteral("CMEI GIRASSOL"));
        pick(screen->db_look_serie, QStringLiteral("MATERNAL II"));
        pick(screen->db_look_turno, QStringLiteral("VESPERTINO"));
        // Filled by the three picks. Column 0 holds the count and column 2 the shift.
        ui::DataGridModel* vacancies = screen->vacancies->db_vagas->gridModel();
        ASSERT_EQ(vacancies->rowCount(), 1);
        EXPECT_EQ(vacancies->index(0, 0).data().toString(), QStringLiteral("6"));
        EXPECT_EQ(vacancies->index(0, 2).data().toString(), QStringLiteral("VESPERTINO"));

        // The clerk takes a place: 5 over the count, and on to the next column.
        screen->vacancies->db_vagas->setFocus();
        // Typing "5" in the count cell replaces 6. Tab leaves the editor, which writes the new
        // count straight to VAGAS before the request is saved.
        screen->vacancies->db_vagas->setCurrentIndex(vacancies->index(0, 0));
        QTest::keyClicks(screen->vacancies->db_vagas, QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(database.scalar(QStringLiteral("SELECT QTD_VAGAS FROM VAGAS WHERE VAGA_CODIGO = 2")), 5);

        pick(screen->dbstatus, QStringLiteral("ENCAMINHADO"));
        QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
        EXPECT_EQ(seams.dialogs->texts().last(), QStringLiteral("Registro salvo com sucesso!"));
    }

    qint64 id = 0;
};

// The sector screen and the request screen each block in a modal loop. Each next step is therefore
// queued with a zero-delay timer before the call that opens the screen, and runs inside that
// screen's loop.
TEST_F(PlacementRoadTest, FromSignInToASavedReferral)
{
    window->show();
    signIn(QStringLiteral("CLARA"), QStringLiteral("segredo"));
    ASSERT_TRUE(window->SetorVidaEscolar->isEnabled());

    bool reachedRequests = false;
    QTimer::singleShot(0, [this, &reachedRequests] {
        // If the sector screen is missing, the failure is recorded and the queued steps stop.
        // reachedRequests stays false, so the ASSERT below ends the test.
        auto* sector = qobject_cast<TFormTelaVidaEscolar*>(QApplication::activeModalWidget());
        if (!sector) {
            ADD_FAILURE() << "the sector screen did not open";
            return;
        }
        QTimer::singleShot(0, [this, &reachedRequests] {
            auto* screen = qobject_cast<TFormCadastroEncaminhamento*>(QApplication::activeModalWidget());
            if (!screen) {
                ADD_FAILURE() << "the request screen did not open";
                return;
            }
            reachedRequests = true;
            registerRequest(screen);
            // Cancelar is pressed only if the data set is not back in Browse, so Sair then meets
            // no open edit.
            if (DM->cdsaluno->state() != db::ClientDataSet::State::Browse)
                QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
            QTest::mouseClick(screen->bntsair, Qt::LeftButton);
        });
        // img1 opens the request screen modally and returns once the inner steps close it.
        // closeThroughSair is used because a plain close is refused on this sector screen.
        QTest::mouseClick(sector->findChild<QToolButton*>(QStringLiteral("img1")), Qt::LeftButton);
        sector->closeThroughSair();
    });
    window->SetorVidaEscolar->trigger();
    ASSERT_TRUE(reachedRequests);
    EXPECT_TRUE(window->findChildren<TFormCadastroEncaminhamento*>().isEmpty()) << "destroyed when it closed";

    // The row is found by the code noted after Novo.
    const QString row = QStringLiteral(" FROM ENCAMINHAMENTO WHERE CODIGO = %1").arg(id);
    const struct {
        const char* column;
        const char* stored;
    } expected[] = {
        {"NOME_ALUNO", "LUIZA FERREIRA"},
        {"CAST(DATA_NASC AS VARCHAR(10))", "2024-05-02"},
        {"RESPONSAVEL_1", "JOANA FERREIRA"},
        {"CONTATO_1", "(62)99123-4567"},
        {"CPF", "529.982.247-25"},
        {"NOME_ESCOLAS", "CMEI GIRASSOL"},
        {"NOMES_SERIES", "MATERNAL II"},
        {"NOMES_TURNOS", "VESPERTINO"},
        {"STATUS", "ENCAMINHADO"},
        {"USUARIO", "CLARA"},
        {"CAST(DATA_ATENDIMENTO AS VARCHAR(10))", "2026-12-13"},
        {"CAST(DATA_ED AS VARCHAR(10))", "2026-12-13"},
        {"SUBSTRING(CAST(HORA_ED AS VARCHAR(13)) FROM 1 FOR 8)", "09:41:07"},
    };
    // Each column is read on its own. The casts turn dates and time into text, and SUBSTRING keeps
    // the first 8 characters of the time, dropping fractions. The expected texts show the screen's
    // forms: names uppercased, phone and CPF punctuated.
    for (const auto& e : expected)
        EXPECT_EQ(database.text(QStringLiteral("SELECT ") + QString::fromLatin1(e.column) + row),
                  QString::fromUtf8(e.stored))
            << e.column;
    // The morning row keeps its count of 3: only the row the clerk edited changed.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT QTD_VAGAS FROM VAGAS WHERE VAGA_CODIGO = 1")), 3);
}

} // namespace
