/* The system database: users and the project registry.
   Run once when the installation starts without kanal_sys.gdb. */

CREATE TABLE Anwender (
  ID INTEGER NOT NULL PRIMARY KEY,
  NAME VARCHAR(25),
  PASSWORT VARCHAR(25),
  GRUPPE INTEGER
);

CREATE TABLE PROJEKTE (
  ID INTEGER NOT NULL PRIMARY KEY,
  PFAD VARCHAR(200),
  NAME VARCHAR(25),
  SICHTBAR CHAR(1)
);

CREATE ASCENDING INDEX PROJEKTE_NAME ON PROJEKTE (NAME);

/* The guest logs in with an empty password (the login default). */
INSERT INTO Anwender (ID, NAME, PASSWORT, GRUPPE) VALUES (1, 'gast', '', 0);

/* The demo project. Its folder is created together with this database. */
INSERT INTO PROJEKTE (ID, PFAD, NAME, SICHTBAR) VALUES (1, '', 'Beispiel', 'T');
