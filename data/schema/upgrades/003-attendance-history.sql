-- Version 3: a sequence for the ids of the attendance history (RH_FREQ), whose rows are
-- written when a month is closed. It starts after the highest id the table already
-- holds, so rows brought from elsewhere keep ids of their own.

CREATE SEQUENCE GEN_RH_FREQ_ID;

SET TERM ^ ;

EXECUTE BLOCK
AS
    DECLARE LAST_ID BIGINT;
BEGIN
    LAST_ID = GEN_ID(GEN_RH_FREQ_ID, COALESCE((SELECT MAX(ID) FROM RH_FREQ), 0));
END^

SET TERM ; ^

GRANT USAGE ON SEQUENCE GEN_RH_FREQ_ID TO PUBLIC;
