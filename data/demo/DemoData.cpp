/*
 * Fills a school database with generated demonstration records. `fill` turns one request count
 * into per-table counts, then Generator::run fills the tables in a fixed order, because later
 * tables point at ids reserved by earlier ones: reference tables before classes, registrations
 * before class members, staff before attendance. Each table first takes a contiguous id range from
 * its sequence in a short committed transaction. insertRows then writes the rows in batches, each
 * batch its own transaction, and reports progress after each commit. All random content is drawn
 * from one DemoPeople created from the seed.
 */
#include "data/demo/DemoData.h"

#include "common/FixedLists.h"
#include "data/demo/DemoPeople.h"
#include "data/firebird/Connection.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <algorithm>
#include <vector>

namespace db::DemoData {

namespace {

// Batch size for insertRows: a million rows make 50 commits.
constexpr int kRowsPerTransaction = 20000;
// User names written to the USUARIO columns through clerk().
const QString kClerks[] = {QStringLiteral("ADMIN"), QStringLiteral("MARIA"), QStringLiteral("JOSE"),
                           QStringLiteral("ANA")};

using Row = std::vector<Value>;

// Takes `count` consecutive values of a sequence at once and returns the first.
qint64 reserveIds(Connection& connection, const char* sequence, int count)
{
    Transaction transaction(connection);
    Statement statement(
        transaction, QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(QLatin1String(sequence)).arg(count));
    statement.fetch();
    const qint64 last = statement.intValue(0);
    transaction.commit();
    // GEN_ID adds `count` and returns the new value, so the range ends at `last`. With the
    // sequence at 100 and count 5, GEN_ID returns 105 and the first id is 101. With count zero
    // nothing is taken and the result is one past the current value.
    return last - count + 1;
}

// Inserts `count` rows made by `makeRow`, committing every few thousand rows so that a
// register of a million rows never sits in one huge transaction.
void insertRows(Connection& connection, const char* table, const QStringList& columns, int count,
                const std::function<Row(int)>& makeRow, const Progress& progress)
{
    // One named marker per column gives, for columns A and B, "INSERT INTO T (A, B) VALUES (:p0,
    // :p1)", so a Row's values bind by position through setValueAt.
    QStringList markers;
    for (qsizetype i = 0; i < columns.size(); ++i)
        markers << QStringLiteral(":p%1").arg(i);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(QLatin1String(table), columns.join(QStringLiteral(", ")),
                                 markers.join(QStringLiteral(", ")));
    // `done` advances inside the inner loop, so each outer pass commits at most 20000 rows. A
    // count of 45000 gives batches ending at 20000, 40000 and 45000, with three progress calls. A
    // count of zero or less runs nothing.
    for (int done = 0; done < count;) {
        Transaction transaction(connection);
        Statement insert(transaction, sql);
        const int end = std::min(count, done + kRowsPerTransaction);
        for (; done < end; ++done) {
            // makeRow gets the zero-based row index, which the fill functions add to their first
            // reserved id. Its values must come in the order of `columns`.
            Row row = makeRow(done);
            for (size_t i = 0; i < row.size(); ++i)
                insert.setValueAt(static_cast<int>(i), std::move(row[i]));
            insert.execute();
        }
        transaction.commit();
        // Progress receives the running total for the table, not the batch size.
        if (progress)
            progress(table, done);
    }
}

// Splits a space-separated column list; repeated spaces yield no empty names.
QStringList columnsOf(const char* list)
{
    return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts);
}

class Generator {
public:
    // Today's date is taken once, so every table's date ranges share one reference day.
    Generator(Connection& connection, const Counts& counts, quint64 seed, const Progress& progress)
        : m_connection(connection)
        , m_counts(counts)
        , m_people(seed)
        , m_progress(progress)
        , m_today(QDate::currentDate())
    {
    }

