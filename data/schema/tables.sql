-- The tables of the QUADRIVIO database. Column names, order, types and widths are what
-- the program reads with "select *" and writes back column by column. No foreign keys:
-- the screens keep the relations. ACESSO.SENHA holds an Argon2id hash, hence its width.

CREATE TABLE ACESSO (
    ID_SENHA INTEGER NOT NULL,
    NOME     VARCHAR(40),
    USUARIO  VARCHAR(30),
    SENHA    VARCHAR(255),
    NIVEL    INTEGER
);

CREATE TABLE LOGS (
    ID      INTEGER NOT NULL,
    DATA    DATE,
    HORA    TIME,
    IP      VARCHAR(20),
    USUARIO VARCHAR(40)
);

CREATE TABLE PRESIDENTE (
    CODIGO_PRESIDENTE INTEGER NOT NULL,
    NOME_PRESIDENTE   VARCHAR(100),
    DATA_VIGENTE      VARCHAR(50),
    ANO_VIGENTE       VARCHAR(10),
    CIDADE            VARCHAR(100),
    RESP_TRANSPORTE   VARCHAR(100)
);

CREATE TABLE ESCOLA (
    ID_ESCOLA INTEGER NOT NULL,
    ESCOLA    VARCHAR(100),
    ENDERECO  VARCHAR(100)
);

CREATE TABLE SERIE (
    SERIE_ID INTEGER NOT NULL,
    SERIE    VARCHAR(100)
);

CREATE TABLE TURNO (
    TUNO_ID INTEGER NOT NULL,
    TURNO   VARCHAR(100)
);

CREATE TABLE TURMAS (
    ID    INTEGER NOT NULL,
    TURMA VARCHAR(40)
);

CREATE TABLE VAGAS (
    VAGA_CODIGO INTEGER NOT NULL,
    ESCOLA      VARCHAR(100),
    SERIE       VARCHAR(100),
    TURNO       VARCHAR(100),
    QTD_VAGAS   INTEGER,
    USUARIO     VARCHAR(50),
    Q_MAT_1     INTEGER,
    DATA        DATE,
    HORA        TIME
);

CREATE TABLE ENCAMINHAMENTO (
    CODIGO           INTEGER NOT NULL,
    DATA_ATENDIMENTO DATE,
    NOME_ALUNO       VARCHAR(255),
    DATA_NASC        DATE,
    RESPONSAVEL_1    VARCHAR(255),
    RESPONSAVEL_2    VARCHAR(255),
    ENDERECO         VARCHAR(255),
    CONTATO_1        VARCHAR(255),
    CONTATO_2        VARCHAR(255),
    BAIRRO           VARCHAR(255),
    OBS              VARCHAR(255),
    STATUS           VARCHAR(255),
    SITUACAO         VARCHAR(255),
    ESCOLA_TROCA     VARCHAR(255),
    NOME_ESCOLAS     VARCHAR(100),
    NOMES_TURNOS     VARCHAR(100),
    NOMES_SERIES     VARCHAR(100),
    NIS_ALUNO        VARCHAR(20),
    RECEBE_S_N       VARCHAR(20),
    CPF              VARCHAR(15),
    ID_ESCOLA        INTEGER,
    ID_SERIE         INTEGER,
    ID_TURNO         INTEGER,
    USUARIO          VARCHAR(50),
    DATA_ED          DATE,
    HORA_ED          TIME
);

CREATE TABLE CAD_ESCOLAR_CRON (
    ID               INTEGER NOT NULL,
    DATA_I_E_I       DATE,
    DATA_F_E_I       DATE,
    DATA_I_E_F       DATE,
    DATA_F_E_F       DATE,
    DATA_I_CAD_GERAL DATE,
    DATA_F_CAD_GERAL DATE
);

