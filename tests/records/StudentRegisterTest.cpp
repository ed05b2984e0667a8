/*
 * Drives the general student register screen against ALUNOS_GERAL through its buttons, boxes and
 * scripted dialogs. The fixture seeds three students, restarts the ID sequence, fixes the clock
 * and sets the access level to 3 before opening a fresh screen; open() can be called again to
 * reopen after closing. The tests cover how typed text is cleaned when a box is left, the age
 * shown from the birth date, fixed lists and a key jump, and loading and refusing photos. They
 * also cover search boxes that replace one another's filter, delete rights by access level, and
 * the question asked about a possible duplicate.
 */
#include "records/UnitCadastroAluno.h"
#include "tests/fixtures/ScreenFixture.h"

#include "common/AccessLevel.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBImage.h"
#include "widgets/MaskedEdit.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class StudentRegisterTest : public ScreenFixture {
protected:
    void seed() override
    {
        // Student 1 has a birth date, a phone and a note; student 2 has neither birth date nor
        // note; student 3 has no phone and a lower-case note. This lets each search below tell
        // them apart.
        for (const char* values : {"1, 'ANA LIMA', 'ROSA LIMA', '(11)91234-5678', '2019-03-15', 'Laudo medico'",
                                   "2, 'BRUNO COSTA', 'ROSA COSTA', '(11)98888-7777', NULL, NULL",
                                   "3, 'CARLA DIAS', 'MARTA DIAS', NULL, '2025-12-14', 'laudo pendente'"})
            execute(QStringLiteral("INSERT INTO ALUNOS_GERAL (ID, NOME, MAE, TELEFONE_ALUNO, DN, OBS) VALUES (%1)")
                        .arg(QString::fromUtf8(values)));
        // Restarted at 50 so the new record's ID is predictable; the first test expects 51.
        execute("ALTER SEQUENCE GEN_ALUNOS_GERAL_ID RESTART WITH 50");
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A fixed clock makes the age shown from the birth date reproducible.
        seams.clock->moment = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
        // Level 3 may delete; the delete test lowers it to 2 to see the refusal.
        nivel_acesso = 3;
        open();
    }

    void open()
    {
        screen = std::make_unique<TFormCadastroAluno>();
        screen->show();
        screen->activateWindow();
        // Focus checks depend on an active window. If the window never becomes active, the
        // assertion ends only open().
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }

    std::unique_ptr<TFormCadastroAluno> screen;
};

TEST_F(StudentRegisterTest, NewStudentIsCleanedOnLeavingItsBoxesAndSaved)
{
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("CADASTRO GERAL DE ALUNOS"));
    // On opening, the search box has the focus, and the photo button stays off until a record is
    // being entered.
    EXPECT_EQ(QApplication::focusWidget(), screen->Editbusca);
    EXPECT_FALSE(screen->bntfoto->isEnabled());
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    // The new record takes the next sequence value, 51.
    EXPECT_EQ(dm->cds_aluno_geral->asInteger("ID"), 51);
    EXPECT_EQ(QApplication::focusWidget(), screen->dbnome);
    EXPECT_TRUE(screen->bntfoto->isEnabled());

    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    // Saving with no name is refused with this one message.
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"O campo nome é obrigatório"});

    // Typed letters become capitals, so the accented ones are É and Ç when the box is left.
    typeText(screen->dbnome, QStringLiteral("  josé conceição  "));
    auto* street = control<ui::DBEdit>("dbendereco");
    street->setFocus(Qt::TabFocusReason);
    // Leaving the box trims the spaces, upper-cases the text and drops the accents.
    EXPECT_EQ(screen->dbnome->text(), QStringLiteral("JOSE CONCEICAO"));
    typeText(street, QStringLiteral(" rua são joão "));
    auto* mother = control<ui::DBEdit>("dbmae");
    screen->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    typeText(mother, QStringLiteral("ÂNGELA"));
    // Not marked for the clean-up: kept as typed.
    QTest::keyClicks(control<ui::DBEdit>("dbmaergorgao"), QStringLiteral(" SSP "));

    // The age follows the birth date as soon as it is left, before saving.
    screen->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
    // Against the fixed clock, 14/12/2025 is 365 days back and shows 0 years; one day earlier, at
    // 366 days, it shows 1.
    retype(screen->dbdatanasc, QStringLiteral("14122025"));
    street->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(screen->lb_idade->text(), QStringLiteral("0 Anos ")) << "365 days";
    retype(screen->dbdatanasc, QStringLiteral("13122025"));
    street->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(screen->lb_idade->text(), QStringLiteral("1 Anos ")) << "366 days";

    // Earlier messages are cleared so that only the save's outcome is compared.
    seams.dialogs->shown.clear();
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"Registro salvo com sucesso!"});
    const QString where = QStringLiteral(" FROM ALUNOS_GERAL WHERE ID = 51");
    EXPECT_EQ(database.text("SELECT NOME" + where), QStringLiteral("JOSE CONCEICAO"));
    EXPECT_EQ(database.text("SELECT ENDERECO" + where), QStringLiteral("RUA SAO JOAO"));
    EXPECT_EQ(database.text("SELECT MAE" + where), QStringLiteral("ANGELA"));
    // This box is not cleaned, so its spaces are stored as typed.
    EXPECT_EQ(database.text("SELECT MAE_ORG_EPEDI_RG" + where), QStringLiteral(" SSP "));
    // Only the second date typed reaches the table.
    EXPECT_EQ(database.text("SELECT CAST(DN AS VARCHAR(10))" + where), QStringLiteral("2025-12-13"));
    // After saving, the photo button turns off again, as in browsing.
    EXPECT_FALSE(screen->bntfoto->isEnabled());
}

