/*
 * Gives the attendance tests a seed() that inserts the shared workplaces, staff and sheet rows
 * with plain SQL through execute. Only MARIA SOUZA gets an admission date. ZELIA COSTA has no
 * sheet row, which leaves her free to be added to a sheet by the tests.
 */
#pragma once

#include "tests/fixtures/ScreenFixture.h"

// Two workplaces, three members of staff and, in January's sheet (id 1), two rows; the
// twelve month sheets come with the database.
class AttendanceFixture : public ScreenFixture {
protected:
    void seed() override
    {
        // Both RH_FREQ_CORPO rows carry ID 1, January's sheet, one row per workplace. The 'maio'
        // in MARIA's note is what the notes search later finds.
        for (const char* sql : {
                 "INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (1, 'E.M. CORA CORALINA')",
                 "INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (2, 'CMEI GIRASSOL')",
                 "INSERT INTO FUNCIONARIO (ID, NOME, MATRICULA, FUNCAO, DATA_ADMISSAO) "
                 "VALUES (1, 'MARIA SOUZA', '100', 'PROFESSOR(A)', '2010-02-01')",
                 "INSERT INTO FUNCIONARIO (ID, NOME, MATRICULA, FUNCAO) VALUES (2, 'MARCOS LIMA', '200', 'VIGIA')",
                 "INSERT INTO FUNCIONARIO (ID, NOME, MATRICULA, FUNCAO) VALUES (3, 'ZELIA COSTA', '300', 'MERENDEIRA')",
                 "INSERT INTO RH_FREQ_CORPO (ID, ID_ESCOLA, ID_FUNCIONARIO, FALTAS, OBSERVACAO) "
                 "VALUES (1, 1, 1, 2, 'Laudo entregue em maio')",
                 "INSERT INTO RH_FREQ_CORPO (ID, ID_ESCOLA, ID_FUNCIONARIO, FALTAS, OBSERVACAO) "
                 "VALUES (1, 2, 2, 0, 'sem observacao')",
             })
            execute(sql);
    }
};
