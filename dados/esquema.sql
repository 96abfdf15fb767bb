-- Schema of the delivered database VELT2008.mdb.
--
-- Declared types carry the kinds the program needs (formats, backups, layouts):
-- YESNO, BYTE, INT16, INT32, CURRENCY_INT, SINGLE_INT, DOUBLE_INT, TEXT(n),
-- MEMO, and INTEGER PRIMARY KEY AUTOINCREMENT for auto-numbers (32-bit).
--
-- Amounts and rates (the *_INT kinds) are INTEGER counts of ten-thousandths
-- (Moeda::bruto), never REAL; SQL sums and comparisons on them are exact. The
-- one DOUBLE, TRANSPORTE.Va_Transporte, holds the transport memory's cells
-- (keys and a marker finer than a ten-thousandth), not amounts only.
-- PRAGMA user_version records the storage version (store/migracao_montantes).
--
-- Column order is part of the contract: the declaration file, the importer,
-- the registration copy and the receipt lines address columns by position.
-- Every table that belongs to a declaration cascades from DECLARACAO.

---------------------------------------------------------------------------
-- Declarations
---------------------------------------------------------------------------

-- Positions 0-34: identity and profile; 35-53: registration data (form 02,
-- fields 6-24 of its record, same order); then the operation state.
CREATE TABLE DECLARACAO (
    In_Declaracao                   INTEGER PRIMARY KEY AUTOINCREMENT, -- 0
    Nu_CNPJ                         TEXT(14),   -- 1
    In_SituacaoDeclaracao           TEXT(1),    -- 2
    Da_AnoCalendario                TEXT(4),    -- 3
    In_Evento                       TEXT(1),    -- 4
    Da_Evento                       TEXT(8),    -- 5
    In_Retificadora                 TEXT(1),    -- 6
    Nu_ReciboRetificadora           TEXT(12),   -- 7
    Da_PeriodoInicial               TEXT(4),    -- 8
    Da_PeriodoFinal                 TEXT(4),    -- 9
    In_MesesPeriodo                 TEXT(12),   -- 10
    Nu_MesesPeriodo                 INT32,      -- 11
    Nu_PriMesPeriodo                INT16,      -- 12
    Nu_UltMesPeriodo                INT16,      -- 13
    In_FormaTributacao              TEXT(1),    -- 14
    In_Enquadramento                TEXT(1),    -- 15
    In_CriterioReceita              TEXT(1),    -- 16
    In_ExclusaoSimples              TEXT(1),    -- 17
    Da_ExclusaoSimples              TEXT(4),    -- 18
    In_AtivosExterior               TEXT(1),    -- 19
    In_Refis                        TEXT(1),    -- 20
    In_Paes                         TEXT(1),    -- 21
    In_PercentuaisMajorados         TEXT(1),    -- 22
    In_IPI                          TEXT(1),    -- 23
    In_ICMS                         TEXT(1),    -- 24
    In_ISS                          TEXT(1),    -- 25
    In_ConvenioEstado               TEXT(1),    -- 26
    In_LimiteConvenioEstado         TEXT(1),    -- 27
    Da_MesInicioConvenioEstado      TEXT(2),    -- 28
    In_ConvenioMunicipio            TEXT(1),    -- 29
    In_LimiteConvenioMunicipio      TEXT(1),    -- 30
    Da_MesInicioConvenioMunicipio   TEXT(2),    -- 31
    Va_LimiteME                     CURRENCY_INT,   -- 32
    Va_LimiteEPP                    CURRENCY_INT,   -- 33
    Va_LimiteConvenio               CURRENCY_INT,   -- 34
    No_Nome_Empresarial             TEXT(150),  -- 35
    Co_Natureza_Juridica            TEXT(4),    -- 36
    Co_Atividade_Economica          TEXT(7),    -- 37
    Co_Tipo_Logradouro              TEXT(2),    -- 38
    No_Logradouro                   TEXT(40),   -- 39
    Nu_Numero                       TEXT(6),    -- 40
    No_Complemento                  TEXT(50),   -- 41
    No_Bairro                       TEXT(50),   -- 42
    Co_UF_Logradouro                TEXT(2),    -- 43
    Co_Municipio                    TEXT(4),    -- 44
    Nu_CEP_UF_Logradouro            TEXT(8),    -- 45
    Nu_DDD_Logradouro               TEXT(4),    -- 46
    Nu_Telefone                     TEXT(8),    -- 47
    Nu_DDD_Fax                      TEXT(4),    -- 48
    Nu_Fax                          TEXT(8),    -- 49
    Nu_Caixa_Postal                 TEXT(6),    -- 50
    Co_UF_Caixa_Postal              TEXT(2),    -- 51
    Nu_CEP_Caixa_Postal             TEXT(8),    -- 52
    No_Email                        TEXT(115),  -- 53
    In_Importacao                   TEXT(1) DEFAULT '0',  -- 54
    In_Operacao                     INT16 DEFAULT 0,      -- 55
    In_Decla_Excluida               INT32 DEFAULT 0       -- 56
);

