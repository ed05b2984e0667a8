/*
 * Drives the transport-authorisation register screen against a seeded database: three
 * authorisations, one chair record, and the chair's sequence restarted at 20. Each test opens the
 * screen with the clock fixed at 9:00 on 14 Dec 2026. It then clicks and types through QTest and
 * checks the dataset's state, the columns as stored, and the dialog texts that the fixture's seams
 * record. Between them, the tests cover numbering and cleaning of a new row, editing, the fixed
 * lists, deleting under a search, closing, and printing.
 */
#include "admin/UnitCadastroControleTransporte.h"
#include "tests/fixtures/ScreenFixture.h"

#include "documents/UnitRelAutorizacaoTransporte.h"
#include "preview/PreviewWindow.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class TransportAuthorisationTest : public ScreenFixture {
protected:
    void seed() override
    {
        for (const char* values : {"5, 'ANA LIMA', 'E.M. CORA CORALINA', 'PRACA CENTRAL', 'JOSE', '2025-05-02'",
                                   "6, 'BRUNO COSTA', 'CMEI GIRASSOL', 'RUA DO PORTO', 'PAULO', '2025-06-10'",
                                   "7, 'BRUNA DIAS', 'E.M. VILA NOVA', 'PONTE VELHA', 'MARCOS', '2025-07-20'"})
            execute(QStringLiteral("INSERT INTO C_TRANSPORTE (ID, NOME_ALUNO, ESCOLA, LOCAL_EMBARQUE, NOME_MONITOR, "
                                   "DATA_HOJE) VALUES (%1)")
                        .arg(QString::fromUtf8(values)));
        execute("INSERT INTO PRESIDENTE (CODIGO_PRESIDENTE, NOME_PRESIDENTE, RESP_TRANSPORTE) "
                "VALUES (1, 'SOFIA GOMES', 'CARLOS ALBERTO')");
        // New authorisations are numbered from this sequence, so the expected ids below follow
        // from this restart.
        execute("ALTER SEQUENCE GEN_PRESIDENTE_ID RESTART WITH 20");
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The fixed moment is what a new authorisation's date is checked against.
        seams.clock->moment = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
        screen = open();
    }

    std::unique_ptr<TFormCadastroControleTransporte> open()
    {
        auto made = std::make_unique<TFormCadastroControleTransporte>();
        made->show();
        made->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(made.get()));
        return made;
    }

    // Leaves a box as Tab does, which runs its clean-up.
    void leave(QWidget* box)
    {
        // Focus must move to some other box for the left one to run its clean-up. The two boxes
        // used here stand in for each other, so neither is ever moved onto itself.
        QWidget* next = box == screen->dbdn ? screen->dbrespcontato : screen->dbdn;
        next->setFocus(Qt::TabFocusReason);
    }

    QString stored(const char* column, qint64 id) const
    {
        // The column is pasted into the query as given, so it can also be an expression such as a
        // CAST.
        return database.text(
            QStringLiteral("SELECT %1 FROM C_TRANSPORTE WHERE ID = %2").arg(QString::fromLatin1(column)).arg(id));
    }

    std::unique_ptr<TFormCadastroControleTransporte> screen;
};

