#include "PasswordBox.h"

#include "ClientDataSet.h"
#include "PasswordHash.h"
#include "UpperCaseInput.h"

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
    clear();
}
