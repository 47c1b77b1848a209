#include "richtext/RtfDokument.h"

#include "base/AppError.h"

#include <gtest/gtest.h>

namespace {

// A template as a word processor writes it: tables first, a variable split
// across two formatting runs, umlauts as escapes, a group that spans two
// paragraphs.
const QByteArray Vorlage = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman{\\*\\panose "
                           "02020603050405020304}Times New Roman;}}\n"
                           "{\\colortbl;\\red0\\green0\\blue255;}\n"
                           "{\\*\\generator Hand;}\\viewkind4\\uc1\\pard\\f0\\fs20 Haltung [TVBEF.{\\b HALTUNG}%s] "
                           "Gr\\'f6\\'dfe \\u8364?\\par\n"
                           "{\\i Zeile zwei\\par\n"
                           "Zeile drei}\\par\n"
                           "\\tab Ende}";

} // namespace

TEST(RtfDokumentTest, TheVisibleTextIsIndexedByLineWithoutTheTables)
{
    const TRtfDokument doc(Vorlage);
    ASSERT_EQ(doc.LineCount(), 4);
    EXPECT_EQ(doc.Line(0), QStringLiteral("Haltung [TVBEF.HALTUNG%s] Größe €"));
    EXPECT_EQ(doc.Line(1), QStringLiteral("Zeile zwei"));
    EXPECT_EQ(doc.Line(2), QStringLiteral("Zeile drei"));
    EXPECT_EQ(doc.Line(3), QStringLiteral("\tEnde"));
    EXPECT_EQ(doc.FontName(0), QStringLiteral("Arial"));
    EXPECT_EQ(doc.FontName(1), QStringLiteral("Times New Roman"));
    ASSERT_EQ(doc.Colors().size(), 2u);
    EXPECT_EQ(doc.Colors()[1], (TRtfFarbe{0, 0, 255}));
}

TEST(RtfDokumentTest, WritingKeepsUnchangedTokensAndReadsBackTheSame)
{
    const TRtfDokument doc(Vorlage);
    const QByteArray written = doc.ToRtf();
    EXPECT_TRUE(written.contains("Gr\\'f6\\'dfe \\u8364?"));
    EXPECT_TRUE(written.contains("{\\*\\panose 02020603050405020304}"));
    const TRtfDokument again(written);
    EXPECT_EQ(again.PlainText(), doc.PlainText());
    EXPECT_EQ(again.ToRtf(), written);
}

TEST(RtfDokumentTest, NewTextIsEscapedAsCodePageOrUnicodeCharacters)
{
    TRtfDokument doc(Vorlage);
    doc.ReplaceText(1, 0, 10, QStringLiteral("Äußerst {wichtig} € ő \\"));
    const QByteArray written = doc.ToRtf();
    EXPECT_TRUE(written.contains("\\'c4u\\'dferst \\{wichtig\\} \\'80 \\u337? \\\\")) << written.constData();
    EXPECT_EQ(TRtfDokument(written).Line(1), QStringLiteral("Äußerst {wichtig} € ő \\"));
}

TEST(RtfDokumentTest, AVariableSplitAcrossFormattingRunsIsReplacedWithTheFormatOfItsFirstCharacter)
{
    TRtfDokument doc(Vorlage);
    const QString line = doc.Line(0);
    const int start = int(line.indexOf(QLatin1Char('[')));
    const int end = int(line.indexOf(QLatin1Char(']')));
    doc.ReplaceText(0, start, end - start + 1, QStringLiteral("H1001-1002"));
    EXPECT_EQ(doc.Line(0), QStringLiteral("Haltung H1001-1002 Größe €"));
    const QByteArray written = doc.ToRtf();
    // The bold group lost its text, the value stands where "[" stood.
    EXPECT_TRUE(written.contains("Haltung H1001-1002{\\b }")) << written.constData();
    EXPECT_EQ(TRtfDokument(written).Line(0), doc.Line(0));
}

TEST(RtfDokumentTest, InsertingAtTheEndOfALineAndIntoAnEmptyLine)
{
    TRtfDokument doc("{\\rtf1\\ansi{\\b fett}\\par\\par}");
    doc.ReplaceText(0, 4, 0, QStringLiteral("er"));
    doc.ReplaceText(1, 0, 0, QStringLiteral("neu"));
    EXPECT_EQ(doc.Line(0), QStringLiteral("fetter"));
    EXPECT_EQ(doc.Line(1), QStringLiteral("neu"));
    EXPECT_TRUE(doc.ToRtf().contains("{\\b fetter}"));
    EXPECT_THROW(doc.ReplaceText(0, 5, 3, QString()), AppError);
}

TEST(RtfDokumentTest, ColouringAddsTheColourOnceAndWrapsOnlyTextTokens)
{
    TRtfDokument doc(Vorlage);
    const TRtfFarbe rot{255, 0, 0};
    doc.ColorText(0, 8, 10, rot);
    doc.ColorText(3, 0, 5, rot);
    ASSERT_EQ(doc.Colors().size(), 3u);
    EXPECT_EQ(doc.Colors()[2], rot);
    const QByteArray written = doc.ToRtf();
    EXPECT_TRUE(written.contains("{\\colortbl;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"));
    // The range crosses the bold group: each side gets a group of its own.
    EXPECT_TRUE(written.contains("{\\cf2[TVBEF.}{\\b {\\cf2 HAL}TUNG}")) << written.constData();
    EXPECT_TRUE(written.contains("{\\cf2\\tab Ende}"));
    EXPECT_EQ(TRtfDokument(written).PlainText(), TRtfDokument(Vorlage).PlainText());
}

TEST(RtfDokumentTest, AColourTableIsAddedWhereThereIsNone)
{
    TRtfDokument doc("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Text\\par}");
    EXPECT_EQ(doc.EnsureColor({255, 0, 0}), 1);
    EXPECT_EQ(doc.EnsureColor({255, 0, 0}), 1);
    EXPECT_TRUE(doc.ToRtf().startsWith(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n{\\colortbl;\\red255\\green0\\blue0;}"));
}

TEST(RtfDokumentTest, DuplicatedAndRemovedLinesKeepTheGroupsWhole)
{
    // Line 1 opens a group that line 2 closes.
    TRtfDokument doc(Vorlage);
    doc.DuplicateLine(1);
    doc.DuplicateLine(0);
    ASSERT_EQ(doc.LineCount(), 6);
    EXPECT_EQ(doc.Line(0), doc.Line(1));
    EXPECT_EQ(doc.Line(2), QStringLiteral("Zeile zwei"));
    EXPECT_EQ(doc.Line(3), QStringLiteral("Zeile zwei"));
    const QByteArray written = doc.ToRtf();
    // The copy does not repeat the tables; the document still parses.
    EXPECT_EQ(written.count("\\fonttbl"), 1);
    EXPECT_EQ(TRtfDokument(written).LineCount(), 6);

    doc.RemoveLine(2);
    doc.RemoveLine(doc.LineCount() - 1);
    EXPECT_EQ(doc.LineCount(), 4);
    EXPECT_EQ(doc.Line(2), QStringLiteral("Zeile zwei"));
    EXPECT_EQ(TRtfDokument(doc.ToRtf()).PlainText(), doc.PlainText());
}

TEST(RtfDokumentTest, AppendingLinesAndBodies)
{
    const QByteArray seite = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\pard "
                             "{\\cf1 rot}\\par Seite}";
    TRtfDokument doc(seite);
    doc.AppendLine(QStringLiteral("-NEUESEITE-"));
    TRtfDokument zweite(seite);
    zweite.EnsureColor({0, 255, 0});
    doc.AppendBody(zweite);
    EXPECT_EQ(doc.PlainText(), QStringLiteral("rot\nSeite\n-NEUESEITE-rot\nSeite"));
    EXPECT_EQ(doc.ToRtf().count("\\fonttbl"), 1);
    EXPECT_EQ(doc.ToRtf().count("{\\cf1 rot}"), 2);
}

TEST(RtfDokumentTest, TextThatIsNotRtfOrWhoseGroupsDoNotCloseIsRefused)
{
    EXPECT_THROW(TRtfDokument("Hallo"), AppError);
    EXPECT_THROW(TRtfDokument("{\\rtf1 {\\b offen}"), AppError);
    EXPECT_THROW(TRtfDokument::FromFile(QStringLiteral("/nicht/da.rtf")), AppError);
}

TEST(RtfDokumentTest, PlainTextBecomesOneParagraphPerLine)
{
    const TRtfDokument doc = TRtfDokument::FromPlainText(QStringLiteral("eins\r\nzwei ä\n"));
    EXPECT_EQ(doc.PlainText(), QStringLiteral("eins\nzwei ä\n"));
}