CREATE TABLE ALUNOS_GERAL (
    ID                      INTEGER NOT NULL,
    CODIGO                  VARCHAR(20),
    NOME                    VARCHAR(100),
    SITUACAO                VARCHAR(50),
    SEXO                    VARCHAR(1),
    TELEFONE_ALUNO          VARCHAR(20),
    DN                      DATE,
    ENDERECO                VARCHAR(60),
    COMPLEMENTO             VARCHAR(20),
    NUMEND                  VARCHAR(20),
    BAIRRO                  VARCHAR(60),
    CEP                     VARCHAR(15),
    UF                      VARCHAR(2),
    CIDADE                  VARCHAR(60),
    DISTRITO                VARCHAR(60),
    ZONA_RESIDENCIAL        VARCHAR(60),
    NATURALIDADE_CIDADE     VARCHAR(60),
    NATURALIDADE_UF         VARCHAR(2),
    ESTADO_CIVIL            VARCHAR(30),
    RACA                    VARCHAR(30),
    RG_ALUNO                VARCHAR(20),
    RG_DATA_EXP             DATE,
    RG_ORGAO_EXP            VARCHAR(30),
    CPF                     VARCHAR(20),
    NIS                     VARCHAR(20),
    CARTORIO                VARCHAR(60),
    CERTIDAO_MATRIC_NOVA    VARCHAR(60),
    CERTIDAO_LIVRO          VARCHAR(20),
    CERTIDAO_TERMO          VARCHAR(20),
    CERTIDAO_DATA           DATE,
    CERTIDAO_FOLHA          VARCHAR(20),
    CERTIDAO_CIDADE         VARCHAR(30),
    CERTIDAO_UF             VARCHAR(2),
    MAE                     VARCHAR(60),
    MAE_RG                  VARCHAR(20),
    MAE_ORG_EPEDI_RG        VARCHAR(20),
    MAE_RG_DATA             DATE,
    MAE_RG_UF               VARCHAR(2),
    MAE_NIS                 VARCHAR(20),
    MAE_CPF                 VARCHAR(20),
    MAE_FALECIDA            VARCHAR(10),
    MAE_PROFISSAO           VARCHAR(30),
    PAI                     VARCHAR(60),
    PAI_ORG_EPEDI_RG        VARCHAR(20),
    PAI_RG                  VARCHAR(20),
    PAI_RG_DATA             DATE,
    PAI_RG_UF               VARCHAR(2),
    PAI_CPF                 VARCHAR(20),
    PAI_NIS                 VARCHAR(20),
    PAI_FALECIDO            VARCHAR(10),
    PAI_PROFISSAO           VARCHAR(30),
    NACIONALIDADE           VARCHAR(20),
    OCUPACAO                VARCHAR(20),
    LOCAL_TRABALHO          VARCHAR(20),
    CONTATO_TRABALHO        VARCHAR(20),
    RESPONSAVEL_LEGAL       VARCHAR(60),
    GRAU_PARENTESCO         VARCHAR(10),
    PROBLEMA_SAUDE          VARCHAR(1),
    PROBLEMA_QUAIS          VARCHAR(50),
    DIFICULDADE_FALA        VARCHAR(1),
    PISICOLOGICO            VARCHAR(1),
    FONOUADIOLOGO           VARCHAR(1),
    DEFICIENCIA_MENTAL      VARCHAR(1),
    DEFICIENCIA_AUDITIVA    VARCHAR(1),
    DEFICIENCIA_MULTIPLA    VARCHAR(1),
    SUPERDOTADO             VARCHAR(1),
    DEFICIENCIA_NERO_MENTAL VARCHAR(1),
    DEPENDENCIAS            VARCHAR(1),
    CONTEUDO                VARCHAR(30),
    RECLASSIFICADO          VARCHAR(10),
    CONDICAO_FINAL          VARCHAR(30),
    OBS                     VARCHAR(200),
    BOLSAFAMILIA            VARCHAR(1),
    CARTAO_SUS              VARCHAR(30),
    FOTO                    BLOB SUB_TYPE 0,
    USUARIO                 VARCHAR(50),
    DATA_CAD                DATE
);

CREATE TABLE CAD_ESCOLAR_ANUAL (
    CODIGO           INTEGER NOT NULL,
    DATA_ATENDIMENTO DATE,
    NOME_ALUNO       VARCHAR(100),
    DATA_NASC        DATE,
    CPF              VARCHAR(15),
    NIS_ALUNO        VARCHAR(20),
    ENDERECO         VARCHAR(100),
    BAIRRO           VARCHAR(100),
    RESPONSAVEL_1    VARCHAR(100),
    CONTATO_1        VARCHAR(20),
    RESPONSAVEL_2    VARCHAR(100),
    CONTATO_2        VARCHAR(20),
    OBS              VARCHAR(255),
    SITUACAO         VARCHAR(50),
    RECEBE_S_N       VARCHAR(20),
    ANO_BASE         VARCHAR(10),
    USUARIO          VARCHAR(50),
    NOME_ESCOLA      VARCHAR(50),
    NOME_SERIE       VARCHAR(50),
    NOME_TURNO       VARCHAR(50),
    DECL_TRABALHO    VARCHAR(10),
    DECL_ENDERECO    VARCHAR(10),
    NUM_SUS          VARCHAR(20),
    DEFICIENCIA      VARCHAR(100),
    CONTROLE_INTERNO VARCHAR(10),
    CRITERIO         VARCHAR(50)
);

