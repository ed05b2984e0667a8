/*
 * Tests the staff register screen for a user at access level 6 signed in as LUIZA. signInAs adds a
 * login and reopens dm->CDSlogin with that name. The screen takes the user it writes into USUARIO
 * on Novo and Editar from there. The tests type every box in Enter order and read the stored
 * columns back. They also check the required staff number, the CPF check, the delete permission,
 * the last writer and the name search, whose filter Sair removes along with closing the dataset.
 */
#include "staff/UnitCadastroFuncionario.h"
#include "tests/staff/StaffFixture.h"

#include "common/AccessLevel.h"
#include "widgets/DBEdit.h"
#include "widgets/DBImage.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class StaffRegisterTest : public StaffFixture {
protected:
    void SetUp() override
    {
        StaffFixture::SetUp();
        // Level 6 passes the delete check; the delete test lowers it to 5 to see the refusal.
        nivel_acesso = 6;
        signInAs(QStringLiteral("LUIZA"));
        open();
    }

    void signInAs(const QString& login)
    {
        addUser(login, QStringLiteral("SEGREDO"), 6);
        // Closed before setParam so that open runs the query with the new name.
        dm->CDSlogin->close();
        dm->CDSlogin->setParam(QStringLiteral("nome"), login);
        dm->CDSlogin->open();
    }

    void open()
    {
        screen = std::make_unique<TFormCadastroFuncionario>();
        screen->show();
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }

    // Returns null, after a non-fatal failure, when no DBEdit has that name.
    ui::DBEdit* box(const char* name) const
    {
        auto* found = screen->findChild<ui::DBEdit*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The column is pasted in as text, so it can be an expression such as CAST(DN AS VARCHAR(10)).
    QString stored(const char* column, int id) const
    {
        return database.text(
            QStringLiteral("SELECT %1 FROM FUNCIONARIO WHERE ID = %2").arg(QString::fromLatin1(column)).arg(id));
    }

    std::unique_ptr<TFormCadastroFuncionario> screen;
};