TEST_F(TransportAuthorisationTest, NewAuthorisationIsDatedTodayNumberedFromTheChairsSequenceAndCleaned)
{
    db::ClientDataSet* rows = dm->cds_controle_transp;
    EXPECT_TRUE(dm->cdspresidente->isActive()) << "the document prints the chair's record";
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    // The first new row takes 21 from the chair's sequence. Cancelling does not hand the number
    // back.
    EXPECT_EQ(rows->asInteger(QStringLiteral("ID")), 21);
    QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
    // A chair registered meanwhile takes the next number: the authorisations skip it.
    execute("INSERT INTO PRESIDENTE (CODIGO_PRESIDENTE, NOME_PRESIDENTE) VALUES (NEXT VALUE FOR GEN_PRESIDENTE_ID, "
            "'BEATRIZ')");
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    const qint64 id = rows->asInteger(QStringLiteral("ID"));
    // The chair inserted in between took 22, so the next new row gets 23.
    EXPECT_EQ(id, 23);
    EXPECT_EQ(screen->dbdata->text(), QStringLiteral("14/12/2026"));
    EXPECT_EQ(QApplication::focusWidget(), screen->dbaluno);

    // Blanks alone are no name.
    QTest::keyClicks(screen->dbaluno, QStringLiteral("   "));
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    // A name of only blanks is refused with this message, and focus goes back to the name box with
    // the row still being edited.
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"O campo nome é obrigatório"});
    EXPECT_EQ(QApplication::focusWidget(), screen->dbaluno);
    EXPECT_TRUE(rows->isEditing());

    const struct {
        ui::DBEdit* box;
        const char* column;
        const char* typed;
        const char* kept;
    } names[] = {
        {screen->dbaluno, "NOME_ALUNO", "  joão conceição  ", "JOAO CONCEICAO"},
        {screen->dbresponsavel, "RESPONSAVEL_1", " márcia gonçalves", "MARCIA GONCALVES"},
        {screen->dbembarque, "LOCAL_EMBARQUE", "praça são joão  ", "PRACA SAO JOAO"},
        {screen->dbmonitor, "NOME_MONITOR", "  estêvão  ", "ESTEVAO"},
    };
    // Each name is typed with accents and stray blanks. On leaving the box, it must read back
    // trimmed, in upper case and without accents, and be stored that way.
    for (const auto& name : names) {
        name.box->setFocus();
        name.box->selectAll();
        typeText(name.box, QString::fromUtf8(name.typed));
        leave(name.box);
        EXPECT_EQ(name.box->text(), QString::fromUtf8(name.kept)) << name.column;
    }
    screen->dbmonitorcontato->setFocus();
    QTest::keyClicks(screen->dbmonitorcontato, QStringLiteral("31988887777"));
    // Earlier messages are cleared so that only the save's message is compared.
    seams.dialogs->shown.clear();
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"Registro salvo com sucesso!"});
    for (const auto& name : names)
        EXPECT_EQ(stored(name.column, id), QString::fromUtf8(name.kept)) << name.column;
    EXPECT_EQ(stored("CAST(DATA_HOJE AS VARCHAR(10))", id), QStringLiteral("2026-12-14"));
    // The eleven digits typed are stored with the area code in brackets and a hyphen before the
    // last four.
    EXPECT_EQ(stored("CONTATO_MONITOR", id), QStringLiteral("(31)98888-7777"));
    EXPECT_EQ(stored("USUARIO", id), QString());
}

TEST_F(TransportAuthorisationTest, AlterarKeepsTheAuthorisationsDate)
{
    ASSERT_TRUE(dm->cds_controle_transp->locate(QStringLiteral("ID"), qint64(6)));
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), screen->dbaluno);
    // Editing shows the row's own date, 10/06/2025, rather than the clock's 14/12/2026, and saving
    // keeps it.
    EXPECT_EQ(screen->dbdata->text(), QStringLiteral("10/06/2025"));
    QTest::keyClick(screen->dbaluno, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen->dbdn) << "Enter moves on";
    screen->db_look_turno->setFocus();
    QTest::keyClick(screen->db_look_turno, Qt::Key_Down);
    QTest::keyClick(screen->db_look_turno, Qt::Key_Down);
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(stored("TURNO", 6), QStringLiteral("VESPERTINO"));
    EXPECT_EQ(stored("CAST(DATA_HOJE AS VARCHAR(10))", 6), QStringLiteral("2025-06-10"));
}

TEST_F(TransportAuthorisationTest, ListsOfferOnlyTheirItemsOnTheButtonFace)
{
    const struct {
        ui::DBComboBox* list;
        int count;
        const char* first;
        const char* last;
    } cases[] = {
        {screen->dbstatus, 3, "AGUARDANDO", "INATIVO"},
        {screen->db_look_escola, 32, "CMEI ALEGRIA DE VIVER", "OUTRO(A)S"},
        {screen->db_look_turno, 4, "MATUTINO", "INTEGRAL"},
        {screen->db_look_serie, 19, "MATERNAL I", "EJA"},
    };
    for (const auto& c : cases) {
        const QString name = c.list->objectName();
        // Each list must refuse typed text, hold exactly the given number of items between the
        // named first and last, and paint both the box and its popup in the button colour.
        EXPECT_FALSE(c.list->isEditable()) << qPrintable(name);
        EXPECT_EQ(c.list->count(), c.count) << qPrintable(name);
        EXPECT_EQ(c.list->itemText(0), QString::fromUtf8(c.first)) << qPrintable(name);
        EXPECT_EQ(c.list->itemText(c.list->count() - 1), QString::fromUtf8(c.last)) << qPrintable(name);
        const QColor buttonFace = c.list->palette().color(QPalette::Button);
        EXPECT_EQ(c.list->palette().color(QPalette::Base), buttonFace) << qPrintable(name);
        EXPECT_EQ(c.list->view()->palette().color(QPalette::Base), buttonFace) << qPrintable(name);
    }
}