    // The order matters: fillClasses needs the ids saved by fillReferenceTables and
    // fillRegistrations, and fillAttendance needs those saved by fillReferenceTables and
    // fillStaff.
    void run()
    {
        fillReferenceTables();
        fillVacancies();
        fillRequests();
        fillStudents();
        fillRegistrations();
        fillClasses();
        fillStaff();
        fillAttendance();
        fillAssetsAndTransport();
        fillLogs();
    }

private:
    void insert(const char* table, const char* columns, int count, const std::function<Row(int)>& makeRow)
    {
        insertRows(m_connection, table, columnsOf(columns), count, makeRow, m_progress);
    }

    QString clerk() { return m_people.pick(kClerks); }

    // Each list entry gets id first + i, so later tables can pick a random member by adding an
    // offset below the list size to the first id.
    void fillReferenceTables()
    {
        const QStringList& schools = FixedLists::schoolNamesWithoutOthers();
        m_firstSchool = reserveIds(m_connection, "GEN_ESCOLA_ID", static_cast<int>(schools.size()));
        insert("ESCOLA", "ID_ESCOLA ESCOLA ENDERECO", static_cast<int>(schools.size()), [&](int i) {
            return Row{m_firstSchool + i, schools[i], m_people.street() + QStringLiteral(" - ") + m_people.district()};
        });
        const QStringList& grades = FixedLists::grades();
        m_firstGrade = reserveIds(m_connection, "GEN_SERIE_ID", static_cast<int>(grades.size()));
        insert("SERIE", "SERIE_ID SERIE", static_cast<int>(grades.size()), [&](int i) {
            return Row{m_firstGrade + i, grades[i]};
        });
        const QStringList& shifts = FixedLists::shifts();
        m_firstShift = reserveIds(m_connection, "GEN_TURNO_ID", static_cast<int>(shifts.size()));
        insert("TURNO", "TUNO_ID TURNO", static_cast<int>(shifts.size()), [&](int i) {
            return Row{m_firstShift + i, shifts[i]};
        });
        // Thirty class names from TURMA 1A to TURMA 5F: i / 6 + 1 gives the number and i % 6 the
        // letter, so i = 13 gives TURMA 3B.
        m_classNames = 6 * 5;
        m_firstClassName = reserveIds(m_connection, "GEN_TURMAS_ID", m_classNames);
        insert("TURMAS", "ID TURMA", m_classNames, [&](int i) {
            return Row{m_firstClassName + i, QStringLiteral("TURMA %1%2").arg(i / 6 + 1).arg(QChar(u'A' + i % 6))};
        });
        const qint64 chair = reserveIds(m_connection, "GEN_PRESIDENTE_ID", 1);
        insert("PRESIDENTE", "CODIGO_PRESIDENTE NOME_PRESIDENTE DATA_VIGENTE ANO_VIGENTE CIDADE RESP_TRANSPORTE", 1,
               [&](int) {
                   // The term prints in a 30.7 mm box beside the chair's title: a school
                   // year's span fits it whole.
                   return Row{chair,
                              m_people.womanName(),
                              QStringLiteral("%1/%2").arg(m_today.year()).arg(m_today.year() + 1),
                              QString::number(m_today.year()),
                              m_people.city(),
                              m_people.manName()};
               });
    }

    // One vacancy row per school, grade and shift, with the index decoded like a mixed-radix
    // number and the shift changing fastest. With 4 grades and 3 shifts, i = 17 gives school 17 /
    // 12 = 1, grade (17 / 3) % 4 = 1 and shift 17 % 3 = 2.
    void fillVacancies()
    {
        const QStringList& schools = FixedLists::schoolNames();
        const QStringList& grades = FixedLists::grades();
        const QStringList& shifts = FixedLists::shifts();
        const int count = static_cast<int>(schools.size() * grades.size() * shifts.size());
        const qint64 first = reserveIds(m_connection, "GEN_VAGAS_ID", count);
        insert("VAGAS", "VAGA_CODIGO ESCOLA SERIE TURNO QTD_VAGAS USUARIO Q_MAT_1 DATA HORA", count, [&](int i) {
            // QTD_VAGAS draws from zero to half of the offered count, and Q_MAT_1 holds the
            // offered count itself.
            const int offered = m_people.number(10, 40);
            // Braced initialisation evaluates its elements left to right, so the DemoPeople draws
            // happen in column order.
            return Row{first + i,
                       schools[i / static_cast<int>(grades.size() * shifts.size())],
                       grades[(i / static_cast<int>(shifts.size())) % grades.size()],
                       shifts[i % shifts.size()],
                       qint64{m_people.number(0, offered / 2)},
                       clerk(),
                       qint64{offered},
                       m_people.dateBetween(m_today.addDays(-90), m_today),
                       QTime(m_people.number(7, 17), m_people.number(0, 59))};
        });
    }

