-- Version 5: indexes for the look-ups made while a clerk saves. The duplicate question
-- asks the database for the children with the same CPF or the same birth date (the name
-- is then compared by the program, which folds accents). The attendance screen notes the
-- highest id of the attendance history before it reads the month sheets, and a save
-- into a sheet looks for history rows above it: a month closed meanwhile.

CREATE ASC INDEX IX_ENCAMINHAMENTO_CPF ON ENCAMINHAMENTO (CPF);
CREATE ASC INDEX IX_ENCAMINHAMENTO_DATA_NASC ON ENCAMINHAMENTO (DATA_NASC);
CREATE ASC INDEX IX_CAD_ESCOLAR_ANUAL_CPF ON CAD_ESCOLAR_ANUAL (CPF);
CREATE ASC INDEX IX_CAD_ESCOLAR_ANUAL_DATA_NASC ON CAD_ESCOLAR_ANUAL (DATA_NASC);
CREATE ASC INDEX IX_ALUNOS_GERAL_CPF ON ALUNOS_GERAL (CPF);
CREATE ASC INDEX IX_ALUNOS_GERAL_DN ON ALUNOS_GERAL (DN);
CREATE DESC INDEX IX_RH_FREQ_ID_DESC ON RH_FREQ (ID);