-- Form 03: one row per declaration; fields 6-23 of its record in this order.
CREATE TABLE REPRESENTANTE_RESPONSAVEL (
    In_Declaracao                   INT32 NOT NULL PRIMARY KEY
                                    REFERENCES DECLARACAO(In_Declaracao) ON DELETE CASCADE,
    No_Representante                TEXT(150),
    Nu_CPF_Representante            TEXT(11),
    Nu_DDD_Telefone_Representante   TEXT(4),
    Nu_Telefone_Representante       TEXT(8),
    Nu_Ramal_Representante          TEXT(5),
    Nu_DDD_Fax_Representante        TEXT(4),
    Nu_Fax_Representante            TEXT(8),
    No_Email_Representante          TEXT(115),
    No_Responsavel                  TEXT(150),
    Nu_CPF_Responsavel              TEXT(11),
    Nu_CRC_Responsavel              TEXT(15),
    Co_UF_CRC_Responsavel           TEXT(2),
    Nu_DDD_Telefone_Responsavel     TEXT(4),
    Nu_Telefone_Responsavel         TEXT(8),
    Nu_Ramal_Responsavel            TEXT(5),
    Nu_DDD_Fax_Responsavel          TEXT(4),
    Nu_Fax_Responsavel              TEXT(8),
    No_Email_Responsavel            TEXT(115)
);

-- Form 04A, one row per month and value column. Position 1 is the month,
-- Linha_01 is at 6, Linha_03 at 8 and Linha_19..Linha_22 at 24..27 (receipt
-- lines); the flags at 3..5 and the lines at 6..27 are record fields 7..31.
CREATE TABLE APURACAO_SIMPLES_04A (
    In_Declaracao   INT32 NOT NULL REFERENCES DECLARACAO(In_Declaracao) ON DELETE CASCADE,
    In_Mes          INT16 NOT NULL,
    In_Coluna       INT16 NOT NULL,
    In_IPI          TEXT(1),
    In_ICMS         TEXT(1),
    In_ISS          TEXT(1),
    Linha_01 DOUBLE_INT, Linha_02 DOUBLE_INT, Linha_03 DOUBLE_INT, Linha_04 DOUBLE_INT,
    Linha_05 DOUBLE_INT, Linha_06 DOUBLE_INT, Linha_07 DOUBLE_INT, Linha_08 DOUBLE_INT,
    Linha_09 DOUBLE_INT, Linha_10 DOUBLE_INT, Linha_11 DOUBLE_INT, Linha_12 DOUBLE_INT,
    Linha_13 DOUBLE_INT, Linha_14 DOUBLE_INT, Linha_15 DOUBLE_INT, Linha_16 DOUBLE_INT,
    Linha_17 DOUBLE_INT, Linha_18 DOUBLE_INT, Linha_19 DOUBLE_INT, Linha_20 DOUBLE_INT,
    Linha_21 DOUBLE_INT, Linha_22 DOUBLE_INT,
    -- monthly rates computed for the rate lines (record 80A)
    Lin08PercCalc   DOUBLE_INT,
    Lin11PercCalc   DOUBLE_INT,
    Lin14PercCalc   DOUBLE_INT,
    Lin17PercCalc   DOUBLE_INT,
    In_Ficha        TEXT(3),
    PRIMARY KEY (In_Declaracao, In_Mes, In_Coluna)
);