TEST_F(StudentRegisterTest, FixedListsAndTheJumpAfterTheContact)
{
    auto* uf = control<ui::DBComboBox>("dbcidadeuf");
    // The state box lists all 27 codes in a fixed order, from AC to TO, and can't be typed into.
    // The race and civil-status boxes accept typed text; the sex box does not.
    EXPECT_EQ(uf->count(), 27);
    EXPECT_EQ(uf->itemText(0), QStringLiteral("AC"));
    EXPECT_EQ(uf->itemText(26), QStringLiteral("TO"));
    EXPECT_FALSE(uf->isEditable());
    EXPECT_TRUE(control<ui::DBComboBox>("dbraca")->isEditable());
    EXPECT_TRUE(control<ui::DBComboBox>("dbcivil")->isEditable());
    EXPECT_FALSE(control<ui::DBComboBox>("dbsexo")->isEditable());

    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    screen->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    screen->dbalunocontato->setFocus();
    // Return in the contact box moves to the first tab and puts the focus on the birth date;
    // processEvents lets a queued move happen before the checks.
    QTest::keyClick(screen->dbalunocontato, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(screen->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), screen->dbdatanasc);
    QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
}

TEST_F(StudentRegisterTest, PhotoIsStoredAsReadAndOnlyOnSave)
{
    // Three files are made: a real 8x8 PNG whose bytes must come back unchanged, a text file, and
    // a file one byte over 16 MB.
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("foto.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString notAPicture = folder.filePath(QStringLiteral("notas.txt"));
    QFile text(notAPicture);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("nao e uma foto");
    text.close();
    const QString huge = folder.filePath(QStringLiteral("grande.jpg"));
    QFile big(huge);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(16 * 1024 * 1024 + 1));
    big.close();
    // Reads the stored photo size for student 1, or 0 when there is none.
    const auto photo = [this] {
        return database.scalar(QStringLiteral("SELECT COALESCE(OCTET_LENGTH(FOTO), 0) FROM ALUNOS_GERAL WHERE ID = 1"));
    };

    // Loaded, then thrown away by "Cancela".
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    seams.dialogs->picturePath = picture;
    // The scripted dialog answers the file prompt with picturePath.
    QTest::mouseClick(screen->bntfoto, Qt::LeftButton);
    EXPECT_TRUE(screen->dbfoto->hasPicture());
    QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
    EXPECT_FALSE(screen->dbfoto->hasPicture());
    // Cancel drops the loaded picture from the screen, and the table keeps none.
    EXPECT_EQ(photo(), 0);

    // Refused files change nothing; giving up changes nothing.
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    const struct {
        QString path;
        QString message;
    } refused[] = {
        {huge,
         QStringLiteral("A foto grande.jpg tem mais de 16 MB e não pode ser guardada.\nEscolha um arquivo menor.")},
        {folder.filePath(QStringLiteral("sumiu.png")), QStringLiteral("Não foi possível ler o arquivo sumiu.png:")},
        {QString(), QString()},
    };
    for (const auto& c : refused) {
        seams.dialogs->shown.clear();
        seams.dialogs->picturePath = c.path;
        QTest::mouseClick(screen->bntfoto, Qt::LeftButton);
        // Only messages about the file or its size are gathered, so unrelated texts don't count.
        const QStringList said = seams.dialogs->texts().filter(QStringLiteral("arquivo"), Qt::CaseInsensitive) +
                                 seams.dialogs->texts().filter(QStringLiteral("16 MB"));
        if (c.message.isEmpty())
            EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
        else
            EXPECT_TRUE(!said.isEmpty() && said.first().startsWith(c.message)) << said.join(u'|').toStdString();
        // The photo field stays null after each refusal.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(dm->cds_aluno_geral->value("FOTO"))) << c.path.toStdString();
    }

    // A file that is no picture, even named as one, is refused and the photo stays.
    seams.dialogs->picturePath = picture;
    // A real picture is loaded first, so the refusals below can be seen to keep it.
    QTest::mouseClick(screen->bntfoto, Qt::LeftButton);
    const QString pictureNamed = folder.filePath(QStringLiteral("notas.png"));
    // The text file copied under a .png name shows that the contents decide, not the extension.
    ASSERT_TRUE(QFile::copy(notAPicture, pictureNamed));
    for (const QString& path : {notAPicture, pictureNamed}) {
        seams.dialogs->shown.clear();
        seams.dialogs->picturePath = path;
        QTest::mouseClick(screen->bntfoto, Qt::LeftButton);
        EXPECT_EQ(seams.dialogs->texts().filter(QStringLiteral("não é uma foto")),
                  QStringList{
                      QStringLiteral("O arquivo %1 não é uma foto que o programa consiga ler (JPEG, PNG, BMP ou "
                                     "GIF).\nA foto continua a mesma.")
                          .arg(QFileInfo(path).fileName())});
        EXPECT_TRUE(screen->dbfoto->hasPicture());
        // The field still holds the PNG exactly as read from disk.
        EXPECT_EQ(std::get<QByteArray>(dm->cds_aluno_geral->value("FOTO")), bytes);
    }
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    // Saving writes the same number of bytes that were read.
    EXPECT_EQ(photo(), bytes.size());
    EXPECT_EQ(std::get<QByteArray>(dm->cds_aluno_geral->value("FOTO")), bytes);
    EXPECT_TRUE(screen->dbfoto->hasPicture());
}

