-- Version 6: the change history records who made a change as the server knows it, beside
-- the name the program gives. USUARIO is the program's signed-in user, which a client
-- sets for its own connection and could set to anything; USUARIO_BANCO is the database
-- user the connection signed in as (CURRENT_USER) and ENDERECO the address the server
-- sees for it (its attachment's remote address; empty with the embedded engine). The
-- triggers are made again with these columns once the script has run.

ALTER TABLE HISTORICO ADD USUARIO_BANCO VARCHAR(63), ADD ENDERECO VARCHAR(255);
