#include "UnitCadastroEscola.h"

#include "DBEdit.h"
#include "DBGrid.h"
#include "FixedLists.h"
#include "U_Modulo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

RegisterForm::Definition schools()
{
    RegisterForm::Definition definition;
    definition.objectName = QStringLiteral("FormCadastroEscola");
    definition.caption = QStringLiteral("CADASTRO DE ESCOLAS");
    definition.title = QStringLiteral("CADASTRO DE ESCOLA");
    definition.dataSet = DM->cds_escola;
    definition.dataSourceName = QStringLiteral("ds_escola");
    definition.idField = QStringLiteral("ID_ESCOLA");
    definition.idProcedure = QStringLiteral("SP_GEN_ESCOLA_ID");
    definition.searchField = QStringLiteral("ESCOLA");
    definition.closeDataSetsOnClose = true;
    return definition;
}

QLabel* redLabel(QWidget* parent, const char* name, int points)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: red; font: bold %1pt 'Liberation Sans';").arg(points));
    return label;
}

} // namespace

TFormCadastroEscola::TFormCadastroEscola(QWidget* parent)
    : RegisterForm(parent, schools())
{
    addIdEdit(QStringLiteral("Código"));
    dbnome = addEdit(QStringLiteral("dbnome"), QStringLiteral("Escola"), QStringLiteral("ESCOLA"));
    auto* count = new QLabel(QStringLiteral("Quantidade "), this);
    count->setObjectName(QStringLiteral("Panel3"));
    lblescolaqtd = redLabel(this, "lblescolaqtd", 16);
    dataPanel()->addWidget(count, 0, 2);
    dataPanel()->addWidget(lblescolaqtd, 1, 2);
    pnlnomeescola = redLabel(this, "pnlnomeescola", 14);
    layout()->addWidget(pnlnomeescola);
    setGridColumns({{QStringLiteral("ESCOLA"), QStringLiteral("ESCOLA"), FixedLists::extendedSchoolNames()}});
    connect(DBGrid1, &QAbstractItemView::clicked, this, &TFormCadastroEscola::DBGrid1CellClick);
    setFixedSize(560, 560);
}

void TFormCadastroEscola::afterShow()
{
    // Counted once, when the screen is shown: edits and searches leave it as it is.
    lblescolaqtd->setText(QString::number(DM->cds_escola->recordCount()));
}

void TFormCadastroEscola::EditbuscaChange(const QString& text)
{
    RegisterForm::EditbuscaChange(text);
    pnlnomeescola->setText(DM->cds_escola->isActive() ? DM->cds_escola->asString(QStringLiteral("ESCOLA")) : QString());
}

void TFormCadastroEscola::DBGrid1CellClick()
{
    pnlnomeescola->setText(DM->cds_escola->asString(QStringLiteral("ESCOLA")));
}

void TFormCadastroEscola::onClosed()
{
    // No search may stay on the shared list the enrolment and attendance screens read.
    Editbusca->clear();
}
