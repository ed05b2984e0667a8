#include "shell/PasswordBox.h"

#include "common/PasswordHash.h"
#include "common/PasswordMemory.h"
#include "data/dataset/ClientDataSet.h"
#include "widgets/UpperCaseInput.h"

PasswordBox::PasswordBox(const QString& objectName, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(objectName);
    setEchoMode(QLineEdit::Password);
    setStyleSheet(QStringLiteral("lineedit-password-character: 35;")); // each character shown as "#"
    setMaxLength(30);
    ui::keepUpperCase(this);
}

void PasswordBox::storeInto(db::ClientDataSet* dataSet)
{
    if (!text().isEmpty())
        dataSet->setValue(QStringLiteral("SENHA"), PasswordHash::hash(text()));
    wipe(this);
}

void PasswordBox::wipe(QLineEdit* box)
{
    // text() shares the box's own storage, so wiping the copy wipes the box's text.
    QString held = box->text();
    PasswordMemory::wipe(held);
    // setText, unlike clear(), also drops the undo history of the typed characters.
    box->setText(QString());
}