    void fillRequests()
    {
        const qint64 first = reserveIds(m_connection, "GEN_ENCAMINHAMENTO_ID", m_counts.requests);
        const QStringList& schools = FixedLists::extendedSchoolNames();
        insert("ENCAMINHAMENTO",
               "CODIGO DATA_ATENDIMENTO NOME_ALUNO DATA_NASC RESPONSAVEL_1 RESPONSAVEL_2 ENDERECO CONTATO_1 "
               "CONTATO_2 BAIRRO OBS STATUS NOME_ESCOLAS NOMES_TURNOS NOMES_SERIES NIS_ALUNO RECEBE_S_N CPF "
               "USUARIO DATA_ED HORA_ED",
               m_counts.requests, [&](int i) {
                   // The birth date falls one to fifteen years before the attendance date, and
                   // DATA_ED repeats the attendance date.
                   const QDate attended = m_people.dateBetween(m_today.addYears(-3), m_today);
                   const QString child = m_people.childName();
                   // Each chance() call decides whether an optional column gets a drawn value or a
                   // NULL Value.
                   return Row{first + i,
                              attended,
                              child,
                              m_people.dateBetween(attended.addYears(-15), attended.addYears(-1)),
                              m_people.womanName(),
                              m_people.chance(0.7) ? Value(m_people.manName()) : Value(),
                              m_people.street(),
                              m_people.phone(),
                              m_people.chance(0.4) ? Value(m_people.phone()) : Value(),
                              m_people.district(),
                              m_people.chance(0.2) ? Value(QStringLiteral("MAE TRABALHA NO PERIODO DA MANHA"))
                                                   : Value(),
                              m_people.pick(FixedLists::statuses()),
                              m_people.pick(schools),
                              m_people.pick(FixedLists::shifts()),
                              m_people.pick(FixedLists::grades()),
                              m_people.cpf(),
                              m_people.chance(0.4) ? QStringLiteral("SIM") : QStringLiteral("NAO"),
                              m_people.chance(0.6) ? Value(m_people.cpf()) : Value(),
                              clerk(),
                              attended,
                              QTime(m_people.number(7, 17), m_people.number(0, 59), m_people.number(0, 59))};
               });
    }

