#pragma once

#include "ProjectFixture.h"

#include "base/Directories.h"
#include "base/Optionen.h"
#include "base/SettingsFiles.h"
#include "inspection/DMDBBefahrung.h"
#include "inspection/DemoBefahrung.h"
#include "inspection/InspectionWindows.h"
#include "inspection/Kurzelliste.h"
#include "inventory/DemoNetz.h"
#include "records/ModulVerwaltung.h"

#include <QMdiArea>
#include <QMdiSubWindow>

// The example project's network and inspection data, the settings files in
// the test's folder and the inspection windows registered in an MDI area
// of 1200 x 760. Queries and modules are closed after each test.
class InspectionTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        m_savedOptions = Options();
        Options().cbTVmodulSchliessen = false;
        Dirs().UserDir = dir.path();
        BuildIniFileNames();
        InsertDemoNetz();
        InsertDemoBefahrung();
        area.resize(1200, 760);
        area.show();
        RegisterInspectionWindowKinds(&area);
    }
    void TearDown() override
    {
        Modules().CloseAll();
        area.closeAllSubWindows();
        for (TQuery* q : DMBefahrung().Queries())
            q->Close();
        QryKurzel().Close();
        Options() = m_savedOptions;
        ProjectTest::TearDown();
    }

    template <class Window>
    Window* WindowOf(int number)
    {
        auto* window = qobject_cast<Window*>(Modules().Window(number));
        EXPECT_NE(window, nullptr) << number;
        return window;
    }

    // With ROHRWELT3_SCREENSHOTS set, the widget as a PNG in that folder.
    static void Screenshot(QWidget* widget, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ROHRWELT3_SCREENSHOTS");
        if (!folder.isEmpty())
            widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    QMdiArea area;

private:
    TOptionen m_savedOptions;
};
