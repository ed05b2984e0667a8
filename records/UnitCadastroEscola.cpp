/*
 * Builds the schools register from a definition handed to RegisterForm, then adds two red labels:
 * the row count beside the data panel and the chosen school's name under the list. The count is
 * set once in afterShow. The name follows both the search box and grid clicks, and is read from
 * the current row of the dataset.
 */
#include "records/UnitCadastroEscola.h"

#include "common/FixedLists.h"
#include "data/U_Modulo.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

RegisterForm::Definition schools()
{
    // Unlike the grades, classes and shifts registers, this one sets closeDataSetsOnClose, and its
    // grid column takes its samples from FixedLists::extendedSchoolNames.
    return {
        .objectName = u"FormCadastroEscola"_s,
        .caption = u"CADASTRO DE ESCOLAS"_s,
        .title = u"CADASTRO DE ESCOLA"_s,
        .dataSet = DM->cds_escola,
        .dataSourceName = u"ds_escola"_s,
        .idField = u"ID_ESCOLA"_s,
        .idProcedure = u"SP_GEN_ESCOLA_ID"_s,
        .searchField = u"ESCOLA"_s,
        .closeDataSetsOnClose = true,
        .controls = {{.name = u"dbid"_s, .label = u"Código"_s, .field = u"ID_ESCOLA"_s, .entry = false},
                     {.name = u"dbnome"_s, .label = u"Escola"_s, .field = u"ESCOLA"_s}},
        .gridColumns = {{u"ESCOLA"_s, u"ESCOLA"_s, FixedLists::extendedSchoolNames()}},
    };
}

QLabel* redLabel(QWidget* parent, const QString& name, int points)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Point size is the only thing the two labels differ in: 16 for the count and 14 for the name.
    label->setStyleSheet(QStringLiteral("color: red; font: bold %1pt 'Liberation Sans';").arg(points));
    return label;
}

} // namespace

TFormCadastroEscola::TFormCadastroEscola(QWidget* parent)
    : RegisterForm(parent, schools())
    , dbnome(control<ui::DBEdit>(u"dbnome"_s))
    , lblescolaqtd(redLabel(this, u"lblescolaqtd"_s, 16))
    , pnlnomeescola(redLabel(this, u"pnlnomeescola"_s, 14))
{
    // The count stands right of the data, the chosen school's name under the list.
    auto* count = new QLabel(QStringLiteral("Quantidade "), this);
    count->setObjectName(QStringLiteral("Panel3"));
    dataPanel()->addWidget(count, 0, 2);
    dataPanel()->addWidget(lblescolaqtd, 1, 2);
    area(Area::Footer)->addWidget(pnlnomeescola);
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
    // The base search runs first, so the name shown is that of the row it moved to. With the
    // dataset closed, the name is cleared rather than read.
    pnlnomeescola->setText(DM->cds_escola->isActive() ? DM->cds_escola->asString(QStringLiteral("ESCOLA")) : QString());
}

void TFormCadastroEscola::DBGrid1CellClick()
{
    pnlnomeescola->setText(DM->cds_escola->asString(QStringLiteral("ESCOLA")));
}