    // CODIGO is the year times 100000 plus the row index, which reads as the year followed by the
    // index padded to five digits while the index stays below 100000.
    void fillStudents()
    {
        const qint64 first = reserveIds(m_connection, "GEN_ALUNOS_GERAL_ID", m_counts.students);
        insert("ALUNOS_GERAL",
               "ID CODIGO NOME SITUACAO SEXO TELEFONE_ALUNO DN ENDERECO NUMEND BAIRRO CEP UF CIDADE "
               "ZONA_RESIDENCIAL NATURALIDADE_CIDADE NATURALIDADE_UF RACA CPF NIS MAE MAE_CPF PAI "
               "RESPONSAVEL_LEGAL GRAU_PARENTESCO BOLSAFAMILIA DATA_CAD",
               m_counts.students, [&](int i) {
                   // The mother's name is drawn once and used for both MAE and RESPONSAVEL_LEGAL,
                   // with GRAU_PARENTESCO set to MAE.
                   const QString mother = m_people.womanName();
                   return Row{first + i,
                              QString::number(m_today.year() * 100000 + i),
                              m_people.childName(),
                              m_people.chance(0.9) ? QStringLiteral("ATIVO") : QStringLiteral("TRANSFERIDO"),
                              m_people.chance(0.5) ? QStringLiteral("F") : QStringLiteral("M"),
                              m_people.phone(),
                              m_people.dateBetween(m_today.addYears(-17), m_today.addYears(-2)),
                              m_people.street(),
                              QString::number(m_people.number(1, 2500)),
                              m_people.district(),
                              QStringLiteral("%1-%2").arg(m_people.digits(5), m_people.digits(3)),
                              QStringLiteral("SP"),
                              m_people.city(),
                              m_people.chance(0.8) ? QStringLiteral("URBANA") : QStringLiteral("RURAL"),
                              m_people.city(),
                              QStringLiteral("SP"),
                              m_people.chance(0.5) ? QStringLiteral("PARDA") : QStringLiteral("BRANCA"),
                              m_people.cpf(),
                              m_people.digits(11),
                              mother,
                              m_people.cpf(),
                              m_people.manName(),
                              mother,
                              QStringLiteral("MAE"),
                              m_people.chance(0.4) ? QStringLiteral("S") : QStringLiteral("N"),
                              m_people.dateBetween(m_today.addYears(-3), m_today)};
               });
    }

    // The first registration id is kept because fillClasses points class members at registrations
    // through it. ANO_BASE is next year, and CONTROLE_INTERNO counts from 1.
    void fillRegistrations()
    {
        m_firstRegistration = reserveIds(m_connection, "GEN_CAD_ESCOLAR_ANUAL_ID", m_counts.registrations);
        const QStringList& schools = FixedLists::annualRegistrationSchoolNames();
        const QStringList addressProofs{QStringLiteral("AGUA"), QStringLiteral("LUZ"), QStringLiteral("OUTROS")};
        insert("CAD_ESCOLAR_ANUAL",
               "CODIGO DATA_ATENDIMENTO NOME_ALUNO DATA_NASC CPF NIS_ALUNO ENDERECO BAIRRO RESPONSAVEL_1 "
               "CONTATO_1 RESPONSAVEL_2 CONTATO_2 SITUACAO RECEBE_S_N ANO_BASE USUARIO NOME_ESCOLA NOME_SERIE "
               "NOME_TURNO DECL_TRABALHO DECL_ENDERECO NUM_SUS CONTROLE_INTERNO CRITERIO",
               m_counts.registrations, [&](int i) {
                   return Row{m_firstRegistration + i,
                              m_people.dateBetween(m_today.addDays(-120), m_today),
                              m_people.childName(),
                              m_people.dateBetween(m_today.addYears(-15), m_today.addYears(-1)),
                              m_people.cpf(),
                              m_people.digits(11),
                              m_people.street(),
                              m_people.district(),
                              m_people.womanName(),
                              m_people.phone(),
                              m_people.manName(),
                              m_people.phone(),
                              m_people.chance(0.9) ? QStringLiteral("ATIVO") : QStringLiteral("INATIVO"),
                              m_people.chance(0.4) ? QStringLiteral("SIM") : QStringLiteral("NAO"),
                              QString::number(m_today.year() + 1),
                              clerk(),
                              m_people.pick(schools),
                              m_people.pick(FixedLists::registrationGrades()),
                              m_people.pick(FixedLists::shifts()),
                              m_people.chance(0.7) ? QStringLiteral("SIM") : QStringLiteral("NAO"),
                              m_people.pick(addressProofs),
                              m_people.digits(15),
                              QString::number(i + 1),
                              m_people.pick(FixedLists::criteria())};
               });
    }

