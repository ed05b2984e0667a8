/*
 * Builds the staff register from staff::recordScreen. It picks out the boxes it needs by name,
 * puts the photo and its load button beside the boxes, and puts the contact-cards button in the
 * title. Only users above level 5 may delete records.
 */
#include "staff/UnitCadastroFuncionario.h"

#include "data/U_Modulo.h"
#include "staff/StaffRecord.h"
#include "widgets/CpfCheck.h"
#include "widgets/DBEdit.h"
#include "widgets/DBImage.h"
#include "widgets/PictureFile.h"

#include <QBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

TFormCadastroFuncionario::TFormCadastroFuncionario(QWidget* parent)
    : RegisterForm(parent, staff::recordScreen())
    , dbmatricula(control<ui::DBEdit>(u"dbmatricula"_s))
    , dbusuario(control<ui::DBEdit>(u"dbusuario"_s))
    , dbnome(control<ui::DBEdit>(u"dbnome"_s))
    , dbcpf(control<ui::DBEdit>(u"dbcpf"_s))
    , dbfoto(staff::makePhoto(dataSource, this))
    , bntfoto(new QPushButton(u"COLOCAR FOTO"_s, this))
    , BitBtn1(staff::makeCardsButton(this))
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    dbid->setAlignment(Qt::AlignRight);
    ui::checkCpfOnExit(dbcpf);

    bntfoto->setObjectName(u"bntfoto"_s);
    bntfoto->setAutoDefault(false);
    connect(bntfoto, &QPushButton::clicked, this, &TFormCadastroFuncionario::bntfotoClick);
    addEntryControl(bntfoto);
    area(Area::Beside)->addWidget(dbfoto);
    area(Area::Beside)->addWidget(bntfoto);
    area(Area::Beside)->addStretch();

    area(Area::Title)->addWidget(BitBtn1);
    resize(1100, 680);
}

bool TFormCadastroFuncionario::canDelete()
{
    return levelAbove(5);
}

void TFormCadastroFuncionario::bntfotoClick()
{
    // The picture is loaded straight into FOTO of DM->cds_funcionario, the data set recordScreen
    // binds.
    ui::loadPicture(DM->cds_funcionario, u"FOTO"_s);
}
