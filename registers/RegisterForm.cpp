#include "RegisterForm.h"

#include "AccessLevel.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DataActions.h"
#include "Dialogs.h"
#include "Filter.h"
#include "U_Modulo.h"
#include "UpperCaseInput.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

RegisterForm::RegisterForm(QWidget* parent, const Definition& definition)
    : QDialog(parent)
    , m_definition(definition)
{
    setObjectName(definition.objectName);
    setWindowTitle(definition.caption);
    dataSource = new db::DataSource(definition.dataSet, this);
    dataSource->setObjectName(definition.dataSourceName);
    build();
    m_openedHere = !definition.dataSet->isActive();
    if (!definition.openOnShow)
        guarded([this] { ativabanco(); });
}

void RegisterForm::build()
{
    Panel6 = new QWidget(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    auto* buttons = new QHBoxLayout(Panel6);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto button = [&](QPushButton*& target, const char* name, const QString& caption) {
        target = new QPushButton(caption, Panel6);
        target->setObjectName(QString::fromLatin1(name));
        target->setAutoDefault(false);
        buttons->addWidget(target);
    };
    button(bntnovo, "bntnovo", QStringLiteral("Novo"));
    button(bntgravar, "bntgravar", QStringLiteral("Salvar"));
    button(bntexcluir, "bntexcluir", QStringLiteral("Apagar"));
    button(bntcancelar, "bntcancelar", QStringLiteral("Cancela"));
    button(bnteditar, "bnteditar", QStringLiteral("Alterar"));
    button(bntsair, "bntsair", QStringLiteral("Sair"));
    buttons->addStretch();
    ui::discardsTyping(bntcancelar);

    PnlPadrao = new QLabel(m_definition.title, this);
    PnlPadrao->setObjectName(QStringLiteral("PnlPadrao"));
    PnlPadrao->setAlignment(Qt::AlignCenter);
    PnlPadrao->setStyleSheet(QStringLiteral("color: red; font: bold 18pt 'Liberation Sans';"));

    auto* data = new QWidget(this);
    data->setObjectName(QStringLiteral("pnlDados"));
    m_dataLayout = new QGridLayout(data);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAutoFillBackground(true);
    Panel2->setStyleSheet(QStringLiteral("#Panel2 { background: #87ceeb; }"));
    auto* search = new QHBoxLayout(Panel2);
    auto* searchLabel = new QLabel(m_definition.searchLabel, Panel2);
    searchLabel->setObjectName(QStringLiteral("lblbusca"));
    search->addWidget(searchLabel);
    Editbusca = new QLineEdit(Panel2);
    Editbusca->setObjectName(QStringLiteral("Editbusca"));
    search->addWidget(Editbusca, 1);

    DBGrid1 = new ui::DBGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Tight margins: the larger registers must fit a 1366 x 768 desktop with its taskbar.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(Panel6);
    layout->addWidget(PnlPadrao);
    layout->addWidget(data);
    layout->addWidget(Panel2);
    layout->addWidget(DBGrid1, 1);
    resize(546, 515);

    connect(bntnovo, &QPushButton::clicked, this, &RegisterForm::bntnovoClick);
    connect(bntgravar, &QPushButton::clicked, this, &RegisterForm::bntgravarClick);
    connect(bntexcluir, &QPushButton::clicked, this, &RegisterForm::bntexcluirClick);
    connect(bntcancelar, &QPushButton::clicked, this, &RegisterForm::bntcancelarClick);
    connect(bnteditar, &QPushButton::clicked, this, &RegisterForm::bnteditarClick);
    connect(bntsair, &QPushButton::clicked, this, &RegisterForm::bntsairClick);
    ui::keepUpperCase(Editbusca, [this](const QString& text) { EditbuscaChange(text); });
}

ui::DBEdit* RegisterForm::addEdit(const QString& objectName, const QString& label, const QString& field,
                                  bool upperCase, bool entry)
{
    auto* edit = new ui::DBEdit(objectName, this);
    edit->bind(dataSource, field);
    edit->setUpperCase(upperCase);
    addLabelled(label, edit, entry);
    if (!m_required && entry)
        m_required = edit;
    return edit;
}

void RegisterForm::addLabelled(const QString& label, QWidget* control, bool entry)
{
    const int row = m_dataLayout->rowCount();
    auto* caption = new QLabel(label, this);
    caption->setBuddy(control);
    m_dataLayout->addWidget(caption, row, 0);
    m_dataLayout->addWidget(control, row, 1);
    if (entry)
        m_entryControls.push_back(control);
}

void RegisterForm::addIdEdit(const QString& label)
{
    dbid = addEdit(QStringLiteral("dbid"), label, m_definition.idField, false, false);
    dbid->setEnabled(false);
}

void RegisterForm::setGridColumns(std::vector<ui::GridColumn> columns)
{
    DBGrid1->bind(dataSource, std::move(columns));
}

bool RegisterForm::guarded(const std::function<void()>& step)
{
    return ui::guarded(step);
}

bool RegisterForm::levelAbove(int level)
{
    if (nivel_acesso > level)
        return true;
    Dialogs::current().error(QStringLiteral("Voce Nao tem Permissão\nChame o Administrador "),
                             QStringLiteral("Sem Permissão"));
    return false;
}

bool RegisterForm::writeBack(db::ClientDataSet* dataSet)
{
    return ui::writeBack(dataSet);
}

void RegisterForm::ativabanco()
{
    dataSet()->open();
}

void RegisterForm::desativabanco()
{
    dataSet()->close();
}

void RegisterForm::ativabtn()
{
    for (QPushButton* on : {bntnovo, bnteditar, bntexcluir, bntsair})
        on->setEnabled(true);
    for (QPushButton* off : {bntcancelar, bntgravar})
        off->setEnabled(false);
    bntnovo->setEnabled(!m_definition.idProcedure.isEmpty());
    for (QWidget* control : m_entryControls)
        control->setEnabled(false);
}

void RegisterForm::desativabtn()
{
    for (QPushButton* off : {bntnovo, bnteditar, bntexcluir, bntsair})
        off->setEnabled(false);
    for (QPushButton* on : {bntcancelar, bntgravar})
        on->setEnabled(true);
    for (QWidget* control : m_entryControls)
        control->setEnabled(true);
}

void RegisterForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_definition.openOnShow) {
        // One read: a closed dataset is read by opening it, an open one read again.
        guarded([this] {
            if (dataSet()->isActive())
                dataSet()->refresh();
            else
                ativabanco();
        });
        if (dbid)
            dbid->setEnabled(false);
        ativabtn();
    }
    if (m_definition.enterMovesOn)
        for (QWidget* child : findChildren<QWidget*>())
            child->installEventFilter(this);
    afterShow();
}

