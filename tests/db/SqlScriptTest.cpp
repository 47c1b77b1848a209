#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "db/SqlFunctions.h"
#include "db/SqlScript.h"
#include "db/SqlStatementSplitter.h"
#include "db/TQuery.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* name;
    const char* terminator;
    const char* script;
    QStringList statements; // as they run
    QString unterminated;   // what is left at the end of the file
};

// The statements of a script as the splitter gives them.
QStringList Split(const SplitCase& c, QString& unterminated)
{
    SqlStatementSplitter splitter;
    splitter.setTerminator(QString::fromUtf8(c.terminator));
    QStringList statements;
    for (const QString& line : QString::fromUtf8(c.script).split(QLatin1Char('\n'))) {
        for (const SqlStatementSplitter::Statement& statement : splitter.addLine(line))
            statements << statement.sql;
    }
    const auto last = splitter.finish();
    unterminated = last ? last->sql : QString();
    return statements;
}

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

TEST(SqlStatementSplitterTest, OnlyATerminatorInTheCodeEndsAStatement)
{
    const SplitCase cases[] = {
        {"single quotes", ";", "INSERT INTO T VALUES (1, 'a;b');", {"INSERT INTO T VALUES (1, 'a;b')"}, {}},
        {"doubled single quote", ";", "SELECT 'it''s; so' FROM R;", {"SELECT 'it''s; so' FROM R"}, {}},
        {"double quotes, doubled inside", ";", "SELECT \"x;\"\"y;\" FROM R;", {"SELECT \"x;\"\"y;\" FROM R"}, {}},
        {"the other quote inside", ";", "SELECT \"it's;\", 'say \"a;\"' FROM R;",
         {"SELECT \"it's;\", 'say \"a;\"' FROM R"}, {}},
        {"q-strings", ";", "SELECT q'{a;}'';', Q'!b;!' FROM R;", {"SELECT q'{a;}'';', Q'!b;!' FROM R"}, {}},
        {"literal across lines", ";", "INSERT INTO T VALUES (1, 'a;\nb;');\nX;",
         {"INSERT INTO T VALUES (1, 'a;\nb;')", "X"}, {}},
        {"line comment", ";", "-- by default; one entry each\nINSERT INTO T VALUES (1); -- second; third",
         {"-- by default; one entry each\nINSERT INTO T VALUES (1)"}, {}},
        {"block comment across lines", ";", "/* a;\n b; */ SELECT 1 FROM R;", {"/* a;\n b; */ SELECT 1 FROM R"}, {}},
        {"a quote inside a comment", ";", "-- don't\nSELECT /* it's */ 1 FROM R;",
         {"-- don't\nSELECT /* it's */ 1 FROM R"}, {}},
        {"nothing but comments", ";", "/* only ; comment */;\n-- x\n;\n\n-- at the end", {}, {}},
        {"several on a line, blank lines between", ";", "A; B;\n\n  \nC;", {"A", " B", "C"}, {}},
        {"the terminator only is removed", ";", "SELECT 1 FROM R ;  ", {"SELECT 1 FROM R "}, {}},
        {"changed terminator", "^", "INSERT INTO T VALUES (1, 'a^b;');^\nBEGIN x = ';'; /* ^ */ END^",
         {"INSERT INTO T VALUES (1, 'a^b;');", "BEGIN x = ';'; /* ^ */ END"}, {}},
        {"terminator of two characters", "!!", "A ! B '!!' !!C!!", {"A ! B '!!' ", "C"}, {}},
        {"last statement without terminator", ";", "A;\nB\n-- end", {"A"}, "B\n-- end"},
        {"unterminated literal runs to the end", ";", "SELECT 'a;\nb; FROM R;", {}, "SELECT 'a;\nb; FROM R;"},
    };
    for (const SplitCase& c : cases) {
        QString unterminated;
        EXPECT_EQ(Split(c, unterminated), c.statements) << c.name;
        EXPECT_EQ(unterminated, c.unterminated) << c.name;
    }
}

TEST(SqlStatementSplitterTest, AStatementKeepsItsLinesAsWrittenForMessages)
{
    SqlStatementSplitter splitter;
    EXPECT_TRUE(splitter.addLine(QStringLiteral("-- Kommentar")).empty());
    EXPECT_TRUE(splitter.addLine(QStringLiteral("  INSERT INTO T")).empty());
    const auto ended = splitter.addLine(QStringLiteral("VALUES (1); SELECT"));
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].lines, (QStringList{"-- Kommentar", "  INSERT INTO T", "VALUES (1);"}));
    EXPECT_EQ(ended[0].firstCodeLine, QStringLiteral("INSERT INTO T"));
    const auto last = splitter.finish();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->lines, QStringList{" SELECT"});
    EXPECT_FALSE(splitter.finish());
}