TEST_F(StaffRegisterTest, NewStaffMemberIsStoredFieldByFieldWithThePhoto)
{
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("SME - RH - CADASTRO FUNCIONARIO"));
    // Before Novo the photo button is off. dbusuario stays disabled throughout and is filled by
    // the screen.
    EXPECT_FALSE(screen->bntfoto->isEnabled());
    EXPECT_FALSE(screen->dbusuario->isEnabled());
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    // The first value after the fixture's sequence restart.
    EXPECT_EQ(dm->cds_funcionario->asInteger("ID"), 51);
    EXPECT_EQ(QApplication::focusWidget(), screen->dbmatricula);
    EXPECT_EQ(screen->dbusuario->text(), QStringLiteral("LUIZA"));
    EXPECT_FALSE(screen->dbusuario->isEnabled());
    EXPECT_TRUE(screen->bntfoto->isEnabled());

    // Every box in its typing order: Enter moves on to the next one.
    const struct {
        const char* box;
        const char* typed;
        const char* column;
        const char* stored;
    } fields[] = {
        {"dbmatricula", "m-77", "MATRICULA", "m-77"},
        {"dbcontato", "11987654321", "CONTATO", "(11)98765-4321"},
        {"dbdn", "02031980", "CAST(DN AS VARCHAR(10))", "1980-03-02"},
        {"dbnome", "joana d'arc", "NOME", "JOANA D'ARC"},
        {"dbsexo", "f", "SEXO", "F"},
        {"dbnatural", "taquarim", "NATURALIDADE", "TAQUARIM"},
        {"dbendereco", "rua das flores", "ENDERECO", "RUA DAS FLORES"},
        {"dbendnum", "12b", "NUMERO", "12b"},
        {"dbbairro", "centro", "BAIRRO", "CENTRO"},
        {"dbcidade", "taquarim", "CIDADE", "TAQUARIM"},
        {"dbrg", "mg-12.345", "RG", "mg-12.345"},
        {"dbrgdata", "15062001", "CAST(RG_D_EMISSAO AS VARCHAR(10))", "2001-06-15"},
        {"dbrgorgao", "ssp", "RG_ORGAO", "SSP"},
        {"dbtitulo", "1234 5678", "TITULO_ELEITOR", "1234 5678"},
        {"dbzona", "12a", "TRIM(TITULO_ZONA)", "12a"},
        {"dbsecao", "0034", "TRIM(TITULO_SECAO)", "0034"},
        {"dbcpf", "52998224725", "CPF", "529.982.247-25"},
        {"dbcargo", "merendeira", "FUNCAO", "MERENDEIRA"},
        {"dbdataadm", "01022010", "CAST(DATA_ADMISSAO AS VARCHAR(10))", "2010-02-01"},
        {"dbcnh", "0123456", "CNH", "0123456"},
        {"dbcnhcat", "ab", "TRIM(CNH_CAT)", "AB"},
        {"dbpassaporte", "fx123", "PASSAPORTE", "fx123"},
        {"dbmae", "rosa", "MAE", "ROSA"},
        {"dbpai", "jose", "PAI", "JOSE"},
    };
    for (const auto& f : fields) {
        // Asserting focus before typing checks that Enter reached the expected next box;
        // processEvents lets the focus move first.
        ASSERT_EQ(QApplication::focusWidget(), box(f.box)) << f.box;
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(f.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }

    // A 6 by 9 PNG is written to a temporary folder. The seam returns its path from the picture
    // dialog, and the opened file supplies the bytes to compare.
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("foto.png"));
    QImage image(6, 9, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    seams.dialogs->picturePath = picture;
    QTest::mouseClick(screen->bntfoto, Qt::LeftButton);
    EXPECT_TRUE(screen->dbfoto->hasPicture());

    seams.dialogs->shown.clear();
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"Registro salvo com sucesso!"});
    for (const auto& f : fields)
        EXPECT_EQ(stored(f.column, 51), QString::fromUtf8(f.stored)) << f.column;
    EXPECT_EQ(stored("USUARIO", 51), QStringLiteral("LUIZA"));
    // Read back from the database: the file's bytes, unchanged.
    db::ClientDataSet* rows = dm->cds_funcionario;
    // Reopened so that the photo is read from the database rather than from the edit buffer.
    rows->close();
    rows->open();
    for (int row = 0; row < rows->recordCount(); ++row)
        if (rows->valueAt(row, rows->fieldIndex("ID")) == db::Value(qint64(51))) {
            EXPECT_EQ(std::get<QByteArray>(rows->valueAt(row, rows->fieldIndex("FOTO"))), file.readAll());
        }
    // The photo button is off again once the record is saved.
    EXPECT_FALSE(screen->bntfoto->isEnabled());
}

