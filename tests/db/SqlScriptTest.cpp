#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "db/SqlFunctions.h"
#include "db/SqlScript.h"
#include "db/TQuery.h"

#include <gtest/gtest.h>

namespace {

class SqlScriptTest : public ::testing::Test {
protected:
    QStringList Ids()
    {
        TQuery q;
        q.SetSqlText(QStringLiteral("SELECT ID FROM T ORDER BY ID"));
        q.Open();
        QStringList ids;
        for (q.First(); !q.Eof(); q.Next())
            ids << q.Fields(0).AsString();
        return ids;
    }
    int Run(const QString& name) { return RunSqlScript(db.dir().file(name), WorkQuery()); }

    ScriptedMessages messages;
    TestDatabase db{QStringList{"CREATE TABLE T (ID INTEGER, NAME VARCHAR(20))"}};
};

} // namespace

TEST_F(SqlScriptTest, SetTermMakesAProcedureBodyOneStatement)
{
    db.dir().write(QStringLiteral("proc.sql"), "INSERT INTO T VALUES (1, 'a');\n"
                                               "SET TERM ; ^\n"
                                               "CREATE PROCEDURE ZAEHLE RETURNS (N INTEGER)\n"
                                               "AS\n"
                                               "BEGIN\n"
                                               "  SELECT COUNT(*) FROM T INTO :N;\n"
                                               "  SUSPEND;\n"
                                               "END^\n"
                                               "set term ^ ;\n"
                                               "INSERT INTO T VALUES (2, 'b');\n");
    EXPECT_EQ(Run(QStringLiteral("proc.sql")), 0);
    EXPECT_TRUE(messages.infos().isEmpty()) << messages.infos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Ids(), (QStringList{"1", "2"}));
    int count = 0;
    ASSERT_TRUE(GetInt(QStringLiteral("DB"), QStringLiteral("SELECT N FROM ZAEHLE"), QStringLiteral("N"), count));
    EXPECT_EQ(count, 2);
}

TEST_F(SqlScriptTest, AFailingStatementIsShownWithNumberedLinesAndTheScriptGoesOn)
{
    db.dir().write(QStringLiteral("fehler.sql"), "INSERT INTO T VALUES (1, 'a');\n"
                                                 "INSERT INTO\n"
                                                 "  FEHLT VALUES (2);\n"
                                                 "INSERT INTO T VALUES (3, 'c');\n"
                                                 "SET ECHO OFF\n"
                                                 "INSERT INTO FEHLT VALUES (4);\n"
                                                 "SET ECHO ON\n"
                                                 "INSERT INTO T VALUES (5, 'e');\n"
                                                 "INSERT INTO T VALUES (6, 'ohne Ende')\n");
    EXPECT_EQ(Run(QStringLiteral("fehler.sql")), 2);
    ASSERT_EQ(messages.infos().size(), 1);
    const QString message = messages.infos()[0];
    EXPECT_TRUE(message.contains(QStringLiteral("FEHLT"))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("\r\nin Datei: 1 INSERT INTO\r\n2   FEHLT VALUES (2);\r\n")))
        << message.toStdString();
    // A statement without its terminator at the end of the file does not run.
    EXPECT_EQ(Ids(), (QStringList{"1", "3", "5"}));
}

TEST_F(SqlScriptTest, IncludesNestTenLevelsBelowTheMainScriptAndResolveFromItsFolder)
{
    // inc/1.sql includes inc/2.sql and so on: names relative to the main
    // script's folder, not to the including file's.
    for (int level = 1; level <= 11; ++level) {
        db.dir().write(QStringLiteral("haupt/inc/%1.sql").arg(level),
                       QStringLiteral("INSERT INTO T VALUES (%1, 'x');\nSET INCLUDE inc/%2.sql\n")
                           .arg(level)
                           .arg(level + 1)
                           .toUtf8());
    }
    db.dir().write(QStringLiteral("haupt/main.sql"), "SET INCLUDE inc/1.sql\n"
                                                     "INSERT INTO T VALUES (99, 'zurück');\n"
                                                     "set include fehlt.sql\n");
    EXPECT_EQ(Run(QStringLiteral("haupt/main.sql")), 0);
    EXPECT_EQ(Ids(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "99"}));
    const QString folder = db.dir().path() + QStringLiteral("haupt/");
    EXPECT_EQ(messages.infos(), (QStringList{"Zu viele verschachtelte Skriptdateien: " + folder + "inc/11.sql",
                                             "Datei nicht gefunden: " + folder + "fehlt.sql"}));
}