TEST_F(TransportAuthorisationTest, DeleteAppliesPendingChangesAndKeepsTheSearchAndTheRow)
{
    db::ClientDataSet* rows = dm->cds_controle_transp;
    QTest::keyClicks(screen->Editbusca, QStringLiteral("bru"));
    // The text "bru" matches two of the three seeded names, and the filtered rows put BRUNO COSTA
    // last.
    ASSERT_EQ(rows->recordCount(), 2);
    rows->last();
    ASSERT_EQ(rows->asString(QStringLiteral("NOME_ALUNO")), QStringLiteral("BRUNO COSTA"));
    // A change the database has not stored yet, as a refused write-back leaves it.
    rows->edit();
    rows->setValue(QStringLiteral("NOME_MONITOR"), QStringLiteral("PEDRO"));
    rows->post();

    // Answering no to the question still applies the pending change: PEDRO is stored and no change
    // is left, while the search and the current row stay.
    seams.dialogs->answers = {false};
    QTest::mouseClick(screen->bntexcluir, Qt::LeftButton);
    ASSERT_EQ(seams.dialogs->shown.size(), 1);
    EXPECT_EQ(seams.dialogs->shown[0].caption, QStringLiteral("Excluir Cadastro"));
    EXPECT_EQ(seams.dialogs->shown[0].text, QStringLiteral("Deseja Excluir o cadastro?"));
    EXPECT_EQ(stored("NOME_MONITOR", 6), QStringLiteral("PEDRO"));
    EXPECT_EQ(rows->changeCount(), 0);
    EXPECT_EQ(rows->recordCount(), 2);
    EXPECT_EQ(rows->asString(QStringLiteral("NOME_ALUNO")), QStringLiteral("BRUNO COSTA"));

    seams.dialogs->answers = {true};
    QTest::mouseClick(screen->bntexcluir, Qt::LeftButton);
    // Answering yes removes row 6 from the table, and the search still stands with only BRUNA DIAS
    // left.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM C_TRANSPORTE WHERE ID = 6"), 0);
    EXPECT_EQ(rows->recordCount(), 1) << "the search still stands";
    EXPECT_EQ(rows->asString(QStringLiteral("NOME_ALUNO")), QStringLiteral("BRUNA DIAS"));
}

TEST_F(TransportAuthorisationTest, ClosingLeavesTheRowsOpenWithoutTheSearch)
{
    db::ClientDataSet* rows = dm->cds_controle_transp;
    QTest::keyClicks(screen->Editbusca, QStringLiteral("ZZ"));
    EXPECT_EQ(rows->recordCount(), 0);
    screen->close();
    // The window's own close is refused, so only the Sair button shuts the screen.
    EXPECT_TRUE(screen->isVisible()) << "the close box is locked";
    QTest::mouseClick(screen->bntsair, Qt::LeftButton);
    EXPECT_FALSE(screen->isVisible());
    screen.reset();
    EXPECT_TRUE(rows->isActive());
    EXPECT_TRUE(dm->cdspresidente->isActive());
    // After the screen is destroyed, the rows are still open and all three show again, so the
    // search was lifted on the way out.
    EXPECT_EQ(rows->recordCount(), 3);

    // The next opening shows the rows as they stand, without reading the table again.
    execute("INSERT INTO C_TRANSPORTE (ID, NOME_ALUNO) VALUES (30, 'CARLA')");
    screen = open();
    EXPECT_TRUE(screen->Editbusca->text().isEmpty());
    // The row inserted while the screen was closed does not appear, because the rows were not read
    // again.
    EXPECT_EQ(rows->recordCount(), 3);
}

TEST_F(TransportAuthorisationTest, EachPrintMakesADocumentThatTheScreenKeeps)
{
    QStringList titles;
    auto closePreview = [&titles] {
        // The preview is modal, so a zero timer queued before the click closes it once it is up,
        // recording its title so the click can return.
        QTimer::singleShot(0, [&titles] {
            auto* preview = qobject_cast<report::PreviewWindow*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            titles << preview->windowTitle();
            preview->reject();
        });
    };
    EXPECT_EQ(screen->bntimprimir->toolTip(), QStringLiteral("Imprimir Relatorio"));
    closePreview();
    QTest::mouseClick(screen->bntimprimir, Qt::LeftButton);
    // Also while a row is being typed.
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    EXPECT_TRUE(screen->bntimprimir->isEnabled());
    closePreview();
    screen->Autorizacao1->trigger();
    QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
    EXPECT_EQ(titles, QStringList({"Autorizacao Transporte", "Autorizacao Transporte"}));
    // Each print, from the button and from the menu action while a new row is typed, leaves its
    // own document as a child of the screen.
    EXPECT_EQ(screen->findChildren<TRelAutorizacaoTransporte*>().size(), 2);
}

} // namespace