-- Form 04B: as 04A; Linha_37..Linha_40 at 42..45 (receipt lines).
CREATE TABLE APURACAO_SIMPLES_04B (
    In_Declaracao   INT32 NOT NULL REFERENCES DECLARACAO(In_Declaracao) ON DELETE CASCADE,
    In_Mes          INT16 NOT NULL,
    In_Coluna       INT16 NOT NULL,
    In_IPI          TEXT(1),
    In_ICMS         TEXT(1),
    In_ISS          TEXT(1),
    Linha_01 DOUBLE_INT, Linha_02 DOUBLE_INT, Linha_03 DOUBLE_INT, Linha_04 DOUBLE_INT,
    Linha_05 DOUBLE_INT, Linha_06 DOUBLE_INT, Linha_07 DOUBLE_INT, Linha_08 DOUBLE_INT,
    Linha_09 DOUBLE_INT, Linha_10 DOUBLE_INT, Linha_11 DOUBLE_INT, Linha_12 DOUBLE_INT,
    Linha_13 DOUBLE_INT, Linha_14 DOUBLE_INT, Linha_15 DOUBLE_INT, Linha_16 DOUBLE_INT,
    Linha_17 DOUBLE_INT, Linha_18 DOUBLE_INT, Linha_19 DOUBLE_INT, Linha_20 DOUBLE_INT,
    Linha_21 DOUBLE_INT, Linha_22 DOUBLE_INT, Linha_23 DOUBLE_INT, Linha_24 DOUBLE_INT,
    Linha_25 DOUBLE_INT, Linha_26 DOUBLE_INT, Linha_27 DOUBLE_INT, Linha_28 DOUBLE_INT,
    Linha_29 DOUBLE_INT, Linha_30 DOUBLE_INT, Linha_31 DOUBLE_INT, Linha_32 DOUBLE_INT,
    Linha_33 DOUBLE_INT, Linha_34 DOUBLE_INT, Linha_35 DOUBLE_INT, Linha_36 DOUBLE_INT,
    Linha_37 DOUBLE_INT, Linha_38 DOUBLE_INT, Linha_39 DOUBLE_INT, Linha_40 DOUBLE_INT,
    -- monthly rates computed for the rate lines (record 80B)
    Lin07PercCalc   DOUBLE_INT,
    Lin10PercCalc   DOUBLE_INT,
    Lin15PercCalc   DOUBLE_INT,
    Lin18PercCalc   DOUBLE_INT,
    Lin23PercCalc   DOUBLE_INT,
    Lin26PercCalc   DOUBLE_INT,
    Lin31PercCalc   DOUBLE_INT,
    Lin34PercCalc   DOUBLE_INT,
    In_Ficha        TEXT(3),
    PRIMARY KEY (In_Declaracao, In_Mes, In_Coluna)
);

-- Form 05. Position 0 is a row id (never copied); positions 3..7 are record
-- fields 7..11; the two names are filled from the code tables.
CREATE TABLE PJ_BENS_EXTERIOR (
    In_seq_Reg          INTEGER PRIMARY KEY AUTOINCREMENT,
    In_Declaracao       INT32 NOT NULL REFERENCES DECLARACAO(In_Declaracao) ON DELETE CASCADE,
    Nu_Ordem            INT16,
    Co_Tipo_Bem         TEXT(4),
    Co_PAIS             TEXT(3),
    No_Descricao        TEXT(100),
    Va_AnoAnterior      DOUBLE_INT,
    Va_AnoCalendario    DOUBLE_INT,
    No_Tipo_Bem         TEXT(100),
    No_PAIS             TEXT(60)
);

