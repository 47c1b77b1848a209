#pragma once

#include "ProjectFixture.h"

#include "base/IniFile.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"
#include "db/DMDBListe.h"

// A project with the dictionary open, the settings files in the test's
// folder and the import groups filled up to a few hundred rows. The list
// data module's import-group query is put back as it was after each test.
class RecordsTest : public ProjectTest {
protected:
    static constexpr int ExtraGroups = 300;

    void SetUp() override
    {
        ProjectTest::SetUp();
        m_savedOptions = Options();
        m_savedSql = Query().SQL;
        Dirs().UserDir = dir.path();
        BuildIniFileNames();
        Exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < %1) DO BEGIN "
                            "INSERT INTO IMPGRUPPE (ID, NAME, NAMELANG, IDTYP, ZBRBF) VALUES "
                            "(:I, 'Import ' || :I, 'Einlesen Nr. ' || :I, 2, :I / 10.0); I = I + 1; END END")
                 .arg(100 + ExtraGroups));
        m_rows = Count(QStringLiteral("IMPGRUPPE"));
    }
    void TearDown() override
    {
        Query().Close();
        Query().SQL = m_savedSql;
        Options() = m_savedOptions;
        ProjectTest::TearDown();
    }

    static TQuery& Query() { return DMListe().QryImpGruppe; }
    int Rows() const { return m_rows; }

private:
    TOptionen m_savedOptions;
    QStringList m_savedSql;
    int m_rows = 0;
};
