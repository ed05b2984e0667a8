-- The schema version, one row per numbered upgrade step applied to this database (the
-- scripts in upgrades/). A database without this table, or with no row in it, is at
-- version 1: the tables as first made. Every workstation reads it at start-up.

CREATE TABLE VERSAO_BANCO (
    VERSAO      INTEGER NOT NULL,
    DESCRICAO   VARCHAR(100),
    APLICADA_EM TIMESTAMP
);

GRANT SELECT ON VERSAO_BANCO TO PUBLIC;
