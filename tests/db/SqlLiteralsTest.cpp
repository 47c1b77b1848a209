#include "db/SqlFunctions.h"

#include <gtest/gtest.h>

TEST(SqlLiterals, DateLiteral)
{
    const std::pair<QString, QString> cases[] = {
        {"", "Null"},           {"0", "Null"},           {"1999", "'1.1.1999'"}, {"99", "'1.1.99'"},
        {"24.12.2003", "'24.12.2003'"}, {"1.2.03 12:00", "'1.2.03 12:00'"}, {"1.1.'99", "'1.1.''99'"},
    };
    for (const auto& [input, expected] : cases) {
        QString text = input;
        DateLiteral(text);
        EXPECT_EQ(text, expected) << input.toStdString();
    }
}

TEST(SqlLiterals, NormalizeFloatText)
{
    const std::pair<QString, QString> cases[] = {
        {"12,5", "12.5"}, {"12.50", "12.5"}, {" -0,001 ", "-0.001"}, {"3", "3"},
        {"abc", "0"},     {"", "0"},         {"1.234,5", "0"},       {"1e3", "1000"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(NormalizeFloatText(input), expected) << input.toStdString();
}

TEST(SqlLiterals, QuoteForAndSqlString)
{
    EXPECT_EQ(QuoteFor(QStringLiteral(" ftString ")), QStringLiteral("'"));
    EXPECT_EQ(QuoteFor(QStringLiteral("FTDATETIME")), QStringLiteral("'"));
    EXPECT_EQ(QuoteFor(QStringLiteral("ftInteger")), QString());
    EXPECT_EQ(QuoteFor(QStringLiteral("ftFloat")), QString());
    EXPECT_EQ(SqlString(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
}
