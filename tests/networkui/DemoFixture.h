#pragma once

#include "ProjectFixture.h"

#include "base/Directories.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"
#include "inventory/DMDBBestand.h"
#include "inventory/DemoNetz.h"

#include <QCoreApplication>
#include <QWidget>

// The example project's network (S1001 .. S1030, the outfall S1012) with
// the settings files in the test's folder and the sections and manholes
// queries of the inventory open. Windows the test shows are saved as
// pictures into the folder ROHRWELT3_SCREENSHOTS names, when it is set.
class DemoNetzTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        m_savedOptions = Options();
        for (TQuery* q : DMBestand().Queries())
            m_savedSql.push_back(q->SQL);
        Dirs().UserDir = dir.path();
        BuildIniFileNames();
        InsertDemoNetz();
        DMBestand().QryHaltung.Open();
        DMBestand().QrySchacht.Open();
    }
    void TearDown() override
    {
        std::size_t i = 0;
        for (TQuery* q : DMBestand().Queries()) {
            q->Close();
            q->SQL = m_savedSql[i++];
        }
        Options() = m_savedOptions;
        ProjectTest::TearDown();
    }

    static void Bild(QWidget& window, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ROHRWELT3_SCREENSHOTS");
        // Parts of a chart that was filled anew go away as deferred deletes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (!folder.isEmpty())
            window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

private:
    TOptionen m_savedOptions;
    std::vector<QStringList> m_savedSql;
};
