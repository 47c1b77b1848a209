#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The help of the program: HTML pages in the help folder (HelpDir), one per
// group of windows, and a contents page. A page name may carry a section
// after "#" ("schaechte.html#deckel").

// The contents page and the page of the main window.
inline const QString HelpContentsPage = QStringLiteral("index.html");
inline const QString HelpMainWindowPage = QStringLiteral("hauptfenster.html");

// The page for the window in front: the first of the object names (from the
// widget with the focus outwards, through the window and the windows that
// own it) that has a page of its own; otherwise the page of the window's
// module number (0 for none); otherwise the main window's page.
QString HelpPageFor(const QStringList& objectNames, int moduleNumber);

// The page as a file address in the help folder (the file found without
// regard to case), with its section.
QUrl HelpPageUrl(const QString& page);