TEST_F(StudentRegisterTest, SearchBoxesReplaceEachOthersFilter)
{
    auto* mother = screen->edtbuscamae;
    auto* phone = screen->edtbusca_contato;
    const struct {
        QLineEdit* box;
        const char* typed;
        QStringList expected;
    } cases[] = {
        {screen->Editbusca, "b", {"BRUNO COSTA"}},
        {mother, "rosa", {"ANA LIMA", "BRUNO COSTA"}},          // replaces the name filter
        {screen->edt_obs, "LAUDO", {"ANA LIMA", "CARLA DIAS"}}, // any case
        {phone, "1191234", {}},                                 // half typed: the blanks count
        {phone, "11912345678", {"ANA LIMA"}},
        {screen->Editbusca, "d'a", {}}, // an apostrophe is a letter like any other
        {screen->Editbusca, "", {"ANA LIMA", "BRUNO COSTA", "CARLA DIAS"}},
    };
    for (const auto& c : cases) {
        // The phone box is masked, so it is emptied and typed from position 0 rather than set. A
        // half-typed number keeps its blank places and matches nobody.
        if (c.box == phone) {
            phone->setFocus();
            phone->selectAll();
            QTest::keyClick(phone, Qt::Key_Delete);
            phone->setCursorPosition(0);
            QTest::keyClicks(phone, QString::fromUtf8(c.typed));
        } else {
            c.box->setText(QString::fromUtf8(c.typed));
        }
        EXPECT_EQ(listed(dm->cds_aluno_geral, "NOME"), c.expected) << c.typed;
        for (QLineEdit* other : {screen->Editbusca, mother, screen->edt_obs})
            if (other != c.box) {
                EXPECT_TRUE(other->text().isEmpty()) << c.typed;
            }
    }
    // No search raises a message, the apostrophe one included.
    EXPECT_TRUE(seams.dialogs->texts().isEmpty()) << seams.dialogs->texts().join(u'|').toStdString();

    // Closing lifts the search: the next opening lists everyone.
    screen->Editbusca->setText(QStringLiteral("C"));
    ASSERT_EQ(listed(dm->cds_aluno_geral, "NOME"), QStringList{"CARLA DIAS"});
    // Leaving closes the data set, and reopening lists all three rows with no search applied.
    QTest::mouseClick(screen->bntsair, Qt::LeftButton);
    EXPECT_FALSE(dm->cds_aluno_geral->isActive());
    open();
    EXPECT_EQ(listed(dm->cds_aluno_geral, "NOME").size(), 3);
}

