#include "DbFixture.h"

#include "base/AppError.h"
#include "db/BatchTransaction.h"
#include "db/Database.h"
#include "db/TQuery.h"

namespace {

// Counts the rows as another attachment sees them, i.e. what is committed.
qint64 CommittedRows(const QString& file, const QString& where)
{
    Database::instance().Connect(QStringLiteral("ANDERE"), file);
    TQuery q(QStringLiteral("ANDERE"));
    q.SetSqlText(QStringLiteral("SELECT COUNT(*) FROM STUTZEN WHERE ") + where);
    q.Open();
    const qint64 n = q.Fields(0).AsInteger();
    Database::instance().Disconnect(QStringLiteral("ANDERE"));
    return n;
}

void Exec(const QString& sql)
{
    TQuery q;
    q.SetSqlText(sql);
    q.ExecSQL();
}

} // namespace

TEST_F(DbTest, BatchCommitsEveryNStatementsAndAtTheEndOfTheScope)
{
    {
        BatchTransaction batch(QStringLiteral("db"), 2);
        for (int id = 100; id < 105; ++id)
            Exec(QStringLiteral("INSERT INTO STUTZEN (ID, IDHALTUNG) VALUES (%1, 3)").arg(id));
        EXPECT_EQ(CommittedRows(db.file(), QStringLiteral("ID >= 100")), 4);
    }
    EXPECT_EQ(CommittedRows(db.file(), QStringLiteral("ID >= 100")), 5);
}

TEST_F(DbTest, BatchKeepsWhatWasWrittenWhenAStatementFailsOrTheLoopThrows)
{
    try {
        BatchTransaction batch;
        Exec(QStringLiteral("INSERT INTO STUTZEN (ID, IDHALTUNG) VALUES (200, 3)"));
        EXPECT_THROW(Exec(QStringLiteral("INSERT INTO STUTZEN (ID, IDHALTUNG) VALUES (200, 3)")), AppError);
        Exec(QStringLiteral("INSERT INTO STUTZEN (ID, IDHALTUNG) VALUES (201, 3)"));
        throw AppError(QStringLiteral("Abbruch"));
    } catch (const AppError&) {
    }
    EXPECT_EQ(CommittedRows(db.file(), QStringLiteral("ID >= 200")), 2);
}

TEST_F(DbTest, StructureChangesInsideABatchAreSeenByTheNextStatements)
{
    {
        BatchTransaction outer;
        BatchTransaction inner; // nested scopes share the outer transaction
        Exec(QStringLiteral("CREATE TABLE NEUTAB (ID INTEGER)"));
        Exec(QStringLiteral("INSERT INTO NEUTAB VALUES (1)"));
        Exec(QStringLiteral("ALTER TABLE NEUTAB ADD NAME VARCHAR(10)"));
        Exec(QStringLiteral("INSERT INTO NEUTAB VALUES (2, 'b')"));
    }
    TQuery q;
    q.SetSqlText(QStringLiteral("SELECT COUNT(NAME), COUNT(*) FROM NEUTAB"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
    EXPECT_EQ(q.Fields(1).AsInteger(), 2);
}

TEST_F(DbTest, ClosingTheConnectionInsideABatchCommitsIt)
{
    {
        BatchTransaction batch;
        Exec(QStringLiteral("INSERT INTO STUTZEN (ID, IDHALTUNG) VALUES (300, 3)"));
        Database::instance().Disconnect(QStringLiteral("DB"));
    }
    EXPECT_EQ(CommittedRows(db.file(), QStringLiteral("ID = 300")), 1);
}
