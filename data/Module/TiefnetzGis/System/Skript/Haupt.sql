/* Runs on a project database that has no stored procedure yet, after its
   structure check. It must stay safe to run again. */

SET TERM ; ^
CREATE OR ALTER PROCEDURE RW_PROGRAMMVERSION
RETURNS (VERSION VARCHAR(20))
AS
BEGIN
  VERSION = 'V 3.03a';
  SUSPEND;
END^
SET TERM ^ ;
