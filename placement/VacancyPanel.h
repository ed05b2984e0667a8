#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataSource;
class Filter;
} // namespace db

namespace ui {
class DBGrid;
}

// The vacancies beside the placement requests: the rows of the request's school, grade
// and shift, whose counts the clerk corrects in place, and the searches of the VAGAS
// tab. A count typed here is written to the database as the clerk leaves its column,
// and one left only by moving to another row is stored before the rows change.
class VacancyPanel : public QWidget {
    Q_OBJECT

public:
    explicit VacancyPanel(QWidget* parent);

    // Fills the VAGAS tab: search by school name, by school, grade and shift, and the list.
    void buildSearchTab(QWidget* tab);
    // Shows the vacancy rows of one school, grade and shift.
    void showMatch(const QString& school, const QString& grade, const QString& shift);
    // Stores a count still waiting in the vacancies.
    void store();

    db::DataSource* ds_vagas;
    ui::DBGrid* db_vagas;
    QLineEdit* edt_busca_vagas = nullptr;
    QComboBox* edt_nome_escola = nullptr;
    QComboBox* edt_nome_serie = nullptr;
    QComboBox* edt_nome_turno = nullptr;
    QPushButton* filtrar1 = nullptr;
    ui::DBGrid* dbgrid_vagas = nullptr;

private:
    void filterVacancies(const db::Filter& filter);
    // Stores the vacancy row being edited in the grid, as the clerk leaves a column.
    void db_vagasColExit();
};