void RegisterForm::bntnovoClick()
{
    guarded([this] {
        const qint64 id = DM->generateId(m_definition.idProcedure);
        dataSet()->last();
        dataSet()->insert();
        dataSet()->setValue(m_definition.idField, id);
        afterInsert();
        desativabtn();
        if (m_required)
            m_required->setFocus();
    });
}

void RegisterForm::bnteditarClick()
{
    guarded([this] {
        dataSet()->edit();
        desativabtn();
        if (m_required)
            m_required->setFocus();
    });
}

void RegisterForm::bntcancelarClick()
{
    guarded([this] {
        dataSet()->cancel();
        ativabtn();
    });
}

void RegisterForm::bntgravarClick()
{
    if (m_required && m_required->text().trimmed().isEmpty()) {
        Dialogs::current().information(m_definition.requiredMessage);
        m_required->setFocus();
        return;
    }
    if (!dataSet()->isEditing()) {
        // The row the buttons say is being typed is gone: never report it as saved.
        Dialogs::current().error(QStringLiteral("Não há registro em edição para salvar."));
        ativabtn();
        return;
    }
    for (ui::DBEdit* edit : findChildren<ui::DBEdit*>()) {
        if (!edit->flush()) {
            edit->setFocus();
            return;
        }
    }
    guarded([this] {
        dataSet()->edit();
        beforePost();
        dataSet()->post();
        ativabtn();
        if (writeBack())
            Dialogs::current().information(QStringLiteral("Registro salvo com sucesso!"));
    });
}

void RegisterForm::bntexcluirClick()
{
    if (!canDelete())
        return;
    guarded([this] {
        if (Dialogs::current().question(QStringLiteral("Excluir Cadastro"), QStringLiteral("Deseja Excluir o cadastro?"),
                                        Dialogs::Icon::Question))
            dataSet()->remove();
        // A refused write-back keeps its changes: reloading would throw them away.
        if (!writeBack())
            return;
        dataSet()->close();
        dataSet()->open();
    });
}

void RegisterForm::bntsairClick()
{
    m_leaving = true;
    close();
    m_leaving = false;
}

void RegisterForm::EditbuscaChange(const QString& text)
{
    if (m_definition.searchField.isEmpty())
        return;
    ui::setFilter(dataSet(), db::Filter::startsWith(m_definition.searchField, text));
}

void RegisterForm::closeEvent(QCloseEvent* event)
{
    if (m_definition.lockedCloseBox && !m_leaving) {
        event->ignore();
        return;
    }
    if (dataSet()->isEditing()) {
        Dialogs::current().information(QStringLiteral("Salve ou cancele as operações antes de sair"));
        event->ignore();
        return;
    }
    beforeClosing();
    if (!settlePendingChanges()) {
        event->ignore();
        return;
    }
    if (m_definition.closeDataSetsOnClose)
        desativabanco();
    onClosed();
    event->accept();
    done(QDialog::Rejected);
}

bool RegisterForm::settlePendingChanges()
{
    for (db::ClientDataSet* each : pendingDataSets()) {
        if (!each->isActive() || each->changeCount() == 0)
            continue;
        const int choice = Dialogs::current().choose(
            QStringLiteral("QUADRIVIO"),
            attention(QStringLiteral("Há alterações que o banco de dados ainda não guardou.\n"
                                     "O que deseja fazer com elas?")),
            {QStringLiteral("Tentar salvar de novo"), QStringLiteral("Descartar as alterações"),
             QStringLiteral("Continuar na tela")},
            Dialogs::Icon::Warning);
        if (choice == 0 && !writeBack(each))
            return false;
        if (choice == 1)
            each->cancelUpdates();
        if (choice != 0 && choice != 1)
            return false;
    }
    return true;
}

void RegisterForm::reject()
{
    // Escape does not close a register: only "Sair" (or the close box where it works).
}

bool RegisterForm::eventFilter(QObject* watched, QEvent* event)
{
    if (m_definition.enterMovesOn && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
