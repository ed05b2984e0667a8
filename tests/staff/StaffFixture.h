/*
 * Seeds FUNCIONARIO by pasting each string in as the whole VALUES list of one insert, in the
 * column order ID, MATRICULA, NOME, CONTATO, FUNCAO, USUARIO.
 */
#pragma once

#include "tests/fixtures/ScreenFixture.h"

// Four staff records, one of them without a name, and new staff numbered from 51.
class StaffFixture : public ScreenFixture {
protected:
    void seed() override
    {
        for (const char* values :
             {"1, '100', 'MARIA SOUZA', '(11)91234-5678', 'PROFESSOR(A)', 'ANA'",
              "2, '200', 'MARCOS LIMA', NULL, 'MOTORISTA', 'ANA'",
              "3, '300', 'ZELIA COSTA', '(11)95555-0000', 'SECRETARIO(A)', NULL", "4, '400', NULL, NULL, NULL, NULL"})
            execute(QStringLiteral("INSERT INTO FUNCIONARIO (ID, MATRICULA, NOME, CONTATO, FUNCAO, USUARIO) "
                                   "VALUES (%1)")
                        .arg(QString::fromUtf8(values)));
        // The register tests expect the first new record to get ID 51 after this restart.
        execute("ALTER SEQUENCE GEN_FUNCIONARIO_ID RESTART WITH 50");
    }
};
