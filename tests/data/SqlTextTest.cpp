/*
 * Pure text tests that need no database. NamedParameters::parse turns :name placeholders into ?
 * and returns the names upper-cased, in order of appearance. splitSqlScript cuts a script into
 * statements at whichever terminator is in force. Both must leave quoted text and comments alone.
 */
#include "data/firebird/NamedParameters.h"
#include "data/schema/SqlScript.h"

#include <gtest/gtest.h>

TEST(NamedParameters, RewritesNamesOutsideQuotesAndComments)
{
    // The cases cover the following. A name right after = with no space is found. Colons inside
    // single quotes, double-quoted identifiers, line comments and block comments are left as they
    // are. A doubled quote stays inside its literal. A colon followed by a space is not a
    // parameter. Example: :a_1 becomes ? and gives the name A_1, so underscores and digits belong
    // to the name.
    const struct {
        const char* sql;
        const char* rewritten;
        QStringList names;
    } cases[] = {
        {"select * from acesso\nwhere USUARIO = :nome and SENHA = :senha",
         "select * from acesso\nwhere USUARIO = ? and SENHA = ?",
         {"NOME", "SENHA"}},
        {"where id =:id", "where id =?", {"ID"}},
        {"select ':x', \"A:B\" from t -- :c\n/* :d */ where a = :a_1",
         "select ':x', \"A:B\" from t -- :c\n/* :d */ where a = ?",
         {"A_1"}},
        {"select 'it''s :no' from t where a = :yes", "select 'it''s :no' from t where a = ?", {"YES"}},
        {"select * from t", "select * from t", {}},
        {"a = : b", "a = : b", {}},
    };
    for (const auto& c : cases) {
        const auto parsed = db::NamedParameters::parse(QString::fromUtf8(c.sql));
        EXPECT_EQ(parsed.sql, QString::fromUtf8(c.rewritten)) << c.sql;
        EXPECT_EQ(parsed.names, c.names) << c.sql;
    }
}

TEST(SqlScript, SplitsOnTheTerminatorInForce)
{
    const QString script = QStringLiteral("-- header; with a semicolon\n"
                                          "CREATE TABLE A (X VARCHAR(5) DEFAULT ';');\n"
                                          "SET TERM ^ ;\n"
                                          "CREATE PROCEDURE P AS BEGIN X = 1; /* ; */ END^\n"
                                          "set term ; ^\n"
                                          "INSERT INTO A VALUES ('a''b;c');\n"
                                          "COMMIT");
    // Expected results: the header comment is dropped, and a ; inside a literal does not split.
    // The SET TERM lines yield no statements. While ^ is in force, the ; inside the procedure does
    // not split, and its block comment is removed, leaving two spaces. The lower-case set term
    // brings back ;. The final COMMIT is kept although no terminator follows it. Terminators are
    // stripped from every statement.
    EXPECT_EQ(db::splitSqlScript(script),
              (QStringList{"CREATE TABLE A (X VARCHAR(5) DEFAULT ';')", "CREATE PROCEDURE P AS BEGIN X = 1;  END",
                           "INSERT INTO A VALUES ('a''b;c')", "COMMIT"}));
}
