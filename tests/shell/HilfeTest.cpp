#include "base/Directories.h"
#include "shell/Hilfe.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString HelpFolder() { return QStringLiteral(ROHRWELT3_DATA) + QStringLiteral("/Hilfe2/"); }

QString PageText(const QString& file)
{
    QFile f(HelpFolder() + file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Empty when the page and its section exist, otherwise what is missing.
QString MissingTarget(const QString& page)
{
    const QString file = page.section(QLatin1Char('#'), 0, 0);
    const QString anchor = page.section(QLatin1Char('#'), 1);
    const QString text = PageText(file);
    if (text.isEmpty())
        return QStringLiteral("no page ") + file;
    if (!anchor.isEmpty() && !text.contains(QStringLiteral("<a name=\"%1\">").arg(anchor)))
        return QStringLiteral("no section ") + page;
    return QString();
}

} // namespace

TEST(Hilfe, F1ShowsThePageOfTheInnermostWindowWithOneThenOfTheModule)
{
    struct Case {
        QStringList names; // from the focused widget outwards
        int moduleNumber;
        const char* page;
    } cases[] = {
        {{"EdtBEZEICH", "TSSchacht", "FSchacht_Edt", "FSchacht_Brow", "FHaupt"}, 2, "schaechte.html#bearbeiten"},
        {{"DBG", "FHalt_Brow", "FHaupt"}, 1, "haltungen.html"},
        {{"EdtEntfernung", "SchachtEinfuegenDlg", "FHalt_Brow", "FHaupt"}, 1, "haltungen.html"}, // its owner's page
        {{"cmbDeckelart", "DeckelFenster"}, 26, "schaechte.html#deckel"},                          // by module number
        {{"DBG", "ListenFenster"}, 5, "bestand.html#auswahllisten"},                               // a lookup list
        {{"EdtName", "FLogin", "FHaupt"}, 0, "start.html#anmeldung"},
        {{"lbFelder", "FBeschrifungFeldAuswahl_Dlg", "FPlanErzeugen", "FHaupt"}, 0, "plaene.html#beschriftungsfeld"},
        {{"Memo", "FWarten"}, 0, "hauptfenster.html#meldungen"},
        {{"FHaupt"}, 0, "hauptfenster.html"},
        {{}, 0, "hauptfenster.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.join(QLatin1Char('/')).toStdString());
        const QString page = HelpPageFor(c.names, c.moduleNumber);
        EXPECT_EQ(page, QString::fromLatin1(c.page));
        EXPECT_EQ(MissingTarget(page), QString());
    }
}

TEST(Hilfe, EveryLinkOfTheHelpLeadsToAPageAndSection)
{
    const QStringList pages = QDir(HelpFolder()).entryList({QStringLiteral("*.html")}, QDir::Files);
    EXPECT_TRUE(pages.contains(HelpContentsPage));
    EXPECT_TRUE(pages.contains(HelpMainWindowPage));
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        for (const QRegularExpressionMatch& m : link.globalMatch(PageText(page))) {
            QString target = m.captured(1);
            if (target.startsWith(QLatin1Char('#')))
                target.prepend(page);
            EXPECT_EQ(MissingTarget(target), QString());
        }
    }
}

TEST(Hilfe, APageIsAFileOfTheHelpFolderWithItsSection)
{
    Dirs().HelpDir = HelpFolder();
    const QUrl url = HelpPageUrl(QStringLiteral("SCHAECHTE.html#deckel"));
    EXPECT_EQ(url.toLocalFile(), HelpFolder() + QStringLiteral("schaechte.html")); // found without regard to case
    EXPECT_EQ(url.fragment(), QStringLiteral("deckel"));
    EXPECT_FALSE(HelpPageUrl(HelpContentsPage).hasFragment());
}