TEST_F(StaffRegisterTest, TheStaffNumberIsRequiredTheNameIsNot)
{
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    QTest::keyClicks(box("dbnome"), QStringLiteral("SEM NUMERO"));
    // Blanks alone, with focus then moved away, still count as no staff number.
    QTest::keyClicks(screen->dbmatricula, QStringLiteral("   "));
    screen->dbnome->setFocus();
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"O campo MATRICULA é obrigatório"});
    // The refusal puts focus on the box and keeps the record in edit, with nothing inserted.
    EXPECT_EQ(QApplication::focusWidget(), screen->dbmatricula);
    EXPECT_TRUE(dm->cds_funcionario->isEditing());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FUNCIONARIO"), 4);

    seams.dialogs->shown.clear();
    retype(screen->dbmatricula, QStringLiteral("555"));
    // An empty name is allowed and is stored as NULL.
    retype(screen->dbnome, QString());
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"Registro salvo com sucesso!"});
    EXPECT_EQ(stored("MATRICULA", 51), QStringLiteral("555"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FUNCIONARIO WHERE ID = 51 AND NOME IS NULL"), 1);
}

TEST_F(StaffRegisterTest, TheCpfIsJudgedOnlyWhenComplete)
{
    // Editar on the first record.
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    // 11111111111 is accepted because its check digits work out: the sum 54 gives 1 and the sum 65
    // gives 1. A partly typed value is left to the box's mask rather than to the check.
    const struct {
        const char* typed;
        bool refused;
    } cases[] = {
        {"", false},
        {"529982", false},     // partly typed: the box asks for the rest, the digits are not judged
        {"52998224724", true}, // wrong check digit
        {"11111111111", false},
        {"52998224725", false},
    };
    for (const auto& c : cases) {
        seams.dialogs->shown.clear();
        retype(screen->dbcpf, QString::fromLatin1(c.typed));
        // Leaving the box by Tab is what runs the check.
        box("dbcargo")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(seams.dialogs->texts().contains(QStringLiteral("CPF INVÁLIDO")), c.refused) << c.typed;
        if (c.refused) {
            EXPECT_EQ(QApplication::focusWidget(), screen->dbcpf) << c.typed;
            // On refusal, focus returns to the CPF box, which keeps the masked value.
            EXPECT_EQ(screen->dbcpf->text(), QStringLiteral("529.982.247-24")) << "the typed value stays";
        }
    }
    QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
}

TEST_F(StaffRegisterTest, OnlyUsersAboveLevelFiveDelete)
{
    // The same current record is tried at both levels. At 5 the confirmation is never reached. At
    // 6 the queued yes deletes the record, and the dataset then lists three.
    for (const int level : {5, 6}) {
        nivel_acesso = level;
        seams.dialogs->shown.clear();
        seams.dialogs->answers = {true};
        QTest::mouseClick(screen->bntexcluir, Qt::LeftButton);
        ASSERT_FALSE(seams.dialogs->shown.isEmpty());
        EXPECT_EQ(seams.dialogs->shown.first().caption,
                  level == 5 ? QStringLiteral("Sem Permissão") : QStringLiteral("Excluir Cadastro"));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM FUNCIONARIO"), level == 5 ? 4 : 3);
        EXPECT_EQ(listed(dm->cds_funcionario, "NOME").size(), level == 5 ? 4 : 3);
    }
}

TEST_F(StaffRegisterTest, TheRecordKeepsItsLastWriter)
{
    ASSERT_EQ(stored("USUARIO", 1), QStringLiteral("ANA"));
    // The screen was opened as LUIZA, so this shows it reads the signed-in user when editing
    // starts, not when it opened.
    signInAs(QStringLiteral("BRUNO"));
    dm->cds_funcionario->first();
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    EXPECT_EQ(screen->dbusuario->text(), QStringLiteral("BRUNO"));
    EXPECT_EQ(QApplication::focusWidget(), screen->dbmatricula);
    // Saved with no other change, USUARIO still becomes BRUNO.
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(stored("USUARIO", 1), QStringLiteral("BRUNO"));
}

TEST_F(StaffRegisterTest, TheNameSearchGoesWithTheScreen)
{
    screen->Editbusca->setFocus();
    QTest::keyClicks(screen->Editbusca, QStringLiteral("ma"));
    // Typed letters are uppercased, and the list narrows to the names that match them.
    EXPECT_EQ(screen->Editbusca->text(), QStringLiteral("MA"));
    EXPECT_EQ(listed(dm->cds_funcionario, "NOME"), (QStringList{"MARIA SOUZA", "MARCOS LIMA"}));
    screen->Editbusca->clear();
    // Once the search is cleared, the list still leaves out record 4, whose NOME is NULL.
    EXPECT_EQ(listed(dm->cds_funcionario, "NOME"), (QStringList{"MARIA SOUZA", "MARCOS LIMA", "ZELIA COSTA"}))
        << "only staff with a name";

    QTest::keyClicks(screen->Editbusca, QStringLiteral("Z"));
    // Sair with a search still typed closes the dataset and removes the filter, so reopening it
    // shows all four records.
    QTest::mouseClick(screen->bntsair, Qt::LeftButton);
    EXPECT_FALSE(dm->cds_funcionario->isActive());
    EXPECT_FALSE(dm->cds_funcionario->filtered());
    dm->cds_funcionario->open();
    EXPECT_EQ(dm->cds_funcionario->recordCount(), 4);
}

} // namespace
