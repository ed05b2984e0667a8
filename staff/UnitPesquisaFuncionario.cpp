#include "staff/UnitPesquisaFuncionario.h"

#include "staff/StaffRecord.h"
#include "widgets/DBEdit.h"
#include "widgets/DBImage.h"

#include <QBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

RegisterForm::Definition lookUp()
{
    RegisterForm::Definition screen = staff::recordScreen();
    screen.objectName = u"FormPesquisaFuncionario"_s;
    screen.caption = u"SME - LISTA DE FUNCIONARIOS"_s;
    screen.idProcedure.clear();
    screen.commands.clear();
    screen.enterMovesOn = false;
    screen.stamp = {};
    return screen;
}

} // namespace

TFormPesquisaFuncionario::TFormPesquisaFuncionario(QWidget* parent)
    : RegisterForm(parent, lookUp())
    , dbfoto(staff::makePhoto(dataSource, this))
    , BitBtn1(staff::makeCardsButton(this))
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    dbid->setAlignment(Qt::AlignRight);
    area(Area::Beside)->addWidget(dbfoto);
    area(Area::Beside)->addStretch();

    // The cards of the person looked up, as the register prints them.
    area(Area::Title)->addWidget(BitBtn1);
    resize(1100, 680);
}

void TFormPesquisaFuncionario::afterShow()
{
    // Nothing here is typed but the name looked for.
    Editbusca->setFocus();
}