TEST_F(SqlScriptTest, LiteralsAndCommentsKeepTheirTerminators)
{
    db.dir().write(QStringLiteral("texte.sql"), "-- one entry each; the name as written\n"
                                                "INSERT INTO T VALUES (1, 'a;b');\n"
                                                "INSERT INTO T VALUES (2, \"c;\"\"d\"); /* the second; */\n"
                                                "SET TERM ; ^\n"
                                                "INSERT INTO T VALUES (3, 'e^f;g')^\n"
                                                "set term ^ ;\n"
                                                "INSERT INTO T VALUES (4, 'it''s;\n"
                                                "two lines');\n");
    EXPECT_EQ(Run(QStringLiteral("texte.sql")), 0) << messages.infos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(FirstColumnValues(QStringLiteral("SELECT NAME FROM T ORDER BY ID")),
              (QStringList{"a;b", "c;\"d", "e^f;g", "it's;\ntwo lines"}));
}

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
    // The statement without its terminator at the end of the file runs too.
    EXPECT_EQ(Ids(), (QStringList{"1", "3", "5", "6"}));
    EXPECT_EQ(messages.logLines(),
              QStringList{"Letzte Anweisung ohne Abschlusszeichen ausgeführt: INSERT INTO T VALUES (6, 'ohne Ende')"});
}

TEST_F(SqlScriptTest, CommitAndRollbackEndTheBatchAndRollbackSaysItUndoesNothing)
{
    db.dir().write(QStringLiteral("tx.sql"), "INSERT INTO T VALUES (1, 'a');\n"
                                             "commit;\n"
                                             "INSERT INTO T VALUES (2, 'b');\n"
                                             "Commit Work ;\n"
                                             "ROLLBACK; -- as isql writes it\n"
                                             "INSERT INTO T VALUES (3, 'c');\n"
                                             "rollback\n"
                                             "  work;\n");
    EXPECT_EQ(Run(QStringLiteral("tx.sql")), 0) << messages.infos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages.infos().isEmpty());
    EXPECT_EQ(Ids(), (QStringList{"1", "2", "3"}));
    const QString rollback = QStringLiteral("ROLLBACK ohne Wirkung: jede Anweisung des Skripts ist bereits festgeschrieben");
    EXPECT_EQ(messages.logLines(), (QStringList{rollback, rollback}));
}

TEST_F(SqlScriptTest, AFailingStatementIsUndoneAloneAndNoBatchIsLost)
{
    // More statements than one batch holds; the failing INSERT has written
    // two rows when it meets the duplicate, and the engine undoes them.
    QByteArray script = "CREATE TABLE U (ID INTEGER NOT NULL PRIMARY KEY);\n"
                        "INSERT INTO T VALUES (3000, 'x');\n"
                        "INSERT INTO T VALUES (3001, 'x');\n"
                        "INSERT INTO T VALUES (1, 'x');\n";
    for (int id = 1; id <= 1500; ++id)
        script += QByteArray("INSERT INTO U VALUES (") + QByteArray::number(id) + ");\n";
    script += "INSERT INTO U SELECT ID FROM T ORDER BY ID DESC;\n";
    for (int id = 1501; id <= 2100; ++id)
        script += QByteArray("INSERT INTO U VALUES (") + QByteArray::number(id) + ");\n";
    db.dir().write(QStringLiteral("batch.sql"), script);
    EXPECT_EQ(Run(QStringLiteral("batch.sql")), 1);
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos()[0].contains(QStringLiteral("in Datei: 1 INSERT INTO U SELECT")));
    EXPECT_EQ(FirstColumnValues(QStringLiteral("SELECT COUNT(*) FROM U WHERE ID <= 2100")), QStringList{"2100"});
    EXPECT_EQ(FirstColumnValues(QStringLiteral("SELECT COUNT(*) FROM U WHERE ID > 2100")), QStringList{"0"});
}

TEST_F(SqlScriptTest, AStructureChangeRefusedOnCommitTakesNoOtherStatementWithIt)
{
    // The engine checks a new unique index only when committing it.
    db.dir().write(QStringLiteral("index.sql"), "INSERT INTO T VALUES (1, 'a');\n"
                                                "INSERT INTO T VALUES (1, 'b');\n"
                                                "CREATE UNIQUE INDEX T_ID ON T (ID);\n"
                                                "INSERT INTO T VALUES (2, 'c');\n");
    EXPECT_EQ(Run(QStringLiteral("index.sql")), 1);
    ASSERT_EQ(messages.infos().size(), 1);
    EXPECT_TRUE(messages.infos()[0].contains(QStringLiteral("T_ID"))) << messages.infos()[0].toStdString();
    EXPECT_EQ(FirstColumnValues(QStringLiteral("SELECT NAME FROM T ORDER BY NAME")), (QStringList{"a", "b", "c"}));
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