TEST_F(StudentRegisterTest, OnlyUsersAboveLevelTwoDelete)
{
    // Level 2 runs first, so the counts go 3 then 2: the refused delete removes nothing, and the
    // permitted one, answered yes, removes one row.
    for (const int level : {2, 3}) {
        nivel_acesso = level;
        seams.dialogs->shown.clear();
        seams.dialogs->answers = {true};
        QTest::mouseClick(screen->bntexcluir, Qt::LeftButton);
        ASSERT_FALSE(seams.dialogs->shown.isEmpty());
        EXPECT_EQ(seams.dialogs->shown.first().caption,
                  level == 2 ? QStringLiteral("Sem Permissão") : QStringLiteral("Excluir Cadastro"));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ALUNOS_GERAL"), level == 2 ? 3 : 2);
        EXPECT_EQ(listed(dm->cds_aluno_geral, "NOME").size(), level == 2 ? 3 : 2);
    }
}

TEST_F(StudentRegisterTest, AStudentWithAKnownNameAndBirthDateIsAskedAbout)
{
    // Student 1 gets a register date and a status so the duplicate question can show them,
    // formatted as 06/05/2024.
    execute("UPDATE ALUNOS_GERAL SET DATA_CAD = '2024-05-06', SITUACAO = 'ATIVO' WHERE ID = 1");
    dm->cds_aluno_geral->refresh();
    const struct {
        const char* birth;
        QStringList shown;
    } cases[] = {
        {"15032019", {"Possível duplicidade: ANA LIMA (1, 06/05/2024, ATIVO). Salvar assim mesmo?"}},
        {"16032019", {"Registro salvo com sucesso!"}},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
        // The accented name with extra spaces is cleaned to ANA LIMA, student 1's name.
        typeText(screen->dbnome, QStringLiteral(" Ána  Lima"));
        // The first birth date equals student 1's; the second is a day later.
        retype(screen->dbdatanasc, QString::fromLatin1(c.birth));
        seams.dialogs->shown.clear();
        QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
        // Only the matching date asks; the other saves at once.
        EXPECT_EQ(seams.dialogs->texts(), c.shown) << c.birth;
        // When the question leaves the record in editing, it is cancelled so the next case starts
        // from browsing.
        if (dm->cds_aluno_geral->isEditing())
            QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
    }
    // One new row has the later date, and only student 1 has the matching date, so the asked-about
    // record was not saved.
    EXPECT_EQ(database.scalar("SELECT COUNT(*) FROM ALUNOS_GERAL WHERE DN = '2019-03-16'"), 1);
    EXPECT_EQ(database.scalar("SELECT COUNT(*) FROM ALUNOS_GERAL WHERE DN = '2019-03-15'"), 1);
}

} // namespace
