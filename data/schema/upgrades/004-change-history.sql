-- Version 4: the change history. Triggers on the audited tables (made by the program
-- from the tables' columns, see data/ChangeHistory.cpp) write one row here per insert,
-- update or delete, in the transaction of the change itself: a change rolled back leaves
-- no history. ALTERACOES (a text kept apart from the row, so that the row stays small
-- and quick to write) holds one item per column the action touched, each
-- "COLUMN<US>before<US>after<RS>" with the ASCII unit and record separators; a password
-- column is named but never given ("senha alterada").
--
-- Workstations may read the history but not write it: only the triggers insert here.

CREATE SEQUENCE GEN_HISTORICO_ID;

CREATE TABLE HISTORICO (
    ID         BIGINT NOT NULL,
    TABELA     VARCHAR(31) NOT NULL,
    CHAVE      VARCHAR(50),
    ACAO       CHAR(1) NOT NULL,
    ALTERACOES BLOB SUB_TYPE TEXT,
    USUARIO    VARCHAR(63),
    ESTACAO    VARCHAR(100),
    MOMENTO    TIMESTAMP,
    CONSTRAINT PK_HISTORICO PRIMARY KEY (ID)
);

CREATE INDEX IX_HISTORICO_REGISTRO ON HISTORICO (TABELA, CHAVE);

-- One row per column an action touched, newest action first: what the "Histórico"
-- window lists and prints.
SET TERM ^ ;

CREATE PROCEDURE HISTORICO_DO_REGISTRO (TABELA VARCHAR(31), CHAVE VARCHAR(50))
RETURNS (
    ID      BIGINT,
    DATA    DATE,
    HORA    TIME,
    USUARIO VARCHAR(63),
    ESTACAO VARCHAR(100),
    ACAO    VARCHAR(10),
    CAMPO   VARCHAR(31),
    ANTES   VARCHAR(8191),
    DEPOIS  VARCHAR(8191)
)
AS
    DECLARE ITENS VARCHAR(8191);
    DECLARE ITEM VARCHAR(8191);
    DECLARE CODIGO CHAR(1);
    DECLARE FIM INTEGER;
    DECLARE US CHAR(1);
    DECLARE RS CHAR(1);
BEGIN
    US = ASCII_CHAR(31);
    RS = ASCII_CHAR(30);
    FOR SELECT H.ID, CAST(H.MOMENTO AS DATE), CAST(H.MOMENTO AS TIME), H.USUARIO, H.ESTACAO, H.ACAO,
               H.ALTERACOES
        FROM HISTORICO H
        WHERE H.TABELA = :TABELA AND H.CHAVE = :CHAVE
        ORDER BY H.ID DESC
        INTO :ID, :DATA, :HORA, :USUARIO, :ESTACAO, :CODIGO, :ITENS
    DO BEGIN
        ACAO = CASE CODIGO WHEN 'I' THEN 'inclusão' WHEN 'U' THEN 'alteração' ELSE 'exclusão' END;
        ITENS = COALESCE(ITENS, '');
        WHILE (ITENS <> '') DO BEGIN
            FIM = POSITION(RS IN ITENS);
            IF (FIM = 0) THEN FIM = CHAR_LENGTH(ITENS) + 1;
            ITEM = SUBSTRING(ITENS FROM 1 FOR FIM - 1);
            ITENS = SUBSTRING(ITENS FROM FIM + 1);
            FIM = POSITION(US IN ITEM);
            CAMPO = SUBSTRING(ITEM FROM 1 FOR FIM - 1);
            ITEM = SUBSTRING(ITEM FROM FIM + 1);
            FIM = POSITION(US IN ITEM);
            ANTES = SUBSTRING(ITEM FROM 1 FOR FIM - 1);
            DEPOIS = SUBSTRING(ITEM FROM FIM + 1);
            SUSPEND;
        END
    END
END^

SET TERM ; ^

GRANT SELECT ON HISTORICO TO PUBLIC;
GRANT EXECUTE ON PROCEDURE HISTORICO_DO_REGISTRO TO PUBLIC;
GRANT SELECT ON HISTORICO TO PROCEDURE HISTORICO_DO_REGISTRO;
