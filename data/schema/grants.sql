-- The program checks who may do what through its own users table, so every database
-- user the workstations connect as may read and write every table and run every id
-- procedure. With the embedded engine the user name is whatever config.ini says.

SET TERM ^ ;

EXECUTE BLOCK
AS
    DECLARE NAME VARCHAR(63);
BEGIN
    FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
        WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL INTO :NAME
    DO EXECUTE STATEMENT 'GRANT SELECT, INSERT, UPDATE, DELETE ON "' || NAME || '" TO PUBLIC';

    FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS
        WHERE RDB$SYSTEM_FLAG = 0 INTO :NAME
    DO EXECUTE STATEMENT 'GRANT USAGE ON SEQUENCE "' || NAME || '" TO PUBLIC';

    FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
        WHERE RDB$SYSTEM_FLAG = 0 INTO :NAME
    DO EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE "' || NAME || '" TO PUBLIC';
END^

SET TERM ; ^