-- Form 06; positions 2..7 are record fields 7..12.
CREATE TABLE DIRIGENTES_SOCIOS_TITULAR (
    In_Declaracao       INT32 NOT NULL REFERENCES DECLARACAO(In_Declaracao) ON DELETE CASCADE,
    N                   INT16,
    Nu_CPF              TEXT(14),
    No_PF               TEXT(150),
    Va_Percentual_Total DOUBLE_INT,
    Va_Lucro            DOUBLE_INT,
    Va_Rendimentos      DOUBLE_INT,
    Va_IR_Retido_Fonte  DOUBLE_INT
);

-- Form 07; positions 3..12 are the ten amounts (REC000), 13 and 14 the two
-- counts; positions 3..14 are record fields 7..18.
CREATE TABLE DADOS_SIMPLES (
    In_Declaracao   INT32 NOT NULL REFERENCES DECLARACAO(In_Declaracao) ON DELETE CASCADE,
    In_Trimestre    INT16 NOT NULL,
    In_Coluna       INT16 NOT NULL,
    Linha_01 DOUBLE_INT, Linha_02 DOUBLE_INT, Linha_03 DOUBLE_INT, Linha_04 DOUBLE_INT,
    Linha_05 DOUBLE_INT, Linha_06 DOUBLE_INT, Linha_07 DOUBLE_INT, Linha_08 DOUBLE_INT,
    Linha_09 DOUBLE_INT, Linha_10 DOUBLE_INT,
    Linha_11        TEXT(4),
    Linha_12        TEXT(4),
    PRIMARY KEY (In_Declaracao, In_Trimestre, In_Coluna)
);