    // Each class cycles through the thirty names by i % m_classNames. Its school and grade are
    // drawn among the reserved reference ids, and its shift among the first four shift ids.
    void fillClasses()
    {
        const qint64 first = reserveIds(m_connection, "GEN_ENTURMACAO_ID", m_counts.classes);
        const int schools = static_cast<int>(FixedLists::schoolNamesWithoutOthers().size());
        insert("ENTURMACAO", "ID ID_TURMAS ID_ESCOLA ID_TURNO ID_SERIE", m_counts.classes, [&](int i) {
            return Row{first + i, m_firstClassName + i % m_classNames, m_firstSchool + m_people.number(0, schools - 1),
                       m_firstShift + m_people.number(0, 3),
                       m_firstGrade + m_people.number(0, static_cast<int>(FixedLists::grades().size()) - 1)};
        });
        // Members are dealt to classes in turn: with 5 classes, member i joins class first + i % 5
        // and takes the i-th registration id. forScale sets enrolled to half the registrations, so
        // these ids stay inside the reserved range.
        insert("ENTURMACAO_DETALHES", "ID ID_ALUNO", m_counts.enrolled, [&](int i) {
            return Row{first + i % m_counts.classes, m_firstRegistration + i};
        });
    }

    // MATRICULA is 10000 + i, the same number fillAttendance writes for staff member i % perSheet.
    void fillStaff()
    {
        m_firstStaff = reserveIds(m_connection, "GEN_FUNCIONARIO_ID", m_counts.staff);
        const char* const posts[] = {"PROFESSOR(A)",  "MERENDEIRA",     "AUXILIAR DE SERVICOS GERAIS",
                                     "SECRETARIO(A)", "COORDENADOR(A)", "MOTORISTA",
                                     "VIGIA",         "DIRETOR(A)"};
        insert("FUNCIONARIO",
               "ID NOME ENDERECO NUMERO BAIRRO CIDADE CONTATO FUNCAO DN DATA_ADMISSAO SEXO NATURALIDADE CPF RG "
               "RG_D_EMISSAO RG_ORGAO CNH_CAT TITULO_ELEITOR TITULO_ZONA TITULO_SECAO MAE PAI USUARIO MATRICULA",
               m_counts.staff, [&](int i) {
                   // One draw sets both the name and SEXO, so they agree.
                   const bool woman = m_people.chance(0.7);
                   return Row{m_firstStaff + i,
                              woman ? m_people.womanName() : m_people.manName(),
                              m_people.street(),
                              QString::number(m_people.number(1, 2500)),
                              m_people.district(),
                              m_people.city(),
                              m_people.phone(),
                              QString::fromLatin1(m_people.pick(posts)),
                              m_people.dateBetween(m_today.addYears(-65), m_today.addYears(-20)),
                              m_people.dateBetween(m_today.addYears(-30), m_today),
                              woman ? QStringLiteral("FEMININO") : QStringLiteral("MASCULINO"),
                              m_people.city(),
                              m_people.cpf(),
                              m_people.digits(9),
                              m_people.dateBetween(m_today.addYears(-30), m_today.addYears(-1)),
                              QStringLiteral("SSP"),
                              m_people.chance(0.3) ? Value(QStringLiteral("B")) : Value(),
                              m_people.digits(12),
                              m_people.digits(3),
                              m_people.digits(4),
                              m_people.womanName(),
                              m_people.manName(),
                              clerk(),
                              QString::number(10000 + i)};
               });
    }

    // Collects the existing attendance sheet ids in ascending order. This generator inserts no
    // sheets, so attendance rows appear only for sheets already in the database.
    std::vector<qint64> attendanceSheets()
    {
        std::vector<qint64> ids;
        Transaction transaction(m_connection);
        Statement sheets(transaction, QStringLiteral("SELECT ID FROM RH_FREQ_CABECA ORDER BY ID"));
        while (sheets.fetch())
            ids.push_back(sheets.intValue(0));
        return ids;
    }