CREATE TABLE ENTURMACAO (
    ID        INTEGER NOT NULL,
    ID_TURMAS INTEGER,
    ID_ESCOLA INTEGER,
    ID_TURNO  INTEGER,
    ID_SERIE  INTEGER
);

CREATE TABLE ENTURMACAO_DETALHES (
    ID       INTEGER NOT NULL,
    ID_ALUNO INTEGER
);

CREATE TABLE FUNCIONARIO (
    ID             INTEGER NOT NULL,
    NOME           VARCHAR(100),
    ENDERECO       VARCHAR(100),
    NUMERO         VARCHAR(10),
    BAIRRO         VARCHAR(30),
    CIDADE         VARCHAR(30),
    CONTATO        VARCHAR(20),
    FUNCAO         VARCHAR(50),
    DN             DATE,
    FOTO           BLOB SUB_TYPE 0,
    DATA_ADMISSAO  DATE,
    SEXO           VARCHAR(20),
    NATURALIDADE   VARCHAR(30),
    CPF            VARCHAR(20),
    RG             VARCHAR(20),
    RG_D_EMISSAO   DATE,
    RG_ORGAO       VARCHAR(10),
    CNH            VARCHAR(30),
    CNH_CAT        CHAR(10),
    TITULO_ELEITOR VARCHAR(30),
    TITULO_ZONA    CHAR(10),
    TITULO_SECAO   CHAR(10),
    PASSAPORTE     VARCHAR(30),
    MAE            VARCHAR(100),
    PAI            VARCHAR(100),
    USUARIO        VARCHAR(50),
    MATRICULA      VARCHAR(50)
);

CREATE TABLE RH_FREQ (
    ID                   INTEGER NOT NULL,
    MES                  VARCHAR(50),
    LOCA_TRABALHO        VARCHAR(100),
    MATRICULA            VARCHAR(15),
    FUNCIONARIO          VARCHAR(100),
    CARGO                VARCHAR(100),
    DATA_ADM             DATE,
    SITUACAO             VARCHAR(10),
    FALTAS               INTEGER,
    ATESTADO             INTEGER,
    LIC_GESTACAO         INTEGER,
    DIAS_FERIAS          INTEGER,
    DIAS_TRABALHADO      INTEGER,
    HORAS_AULA           INTEGER,
    ADICIONAL_ZONA_RURAL CHAR(1),
    ADICIONAL_NOTURNO    CHAR(1),
    OBSERVACAO           VARCHAR(250)
);

CREATE TABLE RH_FREQ_CABECA (
    ID  INTEGER NOT NULL,
    MES VARCHAR(15)
);

CREATE TABLE RH_FREQ_CORPO (
    ID                   INTEGER NOT NULL,
    ID_ESCOLA            INTEGER,
    ID_FUNCIONARIO       INTEGER,
    SITUACAO             VARCHAR(100),
    FALTAS               INTEGER,
    ATESTADO             INTEGER,
    LIC_GESTACAO         INTEGER,
    DIAS_FERIAS          INTEGER,
    DIAS_TRABALHADO      INTEGER,
    HORAS_AULA           INTEGER,
    ADICIONAL_ZONA_RURAL CHAR(1),
    ADICIONAL_NOTURNO    CHAR(1),
    OBSERVACAO           VARCHAR(200)
);

CREATE TABLE PATRIMONIO (
    ID             INTEGER NOT NULL,
    NUM_PATRIMONIO INTEGER,
    DATA           DATE,
    DESCRICAO      VARCHAR(200),
    SETOR          VARCHAR(100),
    ESTADO         VARCHAR(50),
    QTD            INTEGER
);

CREATE TABLE C_TRANSPORTE (
    ID                    INTEGER NOT NULL,
    ESCOLA                VARCHAR(100),
    TURNO                 VARCHAR(50),
    SERIE                 VARCHAR(50),
    LOCAL_EMBARQUE        VARCHAR(200),
    NOME_MONITOR          VARCHAR(100),
    CONTATO_MONITOR       VARCHAR(20),
    USUARIO               VARCHAR(20),
    SITUACAO              VARCHAR(25),
    RESPONSAVEL_1         VARCHAR(100),
    CONTATO_RESPONSAVEL_1 VARCHAR(20),
    NOME_ALUNO            VARCHAR(100),
    DN                    DATE,
    DATA_HOJE             DATE
);