-- Form 08; positions 3..5 are record fields 7..9; the auto-number orders
-- rows within a month and is never copied.
CREATE TABLE COMPENSACOES (
    In_Declaracao           INT32 NOT NULL REFERENCES DECLARACAO(In_Declaracao) ON DELETE CASCADE,
    N                       INT16,
    In_Mes                  TEXT(2),
    Va_Compensado_Debito    DOUBLE_INT,
    In_Tipo_Processo        TEXT(1),
    Nu_Processo             TEXT(24),
    In_seq_Reg              INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Form 09; positions 3..9 are record fields 7..13 (In_Tipo_Suspensao at 5).
CREATE TABLE EXIGIBILIDADE_SUSPENSA (
    In_Declaracao           INT32 NOT NULL REFERENCES DECLARACAO(In_Declaracao) ON DELETE CASCADE,
    N                       INT16,
    In_Mes                  TEXT(2),
    Va_Suspenso_Debito      DOUBLE_INT,
    In_Motivo_Suspensao     TEXT(1),
    In_Tipo_Suspensao       YESNO,
    Nu_Processo             TEXT(17),
    Nu_Vara                 TEXT(30),
    No_Municipio            TEXT(50),
    Co_UF                   TEXT(2),
    In_seq_Reg              INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Form 10 (Refis), one row per month; positions 4..27 are record fields 7..30.
CREATE TABLE PJ_INFORMACOES_REFIS (
    In_Declaracao   INT32 NOT NULL REFERENCES DECLARACAO(In_Declaracao) ON DELETE CASCADE,
    In_Ficha        TEXT(3),
    In_Mes          INT16 NOT NULL,
    In_Coluna       INT16 NOT NULL,
    Linha_01 DOUBLE_INT, Linha_02 DOUBLE_INT, Linha_03 DOUBLE_INT, Linha_04 DOUBLE_INT,
    Linha_05 DOUBLE_INT, Linha_06 DOUBLE_INT, Linha_07 DOUBLE_INT, Linha_08 DOUBLE_INT,
    Linha_09 DOUBLE_INT, Linha_10 DOUBLE_INT, Linha_11 DOUBLE_INT, Linha_12 DOUBLE_INT,
    Linha_13 DOUBLE_INT, Linha_14 DOUBLE_INT, Linha_15 DOUBLE_INT, Linha_16 DOUBLE_INT,
    Linha_17 DOUBLE_INT, Linha_18 DOUBLE_INT, Linha_19 DOUBLE_INT, Linha_20 DOUBLE_INT,
    Linha_21 DOUBLE_INT, Linha_22 DOUBLE_INT, Linha_23 DOUBLE_INT, Linha_24 DOUBLE_INT,
    PRIMARY KEY (In_Declaracao, In_Mes, In_Coluna)
);

-- Values carried between forms; inserted with positional VALUES lists. No
-- unique key: a later save may insert a slot's key row (period 0) again.
CREATE TABLE TRANSPORTE (
    In_Declaracao   INT32 NOT NULL REFERENCES DECLARACAO(In_Declaracao) ON DELETE CASCADE,
    In_Ficha        TEXT(3) NOT NULL,
    Seq_Campo       INT16 NOT NULL,
    In_Periodo      INT16 NOT NULL,
    In_Coluna       INT16 NOT NULL,
    Va_Transporte   DOUBLE   -- the cell as the transport memory holds it
);

---------------------------------------------------------------------------
-- Working tables
---------------------------------------------------------------------------

CREATE TABLE HEADER (
    Versao          TEXT(11),
    AnoCalendario   TEXT(4),
    AnoExercicio    TEXT(4)
);

-- Pending items of verification and errors of the import.
CREATE TABLE ERRO_PENDENCIA (
    Nu_Mensagem         TEXT(6),
    No_Mensagem         MEMO,
    In_Mensagem         TEXT(1),
    Nu_Ficha            TEXT(3),
    No_Ficha            TEXT(100),
    No_Descricao        TEXT(100),
    No_Pasta            TEXT(50),
    Co_Linha            INT32,
    Co_Coluna           INT16,
    CO_SEQUENCIA        TEXT(100),
    CO_ESTABELECIMENTO  TEXT(20),
    Co_Chave            TEXT(24),
    No_Campo            TEXT(255)
);

-- Keys of the records read by the current import (emptied at every import).
CREATE TABLE Chaves_TXT (
    In_Declaracao   INT32,
    Co_Chave        TEXT(24)
);

-- Folders offered by the print selection.
CREATE TABLE TabImpress (
    DeclaSelec      INT32,
    Nu_Pasta        TEXT(2),
    Pasta           TEXT(50),
    In_Selec        INT16
);

---------------------------------------------------------------------------
-- Data dictionary and messages
---------------------------------------------------------------------------

CREATE TABLE DIC_PASTAS (
    Nu_Pasta        INT16 NOT NULL PRIMARY KEY,
    No_Pasta        TEXT(50)
);

CREATE TABLE DIC_FICHAS (
    Nu_Ficha                    TEXT(3) NOT NULL PRIMARY KEY,
    In_Mensal_Trimestral_Anual  TEXT(2),
    No_Descricao                TEXT(100),
    No_Descricao_Impressao      TEXT(100),
    Nu_Pasta                    INT16,
    Nu_Max_Colunas              INT16,
    Nu_Max_Linhas               INT16,
    Nu_Pri_Col_Captacaocol1     INT16,
    Nu_Ult_Col_Captacaocol1     INT16,
    Nu_Pri_Lin_Util_col1        INT16,
    Nu_Ult_Lin_Util_col1        INT16,
    Nu_Pri_Lin_Foco_col1        INT16,
    Nu_Pri_Col_Captacaocol2     INT16,
    Nu_Ult_Col_Captacaocol2     INT16,
    Nu_Pri_Lin_Util_col2        INT16,
    Nu_Ult_Lin_Util_col2        INT16,
    Nu_Pri_Lin_Foco_col2        INT16,
    Nu_Pri_Col_Captacaocol3     INT16,
    Nu_Ult_Col_Captacaocol3     INT16,
    Nu_Pri_Lin_Util_col3        INT16,
    Nu_Ult_Lin_Util_col3        INT16,
    Nu_Pri_Lin_Foco_col3        INT16,
    Ds_Cabec_Col1               TEXT(50),
    Ds_Cabec_Col2               TEXT(50),
    Ds_Cabec_Col3               TEXT(50),
    No_Tabela                   TEXT(50),
    Nu_Tamanho_Registro         INT16,
    Nu_Pri_Cpo_Tabela           INT16,
    Nu_Ult_Cpo_Tabela           INT16,
    Nu_Pri_Cpo_Layout           INT16,
    Nu_Ult_Cpo_Layout           INT16,
    Nu_Qtd_Colunas              INT16
);

-- Screen lines (presentation types 0, 1, 2; Nu_Ordem_Layout '00') and record
-- fields (type 3, Nu_Linha_Corrida = field order number).
CREATE TABLE DIC_LINHAS (
    Nu_Ficha                TEXT(3) NOT NULL,
    Nu_Linha_Corrida        INT16 NOT NULL,
    Nu_Item                 INT16,
    No_Descricao            TEXT(255),
    Co_Simbolo              INT16,
    In_Captacao_Col1        BYTE,
    In_Captacao_Col2        BYTE,
    In_Captacao_Col3        BYTE,
    In_Valor_Col1           BYTE,
    In_Valor_Col2           BYTE,
    In_Valor_Col3           BYTE,
    Co_Mascara_VCol1        INT16,
    Co_Mascara_ICol1        INT16,
    Ds_Total_Col1           TEXT(255),
    Ds_Transp_Col1          TEXT(50),
    In_Tipo_Apresentacao    BYTE NOT NULL,
    Nu_Ordem_Layout         TEXT(2),
    Nu_Pos_Inicial          INT16,
    Nu_Pos_Final            INT16,
    Nu_Tamanho              INT16,
    Co_FormatoCol1          INT16,
    Co_FormatoCol2          INT16,
    Co_FormatoCol3          INT16,
    PRIMARY KEY (Nu_Ficha, In_Tipo_Apresentacao, Nu_Linha_Corrida)
);

CREATE TABLE DIC_MASCARA (
    Co_Mascara      INT16 NOT NULL PRIMARY KEY,
    No_Mascara      TEXT(50)
);

CREATE TABLE DIC_SIMBOLO (
    Co_Simbolo      INT16 NOT NULL PRIMARY KEY,
    No_Simbolo      TEXT(5)
);

CREATE TABLE CB_MENSAGENS (
    CO_MENSAGEM     TEXT(6) NOT NULL PRIMARY KEY,
    No_Mensagem     MEMO,
    In_Mensagem     TEXT(1),
    IN_LINHA        INT16
);

---------------------------------------------------------------------------
-- Code tables of the profile
---------------------------------------------------------------------------

CREATE TABLE CB_SITUACAO (
    In_Situacao         TEXT(1) NOT NULL PRIMARY KEY,
    No_Situacao         TEXT(50),
    No_Situacao_ArqGer  TEXT(30)
);

CREATE TABLE CB_FORMA_TRIBUTACAO (
    In_Tributacao   TEXT(1) NOT NULL PRIMARY KEY,
    No_Tributacao   TEXT(60)
);

CREATE TABLE CB_ENQUADRAMENTO (
    In_Enquadramento    TEXT(1) NOT NULL PRIMARY KEY,
    No_Enquadramento    TEXT(50)
);

CREATE TABLE CB_CRITERIO_RECEITA (
    In_Criterio_Receita TEXT(1) NOT NULL PRIMARY KEY,
    No_Criterio_Receita TEXT(50)
);

CREATE TABLE CB_PAMES (
    In_Mes      TEXT(2) NOT NULL PRIMARY KEY,
    No_Nomes    TEXT(20)
);

---------------------------------------------------------------------------
-- Other code tables
---------------------------------------------------------------------------

CREATE TABLE CB_UF (
    Co_UF   TEXT(2) NOT NULL PRIMARY KEY,
    No_UF   TEXT(50)
);

-- Code, name, state: the start-up correction inserts positionally.
CREATE TABLE CB_MUNICIPIO (
    Co_Municipio    TEXT(4) NOT NULL PRIMARY KEY,
    No_Municipio    TEXT(50),
    Co_UF           TEXT(2)
);

CREATE TABLE CB_TIPO_LOGRADOURO (
    Co_Tipo_Logradouro  TEXT(2) NOT NULL PRIMARY KEY,
    No_Tipo_Logradouro  TEXT(40)
);

CREATE TABLE CB_PAIS (
    Co_PAIS     TEXT(3) NOT NULL PRIMARY KEY,
    No_PAIS     TEXT(60)
);

-- Rows with Co_Tipo_Bem '0000' name a class.
CREATE TABLE CB_TIPO_BEM (
    Co_Tipo_Classe  TEXT(2) NOT NULL,
    Co_Tipo_Bem     TEXT(4) NOT NULL,
    No_Tipo_Bem     TEXT(100),
    PRIMARY KEY (Co_Tipo_Classe, Co_Tipo_Bem)
);

CREATE TABLE CB_TIPO_PROCESSO (
    In_Tipo_Processo    TEXT(1) NOT NULL PRIMARY KEY,
    No_Tipo_Processo    TEXT(50),
    In_Ordem            INT16
);

CREATE TABLE CB_MOTIVO_SUSPENSAO (
    In_Motivo_Suspensao TEXT(1) NOT NULL PRIMARY KEY,
    No_Motivo_Suspensao TEXT(60)
);

CREATE TABLE CB_MOEDA (
    Co_Moeda    TEXT(3) NOT NULL PRIMARY KEY,
    No_Moeda    TEXT(50)
);

-- Rows with Co_Natureza_Juridica '0000' name a group.
CREATE TABLE CB_NATUREZA_JURIDICA (
    Co_Natureza_Juridica        TEXT(4) NOT NULL,
    No_Natureza_Juridica        TEXT(150),
    Id_Grupo_Natureza_Juridica  INT16 NOT NULL,
    PRIMARY KEY (Id_Grupo_Natureza_Juridica, Co_Natureza_Juridica)
);

CREATE TABLE NATUREZA_JURIDICA (
    Co_Natureza_Juridica        TEXT(4) NOT NULL,
    No_Natureza_Juridica        TEXT(150),
    Id_Grupo_Natureza_Juridica  INT16 NOT NULL,
    PRIMARY KEY (Id_Grupo_Natureza_Juridica, Co_Natureza_Juridica)
);

CREATE TABLE ATIVIDADE_ECONOMICA (
    Co_Atividade_Economica  TEXT(7) NOT NULL PRIMARY KEY,
    No_Atividade_Economica  TEXT(150)
);

---------------------------------------------------------------------------
-- Rate tables of the Simples computation (exact decimals)
---------------------------------------------------------------------------

CREATE TABLE CB_PERCENTUAL_BASICO (
    Nu_Meses            INT16 NOT NULL,
    Nu_Faixa            INT16 NOT NULL,
    Va_LimiteInferior   CURRENCY_INT,
    Va_LimiteSuperior   CURRENCY_INT,
    PE_ME               CURRENCY_INT,
    PE_EPP              CURRENCY_INT,
    PRIMARY KEY (Nu_Meses, Nu_Faixa)
);

CREATE TABLE CB_PERCENTUAL_IPI (
    PE_ME   CURRENCY_INT,
    PE_EPP  CURRENCY_INT
);

CREATE TABLE CB_PERCENTUAL_CONVENIOS (
    Nu_Inciso       INT16 NOT NULL PRIMARY KEY,
    Pe_ICMS_ME      CURRENCY_INT,
    Pe_ISS_ME       CURRENCY_INT,
    Pe_ICMS_EPP     CURRENCY_INT,
    Pe_ISS_EPP      CURRENCY_INT,
    Pe_Limite_ICMS  CURRENCY_INT,
    Pe_Limite_ISS   CURRENCY_INT
);