    // One RH_FREQ_CORPO row per sheet and staff member: row i belongs to sheet i / perSheet and
    // staff member i % perSheet. With 3 sheets and 10 staff that makes 30 rows, and row 14 is
    // staff member 4 on the second sheet. ID carries the sheet's id, so all rows of one sheet
    // share it. With no sheets nothing is inserted.
    void fillAttendance()
    {
        const std::vector<qint64> sheets = attendanceSheets();
        const int perSheet = m_counts.staff;
        const int schools = static_cast<int>(FixedLists::schoolNamesWithoutOthers().size());
        // Helpers that draw day counts and S/N flags.
        auto days = [&](int low, int high) { return qint64{m_people.number(low, high)}; };
        auto flag = [&] { return m_people.chance(0.2) ? QStringLiteral("S") : QStringLiteral("N"); };
        insert("RH_FREQ_CORPO",
               "ID ID_ESCOLA ID_FUNCIONARIO SITUACAO FALTAS ATESTADO LIC_GESTACAO DIAS_FERIAS DIAS_TRABALHADO "
               "HORAS_AULA ADICIONAL_ZONA_RURAL ADICIONAL_NOTURNO",
               static_cast<int>(sheets.size()) * perSheet, [&](int i) {
                   return Row{sheets[static_cast<size_t>(i / perSheet)],
                              m_firstSchool + m_people.number(0, schools - 1),
                              m_firstStaff + i % perSheet,
                              QStringLiteral("ATIVO"),
                              days(0, 3),
                              days(0, 2),
                              qint64{0},
                              qint64{0},
                              days(18, 22),
                              days(0, 120),
                              flag(),
                              flag()};
               });
        const QStringList& months = FixedLists::months();
        // One history row per month name and staff member, with the month chosen by i / perSheet,
        // so twelve names and 10 staff give 120 rows.
        const int history = static_cast<int>(months.size()) * perSheet;
        const qint64 firstHistory = reserveIds(m_connection, "GEN_RH_FREQ_ID", history);
        insert("RH_FREQ",
               "ID MES LOCA_TRABALHO MATRICULA FUNCIONARIO CARGO DATA_ADM SITUACAO FALTAS ATESTADO LIC_GESTACAO "
               "DIAS_FERIAS DIAS_TRABALHADO HORAS_AULA ADICIONAL_ZONA_RURAL ADICIONAL_NOTURNO",
               history, [&](int i) {
                   return Row{firstHistory + i,
                              // Last year's closed months, named as closing a month names them.
                              QStringLiteral("%1/%2").arg(months[i / perSheet]).arg(m_today.year() - 1),
                              m_people.pick(FixedLists::schoolNames()), QString::number(10000 + i % perSheet),
                              m_people.womanName(), QStringLiteral("PROFESSOR(A)"),
                              m_people.dateBetween(m_today.addYears(-30), m_today), QStringLiteral("ATIVO"), days(0, 3),
                              days(0, 2), qint64{0}, qint64{0}, days(18, 22), days(0, 120), flag(), flag()};
               });
    }

