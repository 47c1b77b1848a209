#pragma once

#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "base/Directories.h"
#include "db/DDictPRJ.h"
#include "db/DMDBDatadict.h"
#include "db/DatadictSource.h"
#include "db/TQuery.h"

#include <gtest/gtest.h>

// The folder of the small test dictionaries.
inline QString DatadictTestData() { return QStringLiteral(ROHRWELT3_DATADICT_TESTDATA); }

// An empty project database as "DB" and a dictionary folder of its own per
// test; the dictionaries are built from the small sources in
// tests/data/datadict/ or from text written by the test.
class DatadictTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedDirs = Dirs();
        Dirs().DatadictDir = dir.path();
        // The small dictionaries have none of the list tables.
        SetDefaultListsFiller([] {});
    }
    void TearDown() override
    {
        DMDatadict().CloseDatadict();
        SetDefaultListsFiller(nullptr);
        Dirs() = m_savedDirs;
    }

    // Builds the dictionary from a source of tests/data/datadict/ and opens it.
    void UseDictionary(const QString& name) { UseDictionaryFile(DatadictTestData() + name); }
    // The same from text.
    void UseDictionaryText(const QByteArray& text) { UseDictionaryFile(dir.write(QStringLiteral("quelle.txt"), text)); }
    void UseDictionaryFile(const QString& source)
    {
        DMDatadict().CloseDatadict();
        ASSERT_TRUE(BuildDatadictDatabase(source, DatadictDatabaseFile()));
        ASSERT_TRUE(DMDatadict().OpenDatadict());
    }

    // The structure check, answering its question with yes.
    void Upgrade()
    {
        messages.expectQuestion(QStringLiteral("Jetzt updaten"), true);
        CheckStructure(db.file());
        EXPECT_TRUE(messages.allQuestionsAsked());
    }

    QStringList Values(const QString& sql) { return FirstColumnValues(sql); }
    void Exec(const QString& sql)
    {
        TQuery q;
        q.SetSqlText(sql);
        q.ExecSQL();
    }
    // The default clause of a column as the database keeps it; "-" for none.
    QString DefaultOf(const QString& table, const QString& column)
    {
        TQuery q;
        q.SetSqlText(QStringLiteral("SELECT RDB$DEFAULT_SOURCE FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                                    "AND RDB$FIELD_NAME = ?"));
        q.SetParams({table, column});
        q.Open();
        if (q.IsEmpty())
            return QStringLiteral("keine Spalte");
        return q.Fields(0).IsNull() ? QStringLiteral("-") : q.Fields(0).AsString().trimmed();
    }
    DbColumn Column(const QString& table, const QString& column)
    {
        for (const DbColumn& c : ReadTableColumns(QStringLiteral("DB"), table)) {
            if (c.name == column)
                return c;
        }
        return DbColumn{};
    }
    // Index name -> its fields (or expression), with " UNIQUE" / " DESC".
    std::map<QString, QString> Indexes(const QString& table)
    {
        std::map<QString, QString> result;
        for (const DbIndex& x : ReadTableIndexes(QStringLiteral("DB"), table)) {
            QString text = x.fields.isEmpty() ? x.expression : x.fields;
            TQuery q;
            q.SetSqlText(QStringLiteral("SELECT RDB$UNIQUE_FLAG, RDB$INDEX_TYPE FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"));
            q.SetParams({x.name});
            q.Open();
            if (q.Fields(0).AsInteger() == 1)
                text += QStringLiteral(" UNIQUE");
            if (q.Fields(1).AsInteger() == 1)
                text += QStringLiteral(" DESC");
            result[x.name] = text;
        }
        return result;
    }

    ScriptedMessages messages;
    TestDir dir;
    TestDatabase db{QStringList{}};

private:
    Directories m_savedDirs;
};
