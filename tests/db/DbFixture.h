#pragma once

#include "TestDatabase.h"

#include <gtest/gtest.h>

// A small project database: sections with a material list, enough to show
// text, number, date and NULL values and the list shape.
inline QStringList SmallProjectSchema()
{
    return {
        "CREATE TABLE MATERIAL (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(25), NAMELANG VARCHAR(80), "
        "SCHLUESSEL INTEGER)",
        "CREATE TABLE HALTUNG (ID INTEGER NOT NULL PRIMARY KEY, BEZEICH VARCHAR(30), IDMATERIAL INTEGER, "
        "LAENGE DOUBLE PRECISION, DATUM DATE, KENNUNG CHAR(4), BEMERKUNG BLOB SUB_TYPE 1)",
        "CREATE TABLE STUTZEN (ID INTEGER NOT NULL PRIMARY KEY, IDHALTUNG INTEGER, STATION DOUBLE PRECISION)",
        "INSERT INTO MATERIAL VALUES (0, 'unbekannt', 'unbekannt', 0)",
        "INSERT INTO MATERIAL VALUES (1, 'STZ', 'Steinzeug', 10)",
        "INSERT INTO MATERIAL VALUES (2, 'B', 'Beton', 20)",
        "INSERT INTO HALTUNG VALUES (1, 'H1', 1, 42.5, '24.12.2003', 'AB', 'erste Zeile')",
        "INSERT INTO HALTUNG VALUES (2, 'H2', 2, 10, '1.1.1999 13:45', NULL, NULL)",
        "INSERT INTO HALTUNG VALUES (3, 'Süd 3', 0, NULL, NULL, 'X', NULL)",
        "INSERT INTO STUTZEN VALUES (1, 1, 5.5)",
        "INSERT INTO STUTZEN VALUES (2, 1, 12.25)",
        "INSERT INTO STUTZEN VALUES (3, 2, 3)",
    };
}

class DbTest : public ::testing::Test {
protected:
    TestDatabase db{SmallProjectSchema()};
};