    // The asset and transport ranges come from the same sequence as the chair row, so the three
    // ranges follow one another. NUM_PATRIMONIO starts at 100000.
    void fillAssetsAndTransport()
    {
        const qint64 firstAsset = reserveIds(m_connection, "GEN_PRESIDENTE_ID", m_counts.assets);
        const char* const items[] = {"CADEIRA ESCOLAR", "MESA DO PROFESSOR", "COMPUTADOR", "IMPRESSORA",
                                     "ARMARIO DE ACO",  "QUADRO BRANCO",     "VENTILADOR", "BEBEDOURO"};
        const char* const conditions[] = {"NOVO", "BOM", "REGULAR", "RUIM"};
        insert("PATRIMONIO", "ID NUM_PATRIMONIO DATA DESCRICAO SETOR ESTADO QTD", m_counts.assets, [&](int i) {
            return Row{firstAsset + i,
                       qint64{100000 + i},
                       m_people.dateBetween(m_today.addYears(-10), m_today),
                       QString::fromLatin1(m_people.pick(items)),
                       m_people.pick(FixedLists::schoolNames()),
                       QString::fromLatin1(m_people.pick(conditions)),
                       qint64{m_people.number(1, 40)}};
        });
        const qint64 firstTransport = reserveIds(m_connection, "GEN_PRESIDENTE_ID", m_counts.transport);
        insert("C_TRANSPORTE",
               "ID ESCOLA TURNO SERIE LOCAL_EMBARQUE NOME_MONITOR CONTATO_MONITOR SITUACAO RESPONSAVEL_1 "
               "CONTATO_RESPONSAVEL_1 NOME_ALUNO DN DATA_HOJE",
               m_counts.transport, [&](int i) {
                   return Row{firstTransport + i,
                              m_people.pick(FixedLists::schoolNames()),
                              m_people.pick(FixedLists::shifts()),
                              m_people.pick(FixedLists::grades()),
                              QStringLiteral("PONTO ") + m_people.district(),
                              m_people.manName(),
                              m_people.phone(),
                              QStringLiteral("AUTORIZADO"),
                              m_people.womanName(),
                              m_people.phone(),
                              m_people.childName(),
                              m_people.dateBetween(m_today.addYears(-15), m_today.addYears(-4)),
                              m_people.dateBetween(m_today.addYears(-1), m_today)};
               });
    }

    void fillLogs()
    {
        const qint64 first = reserveIds(m_connection, "GEN_LOGS_ID", m_counts.logs);
        insert("LOGS", "ID DATA HORA IP USUARIO", m_counts.logs, [&](int i) {
            // Each log gets a day in the past year, a time from 7:00 to 18:59 and an address
            // 177.x.y.z whose last part is 1 to 254.
            return Row{first + i, m_people.dateBetween(m_today.addYears(-1), m_today),
                       QTime(m_people.number(7, 18), m_people.number(0, 59), m_people.number(0, 59)),
                       QStringLiteral("177.%1.%2.%3")
                           .arg(m_people.number(0, 255))
                           .arg(m_people.number(0, 255))
                           .arg(m_people.number(1, 254)),
                       clerk()};
        });
    }

    Connection& m_connection;
    const Counts m_counts;
    DemoPeople m_people;
    const Progress m_progress;
    const QDate m_today;
    // First ids of ranges reserved by earlier fill steps and read by later ones; they stay zero
    // until their step runs.
    qint64 m_firstSchool = 0;
    qint64 m_firstGrade = 0;
    qint64 m_firstShift = 0;
    qint64 m_firstClassName = 0;
    // Number of class names inserted, used as the cycle length in fillClasses.
    int m_classNames = 0;
    qint64 m_firstRegistration = 0;
    qint64 m_firstStaff = 0;
};

} // namespace

// Every table size derives from the request count. Most have a floor of 10 so small scales still
// fill them, and classes stay between 5 and 500. For 100000 requests this gives 25000 students and
// registrations, 500 classes, 12500 enrolled, 500 staff, 1000 assets, 2000 transport rows and 1000
// logs. For 100 requests it gives 25 students, 5 classes, 12 enrolled and 10 staff.
Counts Counts::forScale(int requests)
{
    Counts counts;
    counts.requests = requests;
    counts.students = std::max(10, requests / 4);
    counts.registrations = std::max(10, requests / 4);
    counts.classes = std::clamp(requests / 200, 5, 500);
    counts.enrolled = counts.registrations / 2;
    counts.staff = std::max(10, requests / 200);
    counts.assets = std::max(10, requests / 100);
    counts.transport = std::max(10, requests / 50);
    counts.logs = std::max(10, requests / 100);
    return counts;
}

void fill(Connection& connection, int requests, quint64 seed, const Progress& progress)
{
    // Scales every table from the single request count.
    fill(connection, Counts::forScale(requests), seed, progress);
}

void fill(Connection& connection, const Counts& counts, quint64 seed, const Progress& progress)
{
    // Each call builds a fresh Generator, so the DemoPeople draws restart from `seed`.
    Generator(connection, counts, seed, progress).run();
}

} // namespace db::DemoData
