#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asked once, on a database without any user: creates the first administrator (level
// 10), the same way as "quadrivio-admin user add". Without it a new installation would
// have no way in.
class TFormPrimeiroAdministrador : public QDialog {
    Q_OBJECT

public:
    explicit TFormPrimeiroAdministrador(QWidget* parent = nullptr);

    QLineEdit* edtnome;
    QLineEdit* edtlogin;
    QLineEdit* edtsenha;
    QLineEdit* edtconfirma;
    QPushButton* btncriar;
    QPushButton* btncancelar;

public slots:
    void btncriarClick();
};
